// The older way a parent links a student: the parent names the student's e-mail address
// (POST /revenue-cat/invite-child), the student is mailed a 4-digit code, and the parent types
// it in (POST /revenue-cat/verify-invite-child), which links the two accounts.
//
// The code is the parent's own (purpose "invite-child:<parent id>"), so two parents inviting
// one student never replace each other's code, and it falls under the limits of every other
// mailed code: sends per address and client are counted before the address is looked up,
// wrong codes per address and client, and a right code after too many wrong ones is refused.
#include "backend/http/json_body.h"
#include "backend/parent/parent_connect.h"

namespace plannora {

namespace {

constexpr std::int64_t kInviteCodeLifetimeSeconds = 10 * 60;
constexpr const char* kCodeSentMessage = "Code sent to the student's e-mail";

std::string purposeFor(const ConnectUser& parent) { return "invite-child:" + parent.id; }

std::string studentEmail(const boost::json::object& body) {
  std::string email = normaliseEmail(requireString(body, "email", 254));
  if (!looksLikeEmail(email)) throw badRequest("Please enter a valid e-mail address");
  return email;
}

}  // namespace

void registerParentChildLinkRoutes(Router& r, BackendServices& s) {
  r.post("/revenue-cat/invite-child", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "PARENT");
    const auto body = parseJsonObject(req.body);
    const std::string email = studentEmail(body);
    requireString(body, "name", 100);
    s.accounts.codeLimits().allowSend(email, purposeFor(me), ctx.clientAddress);
    // An address without a student account gets the same answer, and nothing is mailed, so the
    // answer tells nobody which addresses have one; its code then simply never matches.
    const auto studentId = s.accounts.userIdByEmail(email);
    if (!studentId || loadConnectUser(s.db, *studentId).role != "USER")
      return Reply{200, boost::json::object{}, kCodeSentMessage};
    if (isLinked(s.db, me.id, *studentId)) throw conflict("This student is already linked to your account");
    const std::string code = s.accounts.issueCode(email, purposeFor(me), *studentId, kInviteCodeLifetimeSeconds);
    s.outbox.send(email, me.name() + " wants to follow your Plannora planner",
                  "Your Plannora code is " + code + ". Give it to " + me.name() +
                      " only if you want them to see your schedule and tasks. It expires in 10 minutes.",
                  code);
    return Reply{200, boost::json::object{}, kCodeSentMessage};
  });

  r.post("/revenue-cat/verify-invite-child", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "PARENT");
    const auto body = parseJsonObject(req.body);
    const std::string email = studentEmail(body);
    requireString(body, "name", 100);
    const std::string otp = requireString(body, "otp", 10);
    const auto studentId = s.accounts.consumeCode(email, purposeFor(me), otp, ctx.clientAddress);
    if (!studentId) throw badRequest("Invalid or expired code");
    boost::json::object child;
    s.db.transaction([&] {
      requireNoOtherParent(s.db, *studentId, me.id);
      s.db.exec("INSERT OR IGNORE INTO parent_links(parent_id, student_id, connected_at) VALUES (?,?,?)",
                {me.id, *studentId, ctx.nowMicros});
      auto link = s.db.queryOne("SELECT connected_at FROM parent_links WHERE parent_id = ? AND student_id = ?",
                                {me.id, *studentId});
      child = linkedChildJson(s.db, *studentId, link->integer(0));
    });
    return Reply{200, child, "Student linked"};
  });
}

}  // namespace plannora
