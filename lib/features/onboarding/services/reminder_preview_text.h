#pragma once
// The texts of the sample reminder on the reminder opt-in page, from a class's next start N
// and now:
//   reminderDayText       "Today" when N is on today's date, "Tomorrow" on the next, else the
//                         weekday's name ("Thursday")
//   reminderRelativeText  "in 25 min"; "in 3 hr" / "in 3 hr 5 min"; "in 2 d" / "in 2 d 4 hr"
//                         (whole units, each the remainder of the larger one)
// Without a next start: "Today" and "in 30 min".
//
// Threading: any.
#include <optional>
#include <string>

#include "platform/core/date_time.h"

namespace plannora {

std::string reminderDayText(const std::optional<DateTime>& next, const DateTime& now);
std::string reminderRelativeText(const std::optional<DateTime>& next, const DateTime& now);

}  // namespace plannora
