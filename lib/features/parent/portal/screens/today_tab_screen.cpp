/*
 * Hosts the tab shell: the branch shown comes from the navigation shell, the bar's items from
 * ParentHomeCubit. A tap goes through select(), which tells the cubit and then the shell. The
 * cubit is looked up once in initState, and both the tap and the drawing cope with its absence.
 */
#include "lib/features/parent/portal/screens/today_tab_screen.h"

#include "lib/design/parent_portal_colors.h"
#include "lib/design/widgets/tab_bar/custom_style16_bottom_nav_bar.h"
#include "lib/features/parent/portal/parent_home_cubit.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/scaffold.h"

namespace plannora {

using namespace ui;

void TodayTabScreenState::initState() {
  if (sl().isRegistered<ParentHomeCubit>()) cubit_ = sl().get<ParentHomeCubit>();
  WidgetsBinding::instance().addPostFrameCallback([weak = weakHandle(this)] {
    auto self = weak.lock();
    // The callback runs after the frame, when the page may already be gone; the weak handle keeps
    // it from touching a dead State.
    if (!self || !self->mounted()) return;
    if (self->widget().onFirstFrame) self->widget().onFirstFrame();
    if (self->cubit_) self->cubit_->askForNotificationPermission();
  });
}

void TodayTabScreenState::select(int index) {
  const StatefulNavigationShell& shell = widget().navigationShell;
  if (cubit_) cubit_->onTabChangeListener(index);
  // The second argument asks for the branch's first page: with tab 2 shown, tapping 2 passes true
  // and tapping 0 passes false.
  shell.goBranch(index, index == shell.currentIndex());
}

Widget TodayTabScreenState::build(BuildContext& context) {
  const ParentPortalColors& colors = parentPortalColors(context);
  // Copied, because the bar's builder below runs after this method has returned.
  const StatefulNavigationShell shell = widget().navigationShell;
  auto bar = [this, shell](std::vector<CustomNavBarModel> items) -> Widget {
    return CustomStyle16BottomNavBar{.items = std::move(items),
                                     .selectedIndex = shell.currentIndex(),
                                     .onItemSelected = [this](int i) { select(i); }};
  };
  Widget bottom;
  if (cubit_) {
    // Wrapping just the bar lets a cubit change redraw it without rebuilding the branch above.
    bottom = BlocBuilder<ParentHomeCubit>{
        .bloc = cubit_,
        .builder = [cubit = cubit_, bar](BuildContext&, const ParentHomeState&) { return bar(cubit->navbarItems()); }};
  } else {
    bottom = bar(parentNavbarItems(0));
  }
  return Scaffold{.body = shell, .bottomNavigationBar = std::move(bottom), .backgroundColor = colors.background};
}

}  // namespace plannora
