// Family connect, join codes and the student's side: a parent asks for a join code and polls
// its stage; a student resolves a code, an invitation link or a listed invitation, accepts or
// declines it, lists connected parents and pending invitations, and removes a parent.
#include "backend/http/json_body.h"
#include "backend/schedule/local_date_time.h"
#include "backend/parent/parent_connect.h"
#include "backend/parent/parent_connect_push.h"
#include "backend/accounts/secrets.h"
#include "backend/store/server_clock.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>

namespace plannora {

namespace {

// Counts rows created in the last 60 seconds whatever their status, so replaced codes use up the
// allowance too.
constexpr int kNewCodesPerMinute = 5;
// 24 letters and 8 digits make 32 symbols, so six of them give 32^6, about 1.07 billion codes.
constexpr char kCodeAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";  // no 0/O, 1/I

std::string newJoinCode() {
  std::string code;
  // sizeof includes the closing zero byte, hence the -1: the index runs from 0 to 31.
  // randombytes_uniform draws without modulo bias.
  for (int i = 0; i < 6; ++i) code += kCodeAlphabet[randombytes_uniform(sizeof kCodeAlphabet - 1)];
  return code;
}

// What a student typed or scanned: upper case, without blanks and dashes.
std::string normaliseCode(const std::string& text) {
  // "abc-2d3" becomes "ABC2D3", the form stored in the table, so the displayed code with its dash
  // can be typed as shown. Input of only blanks and dashes comes out empty and counts as no code
  // at all.
  std::string out;
  for (unsigned char c : text)
    if (c != ' ' && c != '-') out += static_cast<char>(std::toupper(c));
  return out;
}

// Expects a row selected with kCodeColumns and a six-character code: "ABC2D3" is displayed as
// "ABC-2D3". The server's time goes out beside the expiry, so the time left can be worked out
// without relying on the device clock.
boost::json::object joinCodeJson(const SqlRow& r, std::int64_t now) {
  const std::string code = r.text(1);
  const std::string link = "pnrprod://open?type=parent_connect_code&token=" + code;
  return {{"id", r.text(0)},
          {"code", code},
          {"display_code", code.substr(0, 3) + "-" + code.substr(3)},
          {"join_url", link},
          {"qr_payload", link},
          {"status", r.text(2)},
          {"expires_at", utcIso(r.integer(3))},
          {"server_time", utcIso(now)},
          {"refresh_buffer_seconds", 30}};
}

// Readers address these by position: 2 is status, 3 expires_at, 4 stage, 5 scanned_by, 6
// parent_id, 7 student_id, 8 connected_at. Add new columns at the end, or every index below
// shifts.
constexpr const char* kCodeColumns = "id, code, status, expires_at, stage, scanned_by, parent_id, student_id, connected_at";

// The invitation a student named, by exactly one of its three forms.
struct Target {
  // Tells which table the id belongs to, parent_join_codes or parent_invitations, and so which row
  // a handler updates.
  enum class Kind { Code, Invitation } kind;
  std::string id;  // join code id or invitation id
  ConnectUser parent;
};

// Tries the forms in a fixed order: a non-empty code wins, then the token, then the invitation id.
// It returns only a target that can still be answered and throws for everything else. Callers run
// it inside their transaction, so the check and the write that relies on it belong together.
Target resolveTarget(BackendServices& s, const ConnectUser& me, const boost::json::object& body, std::int64_t now,
                     const std::string& client) {
  Database& db = s.db;
  std::string code, token, invitationId;
  try {
    code = normaliseCode(optString(body, "code", 40).value_or(""));
    token = optString(body, "invitation_token", 200).value_or("");
    invitationId = optString(body, "invitation_id", 100).value_or("");
  } catch (const ApiError& e) {
    // A field of the wrong type or over its length is reported in the connect error shape, like a
    // malformed body.
    throw connectError(400, "VALIDATION_ERROR", e.what());
  }
  if (!code.empty()) {
    // Asked before the lookup, so the limit applies to right and wrong codes alike.
    s.accounts.codeLimits().allowJoinCodeTry(me.id, client);
    // Should two rows carry the same code, the newest one counts.
    auto row = db.queryOne(std::string("SELECT ") + kCodeColumns +
                               " FROM parent_join_codes WHERE code = ? ORDER BY created_at DESC LIMIT 1",
                           {code});
    if (!row) {
      s.accounts.codeLimits().recordWrongJoinCode(me.id, client);
      throw connectError(404, "CODE_INVALID", "This code does not exist. Check it and try again.");
    }
    // The link is checked before the code's state, so a student who enters the code they connected
    // with hears that they are connected, not that the code is used.
    ConnectUser parent = loadConnectUser(db, row->text(6));
    if (isLinked(db, parent.id, me.id))
      throw connectError(409, "ALREADY_CONNECTED", "You are already connected to " + parent.name());
    // A code that no longer opens anything counts as a wrong try like one that never existed,
    // so old codes cannot be asked about without limit.
    const bool used = row->text(4) == "CONNECTED";
    // The expiry moment itself is already too late. An accepted code has status USED and is
    // therefore "expired" here as well, which is why the used case must be thrown first below.
    const bool expired = row->text(2) != "ACTIVE" || row->integer(3) <= now;
    if (used || expired) s.accounts.codeLimits().recordWrongJoinCode(me.id, client);
    if (used) throw connectError(409, "CODE_ALREADY_USED", "This code has already been used.");
    if (expired) throw connectError(410, "CODE_EXPIRED", "This code has expired. Ask for a new one.");
    return {Target::Kind::Code, row->text(0), parent};
  }
  if (token.empty() && invitationId.empty())
    throw connectError(400, "VALIDATION_ERROR", "Send a code, an invitation token or an invitation id");
  // Only a hash of the token is stored, so the token is hashed the same way before the lookup.
  auto row = token.empty()
                 ? db.queryOne("SELECT id, parent_id, email, status, expires_at FROM parent_invitations WHERE id = ?",
                               {invitationId})
                 : db.queryOne("SELECT id, parent_id, email, status, expires_at FROM parent_invitations WHERE token_hash = ?",
                               {hashToken(token)});
  // A listed invitation is only ever one addressed to the caller.
  if (!row || (token.empty() && row->text(2) != me.email) || row->text(3) == "REVOKED")
    throw connectError(404, "INVITATION_NOT_FOUND", "This invitation could not be found.");
  // Reached only with a token: an id addressed to someone else has already ended as not found
  // above, just like an unknown id.
  if (row->text(2) != me.email)
    throw connectError(403, "INVITATION_EMAIL_MISMATCH", "This invitation was sent to another e-mail address.");
  ConnectUser parent = loadConnectUser(db, row->text(1));
  // Comes before the status test, so an accepted invitation answers "already connected" while the
  // link stands and "already answered" once it has been removed.
  if (isLinked(db, parent.id, me.id))
    throw connectError(409, "ALREADY_CONNECTED", "You are already connected to " + parent.name());
  if (row->text(3) != "PENDING") throw connectError(409, "INVITATION_ALREADY_HANDLED", "This invitation was already answered.");
  // Expiry is judged from the time alone; an expired invitation can still have status PENDING.
  if (row->integer(4) <= now) throw connectError(410, "INVITATION_EXPIRED", "This invitation has expired.");
  return {Target::Kind::Invitation, row->text(0), parent};
}

// Tells the parent how the student answered (after the answer is committed).
void pushAnswer(BackendServices& s, PushRelay& relay, const ConnectUser& student, const Target& target, bool accepted) {
  const std::string name = student.name();
  boost::json::object data{{"type", accepted ? "PARENT_CONNECT_ACCEPTED" : "PARENT_CONNECT_DECLINED"}, {"student_name", name}};
  if (target.kind == Target::Kind::Code) {
    data["join_code_id"] = target.id;
  } else {
    data["invitation_id"] = target.id;
    if (!accepted) data["invited_email"] = student.email;
  }
  pushToUser(s.db, relay, target.parent.id, accepted ? name + " accepted your invite" : name + " declined your invite",
             accepted ? "You're connected. Their planner is syncing now." : "You can send a new invite later.",
             std::move(data));
}

}  // namespace

// The handlers keep references to the services and the relay, so both must outlive the router.
// Each handler checks the role before it reads the body or the path.
void registerParentConnectRoutes(Router& r, BackendServices& s, PushRelay& relay) {
  // The parent's current join code; a new one when asked or when the old one ran out.
  r.post("/v2/parent-connect/join-codes", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "PARENT");
    bool forceNew = false;
    try {
      // An empty body is allowed and means force_new is false. The catch also covers a force_new
      // of the wrong type, which optBool reports without the connect error code.
      forceNew = optBool(parseConnectBody(req.body, true), "force_new").value_or(false);
    } catch (const ApiError& e) {
      throw connectError(400, "VALIDATION_ERROR", e.what());
    }
    const std::int64_t now = ctx.nowMicros;
    std::string id;
    s.db.transaction([&] {
      // Without force_new a code that still has time left is handed out again, so repeated
      // requests neither replace the code on screen nor use up the allowance.
      if (!forceNew)
        if (auto row = s.db.queryOne("SELECT id FROM parent_join_codes WHERE parent_id = ? AND status = 'ACTIVE' "
                                     "AND expires_at > ? ORDER BY created_at DESC LIMIT 1",
                                     {me.id, now}))
          id = row->text(0);
      // Leaves only the lambda; the row is read and returned after the transaction.
      if (!id.empty()) return;
      auto recent = s.db.query("SELECT created_at FROM parent_join_codes WHERE parent_id = ? AND created_at > ? "
                               "ORDER BY created_at",
                               {me.id, now - 60 * kMicrosPerSecond});
      // Checked before the UPDATE below, so a refused request leaves the parent's current code
      // working.
      if (recent.size() >= kNewCodesPerMinute) {
        // A place frees up when the oldest of the counted codes turns 60 seconds old. If that one
        // was made 12.3 seconds ago, 47.7 seconds remain, rounded up to 48 so that a retry does
        // not come too early.
        const std::int64_t wait = recent.front().integer(0) + 60 * kMicrosPerSecond - now;
        throw connectError(429, "RATE_LIMITED", "Too many new codes. Try again in a moment.",
                           static_cast<int>((wait + kMicrosPerSecond - 1) / kMicrosPerSecond));
      }
      // Also catches codes that ran out but were still marked ACTIVE, so the parent has no other
      // ACTIVE code when the new one goes in.
      s.db.exec("UPDATE parent_join_codes SET status = 'REPLACED' WHERE parent_id = ? AND status = 'ACTIVE'", {me.id});
      id = newId();
      s.db.exec("INSERT INTO parent_join_codes(id, parent_id, code, status, stage, expires_at, created_at) "
                "VALUES (?,?,?,'ACTIVE','WAITING_FOR_SCAN',?,?)",
                {id, me.id, newJoinCode(), now + kJoinCodeLifetimeSeconds * kMicrosPerSecond, now});
    });
    // Read back by id for both paths, so a reused code reports its original expiry, not a fresh
    // ten minutes.
    auto row = s.db.queryOne(std::string("SELECT ") + kCodeColumns + " FROM parent_join_codes WHERE id = ?", {id});
    return Reply{200, joinCodeJson(*row, now), "Success"};
  });

  r.get(R"(/v2/parent-connect/join-codes/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "PARENT");
    // The parent's id is part of the condition, so another parent's code looks the same as an
    // unknown one.
    auto row = s.db.queryOne(std::string("SELECT ") + kCodeColumns + " FROM parent_join_codes WHERE id = ? AND parent_id = ?",
                             {std::string(req.matches[1]), me.id});
    if (!row) throw connectError(404, "CODE_INVALID", "Join code not found");
    // The stored stage follows the student's steps; REVOKED and EXPIRED are worked out here at
    // each poll and not written back. CONNECTED is final and is left alone even after the code's
    // lifetime has passed. A replaced code reports REVOKED whether or not it has also run out.
    std::string stage = row->text(4);
    if (stage != "CONNECTED") {
      if (row->text(2) == "REPLACED") stage = "REVOKED";
      else if (row->integer(3) <= ctx.nowMicros) stage = "EXPIRED";
    }
    boost::json::object data{{"id", row->text(0)}, {"stage", stage}};
    // Set once a student has resolved the code and kept after a decline. At this point the parent
    // gets just the student's names; the e-mail address and picture follow with the connection
    // below.
    if (!row->text(5).empty()) {
      const ConnectUser student = loadConnectUser(s.db, row->text(5));
      data["scan"] = {{"student", {{"first_name", student.firstName}, {"name", student.name()}}}};
    }
    if (stage == "CONNECTED") {
      // Accepting writes student_id and connected_at in the same UPDATE as the CONNECTED stage, so
      // both columns are filled here.
      const ConnectUser student = loadConnectUser(s.db, row->text(7));
      data["connection"] = {{"student", studentJson(student)}, {"connected_at", utcIso(row->integer(8))}};
    }
    return Reply{200, data, "Success"};
  });

  r.get("/v2/parent-connect/parents", Access::User, [&s](const httplib::Request&, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "USER");
    boost::json::array parents;
    // A link row does not record which invitation or code it came from, so the invitation id is
    // sent empty.
    for (auto& row : s.db.query("SELECT parent_id, connected_at FROM parent_links WHERE student_id = ? ORDER BY connected_at",
                                {me.id}))
      parents.push_back(parentInviteJson(loadConnectUser(s.db, row.text(0)), "", utcIso(row.integer(1))));
    return Reply{200, boost::json::object{{"parents", parents}}, "Success"};
  });

  r.get("/v2/parent-connect/invitations/incoming", Access::User, [&s](const httplib::Request&, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "USER");
    boost::json::array list;
    // Matched by e-mail address, since the query needs no student id on the invitation. A parent
    // who was linked another way in the meantime, say by a join code, is left out although the
    // invitation is still PENDING.
    for (auto& row : s.db.query("SELECT id, parent_id FROM parent_invitations WHERE email = ? AND status = 'PENDING' "
                                "AND expires_at > ? ORDER BY created_at",
                                {me.email, ctx.nowMicros}))
      if (!isLinked(s.db, row.text(1), me.id))
        list.push_back(parentInviteJson(loadConnectUser(s.db, row.text(1)), row.text(0), ""));
    return Reply{200, list, "Success"};
  });

  r.post("/v2/parent-connect/resolve", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "USER");
    const auto body = parseConnectBody(req.body);
    boost::json::object data;
    // For a code, this moves the stage to SCANNED, which the parent's poll then shows; a later
    // resolve overwrites an earlier DECLINED and the earlier student. An invitation is only read.
    s.db.transaction([&] {
      const Target target = resolveTarget(s, me, body, ctx.nowMicros, ctx.clientAddress);
      if (target.kind == Target::Kind::Code)
        s.db.exec("UPDATE parent_join_codes SET stage = 'SCANNED', scanned_by = ? WHERE id = ?", {me.id, target.id});
      // The id is returned only for an invitation. After a code the student answers by sending the
      // code again, because resolving reserves nothing.
      data = parentInviteJson(target.parent, target.kind == Target::Kind::Invitation ? target.id : "", "");
    });
    return Reply{200, data, "Success"};
  });

  r.post("/v2/parent-connect/accept", Access::User, [&s, &relay](const httplib::Request& req, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "USER");
    const auto body = parseConnectBody(req.body);
    std::optional<Target> answered;
    s.db.transaction([&] {
      // Resolved afresh, because the code or invitation may have expired, been replaced or been
      // answered since the student looked at it.
      const Target target = resolveTarget(s, me, body, ctx.nowMicros, ctx.clientAddress);
      answered = target;
      // resolveTarget has already refused a link with this same parent, so this covers every other
      // parent, and the plain INSERT below expects no duplicate. A throw here leaves the code or
      // invitation unanswered.
      requireNoOtherParent(s.db, me.id, target.parent.id);
      s.db.exec("INSERT INTO parent_links(parent_id, student_id, connected_at) VALUES (?,?,?)",
                {target.parent.id, me.id, ctx.nowMicros});
      // Status USED closes the code for further tries, while stage CONNECTED with the student and
      // time is what the parent's poll reads.
      if (target.kind == Target::Kind::Code)
        s.db.exec("UPDATE parent_join_codes SET stage = 'CONNECTED', status = 'USED', scanned_by = ?, student_id = ?, "
                  "connected_at = ? WHERE id = ?",
                  {me.id, me.id, ctx.nowMicros, target.id});
      else
        s.db.exec("UPDATE parent_invitations SET status = 'ACCEPTED' WHERE id = ?", {target.id});
    });
    // Reached only when the transaction did not throw, so the target is set and the link exists
    // before the parent hears of it.
    pushAnswer(s, relay, me, *answered, true);
    return Reply{200, boost::json::object{{"connected", true}}, "Connected"};
  });

  r.post("/v2/parent-connect/decline", Access::User, [&s, &relay](const httplib::Request& req, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "USER");
    const auto body = parseConnectBody(req.body);
    std::optional<Target> answered;
    s.db.transaction([&] {
      // There is no check for another parent here: a student who is already connected to one can
      // still decline a second. A declined invitation is closed and later answers that it was
      // already handled.
      const Target target = resolveTarget(s, me, body, ctx.nowMicros, ctx.clientAddress);
      answered = target;
      // A declined code keeps working: the parent may show it again later.
      if (target.kind == Target::Kind::Code)
        s.db.exec("UPDATE parent_join_codes SET stage = 'DECLINED', scanned_by = ? WHERE id = ?", {me.id, target.id});
      else
        s.db.exec("UPDATE parent_invitations SET status = 'DECLINED' WHERE id = ?", {target.id});
    });
    // The names come from the target resolved above, so the push needs no second look at the code
    // or invitation.
    pushAnswer(s, relay, me, *answered, false);
    return Reply{200, boost::json::object{{"declined", true}}, "Declined"};
  });

  // The student's side of the link comes from the session and only the parent's id from the path,
  // so a student can end no link but their own. Removing twice gives not found the second time.
  // The used code or accepted invitation stays closed, so connecting again takes a new one.
  r.del(R"(/v2/parent-connect/parents/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "USER");
    if (s.db.exec("DELETE FROM parent_links WHERE parent_id = ? AND student_id = ?", {std::string(req.matches[1]), me.id}) == 0)
      throw notFound("Parent not connected");
    return Reply{200, boost::json::object{{"removed", true}}, "Parent removed"};
  });

  // Registers the remaining parent routes as well, so one call to this function installs the whole
  // family side.
  registerParentInvitationRoutes(r, s, relay);
  registerParentChildrenRoutes(r, s);
  registerParentChildLinkRoutes(r, s);
  registerParentFollowUpRoutes(r, s);
  registerParentFollowUpListRoutes(r, s);
  registerParentScheduleRoutes(r, s);
  registerParentDashboardRoutes(r, s);
}

}  // namespace plannora
