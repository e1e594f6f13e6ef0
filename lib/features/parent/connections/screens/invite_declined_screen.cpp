/*
 * Fills the shared status view with fixed wording around the student's name and gives it two ways
 * out. Both use the router's `go` rather than `push`, so the screen expects no result back from
 * where it leads.
 */
#include "lib/features/parent/connections/screens/invite_declined_screen.h"

#include "lib/features/parent/connections/connected_students_routes.h"
#include "lib/features/parent/connections/widgets/connect_status_view.h"
#include "lib/model/enums/user_types.h"
#include "platform/ui/go_router.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {
constexpr int kPersonOff = ui::material_icons::kPersonOff;  // person_off
}

Widget InviteDeclinedScreen::build(BuildContext& context) const {
  // The callbacks run on a later tap, after build has returned, so they hold a pointer to the
  // context, which must still be mounted then.
  BuildContext* screen = &context;
  return ConnectStatusView{.icon = kPersonOff,
                           .capsLabel = "DIDN\u2019T ACCEPT",
                           .title = studentName + " didn\u2019t accept",
                           .body = "They chose not to connect this time. Nothing was shared. You can send a new invite whenever you\u2019re both ready.",
                           .buttonText = "Send a new invite",
                           .onButton = [screen] { GoRouter::of(*screen).go(kInviteEntryRoute, InviteEntrySource::profileAdd); },
                           .onBack = [screen] { GoRouter::of(*screen).go(kConnectedStudentsRoute); }};
}

}  // namespace plannora
