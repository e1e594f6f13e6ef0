#pragma once
// navigatorKey: the key of the router's root navigator. Dialogs and sheets that must open above
// the tab shells (the new-entry sheet, the update prompt, confirmations) use its context.
//
//   showDialog(*navigatorKey().currentContext(), ...);
//
// Lifetime: one for the process; it is mounted while a router built by AppPages is shown.
// Threading: UI loop only.
#include "platform/ui/navigator.h"

namespace plannora {

ui::GlobalKey<ui::NavigatorState>& navigatorKey();

}  // namespace plannora
