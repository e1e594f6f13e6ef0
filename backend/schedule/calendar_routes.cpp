// Reading entries: the dashboard day, the calendar range, the paged activity lists,
// full-text search, and ticking tasks done or not done (one or many).
#include "backend/http/answer_cache.h"
#include "backend/http/api_error.h"
#include "backend/backend_services.h"
#include "backend/http/envelope.h"
#include "backend/ical/ical_feed.h"
#include "backend/http/json_body.h"
#include "backend/parent/parent_access.h"
#include "backend/parent/parent_entries.h"
#include "backend/schedule/entry_read_cap.h"
#include "backend/store/schedule_store.h"

#include <set>

namespace plannora {

namespace {

const std::set<std::string> kListKinds = {"CLASS", "EXAM", "TASK", "HOLIDAY", "EXTRA"};

// An empty or absent parameter passes as "", which the callers take as no filter. "ICS" passes
// only where the caller allows it, as it is not a kind of stored entry.
std::string kindParam(const httplib::Request& req, bool allowIcs = false) {
  const std::string kind = req.get_param_value("entity_type");
  if (kind.empty() || kListKinds.contains(kind) || (allowIcs && kind == "ICS")) return kind;
  throw badRequest("\"entity_type\" must be CLASS, EXAM, TASK, HOLIDAY, EXTRA or ICS");
}

// An absent parameter gives `fallback`, which is not checked against the range.
int intParam(const httplib::Request& req, const char* key, int fallback, int lo, int hi) {
  const std::string text = req.get_param_value(key);
  if (text.empty()) return fallback;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // `end` must have reached the end of the text, so "12x" is refused. A number too big for long
  // comes back from strtol as its largest or smallest value and fails the range check, so the cast
  // below cannot lose anything.
  if (*end != '\0' || value < lo || value > hi) throw badRequest(std::string("\"") + key + "\" is out of range");
  return static_cast<int>(value);
}

// Reads the text with the caller's zone and turns a failure into a 400, so the handlers only work
// with valid times.
LocalDateTime dateParam(const httplib::Request& req, const char* key, const std::string& zone) {
  auto t = parseLocalDateTime(req.get_param_value(key), zone);
  if (!t) throw badRequest(std::string("\"") + key + "\" must be an ISO-8601 date-time");
  return *t;
}

// The UPDATE is also the check: it matches only a task of the caller that is not deleted, and no
// changed row means 404. It writes updated_at as well, which the dashboard uses to tell whether a
// task was finished today. The throw is what makes complete-all undo its earlier updates.
Reply setCompleted(BackendServices& s, const RequestContext& ctx, const std::string& id, bool completed) {
  if (s.db.exec("UPDATE occurrences SET completed = ?, percentage = ?, updated_at = ? "
                "WHERE id = ? AND user_id = ? AND deleted = 0 AND entity_type = 'TASK'",
                {std::int64_t{completed}, completed ? "100" : "0", ctx.nowMicros, id, ctx.userId}) == 0)
    throw notFound("Task not found");
  return {200, true, completed ? "Task completed" : "Task marked as not completed"};
}

}  // namespace

void registerCalendarRoutes(Router& r, BackendServices& s) {
  // Every open app asks for the day's dashboard on each return to it: between writes, the
  // same answer is served again.
  auto dashboards = std::make_shared<AnswerCache>(4096);
  // The handler holds the shared_ptr by value, which keeps the cache alive after this function
  // returns and shares it between requests.
  r.get("/user-calendar/dashboard", Access::User, [&s, dashboards](const httplib::Request& req, RequestContext& ctx) {
    const std::string kind = kindParam(req, true);
    const LocalDateTime today = ctx.localNow().startOfDay();
    // Read before any query. If a write comes in while the answer is built, the answer is stored
    // under the older number and not taken for one that includes the write.
    const std::uint64_t generation = s.db.generation();
    // Holds what the answer depends on besides the stored data. With today's date in it, the first
    // request after midnight in the caller's zone misses yesterday's answer.
    const std::string key = ctx.userId + '\n' + kind + '\n' + ctx.timeZone + '\n' + today.toIso();
    Reply reply;
    if (auto hit = dashboards->find(key, generation)) {
      reply.raw = std::pair{std::string(kJsonContentType), std::move(*hit)};
      return reply;
    }
    const std::string dayStart = today.toIso(), dayEnd = today.addDays(1).toIso();
    ScheduleStore store(s.db);
    boost::json::array schedules;
    if (kind != "ICS") {
      std::string where = "AND o.start_time < ? AND o.end_time >= ?";
      // In the order of the question marks: starts before tomorrow, ends today or later. So an
      // entry that began yesterday and runs into today is included, and one that starts at
      // midnight tomorrow is not.
      std::vector<SqlValue> params{dayEnd, dayStart};
      if (!kind.empty()) {
        where += " AND o.entity_type = ?";
        params.push_back(kind);
      }
      schedules = store.items(ctx.userId, where, params);
      // This time is in microseconds and millisOfDay in milliseconds, hence the factor: at 09:30
      // local time, 34,200,000 ms or 34,200,000,000 microseconds are taken off.
      if (kind.empty() || kind == "TASK") {
        // Unfinished tasks from earlier days stay on the dashboard as overdue, and one finished
        // today stays in today's list, so the day's progress counts it as done.
        const std::int64_t dayStartMicros = ctx.nowMicros - ctx.localNow().millisOfDay * 1000;
        // Goes back 60 days at most and keeps the 50 latest, so old unfinished tasks cannot fill
        // the dashboard.
        auto overdue = store.items(ctx.userId,
                                   "AND o.entity_type = 'TASK' AND (o.completed = 0 OR o.updated_at >= ?) "
                                   "AND o.start_time < ? AND o.start_time >= ?",
                                   {dayStartMicros, dayStart, today.addDays(-60).toIso()}, "o.start_time DESC, o.id LIMIT 50");
        for (auto& item : overdue) schedules.push_back(item);
      }
    }
    // Read for every kind. With "ICS" the schedules stay empty and these events are all the answer
    // holds.
    boost::json::array ical = icalFeedEvents(s.db, ctx.userId, today, today.addDays(1), ctx.timeZone);
    // Counted after the overdue tasks were added, so taskCount includes them. A comparison adds 0
    // or 1.
    int classes = 0, exams = 0, tasks = 0;
    bool holiday = false;
    for (auto& v : schedules) {
      const auto& kindText = v.as_object().at("entity_type").as_string();
      classes += kindText == "CLASS";
      exams += kindText == "EXAM";
      tasks += kindText == "TASK";
      holiday = holiday || kindText == "HOLIDAY";
    }
    boost::json::object data{{"schedules", schedules}, {"ical", ical}, {"classCount", classes},
                             {"examCount", exams}, {"taskCount", tasks},
                             {"icalCount", static_cast<std::int64_t>(ical.size())}, {"isHoliday", holiday}};
    // Written out as the finished envelope, so a later hit is sent as it stands. It goes into the
    // cache before the text is moved into the reply.
    std::string text = envelopeText(req.path, 200, "Success", std::move(data));
    dashboards->store(key, generation, text);
    reply.raw = std::pair{std::string(kJsonContentType), std::move(text)};
    return reply;
  });

  r.get("/user-calendar/calendar", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const LocalDateTime from = dateParam(req, "start_date", ctx.timeZone);
    const LocalDateTime to = dateParam(req, "end_date", ctx.timeZone);
    if (to < from) throw badRequest("\"end_date\" must not be before \"start_date\"");
    // Exactly 400 days apart is still allowed, 401 is not. This bounds the time span; the cap
    // below bounds the number of entries.
    if ((to.date - from.date).count() > 400) throw badRequest("The range is longer than 400 days");
    // A parent reads the calendars of linked students, one after the other; one answer holds
    // at most kMaxEntriesPerRead.
    const std::vector<std::string> users = readableUsers(s.db, ctx, req);
    // Runs before any entry is loaded, so a request that is too large costs no reading. Inclusive
    // matches the "<=" on start_time in the query below; the two must change together.
    requireEntriesWithinCap(s.db, users, from, to, RangeEnd::Inclusive);
    // An entry belongs to the range if it overlaps it: it starts no later than the end and ends no
    // earlier than the start.
    boost::json::array items;
    for (const std::string& user : users)
      for (auto& item : ScheduleStore(s.db).items(user, "AND o.start_time <= ? AND o.end_time >= ?",
                                                  {to.toIso(), from.toIso()}))
        items.push_back(std::move(item));
    // A parent reading linked students sees their own follow-up marks and notes on them.
    if (users.size() > 1 || users.front() != ctx.userId) addParentMarks(s.db, ctx.userId, items);
    return Reply{200, items, "Success"};
  });

