#pragma once
// AddScheduleOptionsSheet: the sheet that asks how to get the timetable in. The recommended
// option (the AI scanner) closes the sheet and pushes "/onboarding-camera-screen"; the manual
// option logs "manual_entry_started", remembers the current location as the create flow's
// origin, closes the sheet and goes to the new-entry hub on its Classes page.
//
// Threading: UI loop only.
//
//   openAddScheduleOptionsSheet(rootContext);
#include <boost/json.hpp>

#include "platform/ui/widget.h"

namespace plannora {

inline constexpr const char* kOnboardingCameraRoute = "/onboarding-camera-screen";
inline constexpr const char* kNewEntryRoute = "/add-new-event-screen";
inline constexpr int kNewEntryTasksPage = 0;
inline constexpr int kNewEntryClassesPage = 1;

// The analytics event of the manual option: its name and its parameters.
std::pair<std::string, boost::json::object> manualEntryStartedEvent();

struct AddScheduleOptionsSheet {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

// Opens the sheet (scroll-controlled, transparent background) on the root navigator.
void openAddScheduleOptionsSheet(ui::BuildContext& context);

// Remembers where the create flow started, then goes to the new-entry hub on `page`.
void goToNewEntryHub(ui::BuildContext& context, int page);

}  // namespace plannora
