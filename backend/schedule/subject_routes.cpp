// Subjects: name, colour, photo and icon, owned by one user.
#include "backend/http/api_error.h"
#include "backend/backend_services.h"
#include "backend/http/json_body.h"
#include "backend/accounts/secrets.h"
#include "backend/schedule/student_lists.h"

namespace plannora {

namespace {

// Columns are read by position, so each SELECT that feeds this must list id, name, color, photo,
// icon in that order. The id goes out under two keys, "id" and "subject_id".
boost::json::object subjectJson(const SqlRow& row) {
  return {{"id", row.text(0)}, {"subject_id", row.text(0)}, {"name", row.text(1)},
          {"color", row.text(2)}, {"photo", row.text(3)}, {"icon", row.text(4)}};
}

// An absent or empty colour passes, because colour is optional. Otherwise it must be "#" and six
// hex digits: "#1E88E5" has 7 characters and passes, while "#FFF" has 4 and is refused. The cast
// matters because std::isxdigit is undefined for negative char values.
void checkColor(const std::optional<std::string>& color) {
  if (!color || color->empty()) return;
  bool ok = color->size() == 7 && (*color)[0] == '#';
  for (std::size_t i = 1; ok && i < color->size(); ++i) ok = std::isxdigit(static_cast<unsigned char>((*color)[i]));
  if (!ok) throw badRequest("\"color\" must be a colour like #1E88E5");
}

// Serves both as the ownership check and as the source of the answer. The user id is part of the
// match, so another user's subject gives the same "not found" as an id that does not exist.
boost::json::object loadSubject(Database& db, const std::string& userId, const std::string& id) {
  auto row = db.queryOne("SELECT id, name, color, photo, icon FROM subjects WHERE id = ? AND user_id = ?", {id, userId});
  if (!row) throw notFound("Subject not found");
  return subjectJson(*row);
}

// The counts of one subject: its series of classes, tasks and exams, and the fewest and most
// class occurrences in one week (Monday to Sunday) among the weeks that hold any.
boost::json::object usageOf(Database& db, const std::string& userId, const std::string& subjectId, bool classes,
                            bool tasks, bool exams, bool perWeek) {
  boost::json::object usage{{"subject_id", subjectId}};
  // Counts rows of schedules, not of occurrences, so a class that repeats every week adds one,
  // however many dates it has.
  auto count = [&](const char* kind) {
    auto row = db.queryOne("SELECT COUNT(*) FROM schedules WHERE user_id = ? AND subject_id = ? AND entity_type = ?",
                           {userId, subjectId, std::string(kind)});
    return row ? row->integer(0) : 0;
  };
  if (classes) usage["classes"] = count("CLASS");
  if (tasks) usage["tasks"] = count("TASK");
  if (exams) usage["exams"] = count("EXAM");
  if (perWeek) {
    // Both stay empty until a week is seen. A week without classes forms no group, so the minimum
    // is never 0: weeks holding 2, 5 and 3 classes give min 2 and max 5. With no weeks at all,
    // "classes_per_week" is left out of the answer.
    std::optional<std::int64_t> least, most;
    for (auto& row : db.query("SELECT strftime('%Y-%W', o.start_time) AS week, COUNT(*) FROM occurrences o "
                              "JOIN schedules s ON s.id = o.schedule_id "
                              "WHERE s.user_id = ? AND s.subject_id = ? AND o.entity_type = 'CLASS' AND o.deleted = 0 "
                              "GROUP BY week",
                              {userId, subjectId})) {
      const std::int64_t n = row.integer(1);
      least = least ? std::min(*least, n) : n;
      most = most ? std::max(*most, n) : n;
    }
    if (least && most) usage["classes_per_week"] = boost::json::object{{"min", *least}, {"max", *most}};
  }
  return usage;
}

}  // namespace

// The name settles the order of subjects created at the same microsecond.
boost::json::array subjectsOf(Database& db, const std::string& userId) {
  boost::json::array list;
  for (auto& row : db.query("SELECT id, name, color, photo, icon FROM subjects WHERE user_id = ? ORDER BY created_at, name",
                            {userId}))
    list.push_back(subjectJson(row));
  return list;
}

// The handlers keep a reference to the services, so these must outlive the router.
void registerSubjectRoutes(Router& r, BackendServices& s) {
  r.get("/user-subject/", Access::User, [&s](const httplib::Request&, RequestContext& ctx) {
    return Reply{200, subjectsOf(s.db, ctx.userId), "Success"};
  });

  // The usage of up to 100 of the caller's subjects; ids that are not the caller's are left out.
  r.post("/user-subject/usage", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    auto body = parseJsonObject(req.body);
    auto ids = optStringList(body, "subject_ids", 100);
    if (!ids) throw badRequest("\"subject_ids\" is required");
    // A flag that is not sent counts as false. With none set, each entry carries just its
    // "subject_id".
    const bool classes = optBool(body, "classes").value_or(false), tasks = optBool(body, "tasks").value_or(false),
               exams = optBool(body, "exams").value_or(false),
               perWeek = optBool(body, "classes_per_week").value_or(false);
    boost::json::array list;
    for (const std::string& id : *ids) {
      // Without this check a foreign id would be answered with zero counts instead of being
      // skipped. An id sent twice is answered twice.
      if (!s.db.queryOne("SELECT 1 FROM subjects WHERE id = ? AND user_id = ?", {id, ctx.userId})) continue;
      list.push_back(usageOf(s.db, ctx.userId, id, classes, tasks, exams, perWeek));
    }
    return Reply{200, list, "Success"};
  });

