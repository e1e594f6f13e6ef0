/*
 * Completes a copy of a field's decoration from a second one, setting by setting.
 */
#include "platform/ui/input_decoration.h"

namespace plannora::ui {

InputDecoration InputDecoration::applyDefaults(const InputDecoration& t) const {
  InputDecoration d = *this;
  auto fill = [](auto& mine, const auto& theirs) {
    // Only an empty optional is filled, so an explicit filled = false beats a default of true.
    // Hint, label and error texts, icons, counterText and isDense are not taken over.
    if (!mine) mine = theirs;
  };
  fill(d.hintStyle, t.hintStyle);
  fill(d.labelStyle, t.labelStyle);
  fill(d.errorStyle, t.errorStyle);
  fill(d.errorMaxLines, t.errorMaxLines);
  fill(d.filled, t.filled);
  fill(d.fillColor, t.fillColor);
  fill(d.contentPadding, t.contentPadding);
  fill(d.border, t.border);
  fill(d.enabledBorder, t.enabledBorder);
  fill(d.focusedBorder, t.focusedBorder);
  fill(d.errorBorder, t.errorBorder);
  fill(d.focusedErrorBorder, t.focusedErrorBorder);
  fill(d.disabledBorder, t.disabledBorder);
  fill(d.floatingLabelBehavior, t.floatingLabelBehavior);
  return d;
}

}  // namespace plannora::ui
