// Family connect, the parent's e-mail invitations: list, send, resend (with a cool-down) and
// revoke. The mail carries a link with a one-time token; only its hash is stored, and a
// resend replaces it, so an older mail stops working.
#include "backend/http/json_body.h"
#include "backend/schedule/local_date_time.h"
#include "backend/parent/parent_connect.h"
#include "backend/parent/parent_connect_push.h"
#include "backend/accounts/secrets.h"
#include "backend/store/server_clock.h"

#include <algorithm>
#include <array>

namespace plannora {

namespace {

// In seconds, while the stored times are in microseconds, so it is multiplied by kMicrosPerSecond
// before it is compared. The listing and the resend route both use it, so the wait a client is
// shown matches the one that is enforced.
constexpr std::int64_t kResendCooldownSeconds = 60;
constexpr int kListedInvitations = 200;
// The values the list filter accepts, compared exactly: "pending" in lower case is refused.
constexpr std::array kStatuses = {"PENDING", "ACCEPTED", "DECLINED", "REVOKED"};

// The order matters: invitationJson reads these columns by position, so a column added or moved
// here must be followed there.
constexpr const char* kInvitationColumns = "id, email, name, status, expires_at, last_sent_at, created_at";

// The wait is rounded up to whole seconds, so a client that waits that long is not refused: with
// the last mail 30.5 s ago, 29.5 s are left and 30 is reported. Once the cool-down is over the
// answer is 0, not a negative number. The status is passed on as stored, so a lapsed invitation
// still reads PENDING and only expires_at tells.
boost::json::object invitationJson(const SqlRow& r, std::int64_t now) {
  const std::int64_t wait = r.integer(5) + kResendCooldownSeconds * kMicrosPerSecond - now;
  return {{"id", r.text(0)},
          {"email", r.text(1)},
          {"name", r.text(2)},
          {"status", r.text(3)},
          {"expires_at", utcIso(r.integer(4))},
          {"resend_available_in_seconds", wait > 0 ? (wait + kMicrosPerSecond - 1) / kMicrosPerSecond : 0},
          {"created_at", utcIso(r.integer(6))}};
}

// The parent's id is part of the condition, so another parent's invitation gets the same 404 as an
// unknown id.
boost::json::object loadInvitation(Database& db, const std::string& parentId, const std::string& id, std::int64_t now) {
  auto row = db.queryOne(std::string("SELECT ") + kInvitationColumns + " FROM parent_invitations WHERE id = ? AND parent_id = ?",
                         {id, parentId});
  if (!row) throw connectError(404, "INVITATION_NOT_FOUND", "Invitation not found");
  return invitationJson(*row, now);
}

// Issues a fresh token for the invitation and mails its link; answers the token. Mails are
// counted per parent and per address; the subject is fixed, since a profile name is whatever
// its owner typed and a subject line is what a mailbox shows first.
std::string mailInvitation(BackendServices& s, const ConnectUser& parent, const std::string& id, const std::string& email,
                           std::int64_t now) {
  // Comes before the update and the mail, so a refusal thrown here leaves the earlier token and
  // its expiry as they were.
  s.accounts.codeLimits().allowInvitationMail(parent.id, email);
  const std::string token = newToken();
  // The new hash overwrites the old one, the lifetime starts again from now, and last_sent_at
  // starts the next cool-down. The row must already exist: the update goes by id alone and its
  // result is not looked at, so callers check the owner first.
  s.db.exec("UPDATE parent_invitations SET token_hash = ?, expires_at = ?, last_sent_at = ? WHERE id = ?",
            {hashToken(token), now + kInvitationLifetimeSeconds * kMicrosPerSecond, now, id});
  s.outbox.send(email, "You're invited to connect on Plannora",
                parent.name() + " would like to follow your schedule and tasks on Plannora. Open this link to review: "
                                "pnrprod://open?type=parent_connect_invite&token=" + token,
                "");
  // The row holds only the hash, so this is the one chance to hand the plain token to
  // pushInvitation for its deep link.
  return token;
}

// The invited address's student account, when there is one, hears of it on its device too.
void pushInvitation(BackendServices& s, PushRelay& relay, const ConnectUser& parent, const std::string& id,
                    const std::string& email, const std::string& token) {
  // An address without an account is no error: the mail alone carries the invitation then.
  const auto student = s.accounts.userIdByEmail(email);
  if (!student) return;
  const ConnectUser invited = loadConnectUser(s.db, *student);
  // Parents and guests have no use for a student invitation on their device, so only a full "USER"
  // account is pushed to.
  if (invited.role != "USER" || invited.isGuest) return;
  pushToUser(s.db, relay, invited.id, parent.name() + " wants to connect", "Tap to review the invitation.",
             {{"type", "PARENT_CONNECT_INVITATION"},
              {"invitation_id", id},
              {"deep_link", invitationDeepLink(token)},
              {"parent_name", parent.name()},
              {"parent_email_masked", maskEmail(parent.email)}});
}

}  // namespace

// The handlers keep references to the services and the relay, so both must outlive the router.
void registerParentInvitationRoutes(Router& r, BackendServices& s, PushRelay& relay) {
  r.get("/v2/parent-connect/invitations", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "PARENT");
    const std::string status = req.get_param_value("status");
    // An absent or empty status means no filter; anything else must be one of kStatuses.
    if (!status.empty() && std::find(kStatuses.begin(), kStatuses.end(), status) == kStatuses.end())
      throw connectError(400, "VALIDATION_ERROR", "\"status\" must be PENDING, ACCEPTED, DECLINED or REVOKED");
    // Only fixed text is joined into the SQL and the values are bound. The parameters must be
    // added in the order of their question marks: the parent first, then the status.
    std::string sql = std::string("SELECT ") + kInvitationColumns + " FROM parent_invitations WHERE parent_id = ?";
    std::vector<SqlValue> params{me.id};
    if (!status.empty()) {
      sql += " AND status = ?";
      params.push_back(status);
    }
    boost::json::array list;
    // The newest first, and never more than a parent could have sent in the last weeks.
    for (auto& row : s.db.query(sql + " ORDER BY created_at DESC LIMIT " + std::to_string(kListedInvitations), params))
      list.push_back(invitationJson(row, ctx.nowMicros));
    return Reply{200, list, "Success"};
  });

  r.post("/v2/parent-connect/invitations", Access::User, [&s, &relay](const httplib::Request& req, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "PARENT");
    const auto body = parseConnectBody(req.body);
    std::string email, name;
    // The field helpers throw a plain ApiError; it is turned into a connect error so that a bad
    // field carries the VALIDATION_ERROR code like the other checks of this route.
    try {
      email = normaliseEmail(requireString(body, "email", 254));
      name = optString(body, "name", 200).value_or("");
    } catch (const ApiError& e) {
      throw connectError(400, "VALIDATION_ERROR", e.what());
    }
    if (!looksLikeEmail(email)) throw connectError(400, "VALIDATION_ERROR", "Enter a valid e-mail address");
    if (email == me.email) throw connectError(400, "VALIDATION_ERROR", "Invite your child's e-mail address, not your own");
    const std::string id = newId();
    std::string token;
    // The checks, the insert and the mailing share one transaction, so a throw from mailInvitation
    // does not leave a half-filled invitation behind.
    s.db.transaction([&] {
      if (auto student = s.accounts.userIdByEmail(email); student && isLinked(s.db, me.id, *student))
        throw connectError(409, "ALREADY_CONNECTED", "You are already connected to this student");
      // Only an unexpired invitation blocks a new one; a lapsed row, though still PENDING, does
      // not.
      if (s.db.queryOne("SELECT 1 FROM parent_invitations WHERE parent_id = ? AND email = ? AND status = 'PENDING' "
                        "AND expires_at > ?",
                        {me.id, email, ctx.nowMicros}))
        throw connectError(409, "INVITATION_ALREADY_PENDING", "An invitation to this address is already open");
      // The empty hash and the zero times are placeholders that mailInvitation fills in just
      // below; it needs the row to be there first.
      s.db.exec("INSERT INTO parent_invitations(id, parent_id, email, name, token_hash, status, expires_at, "
                "last_sent_at, created_at) VALUES (?,?,?,?,'','PENDING',0,0,?)",
                {id, me.id, email, name, ctx.nowMicros});
      token = mailInvitation(s, me, id, email, ctx.nowMicros);
    });
    // Runs after the transaction, so a student is not told of an invitation that was not stored.
    pushInvitation(s, relay, me, id, email, token);
    // Read back from the table to include the times mailInvitation wrote; with the same now, the
    // resend wait comes out as the full 60 seconds.
    return Reply{201, loadInvitation(s.db, me.id, id, ctx.nowMicros), "Invitation sent"};
  });

  r.post(R"(/v2/parent-connect/invitations/([^/]+)/resend)", Access::User,
         [&s, &relay](const httplib::Request& req, RequestContext& ctx) {
           const ConnectUser me = requireRole(s.db, ctx, "PARENT");
           const std::string id = req.matches[1];
           std::string email, token;
           // The cool-down is read and last_sent_at is rewritten in the same transaction, so the
           // check and the new start of the wait belong together.
           s.db.transaction([&] {
             auto row = s.db.queryOne("SELECT email, status, last_sent_at FROM parent_invitations WHERE id = ? AND parent_id = ?",
                                      {id, me.id});
             // A revoked invitation is answered like an unknown one, while an accepted or declined
             // one gets the 409 below. Expiry is not checked: resending a lapsed PENDING
             // invitation gives it a new token and a new lifetime.
             if (!row || row->text(1) == "REVOKED") throw connectError(404, "INVITATION_NOT_FOUND", "Invitation not found");
             if (row->text(1) != "PENDING")
               throw connectError(409, "INVITATION_ALREADY_HANDLED", "This invitation was already answered");
             // With the last mail 45.2 s ago, 14.8 s remain and the error reports 15. At exactly
             // 60 s the wait is 0 and the mail goes out.
             const std::int64_t wait = row->integer(2) + kResendCooldownSeconds * kMicrosPerSecond - ctx.nowMicros;
             if (wait > 0)
               throw connectError(429, "RESEND_COOLDOWN", "Wait a moment before sending it again",
                                  static_cast<int>((wait + kMicrosPerSecond - 1) / kMicrosPerSecond));
             email = row->text(0);
             token = mailInvitation(s, me, id, email, ctx.nowMicros);
           });
           pushInvitation(s, relay, me, id, email, token);
           return Reply{200, loadInvitation(s.db, me.id, id, ctx.nowMicros), "Invitation sent again"};
         });

  r.del(R"(/v2/parent-connect/invitations/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "PARENT");
    const std::string id = req.matches[1];
    // No changed row means an unknown id, another parent's invitation or one already revoked,
    // hence one 404 for all three. Clearing the hash makes the mailed link stop matching. An
    // accepted invitation can be revoked too, which leaves the row in parent_links alone.
    if (s.db.exec("UPDATE parent_invitations SET status = 'REVOKED', token_hash = '' WHERE id = ? AND parent_id = ? "
                  "AND status <> 'REVOKED'",
                  {id, me.id}) == 0)
      throw connectError(404, "INVITATION_NOT_FOUND", "Invitation not found");
    // Still finds the row, since loadInvitation does not filter by status.
    return Reply{200, loadInvitation(s.db, me.id, id, ctx.nowMicros), "Invitation revoked"};
  });
}

}  // namespace plannora
