#pragma once
// HomeScreen: the student's tab host, the page of the student tab shell. It shows the current
// branch with the bottom tab bar over it (dashboard, calendar, the raised "+" and apps, and the
// assistant button), opens the new-entry sheet and the assistant chat, and acts on deep links
// while a student is signed in.
//
// Tabs: tapping a tab shows its branch with the stack it had; tapping the selected tab takes
// its stack back to its first page. "+" opens the new-entry sheet above the shells.
//
// Deep links (DeepLinkNotifierModel), acted on when they arrive and, at the first frame, for a
// link that came before the tab host existed:
//   due_task_see_all              the dashboard filter becomes due tasks
//   due_task_add_task             the new-entry sheet opens
//   current_class_today_schedule  nothing more (the dashboard shows today)
//   current_class_detail          the class's detail page (when the dashboard has the entry)
//   pomodoro_timer                "/pomodoro-timer-screen" opens once nothing is on top of the
//                                 tab host; until then the link stays pending
//   any other                     DeepLinkHandler, signed in
// Every link is cleared once acted on, so a rebuilt tab host never acts on it again, while the
// same link arriving again later is acted on again.
//
// At the first frame, with an AppCubit registered: its deep-link listener starts and the
// user's subjects are loaded.
//
// First-run tour (with the app's AppTutorialCubit registered): the tab host starts it,
// moves it from the tour's start to the class-and-subject step, opens the new-entry tab for
// the task step and reloads the profile once the tour is completed. While the signed-in
// user's login_flow flag is false and the controller's section is homeFirstTutorial, a card
// over the dimmed tab host offers the two ways to add classes (scan or by hand).
//
// Collaborators come from the service locator when registered (HomeScreenCubit,
// DeepLinkNotifierModel, DeepLinkHandler, HomeFilterNotifier, CreateFlowOriginNotifier, the
// preference service for a pending family invitation); without them the tab host still shows
// its tabs.
//
// Lifetime: its State lives while the student shell is shown. Threading: UI loop only.
#include <memory>
#include <optional>

#include "platform/core/listenable.h"
#include "platform/core/stream.h"
#include "platform/core/timer.h"
#include "platform/ui/shell.h"
#include "platform/ui/state.h"

namespace plannora {

class HomeScreenCubit;
class DeepLinkNotifierModel;
class AppTutorialCubit;
class HomeScreenViewState;

struct HomeScreen {
  ui::Key key;
  ui::StatefulNavigationShell navigationShell;
  using State = HomeScreenViewState;
};

class HomeScreenViewState : public ui::State<HomeScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

  // Opens the new-entry sheet on the root navigator, on form `defaultSelectedTab` when given.
  void onAddButtonTap(std::optional<int> defaultSelectedTab = std::nullopt, bool enableDrag = true,
                      bool isDismissible = false);

 private:
  void onTabSelected(int index);
  void deepLinkListener();
  void openPomodoroWhenOnTop();
  void openCurrentClassDetail(const std::string& id);
  void takePendingInvite();
  void clearDeepLink();
  void startTutorial();
  void onTutorialChanged();
  void goToNewEntryTab();
  ui::Widget tutorialOverlay(ui::BuildContext& context);

  std::shared_ptr<HomeScreenCubit> cubit_;
  std::shared_ptr<DeepLinkNotifierModel> deepLinks_;
  std::optional<ListenerId> deepLinkListener_;
  std::shared_ptr<AppTutorialCubit> tutorial_;
  StreamSubscription tutorialSubscription_;
  StreamSubscription cubitSubscription_;
  Timer tutorialDelay_;
};

}  // namespace plannora
