#pragma once
// The student's tab shell: four branches (dashboard, calendar, new entry, apps) with one
// navigator each, under the tab host HomeScreen. Each branch keeps its stack while another tab
// is shown.
//
//   tab 0 /home-screen           search, general and personalise pages, the detail pages
//   tab 1 /calendar-screen       the detail pages
//   tab 2 /add-new-event-screen  the new-entry forms (the extra picks the first form)
//   tab 3 /activities-screen     the apps menu: lists, settings, search
//
// Threading: UI loop only.
#include "platform/ui/go_route.h"

namespace plannora {

ui::StatefulShellRoute studentShellRoute();

}  // namespace plannora
