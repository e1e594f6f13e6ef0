/*
 * Holds the checks and JSON shapes that the family-connect routes share. A handler usually calls
 * requireRole first, which loads the caller's row and refuses guests and wrong roles, and then
 * works with the returned ConnectUser. The link checks read parent_links directly, so inside a
 * transaction they belong before the insert they guard. Refusals specific to connecting go through
 * connectError and carry an error code, while a missing user is a plain not-found error.
 */
#include "backend/parent/parent_connect.h"

#include "backend/http/json_body.h"
#include "backend/schedule/local_date_time.h"


namespace plannora {

boost::json::object parseConnectBody(const std::string& body, bool allowEmpty) {
  try {
    return parseJsonObject(body, allowEmpty);
  } catch (const ApiError& e) {
    // Rethrown with the same message, but with the error code that clients of these routes read.
    throw connectError(400, "VALIDATION_ERROR", e.what());
  }
}

ConnectUser loadConnectUser(Database& db, const std::string& userId) {
  auto row = db.queryOne("SELECT id, COALESCE(email, ''), first_name, last_name, role, is_guest, picture FROM users WHERE id = ?",
                         {userId});
  if (!row) throw notFound("User not found");
  // Filled by position: the SELECT's column order must match the field order of ConnectUser, or
  // values land in the wrong fields without a compile error.
  return {row->text(0), row->text(1), row->text(2), row->text(3), row->text(4), row->flag(5), row->text(6)};
}

ConnectUser requireRole(Database& db, const RequestContext& ctx, const std::string& role) {
  ConnectUser me = loadConnectUser(db, ctx.userId);
  // Tested before the role, so a guest is told to create an account whatever role the row holds.
  if (me.isGuest) throw connectError(403, "ACCOUNT_REQUIRED", "Create an account to connect with family");
  if (me.role != role)
    throw connectError(403, "ROLE_NOT_ALLOWED",
                       role == "PARENT" ? "Only parent accounts can do this" : "Only student accounts can do this");
  return me;
}

std::string maskEmail(const std::string& email) {
  const auto at = email.find('@');
  // With no character before the "@" there is nothing to keep, so "@example.com" becomes "***"; an
  // empty address stays empty.
  if (at == std::string::npos || at == 0) return email.empty() ? "" : "***";
  return email.substr(0, 1) + "***" + email.substr(at);
}

bool isLinked(Database& db, const std::string& parentId, const std::string& studentId) {
  return db.queryOne("SELECT 1 FROM parent_links WHERE parent_id = ? AND student_id = ?", {parentId, studentId})
      .has_value();
}

void requireNoOtherParent(Database& db, const std::string& studentId, const std::string& parentId) {
  // The parent asking is left out of the search, so a link that already exists with that same
  // parent does not count as a conflict.
  auto row = db.queryOne("SELECT parent_id FROM parent_links WHERE student_id = ? AND parent_id <> ? "
                         "ORDER BY connected_at LIMIT 1",
                         {studentId, parentId});
  if (!row) return;
  const ConnectUser connected = loadConnectUser(db, row->text(0));
  const std::string name = connected.firstName.empty() ? connected.name() : connected.firstName;
  throw connectError(409, "FAMILY_SLOTS_FULL",
                     "Only one parent can be connected at a time. To connect someone else, remove " + name + " first.");
}

boost::json::object parentInviteJson(const ConnectUser& parent, const std::string& invitationId,
                                     const std::string& connectedAtIso) {
  // An empty connectedAtIso means not connected yet and is sent as null, not as an empty string.
  return {{"invitation_id", invitationId},
          {"parent",
           {{"id", parent.id}, {"name", parent.name()}, {"first_name", parent.firstName},
            {"email_masked", maskEmail(parent.email)}}},
          {"connected_at", connectedAtIso.empty() ? boost::json::value(nullptr) : boost::json::value(connectedAtIso)}};
}

boost::json::object studentJson(const ConnectUser& student) {
  return {{"id", student.id},           {"name", student.name()}, {"first_name", student.firstName},
          {"last_name", student.lastName}, {"email", student.email}, {"profile_picture", student.picture}};
}

}  // namespace plannora
