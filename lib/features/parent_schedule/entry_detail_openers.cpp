/*
 * Turns a drawn schedule entry into the record its detail page shows. detailRouteFor picks the
 * builder by the entry's kind, and the builders share the student and follow-up parts and the
 * label functions. Times arrive as ISO text and are converted to local time before formatting.
 * Text that cannot be parsed becomes an empty label, not an error, so callers test for emptiness.
 */
#include "lib/features/parent_schedule/entry_detail_openers.h"

#include <array>

#include <fmt/format.h>

#include "lib/features/parent_details/entry_detail_cubits.h"
#include "lib/features/parent_details/entry_detail_routes.h"
#include "lib/features/parent_schedule/widgets/day_view_rules.h"
#include "platform/core/date_time.h"

namespace plannora {

namespace {

// Monday comes first because datePart indexes with weekday() - 1, which needs weekday() to run
// from 1 for Monday to 7 for Sunday.
constexpr std::array<const char*, 7> kWeekdays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::optional<DateTime> localTime(const std::string& iso) {
  auto parsed = DateTime::tryParse(iso);
  if (!parsed) return std::nullopt;
  return parsed->toLocal();
}

// Hours 0 and 12 both leave a remainder of 0 and are shown as 12: 0:05 becomes "12:05 AM" and
// 13:07 becomes "1:07 PM".
std::string clock12(const DateTime& t) {
  const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
  return fmt::format("{}:{:02} {}", hour, t.minute(), t.hour() < 12 ? "AM" : "PM");
}

std::string datePart(const DateTime& t) {
  return fmt::format("{}, {} {}", kWeekdays[static_cast<std::size_t>(t.weekday() - 1)], t.day(),
                     kMonths[static_cast<std::size_t>(t.month() - 1)]);
}

DetailStudent studentOf(const ScheduleEventData& e) {
  return {.name = e.studentName, .initials = e.studentInitial, .color = e.avatarBackground};
}

DetailFollowUp followUpOf(const ScheduleEventData& e) {
  return {.isTagged = e.followUp, .tagLabel = "Check in tonight", .note = e.note, .entryId = e.id,
          .parentName = e.parentName, .parentEmail = e.parentEmail};
}

// Compares in lower case, so "ACADEMIC" matches too. An unknown type is shown exactly as it came.
std::string activityTypeLabel(const std::string& type) {
  std::string lower;
  for (char ch : type) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (lower == "academic") return "Academic";
  if (lower == "nonacademic") return "Non-Academic";
  return type;
}

}  // namespace

std::string clockLabel12(const std::string& iso) {
  auto t = localTime(iso);
  return t ? clock12(*t) : std::string();
}

std::string dateTimeLabel(const std::string& iso) {
  auto t = localTime(iso);
  return t ? datePart(*t) + " · " + clock12(*t) : std::string();
}

// The start decides: without it the result is empty even if the end is valid. With only the end
// missing, the start stands alone without a dash.
std::string timeRangeLabel(const std::string& start, const std::string& end) {
  const std::string from = clockLabel12(start);
  if (from.empty()) return {};
  const std::string to = clockLabel12(end);
  return to.empty() ? from : from + " – " + to;
}

// Zero and negative values count as no duration. 120 has no remainder and gives "2 hours", while
// 125 splits into 2 and 5 and gives "2 hr 5 min".
std::string durationLabel(int minutes) {
  if (minutes <= 0) return {};
  if (minutes < 60) return fmt::format("{} minutes", minutes);
  const int hours = minutes / 60, rest = minutes % 60;
  if (rest == 0) return fmt::format("{} {}", hours, hours == 1 ? "hour" : "hours");
  return fmt::format("{} hr {} min", hours, rest);
}

ExamScoreParts parseExamScore(const std::string& score, const std::string& scoreType, bool completed) {
  if (score.empty()) return {.status = completed ? ExamStatus::submitted : ExamStatus::upcoming};
  // Strips spaces and tabs at both ends. The early return covers blank text, where there is no
  // first position to cut from.
  const auto trim = [](std::string s) {
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
  };
  const auto slash = score.find('/');
  // The second find looks for another slash after the first. "18 / 20" becomes "18" and "20",
  // while "1/2/3" fails the test and stays whole with an empty outOf.
  if (scoreType == "number" && slash != std::string::npos && score.find('/', slash + 1) == std::string::npos)
    return {trim(score.substr(0, slash)), trim(score.substr(slash + 1)), ExamStatus::graded};
  return {score, "", ExamStatus::graded};
}

// The session status is derived from the start and end times, not from the entry's completed flag
// as in the other builders.
ClassDetailsData classDetailsFrom(const ScheduleEventData& e) {
  return {.student = studentOf(e), .title = e.title, .subtitle = e.subjectName,
          .timeRange = timeRangeLabel(e.start, e.end), .roomTeacher = e.roomTeacher, .todayTopic = e.todayTopic,
          .status = classSessionStatusFor(e.start, e.end), .followUp = followUpOf(e)};
}

ExamDetailsData examDetailsFrom(const ScheduleEventData& e) {
  const ExamScoreParts score = parseExamScore(e.examScore, e.examScoreType, e.completed);
  return {.student = studentOf(e), .title = e.title, .subtitle = e.subjectName, .dateLine = dateTimeLabel(e.start),
          .durationLine = durationLabel(e.durationMinutes), .status = score.status, .score = score.score,
          .scoreOutOf = score.outOf, .scoreType = e.examScoreType, .followUp = followUpOf(e)};
}

// The completed flag outranks the subtasks: an entry marked complete stays so even with open
// subtasks. Otherwise one finished subtask is enough for in progress, and none leaves it upcoming.
TaskDetailsData taskDetailsFrom(const ScheduleEventData& e) {
  TaskDetailsData out{.student = studentOf(e), .title = e.title, .subtitle = e.subjectName, .followUp = followUpOf(e)};
  const std::string due = dateTimeLabel(e.start);
  // The prefix is added only to a real date, so an unreadable start leaves the line empty and not
  // a bare "Due".
  if (!due.empty()) out.dueLine = "Due " + due;
  bool anyDone = false;
  for (const auto& s : e.subtasks) {
    out.subtasks.push_back({s.title, s.completed});
    anyDone = anyDone || s.completed;
  }
  out.status = e.completed ? TaskDetailsStatus::completed : anyDone ? TaskDetailsStatus::inProgress : TaskDetailsStatus::upcoming;
  const std::string first = firstNameOf(e.studentName);
  if (e.subtasks.empty())
    out.emptySubtasksText = "No subtasks added yet. " + (first.empty() ? std::string("Your student") : first) +
                            " can break this down in their app.";
  return out;
}

XtraDetailsData xtraDetailsFrom(const ScheduleEventData& e) {
  auto start = localTime(e.start);
  std::string when;
  // The start has already been parsed here, so the range holds at least the start time and the
  // separator is never left hanging. Without a start the line stays empty.
  if (start) when = datePart(*start) + " · " + timeRangeLabel(e.start, e.end);
  return {.student = studentOf(e), .title = e.title, .subtitle = e.details, .dateLine = when,
          .activityTypeLine = activityTypeLabel(e.activityType), .placeLine = e.location,
          .status = e.completed ? XtraDetailsStatus::completed : XtraDetailsStatus::upcoming,
          .emptyLogisticsText = "No logistics added yet. Add reminders for yourself — drive times, what to pack, "
                                "anything worth remembering.",
          .followUp = followUpOf(e)};
}

std::optional<DetailRoute> detailRouteFor(const ScheduleEventData& event) {
  switch (event.kind) {
    case EventType::classSession: return DetailRoute{kClassDetailsRoute, classDetailsFrom(event)};
    case EventType::exam: return DetailRoute{kExamDetailsRoute, examDetailsFrom(event)};
    case EventType::task: return DetailRoute{kTaskDetailsRoute, taskDetailsFrom(event)};
    case EventType::xtra: return DetailRoute{kXtraDetailsRoute, xtraDetailsFrom(event)};
    // These kinds leave the switch and reach the nullopt below, so a caller must check the result
    // before navigating.
    case EventType::holiday:
    case EventType::activity: break;
  }
  return std::nullopt;
}

}  // namespace plannora
