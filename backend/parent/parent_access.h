#pragma once
// Who may read or write a student's data, decided in one place: the student, and a parent
// linked to the student. Every route that reaches another account's planner asks here, in the
// form its request names the student: "child_id" values of the query, a student id of the path,
// an entry id, or every student linked to the parent. A refusal is ApiError 403, the same for
// an unknown id as for another family's, so nobody learns which ids exist.
//
// Threading: the functions run inside the caller's request.
//
//   const std::string owner = plannerOwner(db, ctx, req);        // the caller or a linked student
//   requireParentAccess(db, ctx.userId, req.matches[1]);         // 403 unless linked
#include "backend/http/request_context.h"
#include "backend/store/database.h"

#include <httplib.h>

#include <string>
#include <vector>

namespace plannora {

// The one test behind every function below: the parent is linked to the student.
bool parentMayAccess(Database& db, const std::string& parentId, const std::string& studentId);
// Throws 403 unless parentMayAccess.
void requireParentAccess(Database& db, const std::string& parentId, const std::string& studentId);

// Whose planner a create writes into: the caller's own, or with one "child_id" a student linked
// to the caller (403 otherwise, before the body is read, so nothing is written for a stranger).
std::string plannerOwner(Database& db, const RequestContext& ctx, const httplib::Request& req);
// Whose entries a read may cover: the "child_id" values of the query (each must be the caller
// or a student linked to the calling parent; anything else is 403), or the caller alone.
std::vector<std::string> readableUsers(Database& db, const RequestContext& ctx, const httplib::Request& req);

struct LinkedStudent {
  std::string id, name, picture;
};

// The parent's linked students, in the order they were linked.
std::vector<LinkedStudent> linkedStudents(Database& db, const std::string& parentId);
// The students a parent's read covers: the query's "child_id" (403 unless linked to the
// parent), or every linked student when the query names none.
std::vector<LinkedStudent> requestedStudents(Database& db, const std::string& parentId, const httplib::Request& req);
// The student who owns the entry, when that student is linked to the parent. An unknown id is
// refused the same way as another family's.
std::string requireLinkedEntry(Database& db, const std::string& parentId, const std::string& entryId);

}  // namespace plannora
