#pragma once
// TodayTabScreen: the parent portal's tab host, the page of the parent tab shell. It shows the
// current branch (Today, Schedule, Follow-ups, Profile) above the portal's bottom bar, whose
// follow-ups item carries the open follow-ups badge. Tapping a tab records it with
// ParentHomeCubit and shows its branch with the stack it had; tapping the selected tab takes
// its stack back to its first page.
//
// After the first frame it runs `onFirstFrame` (the shell loads the user's settings there) and
// asks ParentHomeCubit for the notification permission.
//
// ParentHomeCubit comes from the service locator (registered by the portal's scope); without it
// the bar still shows its four tabs.
//
// Lifetime: its State lives while the parent shell is shown. Threading: UI loop only.
#include <functional>
#include <memory>

#include "platform/ui/shell.h"
#include "platform/ui/state.h"

namespace plannora {

class ParentHomeCubit;
class TodayTabScreenState;

struct TodayTabScreen {
  ui::Key key;
  ui::StatefulNavigationShell navigationShell;
  std::function<void()> onFirstFrame;
  using State = TodayTabScreenState;
};

class TodayTabScreenState : public ui::State<TodayTabScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void select(int index);
  std::shared_ptr<ParentHomeCubit> cubit_;
};

}  // namespace plannora