  r.get("/user-calendar/activities", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string kind = kindParam(req);
    const int page = intParam(req, "page", 1, 1, 100'000);
    const int limit = intParam(req, "limit", 10, 1, 100);
    std::string order = req.get_param_value("order");
    const std::string subjectId = req.get_param_value("subject_id");
    const std::string now = ctx.localNow().toIso();
    // The condition grows piece by piece, and each "?" needs its value pushed at the same step,
    // since they are matched by position. Request values go only into params, never into the SQL
    // text.
    std::string where;
    std::vector<SqlValue> params;
    if (!kind.empty()) {
      where += " AND o.entity_type = ?";
      params.push_back(kind);
    }
    if (!subjectId.empty()) {
      where += " AND s.subject_id = ?";
      params.push_back(subjectId);
    }
    if (const std::string filter = req.get_param_value("filter"); !filter.empty()) {
      boost::system::error_code ec;
      auto parsed = boost::json::parse(filter, ec);
      if (ec || !parsed.is_object()) throw badRequest("\"filter\" must be a JSON object as text");
      // Only "academic" is read from the filter; other keys are ignored, and an object without it
      // changes nothing.
      if (auto academic = optBool(parsed.as_object(), "academic")) {
        where += " AND s.academic = ?";
        params.push_back(std::int64_t{*academic});
      }
    }
    // The id settles equal start times, so entries that start together keep their order from page
    // to page.
    std::string sort = "o.start_time, o.id";
    if (order == "past") {
      where += " AND o.end_time < ?";
      // Past and present are split by end time, so a lesson going on now is still present. Overdue
      // goes by the task's start time instead.
      params.push_back(now);
      sort = "o.start_time DESC, o.id";
    } else if (order == "overdue") {
      where += " AND o.entity_type = 'TASK' AND o.completed = 0 AND o.start_time < ?";
      params.push_back(now);
      sort = "o.start_time DESC, o.id";
    } else if (order == "academic" || order == "nonAcademic") {
      where += " AND s.academic = ? AND o.end_time >= ?";
      // Adds to the filter above and does not replace it: order "academic" with the filter
      // {"academic": false} finds nothing.
      params.push_back(std::int64_t{order == "academic"});
      params.push_back(now);
    } else if (order.empty() || order == "present") {
      where += " AND o.end_time >= ?";
      params.push_back(now);
    } else {
      throw badRequest("\"order\" must be present, past, overdue, academic or nonAcademic");
    }
    // Page 3 with a limit of 10 gives OFFSET 20. At the largest values it is 99,999 * 100 =
    // 9,999,900, well within int.
    sort += " LIMIT " + std::to_string(limit) + " OFFSET " + std::to_string((page - 1) * limit);  // checked integers
    return Reply{200, ScheduleStore(s.db).items(ctx.userId, where, params, sort), "Success"};
  });

