/*
 * Turns a schedule entry into the texts, image, colour, due moment and tap route that the screens
 * show, mostly by switching on the entry's kind. Times are stored as text and parsed on each call,
 * so nothing is cached on the entry. Kinds without a value of their own fall to a default branch
 * that gives an empty text or does nothing. The lateness test builds on trueDueDate, and the title
 * functions share resolvedModule. The one piece of shared state is the default image URL, which
 * has to be set before image can fall back on it.
 */
#include "lib/model/rules/study_item_method_extension.h"

#include "lib/model/rules/date_formatter_util.h"
#include "lib/model/rules/date_time_extensions.h"

namespace plannora {

namespace {

// A function-local static is built on first use, so the setter may run early without depending on
// the order in which globals are initialised. The returned reference lets the setter and image
// share one string, which is empty until it is set.
std::string& defaultImageUrl() {
  static std::string url;
  return url;
}

}  // namespace

void setDefaultImageUrl(std::string url) { defaultImageUrl() = std::move(url); }

// The fallback to the current time means callers cannot tell a missing start from one that is now.
// Code that must know the difference has to look at the text first, as time does, or use tryParse
// directly, as trueDueDate does.
DateTime parsedStartTime(const ScheduleItem& item) { return tryParse(item.startTime).value_or(DateTime::now()); }
DateTime parsedEndTime(const ScheduleItem& item) { return tryParse(item.endTime).value_or(DateTime::now()); }
// No fallback here: an absent or unreadable range bound stays none, so it is not mistaken for a
// range that begins or ends now.
std::optional<DateTime> parsedROStartDate(const ScheduleItem& item) { return tryParse(item.reoccuranceStart); }
std::optional<DateTime> parsedROEndDate(const ScheduleItem& item) { return tryParse(item.reoccuranceEnd); }

std::string resolvedModule(const ScheduleItem& item) {
  // The first text that is not empty wins. An exam with no module, the title "Mock" and the
  // subject "Maths" gives "Mock"; the subject's name shows only when both metadata texts are
  // empty.
  if (!item.metaData.module.empty()) return item.metaData.module;
  if (!item.metaData.title.empty()) return item.metaData.title;
  return item.subject.name;
}

// Differs from titleV2 in the field it picks: a holiday gives its metadata title here but its name
// there, and a calendar import gives its description here but its title there.
std::string subTitle(const ScheduleItem& item) {
  switch (item.entityType) {
    case ScheduleItemType::subject:
    case ScheduleItemType::exam: return resolvedModule(item);
    case ScheduleItemType::extras: return item.metaData.name;
    case ScheduleItemType::task:
    case ScheduleItemType::holiday:
    case ScheduleItemType::none: return item.metaData.title;
    case ScheduleItemType::ics: return item.metaData.description;
    default: return {};
  }
}

std::string titleV2(const ScheduleItem& item) {
  switch (item.entityType) {
    case ScheduleItemType::subject:
    case ScheduleItemType::exam: return resolvedModule(item);
    case ScheduleItemType::extras:
    case ScheduleItemType::holiday: return item.metaData.name;
    case ScheduleItemType::task:
    case ScheduleItemType::ics: return item.metaData.title;
    default: return {};
  }
}

// The word "Class" is added to the subject's own name, not to resolvedModule, so a class's module
// or title does not show in the widget.
std::string homeWidgetTitle(const ScheduleItem& item) {
  switch (item.entityType) {
    case ScheduleItemType::subject: return item.subject.name + " Class";
    case ScheduleItemType::exam: return resolvedModule(item);
    case ScheduleItemType::extras:
    case ScheduleItemType::holiday:
    case ScheduleItemType::none: return item.metaData.name;
    case ScheduleItemType::task: return item.metaData.title;
    default: return {};
  }
}

std::string time(const ScheduleItem& item) {
  // Must come before the parsing: parsedStartTime would replace the missing start with the current
  // time, and the label would show that as the entry's own time.
  if (item.startTime.empty()) return {};
  const DateTime start = parsedStartTime(item);
  const DateTime end = parsedEndTime(item);
  switch (item.entityType) {
    case ScheduleItemType::subject:
    case ScheduleItemType::ics: return DateFormatterUtil::userPreferDayHFromAndTo(start, end);
    case ScheduleItemType::extras:
      return DateFormatterUtil::dateFormatDDddMM(start) + ", " + DateFormatterUtil::userPreferHmFromAndTo(start, end);
    case ScheduleItemType::exam:
      // An exam on the current day gets the word "Today" in place of its date. With the clock on
      // 10 March 2025, a start at 14:05 that day reads "2.05 PM Today" and one a day later reads
      // "2.05 PM, Mar 11, 2025".
      return isToday(start) ? DateFormatterUtil::userPreferTimeFormat(start) + " Today"
                            : DateFormatterUtil::userPreferDateFormatAMPMDayMonthDate(start);
    case ScheduleItemType::task: return item.taskHasTime ? DateFormatterUtil::userPreferTimeFormat(start) : std::string();
    case ScheduleItemType::holiday:
      // A holiday whose start and end share a calendar date shows that date once, so 00:00 to
      // 23:59 on 14 March reads "Fri, 14 Mar" and not a range.
      return compareWithoutTime(start, end)
                 ? DateFormatterUtil::dateFormatDDddMM(start)
                 : DateFormatterUtil::userPreferDateFormat(start) + " - " + DateFormatterUtil::userPreferDateFormat(end);
    default: return {};
  }
}

std::string durationAndType(const ScheduleItem& item) {
  switch (item.entityType) {
    case ScheduleItemType::exam:
      return std::to_string(item.metaData.duration) + " min - " + std::string(label(item.metaData.type));
    case ScheduleItemType::subject:
    case ScheduleItemType::task:
    case ScheduleItemType::holiday:
    case ScheduleItemType::none: return DateFormatterUtil::customDateFormat(parsedStartTime(item), "EEEE");
    default: return {};
  }
}

std::string scores(const ScheduleItem& item) {
  if (item.entityType != ScheduleItemType::exam) return {};
  switch (item.metaData.scoreType.value) {
    case ScoreType::percent: return item.metaData.score + "%";
    case ScoreType::number:
    case ScoreType::letterGrade: return item.metaData.score;
    case ScoreType::none: return {};
  }
  // Reached only when the value matches none of the enumerators above. The switch has no default,
  // so this line keeps the return value defined.
  return {};
}

std::string image(const ScheduleItem& item) {
  switch (item.entityType) {
    case ScheduleItemType::subject:
    case ScheduleItemType::exam:
    case ScheduleItemType::task: return item.subject.photo.empty() ? defaultImageUrl() : item.subject.photo;
    case ScheduleItemType::extras:
    case ScheduleItemType::holiday: return item.metaData.photo;
    default: return {};
  }
}

std::string examSolidFillColor(const ScheduleItem& item) {
  // The two fixed colours are decided before the subject is looked at, so a subject colour stored
  // on such an entry has no effect.
  if (item.entityType == ScheduleItemType::extras) return "#8A6FE0";
  if (item.entityType == ScheduleItemType::holiday) return "#3A4A63";
  return item.subject.color.empty() ? "#78909C" : item.subject.color;
}

std::optional<DateTime> trueDueDate(const ScheduleItem& item) {
  const auto& parent = item.userSchedule;
  // Either sign of repetition is enough: the flag, or an occurrence model other than once. The
  // parent's due date belongs to the whole series, so using it would give each occurrence the same
  // due moment. An occurrence starting on 29 March under a weekly parent due on 20 April is due on
  // 29 March.
  if (parent && (parent->isReoccuring || parent->occurrenceModel.value != GeneralOccurrenceListEnum::once)) {
    return tryParse(item.startTime);
  }
  // The first date that is present decides, even when it does not parse. The result is then none,
  // and the later sources are not tried.
  if (parent && parent->dueDate) return tryParse(*parent->dueDate);
  if (item.dueDate) return tryParse(*item.dueDate);
  if (!item.endTime.empty()) return tryParse(item.endTime);
  return std::nullopt;
}

bool isOverdueAt(const ScheduleItem& item, const DateTime& now) {
  if (item.entityType != ScheduleItemType::task || item.completed) return false;
  const auto due = trueDueDate(item);
  if (!due) return false;
  if (item.taskHasTime) return due->isBefore(now);
  // The end of the day is built from the calendar fields, not by adding hours, so it stays at
  // 23:59:59 on days when the clocks change. The comparison is strict: at 23:59:59 the task is
  // still on time, and at 00:00:00 the next day it is late.
  return DateTime::local(due->year(), due->month(), due->day(), 23, 59, 59).isBefore(now);
}

void onItemTapV2(const ScheduleItem& item, const ItemTapActions& actions, const std::string& basePath, std::any extra,
                 bool usePush) {
  std::string route;
  switch (item.entityType) {
    case ScheduleItemType::subject:
    case ScheduleItemType::exam: route = "/subject-details-screen"; break;
    case ScheduleItemType::extras: route = "/extra-details-screen"; break;
    case ScheduleItemType::task: route = "/task-details-screen"; break;
    case ScheduleItemType::holiday: route = "/holiday-details-screen"; break;
    case ScheduleItemType::ics:
      // Calling an empty std::function throws, so both callbacks are tested first and a caller may
      // leave either one unset.
      if (actions.showToast) {
        actions.showToast("Due to the limitations of iCal, you can only modify events in their original calendar.");
      }
      // Returns instead of breaking, because the code after the switch would open basePath with an
      // empty route.
      return;
    default: return;
  }
  if (actions.open) actions.open(basePath + route, RouteArguments<ScheduleItem>{item, "", std::move(extra)}, usePush);
}

}  // namespace plannora
