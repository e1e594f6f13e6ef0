/*
 * Builds the record a detail page shows from one follow-up row and its student, and pairs it with
 * the route of that page. followUpDetailRoute picks the kind, with a task as the fallback, and the
 * time helpers turn ISO texts into local labels. The type inside the record must match the page
 * behind the location, since std::any leaves that check to whoever unpacks it. The tag, note and
 * parent fields are filled the same way for each kind by followUpOf.
 */
#include "lib/features/parent/follow_ups/follow_up_detail_route.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <fmt/format.h>

#include "lib/features/parent/details/entry_detail_cubits.h"
#include "lib/features/parent/details/entry_detail_labels.h"
#include "lib/features/parent/details/entry_detail_routes.h"
#include "platform/core/date_time.h"

namespace plannora {

namespace {

// Monday comes first because the lookup uses weekday() - 1: Monday is 1 and reads index 0, Sunday
// is 7 and reads index 6.
constexpr std::array<const char*, 7> kWeekdays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The character is taken as unsigned because std::toupper is undefined for negative values, which
// a plain char can hold for non-ASCII bytes.
std::string upper(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  return text;
}

// Skips leading blanks and cuts at the next one: "Maya Lopez" gives "Maya". Without a later blank,
// find returns npos and the oversized count makes substr run to the end. A blank name gives an
// empty text.
std::string firstName(const std::string& name) {
  const auto start = name.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  return name.substr(start, name.find(' ', start) - start);
}

DetailFollowUp followUpOf(const FollowUpTask& t) {
  return {.isTagged = t.followUp, .tagLabel = "Check in tonight", .note = t.note, .entryId = t.entryId,
          .parentName = t.parentName, .parentEmail = t.parentEmail};
}

}  // namespace

std::string followUpTimeOfDay(const std::string& iso) {
  auto parsed = DateTime::tryParse(iso);
  if (!parsed) return {};
  const DateTime t = parsed->toLocal();
  // Hours 0 and 12 both leave 0 after the modulo and are shown as 12; hour 17 becomes 5. AM or PM
  // comes from the 24-hour value.
  const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
  return fmt::format("{}:{:02} {}", hour, t.minute(), t.hour() < 12 ? "AM" : "PM");
}

// The start decides: if it does not parse the whole line is empty, even with a good end.
std::string followUpDateLine(const std::string& start, const std::string& end) {
  auto parsed = DateTime::tryParse(start);
  if (!parsed) return {};
  const DateTime t = parsed->toLocal();
  std::string line = fmt::format("{}, {} {} · {}", kWeekdays[static_cast<std::size_t>(t.weekday() - 1)],
                                 kMonths[static_cast<std::size_t>(t.month() - 1)], t.day(), followUpTimeOfDay(start));
  // Only the time of the end is added, without its date, and an end that does not parse adds
  // nothing.
  if (const std::string to = followUpTimeOfDay(end); !to.empty()) line += " – " + to;
  return line;
}

FollowUpDetailRoute followUpDetailRoute(const FollowUpTask& t, const StudentFollowUpsData& s) {
  const DetailStudent student{.name = s.name, .initials = s.initials, .color = s.lightColor};
  // Folding the case first lets "class" and "Class" match the same branch.
  const std::string kind = upper(t.entryKind);
  if (kind == "CLASS") {
    std::string time;
    if (const std::string from = followUpTimeOfDay(t.start); !from.empty()) time = from + " – " + followUpTimeOfDay(t.end);
    return {kFollowUpClassDetailsRoute,
            ClassDetailsData{.student = student, .title = t.title, .subtitle = t.subjectName, .timeRange = time,
                             .roomTeacher = t.roomTeacher, .todayTopic = t.todayTopic,
                             .status = classSessionStatusFor(t.start, t.end), .followUp = followUpOf(t)}};
  }
  // The row's own status is not used for an exam: the page is given upcoming, and the score fields
  // keep their defaults.
  if (kind == "EXAM")
    return {kFollowUpExamDetailsRoute,
            ExamDetailsData{.student = student, .title = t.title, .subtitle = t.subjectName,
                            .dateLine = followUpDateLine(t.start, t.end), .status = ExamStatus::upcoming,
                            .followUp = followUpOf(t)}};
  if (kind == "EXTRA" || kind == "XTRA")
    return {kFollowUpXtraDetailsRoute,
            XtraDetailsData{.student = student, .title = t.title, .subtitle = t.details,
                            .dateLine = followUpDateLine(t.start, t.end), .activityTypeLine = activityTypeLabel(t.eventType),
                            .status = XtraDetailsStatus::upcoming,
                            .emptyLogisticsText = "No logistics added yet. Add reminders for yourself — drive times, "
                                                  "what to pack, anything worth remembering.",
                            .followUp = followUpOf(t)}};
  // Each remaining kind lands here, an empty one included. Only inProgress is carried over from
  // the row; other statuses are shown as upcoming.
  TaskDetailsData task{.student = student, .title = t.title, .subtitle = t.subjectName, .dueLine = t.dueLabel,
                       .status = t.status == TaskStatus::inProgress ? TaskDetailsStatus::inProgress : TaskDetailsStatus::upcoming,
                       .emptySubtasksText = "No subtasks added yet. " + firstName(s.name) + " can break this down in their app.",
                       .followUp = followUpOf(t)};
  for (const auto& sub : t.subtasks) task.subtasks.push_back({sub.title, sub.completed});
  // The task is a named local, so it is moved into the record to avoid copying its subtasks.
  return {kFollowUpTaskDetailsRoute, std::move(task)};
}

}  // namespace plannora
