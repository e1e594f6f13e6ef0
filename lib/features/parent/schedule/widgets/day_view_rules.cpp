/*
 * Turns a day's schedule entries into what the day grid and its summary draw. gridEntries filters
 * the day's list, studentColumn takes one student's share of that result, and blockTop and
 * blockHeight place an entry on a scale that starts at midnight. The summary and banner functions
 * work on lists of entries and yield finished text. Nothing is stored, and inputs are left
 * unchanged.
 */
#include "lib/features/parent/schedule/widgets/day_view_rules.h"

#include <algorithm>

#include "lib/features/parent/schedule/calendar_rules.h"

namespace plannora {

namespace {

// Hours as a fraction, with seconds dropped: 9:30 is 9.5.
double hourOf(const DateTime& t) { return t.hour() + t.minute() / 60.0; }

// Carries no am or pm: 9:00 gives "9", 15:15 gives "3:15" and midnight gives "12".
std::string shortTime(const DateTime& t) {
  const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
  if (t.minute() == 0) return std::to_string(hour);
  return std::to_string(hour) + ":" + (t.minute() < 10 ? "0" : "") + std::to_string(t.minute());
}

std::string counted(std::size_t n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::vector<ScheduleEventData> gridEntries(const std::vector<ScheduleEventData>& events, bool lessonsOn) {
  std::vector<ScheduleEventData> out;
  for (const auto& e : events) {
    const bool shown = e.kind == EventType::exam || e.kind == EventType::xtra || e.kind == EventType::holiday ||
                       (lessonsOn && e.kind == EventType::classSession);
    if (shown) out.push_back(e);
  }
  return out;
}

// Classes are put ahead of the rest before a stable sort, so at equal starts a class stays before
// an exam or activity. Without the stable sort that order could change.
std::vector<ScheduleEventData> studentColumn(const std::vector<ScheduleEventData>& grid, const std::string& studentId) {
  std::vector<ScheduleEventData> classes, rest;
  for (const auto& e : grid)
    if (e.studentId == studentId) (e.kind == EventType::classSession ? classes : rest).push_back(e);
  classes.insert(classes.end(), rest.begin(), rest.end());
  const DateTime none = DateTime::local(0);
  std::stable_sort(classes.begin(), classes.end(), [&](const auto& a, const auto& b) {
    return eventStart(a).value_or(none).isBefore(eventStart(b).value_or(none));
  });
  return classes;
}

// At 100 units per hour, 9:30 lands at 950. An entry without a start sits at the top.
double blockTop(const ScheduleEventData& event) {
  auto start = eventStart(event);
  return start ? hourOf(*start) * kHourHeight : 0;
}

// A 90-minute entry is 150 high. One of 20 minutes would be about 33 and is raised to 50, or 58
// when it overlaps, so a short block reaches below its real end. The minimum also covers a missing
// start.
double blockHeight(const ScheduleEventData& event, bool overlaps) {
  double height = 0;
  if (auto start = eventStart(event)) {
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(eventEnd(event).difference(*start)).count();
    height = static_cast<double>(minutes) / 60.0 * kHourHeight;
  }
  return std::max(height, overlaps ? kMinOverlapBlockHeight : kMinBlockHeight);
}

// Expects an hour from 0 to 23.
std::string hourLabel(int hour) {
  if (hour == 0) return "12am";
  if (hour < 12) return std::to_string(hour) + "am";
  if (hour == 12) return "12pm";
  return std::to_string(hour - 12) + "pm";
}

// Both times must parse, otherwise the label is empty; half a range is not shown.
std::string schoolDayRange(const std::string& startsAt, const std::string& endsAt) {
  auto start = DateTime::tryParse(startsAt), end = DateTime::tryParse(endsAt);
  if (!start || !end) return {};
  return shortTime(start->toLocal()) + " to " + shortTime(end->toLocal());
}

std::vector<SummaryJump> summaryJumps(const std::vector<ScheduleEventData>& events) {
  // The comparison is strict, so the first in list order wins a tie. Once an entry without a start
  // is chosen, bestStart is empty and nothing later replaces it.
  const auto earliest = [&](auto belongs) -> std::optional<ScheduleEventData> {
    std::optional<ScheduleEventData> best;
    std::optional<DateTime> bestStart;
    for (const auto& e : events) {
      if (!belongs(e)) continue;
      const auto start = eventStart(e);
      const bool earlier = !best || (bestStart && (!start || start->isBefore(*bestStart)));
      if (earlier) {
        best = e;
        bestStart = start;
      }
    }
    return best;
  };
  // The counts are independent: a task that is overdue adds to both tasks and late, so two tasks
  // with one overdue give "2 tasks due" and "1 overdue".
  std::size_t exams = 0, others = 0, tasks = 0, late = 0;
  for (const auto& e : events) {
    exams += e.kind == EventType::exam;
    others += e.kind == EventType::xtra || e.kind == EventType::holiday;
    tasks += e.kind == EventType::task;
    late += isOverdueTask(e);
  }
  std::vector<SummaryJump> parts;
  // A count above 0 means the same condition matches at least one entry, so earliest has a value
  // to dereference. Keep the condition here and in the count alike.
  if (exams) parts.push_back({counted(exams, "exam", "exams"), *earliest([](const auto& e) { return e.kind == EventType::exam; })});
  if (others)
    parts.push_back({counted(others, "event", "events"),
                     *earliest([](const auto& e) { return e.kind == EventType::xtra || e.kind == EventType::holiday; })});
  if (tasks) parts.push_back({counted(tasks, "task due", "tasks due"), *earliest([](const auto& e) { return e.kind == EventType::task; })});
  if (late) parts.push_back({counted(late, "overdue", "overdue"), *earliest([](const auto& e) { return isOverdueTask(e); })});
  return parts;
}

std::vector<std::string> summaryParts(const std::vector<ScheduleEventData>& events) {
  std::vector<std::string> texts;
  for (auto& part : summaryJumps(events)) texts.push_back(std::move(part.text));
  return texts;
}

// The time is the first label that is not empty, as the entries are taken to clash at one time.
// Three names join as "A, B and C, all at 9:00 AM".
std::string overlapBannerText(const std::vector<ScheduleEventData>& overlapping) {
  if (overlapping.size() < 2) return {};
  std::vector<std::string> names;
  std::string time;
  for (const auto& e : overlapping) {
    names.push_back(firstNameOf(e.studentName) + "'s " + e.title);
    if (time.empty()) time = e.timeLabel;
  }
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  if (time.empty()) return text + ", at the same time. Show ›";
  return text + (names.size() == 2 ? ", both at " : ", all at ") + time + ". Show ›";
}

// Blanks here are spaces and tabs. "  Ann Lee" gives "Ann", a single word comes back whole, and a
// blank name gives an empty string.
std::string firstNameOf(const std::string& name) {
  const auto first = name.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto end = name.find_first_of(" \t", first);
  return name.substr(first, end == std::string::npos ? std::string::npos : end - first);
}

}  // namespace plannora
