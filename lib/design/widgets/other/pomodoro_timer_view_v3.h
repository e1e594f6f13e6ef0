#pragma once
// PomodoroTimerViewV3: the task details' invitation to a focus session: a card with the timer
// tile, "Pomodoro Timer", a line on what it is for, and a "Start study session" button that
// calls onStart.
//
//   PomodoroTimerViewV3{.onStart = [&] { openFocusTimer(task); }}
//
// Threading: UI loop only.
#include <functional>

#include "platform/ui/widget.h"

namespace plannora {

struct PomodoroTimerViewV3 {
  static constexpr const char* kIcon = "assets/icons/ic_pomodoro.png";

  ui::Key key;
  std::function<void()> onStart;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
