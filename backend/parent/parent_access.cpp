/*
 * Decides whose data a request may read, based on the links between parents and students. The
 * request helpers turn "child_id" into user ids or linked students, and a student without a link
 * ends in a forbidden error instead of being dropped. Callers can therefore use the returned ids
 * without checking the link again.
 */
#include "backend/parent/parent_access.h"

#include "backend/http/api_error.h"
#include "backend/parent/parent_connect.h"

#include <algorithm>

namespace plannora {

bool parentMayAccess(Database& db, const std::string& parentId, const std::string& studentId) {
  return isLinked(db, parentId, studentId);
}

void requireParentAccess(Database& db, const std::string& parentId, const std::string& studentId) {
  if (!parentMayAccess(db, parentId, studentId)) throw forbidden("Not connected to this student");
}

std::string plannerOwner(Database& db, const RequestContext& ctx, const httplib::Request& req) {
  if (!req.has_param("child_id")) return ctx.userId;
  if (req.get_param_value_count("child_id") > 1) throw badRequest("Name one \"child_id\"");
  const std::string childId = req.get_param_value("child_id");
  // An empty value or the caller's own id means the caller, for whom no link is needed.
  if (childId.empty() || childId == ctx.userId) return ctx.userId;
  requireParentAccess(db, ctx.userId, childId);
  return childId;
}

std::vector<std::string> readableUsers(Database& db, const RequestContext& ctx, const httplib::Request& req) {
  const std::size_t count = req.get_param_value_count("child_id");
  if (count == 0) return {ctx.userId};
  // Repeats count as well: 21 copies of one id are refused.
  if (count > 20) throw badRequest("Too many \"child_id\" values");
  std::vector<std::string> users;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string id = req.get_param_value("child_id", i);
    // An empty id is not read as the caller here, unlike in plannerOwner; it goes through the link
    // check.
    if (id != ctx.userId) requireParentAccess(db, ctx.userId, id);
    // Keeps the first of any repeated ids, so no user's data is listed twice, and the order of the
    // request is kept.
    if (std::find(users.begin(), users.end(), id) == users.end()) users.push_back(id);
  }
  return users;
}

std::vector<LinkedStudent> linkedStudents(Database& db, const std::string& parentId) {
  std::vector<LinkedStudent> out;
  for (auto& row : db.query("SELECT u.id, u.first_name, u.last_name, u.picture FROM parent_links l JOIN users u "
                            "ON u.id = l.student_id WHERE l.parent_id = ? ORDER BY l.connected_at, u.id",
                            {parentId})) {
    const std::string last = row.text(2);
    // Without a last name the first name stands alone, with no trailing space.
    out.push_back({row.text(0), last.empty() ? row.text(1) : row.text(1) + " " + last, row.text(3)});
  }
  return out;
}

std::vector<LinkedStudent> requestedStudents(Database& db, const std::string& parentId, const httplib::Request& req) {
  std::vector<LinkedStudent> all = linkedStudents(db, parentId);
  if (!req.has_param("child_id")) return all;
  if (req.get_param_value_count("child_id") > 1) throw badRequest("Name one \"child_id\"");
  const std::string wanted = req.get_param_value("child_id");
  if (wanted.empty()) return all;
  // Searching only the parent's linked students is the access check itself, so an unknown id and
  // an unlinked student fail alike.
  for (auto& student : all)
    if (student.id == wanted) return {student};
  throw forbidden("Not connected to this student");
}

std::string requireLinkedEntry(Database& db, const std::string& parentId, const std::string& entryId) {
  auto owner = db.queryOne("SELECT user_id FROM occurrences WHERE id = ? AND deleted = 0", {entryId});
  // A missing or deleted entry gets the same answer as someone else's, so the reply does not
  // reveal whether the id exists. The null test must come first, as owner is read right after it.
  if (!owner || !parentMayAccess(db, parentId, owner->text(0))) throw forbidden("Not connected to this entry's student");
  return owner->text(0);
}

}  // namespace plannora
