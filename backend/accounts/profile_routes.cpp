// The profile (user, task aggregate, most-practised subjects), profile edits, the push token
// and clearing the user's data.
#include "backend/http/api_error.h"
#include "backend/backend_services.h"
#include "backend/http/json_body.h"
#include "backend/schedule/local_date_time.h"

namespace plannora {

namespace {

boost::json::object aggregate(Database& db, const RequestContext& ctx) {
  const LocalDateTime now = ctx.localNow();
  const std::string nowIso = now.toIso();
  const std::string weekAhead = now.startOfDay().addDays(8).toIso();
  const std::string weekAgo = now.startOfDay().addDays(-7).toIso();
  auto row = db.queryOne(
      "SELECT "
      " SUM(CASE WHEN start_time >= ? AND start_time < ? THEN 1 ELSE 0 END),"
      " SUM(CASE WHEN start_time >= ? AND start_time < ? AND completed = 0 THEN 1 ELSE 0 END),"
      " SUM(CASE WHEN start_time < ? AND completed = 0 THEN 1 ELSE 0 END),"
      " SUM(CASE WHEN start_time >= ? AND start_time < ? AND completed = 1 THEN 1 ELSE 0 END) "
      "FROM occurrences WHERE user_id = ? AND entity_type = 'TASK' AND deleted = 0",
      {nowIso, weekAhead, nowIso, weekAhead, nowIso, weekAgo, nowIso, ctx.userId});
  // Streak: consecutive days up to today (at most a year of them) on which at least one task
  // was completed. One read: the distinct days with a completed task, newest first; the k-th of
  // them (from 0) continues the streak while it lies exactly k days before today. Once one day
  // is missing every later row lies further back than its rank, so counting the rows that fit
  // counts the streak.
  const std::string today = now.toIso().substr(0, 10);
  auto run = db.queryOne(
      "SELECT COUNT(*) FROM (SELECT day, ROW_NUMBER() OVER (ORDER BY day DESC) - 1 AS k FROM ("
      " SELECT DISTINCT substr(start_time, 1, 10) AS day FROM occurrences"
      " WHERE user_id = ? AND entity_type = 'TASK' AND completed = 1 AND deleted = 0"
      " AND start_time >= ? AND start_time < ?))"
      " WHERE julianday(?) - julianday(day) = k",
      {ctx.userId, now.startOfDay().addDays(-365).toIso(), now.startOfDay().addDays(1).toIso(), today});
  const std::int64_t streak = run ? run->integer(0) : 0;
  return {{"streak", streak},
          {"nextSevenDaysTotalTasks", row ? row->integer(0) : 0},
          {"nextSevenDaysPendingTask", row ? row->integer(1) : 0},
          {"overDueTasks", row ? row->integer(2) : 0},
          {"lastSevenDayscompletedTasks", row ? row->integer(3) : 0}};
}

boost::json::object practiceStates(Database& db, const std::string& userId) {
  auto rows = db.query(
      "SELECT s.name, s.color, COUNT(*) AS n FROM schedules sc JOIN subjects s ON s.id = sc.subject_id "
      "WHERE sc.user_id = ? AND s.user_id = ? AND sc.entity_type = 'TASK' GROUP BY s.id ORDER BY n DESC, s.name LIMIT 2",
      {userId, userId});
  boost::json::object out{{"id", 0}};
  const char* names[] = {"one", "two"};
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string n = names[i];
    out["subject_" + n + "_name"] = i < rows.size() ? rows[i].text(0) : "";
    out["subject_" + n + "_tasks"] = i < rows.size() ? rows[i].text(2) : "";
    out["subject_" + n + "_color"] = i < rows.size() ? rows[i].text(1) : "";
  }
  return out;
}

}  // namespace

void registerProfileRoutes(Router& r, BackendServices& s) {
  r.get("/user/profile", Access::User, [&s](const httplib::Request&, RequestContext& ctx) {
    boost::json::object data{{"user", s.accounts.userJson(ctx.userId)},
                             {"aggregate", aggregate(s.db, ctx)},
                             {"subject_practice_states", practiceStates(s.db, ctx.userId)}};
    return Reply{200, data, "Success"};
  });

  r.patch("/user/update-profile", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    auto body = parseJsonObject(req.body);
    auto picture = optString(body, "picture", 2000);
    auto first = optString(body, "first_name", 100);
    auto last = optString(body, "last_name", 100);
    auto loginFlow = optBool(body, "login_flow");
    s.db.transaction([&] {
      const auto now = s.clock.nowMicros();
      if (picture) s.db.exec("UPDATE users SET picture = ?, updated_at = ? WHERE id = ?", {*picture, now, ctx.userId});
      if (first) s.db.exec("UPDATE users SET first_name = ?, updated_at = ? WHERE id = ?", {*first, now, ctx.userId});
      if (last) s.db.exec("UPDATE users SET last_name = ?, updated_at = ? WHERE id = ?", {*last, now, ctx.userId});
      if (loginFlow)
        s.db.exec("UPDATE users SET login_flow = ?, updated_at = ? WHERE id = ?",
                  {std::int64_t{*loginFlow}, now, ctx.userId});
    });
    return Reply{200, s.accounts.userJson(ctx.userId), "Profile updated"};
  });

  r.patch("/user/update-fcm", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    auto body = parseJsonObject(req.body);
    const std::string token = optString(body, "fcm_token", 4096).value_or("");
    s.db.transaction([&] {
      // A device belongs to the account that registered it last: the account signed in before
      // on the same phone must not get this account's pushes (nor this one theirs).
      if (!token.empty() && token != ".")
        s.db.exec("UPDATE users SET fcm_token = '' WHERE fcm_token = ? AND id <> ?", {token, ctx.userId});
      s.db.exec("UPDATE users SET fcm_token = ? WHERE id = ?", {token, ctx.userId});
    });
    return Reply{200, s.accounts.userJson(ctx.userId), "Push token updated"};
  });

  r.del("/user/user-data", Access::Account, [&s](const httplib::Request&, RequestContext& ctx) {
    s.db.transaction([&] {
      for (const char* table : {"schedules", "subjects", "academic_years", "ical_feeds", "settings",
                                "notification_settings", "uploads"})
        s.db.exec(std::string("DELETE FROM ") + table + " WHERE user_id = ?", {ctx.userId});
    });
    return Reply{200, true, "User data cleared"};
  });
}

}  // namespace plannora
