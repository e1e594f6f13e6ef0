// Primitives that change how a child is painted or whether it is shown: opacity, transforms,
// clips, visibility, offstage. The nominal layout ignores transforms (hit tests use the
// untransformed box). Threading: UI loop only.
#pragma once

#include <optional>

#include "platform/ui/box_decoration.h"
#include "platform/ui/render_element.h"
#include "platform/ui/stack.h"

namespace plannora::ui {

struct Opacity {
  Key key;
  double opacity = 1;
  Widget child;
  void describe(NodeDescription& d) const;
};

// Rotation (radians, about the alignment point), scale and translation, applied in that order.
struct Transform {
  Key key;
  double rotation = 0;
  double scale = 1;
  Offset translation;
  Alignment alignment = Alignment::center();
  Widget child;
  static Transform rotate(double angle, Widget child) { return {.rotation = angle, .child = child}; }
  static Transform scaled(double s, Widget child) { return {.scale = s, .child = child}; }
  static Transform translate(Offset o, Widget child) { return {.translation = o, .child = child}; }
  void describe(NodeDescription& d) const;
};

// Moves the child by a fraction of its own size (slides).
struct FractionalTranslation {
  Key key;
  Offset translation;  // 1.0 = the child's width / height
  Widget child;
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

struct ClipRect {
  Key key;
  Widget child;
  void describe(NodeDescription& d) const;
};

struct ClipRRect {
  Key key;
  BorderRadius borderRadius;
  Clip clipBehavior = Clip::antiAlias;
  Widget child;
  void describe(NodeDescription& d) const;
};

struct ClipOval {
  Key key;
  Widget child;
  void describe(NodeDescription& d) const;
};

// Lays the child out but neither paints nor hit-tests it while offstage.
struct Offstage {
  Key key;
  bool offstage = true;
  Widget child;
  HitRule hitRule() const { return offstage ? HitRule::ignore : HitRule::deferToChildren; }
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

// Whether `element` is on screen as far as the tree can tell: no Offstage above it is hidden.
// Covered pages and the shell's other tabs stay built and laid out inside a hidden Offstage,
// so a laid-out box alone does not mean the user sees it (nor that a tap there reaches it).
bool isOnstage(const Element& element);

// Shows the child, or `replacement` (nothing by default) when not visible. With
// maintainState the hidden child stays built (offstage), keeping its state.
struct Visibility {
  Key key;
  bool visible = true;
  bool maintainState = false;
  Widget replacement;
  Widget child;
  Widget build(BuildContext&) const;
};

}  // namespace plannora::ui
