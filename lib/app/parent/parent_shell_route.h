#pragma once
// The parent's tab shell: today, schedule, follow-ups and profile, one navigator per branch,
// under the parent's tab host. The create pages open on the root navigator, above the tabs.
//
// Threading: UI loop only.
#include "platform/ui/go_route.h"

namespace plannora {

ui::StatefulShellRoute parentShellRoute();

}  // namespace plannora
