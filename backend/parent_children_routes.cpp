// The parent's list of linked students (GET /parent/children) and ending a link from the
// parent's side (DELETE /revenue-cat/child/<student id>). The student's data stays theirs.
#include "backend/local_date_time.h"
#include "backend/parent_connect.h"

namespace plannora {

void registerParentChildrenRoutes(Router& r, BackendServices& s) {
  r.get("/parent/children", Access::User, [&s](const httplib::Request&, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "PARENT");
    boost::json::array children;
    // The oldest link comes first, so a newly linked student is added at the end of the list.
    for (auto& link : s.db.query("SELECT student_id, connected_at FROM parent_links WHERE parent_id = ? ORDER BY connected_at",
                                 {me.id})) {
      const ConnectUser student = loadConnectUser(s.db, link.text(0));
      boost::json::array colors;
      // Runs once per student. Each subject row gives one colour and repeated colours are kept,
      // because subject_count below is taken from the size of this array. The name settles the
      // order of subjects created at the same moment.
      for (auto& row : s.db.query("SELECT color FROM subjects WHERE user_id = ? ORDER BY created_at, name", {student.id}))
        colors.emplace_back(row.text(0));
      children.push_back({{"child_id", student.id},
                          {"child_name", student.name()},
                          {"profile_picture", student.picture},
                          {"first_name", student.firstName},
                          {"last_name", student.lastName},
                          {"email", student.email},
                          {"grade", ""},
                          {"school", ""},
                          {"subject_count", static_cast<std::int64_t>(colors.size())},
                          {"subjects", colors},
                          {"createdAt", utcIso(link.integer(1))}});
    }
    return Reply{200, children, "Success"};
  });

  r.del(R"(/revenue-cat/child/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "PARENT");
    // Both ids are in the condition, so a parent can end only their own link; a second call
    // changes no row and gets the 404. Only the link goes: follow-up rows stay in their table, but
    // openFollowUpCount joins parent_links and so stops counting them.
    if (s.db.exec("DELETE FROM parent_links WHERE parent_id = ? AND student_id = ?", {me.id, std::string(req.matches[1])}) == 0)
      throw notFound("Student not connected");
    return Reply{200, boost::json::object{{"removed", true}}, "Student removed"};
  });
}

}  // namespace plannora
