/*
 * Turns text into members by exact table lookup, with none as the fallback throughout.
 */
#include "lib/model/enums/schedule_item_type.h"

namespace plannora {

ScheduleItemType getScheduleEnumFromString(std::string_view text) {
  return enumFromWire<ScheduleItemType>(text).value_or(ScheduleItemType::none);
}

SubTasksTypes getSubTasksTypesFromString(std::string_view text) {
  return enumFromWire<SubTasksTypes>(text).value_or(SubTasksTypes::none);
}

AllScheduleTaskType allScheduleTaskTypesFromString(std::string_view text) {
  // Names are matched with their case: "exam" is found, "Exam" gives none.
  return enumFromName<AllScheduleTaskType>(text).value_or(AllScheduleTaskType::none);
}

}  // namespace plannora
