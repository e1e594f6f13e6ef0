/*
 * Wraps a child in a gesture detector and keeps one pressed flag that drives its look. A tap down
 * sets the flag; a tap, a cancel or a long press clears it, and each change rebuilds. With neither
 * callback set, the content is returned without a detector.
 */
#include "platform/ui/ink_well.h"

#include "platform/ui/container.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/paint_effects.h"

namespace plannora::ui {

void InkWellState::setPressed(bool p) {
  // An unchanged flag causes no rebuild, and an unmounted state is left alone.
  if (p != pressed_ && mounted()) setState([&] { pressed_ = p; });
}

Widget InkWellState::build(BuildContext&) {
  const InkWell& w = widget();
  const bool enabled = w.onTap || w.onLongPress;
  Widget content = w.child;
  if (pressed_ && w.pressedScale != 1) content = Transform::scaled(w.pressedScale, content);
  if (pressed_ && (w.highlightColor || w.splashColor)) {
    // highlightColor wins when both colours are set.
    content = Container{.decoration = BoxDecoration{.color = w.highlightColor ? w.highlightColor : w.splashColor,
                                                    .borderRadius = w.borderRadius},
                        .child = content};
  }
  if (!enabled) return content;
  return GestureDetector{
      .behavior = HitTestBehavior::opaque,
      .onTap = w.onTap ? std::function<void()>([this] {
        // Copied first and called last, so the handler may replace or remove this widget.
        auto onTap = widget().onTap;
        setPressed(false);
        onTap();
      })
                       : std::function<void()>{},
      .onTapDown = [this](const TapDetails&) { setPressed(true); },
      .onTapCancel = [this] { setPressed(false); },
      .onLongPress = w.onLongPress ? std::function<void()>([this] {
        auto onLongPress = widget().onLongPress;
        setPressed(false);
        onLongPress();
      })
                                   : std::function<void()>{},
      .child = content,
  };
}

}  // namespace plannora::ui
