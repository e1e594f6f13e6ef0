// InkWell: a tappable surface with a splash, optionally shrinking while pressed (the "press
// bounce" of the design system's buttons). A null onTap disables it: the tap falls through.
// Threading: UI loop only.
#pragma once

#include <functional>
#include <optional>

#include "platform/ui/box_decoration.h"
#include "platform/ui/state.h"

namespace plannora::ui {

class InkWellState;

struct InkWell {
  Key key;
  std::function<void()> onTap;
  std::function<void()> onLongPress;
  std::optional<Color> splashColor;
  std::optional<Color> highlightColor;
  std::optional<BorderRadius> borderRadius;
  double pressedScale = 1;  // e.g. 0.8: the child shrinks while pressed
  Widget child;
  using State = InkWellState;
};

class InkWellState : public State<InkWell> {
 public:
  bool pressed() const { return pressed_; }
  Widget build(BuildContext& context) override;

 private:
  void setPressed(bool p);
  bool pressed_ = false;
};

}  // namespace plannora::ui
