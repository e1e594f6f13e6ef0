// The parent's list of linked students (GET /parent/children), a linked student's settings,
// academic years and subjects as the student reads them (GET /parent/setting/<student id>,
// /parent/academic-year/<id>, /parent/subject/<id>; 403 for anyone not linked to the
// student), and ending a link from the parent's side (DELETE /revenue-cat/child/<student id>).
// The student's data stays theirs.
#include "backend/schedule/local_date_time.h"
#include "backend/parent/parent_access.h"
#include "backend/parent/parent_connect.h"
#include "backend/store/settings_store.h"
#include "backend/schedule/student_lists.h"

namespace plannora {

namespace {

// The student of the path, when the caller is a parent linked to them.
std::string linkedStudent(Database& db, const RequestContext& ctx, const httplib::Request& req) {
  const std::string studentId = req.matches[1];
  requireParentAccess(db, ctx.userId, studentId);
  return studentId;
}

}  // namespace

boost::json::object linkedChildJson(Database& db, const std::string& studentId, std::int64_t connectedAtMicros) {
  const ConnectUser student = loadConnectUser(db, studentId);
  boost::json::array colors;
  for (auto& row : db.query("SELECT color FROM subjects WHERE user_id = ? ORDER BY created_at, name", {student.id}))
    colors.emplace_back(row.text(0));
  return {{"child_id", student.id},
          {"child_name", student.name()},
          {"profile_picture", student.picture},
          {"first_name", student.firstName},
          {"last_name", student.lastName},
          {"email", student.email},
          {"grade", ""},
          {"school", ""},
          {"subject_count", static_cast<std::int64_t>(colors.size())},
          {"subjects", colors},
          {"createdAt", utcIso(connectedAtMicros)}};
}

void registerParentChildrenRoutes(Router& r, BackendServices& s) {
  r.get(R"(/parent/setting/([^/]+))", Access::Account, [&s](const httplib::Request& req, RequestContext& ctx) {
    return Reply{200, loadSettings(s.db, linkedStudent(s.db, ctx, req)), "Success"};
  });
  r.get(R"(/parent/academic-year/([^/]+))", Access::Account, [&s](const httplib::Request& req, RequestContext& ctx) {
    return Reply{200, academicYearsOf(s.db, linkedStudent(s.db, ctx, req)), "Success"};
  });
  r.get(R"(/parent/subject/([^/]+))", Access::Account, [&s](const httplib::Request& req, RequestContext& ctx) {
    return Reply{200, subjectsOf(s.db, linkedStudent(s.db, ctx, req)), "Success"};
  });

  r.get("/parent/children", Access::User, [&s](const httplib::Request&, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "PARENT");
    boost::json::array children;
    for (auto& link : s.db.query("SELECT student_id, connected_at FROM parent_links WHERE parent_id = ? ORDER BY connected_at",
                                 {me.id}))
      children.push_back(linkedChildJson(s.db, link.text(0), link.integer(1)));
    return Reply{200, children, "Success"};
  });

  r.del(R"(/revenue-cat/child/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "PARENT");
    if (s.db.exec("DELETE FROM parent_links WHERE parent_id = ? AND student_id = ?", {me.id, std::string(req.matches[1])}) == 0)
      throw notFound("Student not connected");
    return Reply{200, boost::json::object{{"removed", true}}, "Student removed"};
  });
}

}  // namespace plannora
