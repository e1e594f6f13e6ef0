#pragma once
// The focus timer screen ("/pomodoro-timer-screen"): under the app bar "Timer", a headline and
// subtitle by mode, the dial (a ring that empties as the interval runs, the time in the middle
// and the mode under it), the reset, start/pause and settings buttons, and the checklist.
//
// On open it starts the cubit (session restore, sound list, prompts); on each return of the app
// to the foreground it re-reads the stored session. When a focus interval ends with the screen
// open it logs the completion, plays the alert sound when that is switched on and shows a
// study-break prompt when prompts are switched on.
//
//   GoRouteWrapper{.dependencies = std::make_shared<PomodoroCounterDependencies>(), .child = PomodoroCounterScreen{}}
//
// Threading: UI loop only.
#include <memory>

#include "lib/features/pomodoro_timer/pomodoro_counter_screen_cubit.h"
#include "platform/ui/binding.h"
#include "platform/ui/state.h"

namespace plannora {

inline constexpr const char* kPomodoroTimerRoute = "/pomodoro-timer-screen";
inline constexpr const char* kPomodoroSettingsRoute = "/pomodoro-timer-setting-screen";

struct PomodoroCounterScreen {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

class PomodoroCounterBodyState;
struct PomodoroCounterBody {
  ui::Key key;
  using State = PomodoroCounterBodyState;
};

class PomodoroCounterBodyState : public ui::State<PomodoroCounterBody>, public ui::WidgetsBindingObserver {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;
  void didChangeAppLifecycleState(ui::AppLifecycleState state) override;

 private:
  void onFocusIntervalEnded(ui::BuildContext& context, const PomodoroCounterScreenState& state);
  void showStudyBreakDialog(ui::BuildContext& context);

  std::shared_ptr<PomodoroCounterScreenCubit> cubit_;
  bool celebrating_ = false;
  Timer confettiTimer_;
};

// The headline and subtitle runs of a mode (the subtitle's odd runs are bold).
std::string pomodoroHeadline(PomodoroMode mode);
std::vector<std::string> pomodoroSubtitleRuns(PomodoroMode mode);

}  // namespace plannora
