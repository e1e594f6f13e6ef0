/*
 * Looks text up in the EnumTraits tables with a fallback member for each enumeration, and maps
 * filters back to their labels.
 */
#include "lib/model/enums/pomodoro_mode.h"

namespace plannora {

PomodoroMode getPomodoroModeFromString(std::string_view text) {
  return enumFromWire<PomodoroMode>(text).value_or(PomodoroMode::focusSessionsCompleted);
}

AppTutorialLastActionEnum getAppTutorialLastAction(std::string_view text) {
  return enumFromWire<AppTutorialLastActionEnum>(text).value_or(AppTutorialLastActionEnum::none);
}

std::vector<std::string> getTimeFilterStringList(const std::vector<ActivitiesTimeFilterEnums>& filters) {
  std::vector<std::string> labels;
  labels.reserve(filters.size());
  // Labels are not deduplicated, so label i belongs to filter i: {upcoming, current} gives
  // "Upcoming" twice.
  for (auto f : filters) labels.emplace_back(wireString(f));
  return labels;
}

}  // namespace plannora