  // Repeating the call succeeds again, as the UPDATE does not look at the task's old state; it
  // only moves updated_at.
  r.get(R"(/user-calendar/task-completed/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    return setCompleted(s, ctx, req.matches[1], true);
  });
  r.get(R"(/user-calendar/task-incompleted/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    return setCompleted(s, ctx, req.matches[1], false);
  });

  r.post("/user-calendar/complete-all", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    auto body = parseJsonObject(req.body);
    auto ids = optStringList(body, "ids", 1000);
    // An empty list is refused rather than answered as a success that did nothing.
    if (!ids || ids->empty()) throw badRequest("\"ids\" is required");
    // All or nothing: one id that is not the caller's task changes nothing.
    s.db.transaction([&] {
      for (auto& id : *ids) setCompleted(s, ctx, id, true);
    });
    return Reply{200, true, "Tasks completed"};
  });

  r.post("/full-text-search", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    auto body = parseJsonObject(req.body);
    std::string text = optString(body, "search_text", 200).value_or("");
    // instr tells upper from lower case, so the text is lowered before the search. Taking unsigned
    // char matters: std::tolower is undefined for the negative values a plain char can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    // SQLite's instr finds an empty text at position 1, so without this line every series would
    // match.
    if (text.empty()) return Reply{200, boost::json::array{}, "Success"};
    // One entry per matching series: its next occurrence, else its latest.
    const std::string now = ctx.localNow().toIso();
    auto matches = s.db.query("SELECT id FROM schedules WHERE user_id = ? AND instr(search_text, ?) > 0 "
                              "ORDER BY updated_at DESC LIMIT 50",
                              {ctx.userId, text});
    ScheduleStore store(s.db);
    boost::json::array out;
    // Keeps the order of the matches, most recently changed series first, not the order of the
    // entries' times. The end time decides what is next, so an entry going on now counts. A series
    // without entries adds nothing.
    for (auto& m : matches) {
      auto next = store.items(ctx.userId, "AND o.schedule_id = ? AND o.end_time >= ?", {m.text(0), now},
                              "o.start_time, o.id LIMIT 1");
      if (next.empty())
        next = store.items(ctx.userId, "AND o.schedule_id = ?", {m.text(0)}, "o.start_time DESC, o.id LIMIT 1");
      for (auto& item : next) out.push_back(item);
    }
    return Reply{200, out, "Success"};
  });
}

}  // namespace plannora
