#pragma once
// The design system's rules:
//   CustomDivider   a 1-pixel horizontal rule of `color` inside `padding`;
//   CustomDivider2  a 1-pixel #FFEFF3F8 line with `margin` (between rows of the past list);
//   CustomOrWidget  "Or" between two rules, for a choice of two ways to sign in.
//
//   CustomDivider{.color = outline, .padding = EdgeInsets::symmetric(16, 8)}
//
// Threading: UI loop only.
#include "platform/ui/color.h"
#include "platform/ui/geometry.h"
#include "platform/ui/widget.h"

namespace plannora {

struct CustomDivider {
  ui::Key key;
  ui::Color color;
  ui::EdgeInsets padding;
  ui::Widget build(ui::BuildContext& context) const;
};

struct CustomDivider2 {
  static constexpr ui::Color kColor{0xFFEFF3F8};

  ui::Key key;
  ui::EdgeInsets margin;
  ui::Widget build(ui::BuildContext& context) const;
};

struct CustomOrWidget {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
