#pragma once
// ScanScheduleScreen ("/scan-schedule"): the entry of "scan your timetable". The first view
// says which timetables the photo scan understands ("Supported Schedules", "Continue"); the
// second hands over to the camera flow ("Let's go!" pushes "/onboarding-camera-screen" with
// "onboarding" = "true" or "false" after the screen's own flag). The views fade in, keyed by
// view. A close button at the top leaves the screen when there is one below it.
//
// Threading: UI loop only.
#include <string>

#include "platform/ui/widget.h"

namespace plannora {

struct ScanScheduleScreen {
  ui::Key key;
  bool isFromOnboarding = false;
  ui::Widget build(ui::BuildContext& context) const;
};

// The route's page in its scope (ScanScheduleScreenDependencies: the bloc, registered while the
// route is shown).
ui::Widget scanScheduleScreenPage(const std::string& pageKey, bool isFromOnboarding);

}  // namespace plannora
