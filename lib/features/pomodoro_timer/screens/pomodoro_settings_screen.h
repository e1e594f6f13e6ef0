#pragma once
// The focus timer's settings screen ("/pomodoro-timer-setting-screen"): the app bar
// "Pomodoro Settings ", a card with the choices "Focus Time", "Short Break", "Long Break"
// (the duration options) and "Long Break Interval" (the interval options), each with the hint
// "Select", and a card with the toggle "Alert Sound". Every choice is stored at once.
//
//   GoRouteWrapper{.dependencies = std::make_shared<PomodoroSettingsScreenDependencies>(),
//                  .child = PomodoroSettingsScreen{}}
//
// Threading: UI loop only.
#include <memory>

#include "platform/ui/state.h"

namespace plannora {

class PomodoroSettingsScreenCubit;
class PomodoroSettingsScreenState;
struct PomodoroSettingsScreen {
  ui::Key key;
  using State = PomodoroSettingsScreenState;
};

class PomodoroSettingsScreenState : public ui::State<PomodoroSettingsScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  std::shared_ptr<PomodoroSettingsScreenCubit> cubit_;
};

}  // namespace plannora
