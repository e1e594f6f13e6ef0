// The parent's today page (GET /parent/dashboard?timeline=today|week|month[&child_id=]): one
// summary per linked student, the entries of the timeline's window, and what needs the parent.
//
// Our rules (all times are the caller's wall clock):
// - Window: "today" is today; "week" Monday to Sunday of this week; "month" this calendar month.
// - A student's status: "Now: <title>" while an entry other than a task runs, else
//   "Next: <title> at <time>" for the next one today, else "Done for today" when the day had
//   entries, else "Free today".
// - Summary: "overdue" counts open tasks due in the last 14 days before now; "due_tonight" open
//   tasks due from now to midnight; exams and activities are counted over this week;
//   "upcoming_items" are the titles of the next three open tasks and exams after today.
// - Needs you, in this order: open tasks due in the last 14 days before now (urgency "high",
//   "Overdue"), open tasks due later today ("medium", "Due tonight"), exams today ("medium",
//   "Exam today"), exams tomorrow ("info", "Exam tomorrow"); by due time within each group,
//   at most 20 items.
// The query's child_id must be a student linked to the caller (403 otherwise).
#include "backend/http/api_error.h"
#include "backend/parent/parent_answers.h"
#include "backend/parent/parent_connect.h"
#include "backend/parent/parent_entries.h"
#include "backend/schedule/entry_read_cap.h"

#include <algorithm>

namespace plannora {

namespace {

constexpr int kOverdueDays = 14;
constexpr std::size_t kMaxNeedsYou = 20;

struct Timed {
  boost::json::object item;
  LocalDateTime start, end;
};

// Whether an entry overlaps [from, to), as the store's read decides it.
bool overlapsWindow(const boost::json::object& item, const LocalDateTime& from, const LocalDateTime& to) {
  return textAt(item, "start_time") < to.toIso() && textAt(item, "end_time") >= from.toIso();
}

std::vector<Timed> timedEntries(const boost::json::array& items, const LocalDateTime& from, const LocalDateTime& to) {
  std::vector<Timed> out;
  for (const auto& v : items) {
    const boost::json::object& item = v.as_object();
    if (!overlapsWindow(item, from, to)) continue;
    auto start = parseLocalDateTime(textAt(item, "start_time"), "UTC");
    if (!start) continue;
    auto end = parseLocalDateTime(textAt(item, "end_time"), "UTC");
    out.push_back({item, *start, end && *start < *end ? *end : *start});
  }
  return out;
}

bool isOpenTask(const Timed& t) {
  auto it = t.item.find("completed");
  return textAt(t.item, "entity_type") == "TASK" && !(it != t.item.end() && it->value().is_bool() && it->value().as_bool());
}

std::string lateLabel(const LocalDateTime& due, const LocalDateTime& today) {
  const auto days = (today.date - due.date).count();
  if (days <= 0) return clockLabel(due);
  return std::to_string(days) + (days == 1 ? " day late" : " days late");
}

boost::json::object needsYouItem(const Timed& t, const LinkedStudent& student, const char* urgency, const char* action,
                                 std::string trailing) {
  const boost::json::object& item = t.item;
  const auto subject = item.at("subject").as_object();
  return {{"id", item.at("id")},
          {"entity_type", item.at("entity_type")},
          {"child_id", student.id},
          {"child_name", student.name},
          {"title", entryTitle(item)},
          {"action_label", action},
          {"trailing_label", std::move(trailing)},
          {"subject", {{"name", textAt(subject, "name")}}},
          {"completed", item.at("completed")},
          {"userSubTasks", item.at("userSubTasks")},
          {"urgency", urgency},
          {"due_at", t.start.toIso()}};
}

std::string statusLabel(const std::vector<Timed>& today, const LocalDateTime& now) {
  const Timed* next = nullptr;
  for (const Timed& t : today) {
    if (textAt(t.item, "entity_type") == "TASK") continue;
    if (t.start <= now && now < t.end) return "Now: " + entryTitle(t.item);
    if (now < t.start && (!next || t.start < next->start)) next = &t;
  }
  if (next) return "Next: " + entryTitle(next->item) + " at " + clockLabel(next->start);
  return today.empty() ? "Free today" : "Done for today";
}

ParentAnswer parentDashboardAnswer(Database& db, const httplib::Request& req, const RequestContext& ctx) {
  const ConnectUser me = requireRole(db, ctx, "PARENT");
  const std::vector<LinkedStudent> students = requestedStudents(db, me.id, req);
  const std::string timeline = req.has_param("timeline") ? req.get_param_value("timeline") : "today";
  const LocalDateTime now = ctx.localNow(), today = now.startOfDay();
  const LocalDateTime monday = today.addDays(1 - today.weekday());
  LocalDateTime from = today, to = today.addDays(1);
  if (timeline == "week") {
    from = monday, to = monday.addDays(7);
  } else if (timeline == "month") {
    const auto ymd = today.ymd();
    from = LocalDateTime::of(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())), 1);
    const auto next = std::chrono::year_month_day{ymd.year() / ymd.month() / 1} + std::chrono::months{1};
    to = LocalDateTime{std::chrono::sys_days{next}, 0};
  } else if (timeline != "today") {
    throw badRequest("\"timeline\" must be today, week or month");
  }

