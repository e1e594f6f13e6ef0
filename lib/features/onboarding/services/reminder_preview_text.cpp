/*
 * Words a class's next start relative to now, once as a calendar day and once as a rounded-down
 * length of time.
 */
#include "lib/features/onboarding/services/reminder_preview_text.h"

#include "platform/core/date_format.h"

namespace plannora {

std::string reminderDayText(const std::optional<DateTime>& next, const DateTime& now) {
  if (!next) return "Today";
  // Local dates are compared, not elapsed hours: at 23:50 a start at 00:10 is already "Tomorrow".
  const DateTime day = next->toLocal().dateOnly();
  const DateTime today = now.toLocal().dateOnly();
  if (day == today) return "Today";
  if (day == today.addDays(1)) return "Tomorrow";
  return DateFormat("EEEE").format(next->toLocal());
}

std::string reminderRelativeText(const std::optional<DateTime>& next, const DateTime& now) {
  if (!next) return "in 30 min";
  const std::int64_t minutes = next->difference(now).count() / 60'000'000;
  if (minutes < 60) return "in " + std::to_string(minutes) + " min";
  const std::int64_t hours = minutes / 60;
  if (hours < 24) {
    const std::int64_t rest = minutes % 60;
    return "in " + std::to_string(hours) + " hr" + (rest ? " " + std::to_string(rest) + " min" : "");
  }
  // 50 hours give days 2 and rest 2, so "in 2 d 2 hr"; leftover minutes are dropped.
  const std::int64_t days = hours / 24, rest = hours % 24;
  return "in " + std::to_string(days) + " d" + (rest ? " " + std::to_string(rest) + " hr" : "");
}

}  // namespace plannora
