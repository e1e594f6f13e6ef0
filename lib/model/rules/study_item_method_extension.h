#pragma once
// The per-entry values that list items, widgets and detail screens show (parsed times, time
// label, titles, image, score text, colours), the effective due moment of a task, the lateness
// test and the tap routing of an entry.
//
// Threading: UI loop (formatting reads the user's patterns; "now" comes from clock()).
#include <any>
#include <functional>
#include <optional>
#include <string>

#include "lib/model/records/route_arguments.h"
#include "lib/model/records/schedule_item.h"
#include "platform/core/date_time.h"

namespace plannora {

// The start and end parsed as ISO date-times; now when they do not parse.
DateTime parsedStartTime(const ScheduleItem& item);
DateTime parsedEndTime(const ScheduleItem& item);
// The repeat range parsed, or none.
std::optional<DateTime> parsedROStartDate(const ScheduleItem& item);
std::optional<DateTime> parsedROEndDate(const ScheduleItem& item);
// The metadata's module, else its title, else the subject's name.
std::string resolvedModule(const ScheduleItem& item);
std::string subTitle(const ScheduleItem& item);
std::string titleV2(const ScheduleItem& item);
std::string homeWidgetTitle(const ScheduleItem& item);
// The time label of the entry by its kind, in the user's patterns.
std::string time(const ScheduleItem& item);
// EXAM: "90 min - Exam"; CLASS, TASK, HOLIDAY, none: the full weekday name; others empty.
std::string durationAndType(const ScheduleItem& item);
// EXAM only: "85%" for a percent score, the score as typed for number and letter grade.
std::string scores(const ScheduleItem& item);
// CLASS, EXAM, TASK: the subject's photo, else the flavour's default image; EXTRA and
// HOLIDAY: the metadata's photo; others empty.
std::string image(const ScheduleItem& item);
// The flavour's default image URL, set at start-up.
void setDefaultImageUrl(std::string url);
// The stored colour text: "#8A6FE0" for EXTRA, "#3A4A63" for HOLIDAY, else the subject's
// colour or "#78909C". The drawing colour of an entry for a theme brightness is this text
// resolved by the subject palette's dark-mode rule (design system).
std::string examSolidFillColor(const ScheduleItem& item);

// The moment a task is due: an occurrence of a recurring or repeating parent is due at its own
// start; otherwise the parent's raw due date, the entry's own due date, or its end.
std::optional<DateTime> trueDueDate(const ScheduleItem& item);
// A task that is not completed and whose due moment (23:59:59 of the due date when the task
// has no time of day) is before now.
bool isOverdueAt(const ScheduleItem& item, const DateTime& now);

// Where a tap on an entry leads. The router lands with the app shell; until then the caller
// passes what navigation and toasts do.
struct ItemTapActions {
  // location, the page's arguments, and whether to push (else go).
  std::function<void(const std::string&, const RouteArguments<ScheduleItem>&, bool)> open;
  std::function<void(const std::string&)> showToast;
};

// CLASS and EXAM open basePath + "/subject-details-screen", EXTRA "/extra-details-screen",
// TASK "/task-details-screen", HOLIDAY "/holiday-details-screen"; ICS shows a toast; other
// kinds do nothing.
void onItemTapV2(const ScheduleItem& item, const ItemTapActions& actions, const std::string& basePath,
                 std::any extra = {}, bool usePush = false);

}  // namespace plannora
