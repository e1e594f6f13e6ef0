#pragma once
// The weekly time slots of the class editors: one card per slot (its title and number, "Remove"
// while there is more than one, the "REPEAT ON" weekday chips with "Please select at least one
// day", and its "STARTS" / "ENDS" pair), then the link "+ Add time slot". Slots are told apart
// by their place in the list.
//
// Threading: UI loop only.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "lib/model/enums/date_format_enum.h"
#include "lib/model/records/rotation_schedule_model.h"
#include "lib/model/records/rotational_date.h"
#include "platform/ui/build_context.h"
#include "platform/ui/widget.h"

namespace plannora {

struct WeeklySlotCards {
  std::vector<RotationalDate> slots;  // days as wire strings
  std::string title;                  // before each card's number ("Time slot ")
  std::vector<DayOfWeekModel> weekdays;
  TimeFormatEnum timeFormat = TimeFormatEnum::jm;
  std::function<void(std::size_t)> onRemove;
  std::function<void(std::size_t, const DayOfWeekModel&)> onDayToggled;  // the day as the wire names it
  std::function<void(std::size_t, const DateTime&)> onStartChanged, onEndChanged;
  std::function<void()> onAdd;
};
ui::Widget weeklySlotCards(ui::BuildContext& context, const WeeklySlotCards& cards);

}  // namespace plannora
