/*
 * Builds the current-class widget's document from a list of schedule items.
 * buildCurrentClassSnapshot fixes one local moment, keeps the items that start on that day and
 * hands them to buildCurrentClassItems, which sorts the sessions and pairs them with hand-ins. The
 * exam note and the next day's first class look past that day, so they get the full list instead.
 * buildNextDayFirstClass reuses buildCurrentClassItems, so both days follow the same rules. The
 * toJson methods turn the result into JSON.
 */
#include "lib/features/home/services/current_class_snapshot.h"

#include <algorithm>
#include <chrono>

#include "lib/design/subject_palette.h"
#include "lib/features/home/services/widget_snapshot_format.h"
#include "lib/model/rules/study_item_method_extension.h"
#include "platform/core/date_format.h"

namespace plannora {
namespace {

bool isSession(const ScheduleItem& item) {
  return item.entityType == ScheduleItemType::subject || item.entityType == ScheduleItemType::exam ||
         item.entityType == ScheduleItemType::extras;
}

// The order of the checks decides the colour. An activity gets its fixed accent even if its
// subject has a colour; a subject without a colour gets one derived from its id, so it stays the
// same from one build to the next. A session with neither colour nor id ends up with #78909C.
std::string accentHexFor(const ScheduleItem& item) {
  if (item.entityType == ScheduleItemType::extras) return "#8A6FE0";
  if (item.subject.color.empty() && !item.subjectId.empty()) return stableSubjectColour(item.subjectId);
  if (item.entityType == ScheduleItemType::holiday) return "#3A4A63";
  return item.subject.color.empty() ? "#78909C" : item.subject.color;
}

// Both branches are wrapped in a JSON value because a string and a null pointer have no common
// type for the conditional.
boost::json::value orNull(const std::optional<std::string>& text) {
  return text ? boost::json::value(*text) : boost::json::value(nullptr);
}

}  // namespace

boost::json::object CurrentClassItem::toJson() const {
  return {{"id", id},
          {"subjectName", subjectName},
          {"subjectColorHex", subjectColorHex},
          {"room", room},
          {"teacher", teacher},
          {"isExam", isExam},
          {"startTime", startTime},
          {"endTime", endTime},
          {"handInTitle", orNull(handInTitle)},
          {"handInOverdue", handInOverdue}};
}

boost::json::object CurrentClassSnapshot::toJson() const {
  boost::json::array list;
  for (const auto& item : items) list.push_back(item.toJson());
  return {{"items", std::move(list)},
          {"isHoliday", isHoliday},
          {"isWeekend", isWeekend},
          {"generatedAt", generatedAt},
          {"day", day},
          {"upcomingExamNote", orNull(upcomingExamNote)},
          {"nextDayFirst", nextDayFirst ? boost::json::value(nextDayFirst->toJson()) : boost::json::value(nullptr)},
          {"timePattern", timePattern}};
}

std::vector<CurrentClassItem> buildCurrentClassItems(const std::vector<ScheduleItem>& dayItems) {
  // These point into dayItems, which is only read here, so they stay valid through the sort and
  // the search. The built items hold copies of the strings and may outlive the list.
  std::vector<const ScheduleItem*> sessions, openTasks;
  for (const auto& item : dayItems) {
    if (item.completed) continue;
    if (isSession(item)) sessions.push_back(&item);
    if (item.entityType == ScheduleItemType::task) openTasks.push_back(&item);
  }
  // Sorting is stable, so sessions with the same start keep the order in which they were passed
  // in.
  std::ranges::stable_sort(sessions, {}, [](const ScheduleItem* s) { return parsedStartTime(*s); });
  std::vector<CurrentClassItem> built;
  for (const ScheduleItem* session : sessions) {
    // The extra minute with a strict comparison lets in a task due at the end itself or seconds
    // after. For a session ending at 10:00 the limit is 10:01: a task due at 10:00:30 matches, one
    // due at 10:01:00 does not.
    const DateTime latest = parsedEndTime(*session).add(std::chrono::minutes(1));
    // Takes the first match in list order, not the one due earliest. The empty-id check keeps a
    // task and a session that both lack a subject from being paired. Tasks are not used up, so two
    // sessions of one subject can show the same hand-in.
    const auto handIn = std::ranges::find_if(openTasks, [&](const ScheduleItem* task) {
      return !task->subjectId.empty() && task->subjectId == session->subjectId && parsedEndTime(*task) < latest;
    });
    CurrentClassItem item{.id = session->id,
                          .subjectName = session->entityType == ScheduleItemType::extras ? session->metaData.name
                                                                                         : session->subject.name,
                          .subjectColorHex = accentHexFor(*session),
                          .room = session->metaData.room,
                          .teacher = session->metaData.teacher,
                          .isExam = session->entityType == ScheduleItemType::exam,
                          .startTime = session->startTime,
                          .endTime = session->endTime};
    if (handIn != openTasks.end()) {
      item.handInTitle = subTitle(**handIn);
      item.handInOverdue = (*handIn)->overDue;
    }
    built.push_back(std::move(item));
  }
  return built;
}

std::optional<std::string> buildUpcomingExamNote(const std::vector<ScheduleItem>& items, const DateTime& now) {
  std::vector<const ScheduleItem*> exams;
  for (const auto& item : items) {
    if (item.entityType != ScheduleItemType::exam || item.completed) continue;
    const DateTime start = parsedStartTime(item);
    // Both conditions are needed: the first drops an exam later today, the second drops exams on
    // earlier days.
    if (!isSameLocalDay(start, now) && start > now) exams.push_back(&item);
  }
  if (exams.empty()) return std::nullopt;
  std::ranges::stable_sort(exams, {}, [](const ScheduleItem* e) { return parsedStartTime(*e); });
  const ScheduleItem& first = *exams.front();
  const DateTime start = parsedStartTime(first);
  // Both moments are made local first, so the count follows the user's dates and agrees with the
  // weekday printed. On Tuesday 10 March 2026, a Maths exam on Friday 13 March reads "Maths test
  // Friday · 3 days to prepare".
  const int days = calendarDaysBetween(now.toLocal(), start.toLocal());
  return first.subject.name + " test " + DateFormat("EEEE").format(start.toLocal()) + " · " + std::to_string(days) +
         (days == 1 ? " day" : " days") + " to prepare";
}

std::optional<CurrentClassItem> buildNextDayFirstClass(const std::vector<ScheduleItem>& items, const DateTime& now) {
  // The window runs from the next local midnight up to, but not including, the one after. For 10
  // March at 15:00 it covers 11 March from 00:00 until 12 March at 00:00.
  const DateTime from = now.toLocal().dateOnly().addDays(1);
  const DateTime to = from.addDays(1);
  std::vector<ScheduleItem> nextDay;
  for (const auto& item : items) {
    const DateTime start = parsedStartTime(item);
    if (!(start < from) && start < to) nextDay.push_back(item);
  }
  // Only items starting on the next day are passed on, so a hand-in can come only from a task of
  // that day. The list is sorted by start, so its front is the earliest open session.
  auto built = buildCurrentClassItems(nextDay);
  if (built.empty()) return std::nullopt;
  return built.front();
}

CurrentClassSnapshot buildCurrentClassSnapshot(const std::vector<ScheduleItem>& items, const std::string& timePattern,
                                               const CurrentClassSnapshotOptions& options) {
  // The weekday, the day and the filters below follow this moment. With asOf set to tomorrow, the
  // items are tomorrow's and nextDayFirst belongs to the day after.
  const DateTime now = options.asOf.value_or(DateTime::now()).toLocal();
  std::vector<ScheduleItem> dayItems;
  for (const auto& item : items)
    if (isSameLocalDay(parsedStartTime(item), now)) dayItems.push_back(item);
  CurrentClassSnapshot snapshot;
  snapshot.items = buildCurrentClassItems(dayItems);
  snapshot.isHoliday = options.isHoliday;
  // Holds for weekday 6 and above, which is Saturday and Sunday when Monday counts as 1.
  snapshot.isWeekend = now.weekday() >= 6;
  snapshot.generatedAt = DateTime::now().toLocal().toIso8601String();
  snapshot.day = widgetPayloadDay(now);
  snapshot.upcomingExamNote = buildUpcomingExamNote(items, now);
  snapshot.nextDayFirst = buildNextDayFirstClass(items, now);
  snapshot.timePattern = timePattern;
  return snapshot;
}

}  // namespace plannora