  boost::json::array children, timelineEvents;
  std::vector<boost::json::object> needs[4];  // overdue, due tonight, exam today, exam tomorrow
  // One read per student covers the overdue days, this week, tomorrow and the timeline's
  // window; the summary and the timeline each take their part of it.
  const LocalDateTime summaryFrom = std::min(today.addDays(-kOverdueDays), monday);
  const LocalDateTime summaryTo = std::max(monday.addDays(7), today.addDays(2));
  const LocalDateTime readFrom = std::min(summaryFrom, from), readTo = std::max(summaryTo, to);
  std::vector<std::string> studentIds;
  for (const LinkedStudent& student : students) studentIds.push_back(student.id);
  requireEntriesWithinCap(db, studentIds, readFrom, readTo, RangeEnd::Exclusive);
  std::int64_t until = momentOf(today.addDays(1));
  for (const LinkedStudent& student : students) {
    const boost::json::array read = entriesBetween(db, me.id, {student}, readFrom, readTo);
    until = std::min(until, nextChangeAfter(read, now));
    const std::vector<Timed> entries = timedEntries(read, summaryFrom, summaryTo);
    std::vector<Timed> ofToday;
    boost::json::array todayItems, upcoming;
    std::int64_t overdue = 0, dueTonight = 0, exams = 0, extras = 0;
    for (const Timed& t : entries) {
      const std::string kind = textAt(t.item, "entity_type");
      const bool onToday = t.start < today.addDays(1) && (today < t.end || today <= t.start);
      if (onToday) {
        ofToday.push_back(t);
        todayItems.push_back({{"is_aggregate", false}, {"id", t.item.at("id")}, {"entity_type", kind},
                              {"time", t.start.toIso()}, {"label", entryTitle(t.item)},
                              {"meta_data", t.item.at("meta_data")}, {"subject", t.item.at("subject")}});
      }
      const bool thisWeek = monday <= t.start && t.start < monday.addDays(7);
      exams += thisWeek && kind == "EXAM";
      extras += thisWeek && kind == "EXTRA";
      if (isOpenTask(t) && t.start < now && today.addDays(-kOverdueDays) <= t.start) {
        ++overdue;
        needs[0].push_back(needsYouItem(t, student, "high", "Overdue", lateLabel(t.start, today)));
      } else if (isOpenTask(t) && now <= t.start && t.start < today.addDays(1)) {
        ++dueTonight;
        needs[1].push_back(needsYouItem(t, student, "medium", "Due tonight", clockLabel(t.start)));
      } else if (kind == "EXAM" && today <= t.start && t.start < today.addDays(1)) {
        needs[2].push_back(needsYouItem(t, student, "medium", "Exam today", clockLabel(t.start)));
      } else if (kind == "EXAM" && today.addDays(1) <= t.start && t.start < today.addDays(2)) {
        needs[3].push_back(needsYouItem(t, student, "info", "Exam tomorrow", "Tomorrow"));
      }
      if ((isOpenTask(t) || kind == "EXAM") && today.addDays(1) <= t.start && upcoming.size() < 3)
        upcoming.emplace_back(entryTitle(t.item));
    }
    children.push_back({{"child_id", student.id},
                        {"name", student.name},
                        {"picture", student.picture},
                        {"status", {{"entity_type", ""}, {"label", statusLabel(ofToday, now)}}},
                        {"today_items", std::move(todayItems)},
                        {"summary",
                         {{"overdue", overdue}, {"due_tonight", dueTonight}, {"exams_this_week", exams},
                          {"extras_this_week", extras}, {"upcoming_items", std::move(upcoming)}}}});
    for (const auto& v : read) {
      const boost::json::object& item = v.as_object();
      if (!overlapsWindow(item, from, to)) continue;
      timelineEvents.push_back({{"id", item.at("id")}, {"entity_type", item.at("entity_type")},
                                {"time", item.at("start_time")}, {"end_time", item.at("end_time")},
                                {"child_id", student.id}, {"child_name", student.name}, {"title", entryTitle(item)},
                                {"meta_data", item.at("meta_data")}, {"subject", item.at("subject")},
                                {"parent_metadata", item.at("parent_metadata")}});
    }
  }
  boost::json::array needsYou;
  for (auto& group : needs) {
    std::stable_sort(group.begin(), group.end(), [](const auto& a, const auto& b) {
      return textAt(a, "due_at") < textAt(b, "due_at");
    });
    for (auto& item : group)
      if (needsYou.size() < kMaxNeedsYou) needsYou.push_back(std::move(item));
  }
  std::stable_sort(timelineEvents.begin(), timelineEvents.end(), [](const auto& a, const auto& b) {
    return textAt(a.as_object(), "time") < textAt(b.as_object(), "time");
  });
  return {boost::json::object{{"children", std::move(children)},
                              {"timeline", std::move(timelineEvents)},
                              {"needs_you", std::move(needsYou)}},
          until};
}

}  // namespace

void registerParentDashboardRoutes(Router& r, BackendServices& s) {
  auto answers = std::make_shared<AnswerCache>(4096);
  r.get("/parent/dashboard", Access::User, [&s, answers](const httplib::Request& req, RequestContext& ctx) {
    return cachedParentAnswer(*answers, s.db, req, ctx, [&] { return parentDashboardAnswer(s.db, req, ctx); });
  });
}

}  // namespace plannora
