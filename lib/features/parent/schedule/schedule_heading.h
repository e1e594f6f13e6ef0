#pragma once
// What the schedule screen's header says for a state: the title and subtitle of the shown day,
// week or month, whether it shows today (the "Today" button goes when it does), the student
// filter chip's label and the student picker's hint.
//
// Threading: pure functions (today is read from the clock).
//
//   headingTitle(state)      // "Tuesday", "This week", "Mar 4 – Mar 10", "March 2024"
#include <string>

#include "lib/features/parent/schedule/schedule_state.h"

namespace plannora {

bool isToday(const ScheduleState& state);
// The selected date's Monday is this week's Monday.
bool isCurrentWeek(const ScheduleState& state);
// The selected date is in this month of this year.
bool isCurrentMonth(const ScheduleState& state);
// Whether the shown day, week or month is away from today.
bool showsTodayButton(const ScheduleState& state);

std::string headingTitle(const ScheduleState& state);
std::string headingSubtitle(const ScheduleState& state);

// "Both" or "All" when every linked student is selected; else the one first name, two joined
// with " & ", nothing for three.
std::string filterChipLabel(const ScheduleState& state);
std::string studentPickerHint(const ScheduleState& state);

}  // namespace plannora