  r.post("/user-subject/", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    auto body = parseJsonObject(req.body);
    const std::string name = requireString(body, "name", 200);
    auto color = optString(body, "color", 20);
    checkColor(color);
    const std::string id = newId();
    // Optional fields that were not sent are stored as empty text, not as NULL.
    s.db.exec("INSERT INTO subjects(id, user_id, name, color, photo, icon, created_at) VALUES (?,?,?,?,?,?,?)",
              {id, ctx.userId, name, color.value_or(""), optString(body, "photo", 2000).value_or(""),
               optString(body, "icon", 200).value_or(""), s.clock.nowMicros()});
    // Read back from the database, so the answer shows what was stored.
    return Reply{200, loadSubject(s.db, ctx.userId, id), "Subject created"};
  });

  r.patch(R"(/user-subject/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string id = req.matches[1];
    auto body = parseJsonObject(req.body);
    auto name = optString(body, "name", 200);
    auto color = optString(body, "color", 20);
    checkColor(color);
    auto photo = optString(body, "photo", 2000);
    auto icon = optString(body, "icon", 200);
    // An explicit null for the icon clears it, while a missing key leaves it alone. The two have
    // to be told apart on the body itself.
    const bool clearIcon = body.contains("icon") && body.at("icon").is_null();
    // Called for its "not found" error alone. The updates below would match no row for a foreign
    // id and the route would go on as if they had worked.
    loadSubject(s.db, ctx.userId, id);
    // Each field sent has its own UPDATE, and the transaction makes them take effect together. An
    // empty name or colour is ignored, whereas an empty photo or icon is written and so clears the
    // stored one.
    s.db.transaction([&] {
      if (name && !name->empty()) s.db.exec("UPDATE subjects SET name = ? WHERE id = ? AND user_id = ?", {*name, id, ctx.userId});
      if (color && !color->empty()) s.db.exec("UPDATE subjects SET color = ? WHERE id = ? AND user_id = ?", {*color, id, ctx.userId});
      if (photo) s.db.exec("UPDATE subjects SET photo = ? WHERE id = ? AND user_id = ?", {*photo, id, ctx.userId});
      if (icon || clearIcon)
        s.db.exec("UPDATE subjects SET icon = ? WHERE id = ? AND user_id = ?", {icon.value_or(""), id, ctx.userId});
    });
    return Reply{200, loadSubject(s.db, ctx.userId, id), "Subject updated"};
  });

  r.del(R"(/user-subject/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string id = req.matches[1];
    // Read before the delete, since the answer returns the subject as it was and the row is gone
    // afterwards.
    auto data = loadSubject(s.db, ctx.userId, id);
    // The subject's classes, tasks and exams go with it (their occurrences and subtasks cascade).
    s.db.transaction([&] {
      s.db.exec("DELETE FROM schedules WHERE subject_id = ? AND user_id = ?", {id, ctx.userId});
      s.db.exec("DELETE FROM subjects WHERE id = ? AND user_id = ?", {id, ctx.userId});
    });
    return Reply{200, data, "Subject deleted"};
  });
}

}  // namespace plannora
