/*
 * Wraps a widget in an animation that runs a value from 0 to 1 and turns it into opacity, and for
 * the rising entrance into a vertical shift as well. The caller's key names the animation's
 * element and so decides whether a rebuild continues it or starts a new one.
 */
#include "lib/design/widgets/list_items/list_entrances.h"

#include "platform/ui/curves.h"
#include "platform/ui/implicit_animations.h"
#include "platform/ui/paint_effects.h"

namespace plannora {

using namespace ui;

Widget fadeInEntrance(Key key, Widget child) {
  return TweenAnimationBuilder{.key = std::move(key),
                               .begin = 0.0,
                               .end = 1.0,
                               .duration = std::chrono::milliseconds(300),
                               .curve = Curves::easeOut,
                               .builder = [](BuildContext&, double v, const Widget& c) -> Widget {
                                 // The child comes back as c on each tick, so the animation
                                 // rebuilds only this wrapper around it.
                                 return Opacity{.opacity = v, .child = c};
                               },
                               .child = std::move(child)};
}

Widget fadeInUpEntrance(Key key, Widget child) {
  constexpr double kRise = 100;
  return TweenAnimationBuilder{.key = std::move(key),
                               .begin = 0.0,
                               .end = 1.0,
                               .duration = std::chrono::milliseconds(800),
                               .curve = Curves::easeOut,
                               .builder = [](BuildContext&, double v, const Widget& c) -> Widget {
                                 // The shift shrinks as the opacity grows: at v = 0.25 the child
                                 // is drawn 75 below its place at a quarter of full opacity, and
                                 // at v = 1 the shift is 0. It is a paint transform, so the row's
                                 // neighbours do not move with it.
                                 return Opacity{.opacity = v,
                                                .child = Transform::translate(Offset{0, kRise * (1 - v)}, c)};
                               },
                               .child = std::move(child)};
}

}  // namespace plannora
