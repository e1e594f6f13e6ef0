#pragma once
// StudyBreakDialog: the prompt shown when a focus interval ends and study-break prompts are on:
// a close button at the top right, "You’re on a break.", one prompt, and the underlined link
// "Turn off study break prompts." that runs onTurnOff and closes the dialog.
//
// Threading: UI loop only.
#include <functional>
#include <string>

#include "platform/ui/widget.h"

namespace plannora {

struct StudyBreakDialog {
  ui::Key key;
  std::string prompt;
  std::function<void()> onTurnOff;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
