#pragma once
// DialogTextButton: the flat text button of the app's small dialogs (a padded label that
// reacts to taps on its whole box).
// Threading: UI loop only.
#include <functional>
#include <string>

#include "platform/ui/text_style.h"
#include "platform/ui/widget.h"

namespace plannora {

struct DialogTextButton {
  ui::Key key;
  std::function<void()> onPressed;
  std::string text;
  ui::TextStyle style;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
