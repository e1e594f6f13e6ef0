#pragma once
// The update that moves one dropped occurrence: for each entry kind the parameters of that
// kind's update use case, addressed to the occurrence alone, with the new start and end and
// the rest of the entry carried over. Other kinds (iCal events, cards) have no update.
//
// Lifetime: plain values. Threading: any.
//
//   auto move = calendarMoveFor(entry, newStart, newEnd, childId);
//   if (auto* cls = std::get_if<UpdateClassParams>(&*move)) ...
#include <optional>
#include <string>
#include <variant>

#include "lib/entries/class_params.h"
#include "lib/entries/exam_params.h"
#include "lib/entries/holiday_params.h"
#include "lib/entries/task_params.h"
#include "lib/entries/xtra_params.h"
#include "lib/model/records/schedule_item.h"
#include "platform/core/date_time.h"

namespace plannora {

using CalendarMove =
    std::variant<UpdateClassParams, UpdateXtraParams, ExamsUpdateParams, UpdateTasksParams, UpdateHolidayParams>;

// "2025-03-10T14:00:00": the dropped time's local fields to the second, no zone.
std::string calendarDropText(const DateTime& value);

// The update moving `entry` to [start, end]; none for a kind that cannot be moved.
// An empty childId sends no child.
std::optional<CalendarMove> calendarMoveFor(const ScheduleItem& entry, const DateTime& start, const DateTime& end,
                                            const std::string& childId);

}  // namespace plannora
