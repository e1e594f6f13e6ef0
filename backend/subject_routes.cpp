// Subjects: name, colour, photo and icon, owned by one user.
#include "backend/api_error.h"
#include "backend/backend_services.h"
#include "backend/json_body.h"
#include "backend/secrets.h"
#include "backend/student_lists.h"

namespace plannora {

namespace {

// Columns are read by position, so each SELECT that feeds this must list id, name, color, photo,
// icon in that order. The id goes out under two keys, `id` and `subject_id`.
boost::json::object subjectJson(const SqlRow& row) {
  return {{"id", row.text(0)}, {"subject_id", row.text(0)}, {"name", row.text(1)},
          {"color", row.text(2)}, {"photo", row.text(3)}, {"icon", row.text(4)}};
}

// Absent or empty passes, which leaves each route to decide what an empty colour means. Otherwise
// it takes '#' and six hex digits: "#1E88E5" passes, "#FFF" fails on its length of 4.
void checkColor(const std::optional<std::string>& color) {
  if (!color || color->empty()) return;
  bool ok = color->size() == 7 && (*color)[0] == '#';
  // The cast matters: a byte above 127 may be a negative char, which std::isxdigit must not be
  // given.
  for (std::size_t i = 1; ok && i < color->size(); ++i) ok = std::isxdigit(static_cast<unsigned char>((*color)[i]));
  if (!ok) throw badRequest("\"color\" must be a colour like #1E88E5");
}

// Another user's subject answers the same 404 as one that doesn't exist, because the owner is part
// of the WHERE clause.
boost::json::object loadSubject(Database& db, const std::string& userId, const std::string& id) {
  auto row = db.queryOne("SELECT id, name, color, photo, icon FROM subjects WHERE id = ? AND user_id = ?", {id, userId});
  if (!row) throw notFound("Subject not found");
  return subjectJson(*row);
}

}  // namespace

// Oldest first; the name settles the order of subjects created at the same moment.
boost::json::array subjectsOf(Database& db, const std::string& userId) {
  boost::json::array list;
  for (auto& row : db.query("SELECT id, name, color, photo, icon FROM subjects WHERE user_id = ? ORDER BY created_at, name",
                            {userId}))
    list.push_back(subjectJson(row));
  return list;
}

void registerSubjectRoutes(Router& r, BackendServices& s) {
  r.get("/user-subject/", Access::User, [&s](const httplib::Request&, RequestContext& ctx) {
    return Reply{200, subjectsOf(s.db, ctx.userId), "Success"};
  });

  r.post("/user-subject/", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    auto body = parseJsonObject(req.body);
    const std::string name = requireString(body, "name", 200);
    auto color = optString(body, "color", 20);
    checkColor(color);
    const std::string id = newId();
    s.db.exec("INSERT INTO subjects(id, user_id, name, color, photo, icon, created_at) VALUES (?,?,?,?,?,?,?)",
              {id, ctx.userId, name, color.value_or(""), optString(body, "photo", 2000).value_or(""),
               optString(body, "icon", 200).value_or(""), s.clock.nowMicros()});
    // Reading the row back makes the reply show what was stored, in the same shape as the other
    // routes.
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
    // Lets a null icon be told apart from one left out: null stores an empty string, while a
    // missing key leaves the column as it is.
    const bool clearIcon = body.contains("icon") && body.at("icon").is_null();
    // Called only for its 404, which ends the request before the transaction opens.
    loadSubject(s.db, ctx.userId, id);
    // One UPDATE per field sent, grouped so that a failure part way doesn't leave half the
    // changes.
    s.db.transaction([&] {
      // An empty name or colour is skipped and the old value stays, whereas an empty photo or icon
      // is written and so clears it.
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
    // Must run before the DELETE: the reply returns the removed subject, and a missing one answers
    // 404.
    auto data = loadSubject(s.db, ctx.userId, id);
    s.db.exec("DELETE FROM subjects WHERE id = ? AND user_id = ?", {id, ctx.userId});
    return Reply{200, data, "Subject deleted"};
  });
}

}  // namespace plannora
