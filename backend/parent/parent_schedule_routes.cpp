// One day of a parent's linked students (GET /parent/schedule?date=yyyy-MM-dd[&child_id=]):
// the week strip around the day, the entries of the day split into "ongoing" and
// "rest_of_day", and each student's school day.
//
// Our rules:
// - An entry belongs to the day when it overlaps it; an overnight or multi-day entry keeps its
//   own start and end.
// - "ongoing": the entries other than tasks that run now (start <= now < end); every other
//   entry of the day is in "rest_of_day", earlier ones included, so the day reads whole.
// - A student's school day runs from the first class's start to the last class's end. It
//   "Ends early" when its last class ends at least an hour before the latest last class of
//   the student's other school days of the same week.
// The query's child_id must be a student linked to the caller (403 otherwise).
#include "backend/http/api_error.h"
#include "backend/parent/parent_access.h"
#include "backend/parent/parent_answers.h"
#include "backend/parent/parent_connect.h"
#include "backend/parent/parent_entries.h"
#include "backend/schedule/entry_read_cap.h"

#include <array>
#include <map>

namespace plannora {

namespace {

constexpr const char* kWeekdayLetters[] = {"M", "T", "W", "T", "F", "S", "S"};
constexpr const char* kWeekdayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr std::int64_t kEndsEarlyMillis = 60 * 60 * 1000;

std::string dateText(const LocalDateTime& t) { return t.toIso().substr(0, 10); }

std::string dayLabel(const LocalDateTime& day, const LocalDateTime& today) {
  const auto offset = (day.date - today.date).count();
  if (offset == 0) return "Today";
  if (offset == 1) return "Tomorrow";
  if (offset == -1) return "Yesterday";
  const auto ymd = day.ymd();
  return std::string(kWeekdayNames[day.weekday() - 1]) + ", " + std::to_string(static_cast<unsigned>(ymd.day())) + " " +
         kMonthNames[static_cast<unsigned>(ymd.month()) - 1];
}

struct Span {
  LocalDateTime start, end;
};

std::optional<Span> spanOf(const boost::json::object& item) {
  auto start = parseLocalDateTime(textAt(item, "start_time"), "UTC");
  auto end = parseLocalDateTime(textAt(item, "end_time"), "UTC");
  if (!start) return std::nullopt;
  return Span{*start, end && *start < *end ? *end : *start};
}

bool overlapsDay(const Span& s, const LocalDateTime& day) {
  const LocalDateTime next = day.addDays(1);
  return s.start < next && (day < s.end || day <= s.start);
}

// The student's classes of one day: first start and last end.
struct ClassDay {
  int count = 0, remaining = 0;
  LocalDateTime first, last;
};

ParentAnswer parentDayAnswer(Database& db, const httplib::Request& req, const RequestContext& ctx) {
  const ConnectUser me = requireRole(db, ctx, "PARENT");
  const std::vector<LinkedStudent> students = requestedStudents(db, me.id, req);
  const LocalDateTime day = dateQuery(req, "date", ctx.timeZone);
  const LocalDateTime now = ctx.localNow();
  const LocalDateTime monday = day.addDays(1 - day.weekday());
  std::vector<std::string> studentIds;
  for (const LinkedStudent& student : students) studentIds.push_back(student.id);
  requireEntriesWithinCap(db, studentIds, monday, monday.addDays(7), RangeEnd::Exclusive);
  const boost::json::array week = entriesBetween(db, me.id, students, monday, monday.addDays(7));

  std::map<std::string, std::string> names;
  for (const auto& student : students) names[student.id] = student.name;
  boost::json::array ongoing, rest;
  // Per student, per weekday (0..6): the classes of that day.
  std::map<std::string, std::array<ClassDay, 7>> classDays;
  std::array<bool, 7> busy{};
  for (const auto& value : week) {
    const boost::json::object& item = value.as_object();
    const auto span = spanOf(item);
    if (!span) continue;
    for (int d = 0; d < 7; ++d) busy[d] = busy[d] || overlapsDay(*span, monday.addDays(d));
    const std::string kind = textAt(item, "entity_type"), student = textAt(item, "user_id");
    if (kind == "CLASS") {
      const int d = span->start.weekday() - 1;
      if (span->start.date >= monday.date && span->start.date < monday.addDays(7).date) {
        ClassDay& c = classDays[student][d];
        if (c.count == 0 || span->start < c.first) c.first = span->start;
        if (c.count == 0 || c.last < span->end) c.last = span->end;
        ++c.count;
        c.remaining += now < span->end;
      }
    }
    if (!overlapsDay(*span, day)) continue;
    boost::json::object event = parentEvent(item, names[student]);
    const bool running = kind != "TASK" && span->start <= now && now < span->end;
    event["is_ongoing"] = running;
    (running ? ongoing : rest).push_back(std::move(event));
  }

  boost::json::array strip;
  for (int d = 0; d < 7; ++d) {
    const LocalDateTime date = monday.addDays(d);
    strip.push_back({{"date", dateText(date)},
                     {"weekday_letter", kWeekdayLetters[d]},
                     {"day_number", std::to_string(static_cast<unsigned>(date.ymd().day()))},
                     {"is_selected", date.date == day.date},
                     {"has_events", busy[d]}});
  }
  boost::json::array schoolDay;
  const int dayIndex = day.weekday() - 1;
  for (const auto& student : students) {
    auto it = classDays.find(student.id);
    if (it == classDays.end() || it->second[dayIndex].count == 0) continue;
    const ClassDay& today = it->second[dayIndex];
    std::int64_t usualEnd = -1;
    for (int d = 0; d < 7; ++d)
      if (d != dayIndex && it->second[d].count > 0) usualEnd = std::max(usualEnd, it->second[d].last.millisOfDay);
    const bool endsEarly = usualEnd >= 0 && today.last.date == today.first.date &&
                           today.last.millisOfDay + kEndsEarlyMillis <= usualEnd;
    schoolDay.push_back({{"child_id", student.id},
                         {"name", student.name},
                         {"class_count", today.count},
                         {"starts_at", today.first.toIso()},
                         {"ends_at", today.last.toIso()},
                         {"status_label", endsEarly ? boost::json::value("Ends early") : boost::json::value(nullptr)},
                         {"classes_remaining", today.remaining}});
  }
  const auto count = static_cast<std::int64_t>(ongoing.size() + rest.size());
  boost::json::object data{{"date", dateText(day)},
                           {"day_label", dayLabel(day, now.startOfDay())},
                           {"event_count", count},
                           {"strip_range", {{"start_date", dateText(monday)}, {"end_date", dateText(monday.addDays(6))}}},
                           {"week_strip", std::move(strip)},
                           {"ongoing", std::move(ongoing)},
                           {"rest_of_day", std::move(rest)},
                           {"school_day", std::move(schoolDay)}};
  return {std::move(data), nextChangeAfter(week, now)};
}

}  // namespace

void registerParentScheduleRoutes(Router& r, BackendServices& s) {
  auto answers = std::make_shared<AnswerCache>(4096);
  r.get("/parent/schedule", Access::User, [&s, answers](const httplib::Request& req, RequestContext& ctx) {
    return cachedParentAnswer(*answers, s.db, req, ctx, [&] { return parentDayAnswer(s.db, req, ctx); });
  });
}

}  // namespace plannora
