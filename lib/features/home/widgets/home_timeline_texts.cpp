/*
 * Each public function switches on the item's entity type, or on the entry's status, to choose
 * which fields become text. Times come from the item's parsed start and end, and the file-local
 * clockText formats each of them. The functions keep no state, but timelineTime and heroCountdown
 * read the clock, so their text changes between calls.
 */
#include "lib/features/home/widgets/home_timeline_texts.h"

#include <algorithm>

#include "lib/features/home/services/widget_snapshot_format.h"
#include "lib/model/core/json_fields.h"
#include "lib/model/rules/date_formatter_util.h"
#include "lib/model/rules/study_item_method_extension.h"

namespace plannora {
namespace {

// Used only for comparing. The lambda takes unsigned char because std::tolower is undefined for
// negative values, which bytes above 127 would be as plain char. "  MATH " becomes "math".
std::string folded(std::string_view text) {
  std::string out = model::trim(text);
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string clockText(const DateTime& t) { return DateFormatterUtil::userPreferTimeFormat(t); }

}  // namespace

std::string timelineTitle(const ScheduleItem& item) {
  switch (item.entityType) {
    case ScheduleItemType::subject:
    case ScheduleItemType::exam: {
      const std::string module = resolvedModule(item);
      // Only the comparison is folded; the module is shown as resolved.
      if (!module.empty() && folded(module) != folded(item.subject.name)) return item.subject.name + ": " + module;
      return item.subject.name;
    }
    case ScheduleItemType::task:
    case ScheduleItemType::ics: return item.metaData.title;
    case ScheduleItemType::extras:
    case ScheduleItemType::holiday: return item.metaData.name;
    default: return {};
  }
}

std::string timelineTime(const ScheduleItem& item) {
  // The empty check comes first, so an item without a start is never parsed.
  if (item.startTime.empty() || !isSameLocalDay(parsedStartTime(item), DateTime::now())) return time(item);
  switch (item.entityType) {
    case ScheduleItemType::subject:
    case ScheduleItemType::extras:
    case ScheduleItemType::exam:
    case ScheduleItemType::ics: return clockText(parsedStartTime(item)) + " - " + clockText(parsedEndTime(item));
    default: return time(item);
  }
}

std::string formatDashDuration(std::chrono::microseconds duration) {
  const auto hours = std::chrono::duration_cast<std::chrono::hours>(duration).count();
  // The remainder drops minutes already counted as hours: 125 min 59 s gives 2 hours and 125 % 60
  // = 5, so "2h 5m".
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(duration).count() % 60;
  if (hours > 0) return std::to_string(hours) + "h " + std::to_string(minutes) + "m";
  return std::to_string(minutes) + " min";
}

HeroCountdown heroCountdown(const HomeTimelineEntry& entry) {
  const DateTime now = DateTime::now();
  const DateTime start = parsedStartTime(entry.item), end = parsedEndTime(entry.item);
  if (entry.status == HomeTimelineStatus::onNow) {
    const auto total = std::chrono::duration_cast<std::chrono::minutes>(end.difference(start)).count();
    const auto left = std::chrono::duration_cast<std::chrono::minutes>(end.difference(now)).count();
    // An entry under a minute long has total 0 and would divide by zero. From 09:00 to 10:00 at
    // 09:15, left is 45 and progress is 1 - 45/60 = 0.25.
    const double progress = total < 1 ? 0.0 : std::clamp(1.0 - static_cast<double>(left) / total, 0.0, 1.0);
    return {progress, formatDashDuration(end.difference(now)) + " left"};
  }
  return {0.0, "Starts in " + formatDashDuration(start.difference(now))};
}

std::vector<std::string> dayRowMeta(const ScheduleItem& item) {
  const std::string range = clockText(parsedStartTime(item)) + " – " + clockText(parsedEndTime(item));
  switch (item.entityType) {
    case ScheduleItemType::exam: {
      std::vector<std::string> parts{range};
      // The room moves from index 1 to 2 when a duration is present.
      if (item.metaData.duration > 0) parts.push_back(std::to_string(item.metaData.duration) + " min");
      parts.push_back(item.metaData.room);
      return parts;
    }
    case ScheduleItemType::task:
      return {item.taskHasTime ? "Due " + clockText(parsedStartTime(item)) : "Due", item.subject.name};
    default: return {range, item.metaData.room, item.metaData.teacher};
  }
}

}  // namespace plannora
