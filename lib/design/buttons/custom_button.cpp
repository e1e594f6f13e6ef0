/*
 * Builds six small button styles, along two routes. CustomButton and CustomButtonBorder draw a
 * Container inside a bare GestureDetector, so they have none of the press effects or button
 * semantics of ButtonSurface; the other four supply a decoration and a child to ButtonSurface.
 * Where a size is in design units it is converted through ScreenUnits on each build. The two
 * styles that can load swap the label for a ButtonLoader and pass an empty onTap, which disables
 * the surface for that time.
 */
#include "lib/design/buttons/custom_button.h"

#include "lib/design/buttons/button_surface.h"
#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/media_query.h"
#include "platform/ui/text.h"

namespace plannora {

ui::Widget CustomButton::build(ui::BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  std::vector<ui::Widget> row;
  // Absent widgets are left out of the row entirely; an empty entry would still get the spacing of
  // 8 and push the text off centre.
  if (leading) row.push_back(leading);
  row.push_back(ui::Text{.data = text, .style = textStyle, .textAlign = ui::TextAlign::center});
  if (trailing) row.push_back(trailing);
  ui::BoxDecoration decoration{.borderRadius = ui::BorderRadius::circular(units.r(radius)), .boxShadow = boxShadow};
  // Only one of gradient and colour is set. The colour's own alpha is dropped, so 0x802196F3 is
  // drawn as 0xFF2196F3.
  if (gradient) decoration.gradient = *gradient;
  else decoration.color = color.withAlpha(0xFF);
  // Opaque hit testing makes the whole box tappable, not just the text. A given width is used as
  // it is, while the height is scaled.
  return ui::GestureDetector{
      .behavior = ui::HitTestBehavior::opaque,
      .onTap = onTap,
      .child = ui::Container{.alignment = ui::Alignment::center(),
                             .decoration = decoration,
                             .width = width.value_or(ui::MediaQuery::of(context).size.width),
                             .height = units.h(height),
                             .child = ui::Row{.mainAxisAlignment = ui::MainAxisAlignment::center,
                                              .spacing = 8,
                                              .children = std::move(row)}}};
}

ui::Widget CustomButtonBorder::build(ui::BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  // One blue gives both the label and, at 20 % opacity, the border.
  const ui::Color blue{0xFF2196F3};
  return ui::GestureDetector{
      .behavior = ui::HitTestBehavior::opaque,
      .onTap = onTap,
      .child = ui::Container{.alignment = ui::Alignment::center(),
                             .decoration = ui::BoxDecoration{.color = ui::Color{0xFFE8F2FD},
                                                             .border = ui::Border::all(blue.withOpacity(0.2), 1),
                                                             .borderRadius = ui::BorderRadius::circular(10)},
                             .width = 60,
                             .height = units.h(40),
                             .child = ui::Text{.data = "Edit", .style = poppinsSemiBold13(context).merge({.color = blue})}}};
}

// The infinite width takes all the parent offers, so the parent must have a bounded width. No
// height is set: it follows from the label plus the scaled padding of 15 above and below.
ui::Widget CustomGradientButton::build(ui::BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  return ButtonSurface{
      .onTap = onTap,
      .width = std::numeric_limits<double>::infinity(),
      .padding = ui::EdgeInsets::symmetric(0, units.h(15)),
      .margin = margin,
      .decoration = ui::BoxDecoration{.gradient = ui::LinearGradient{.colors = {ui::Color{0xFF5683F4},
                                                                                ui::Color{0xFF84DCF8}}},
                                      .borderRadius = kRadiusAll(units.r(15))},
      .child = ui::Text{.data = text, .style = poppinsMedium18(context).merge({.color = ui::Colors::white})}};
}

ui::Widget OutlineButtonViewV2::build(ui::BuildContext& context) const {
  const ui::Color red{0xFFFF2E70};
  // Both branches are wrapped in ui::Widget because the conditional operator needs one common
  // type.
  ui::Widget content = isLoading ? ui::Widget{ButtonLoader{.color = red}}
                                 : ui::Widget{ui::Text{.data = "Delete Subtask",
                                                       .style = poppinsMedium15(context).merge({.color = red})}};
  // No width or height is given, so the button is sized from its content and padding.
  return ButtonSurface{.onTap = isLoading ? std::function<void()>{} : onPressed,
                       .padding = ui::EdgeInsets{10, 16, 10, 16},
                       .decoration = ui::BoxDecoration{.border = ui::Border::all(red, 1),
                                                       .borderRadius = kRadiusAll(12)},
                       .child = std::move(content)};
}

ui::Widget NormalTextButtonView::build(ui::BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  // The loader centres itself in the space it gets; the 20 x 20 box keeps that space down to the
  // size of the ring.
  ui::Widget content = isLoading ? ui::Widget{ui::SizedBox{.width = 20, .height = 20, .child = ButtonLoader{}}}
                                 : ui::Widget{ui::Text{.data = text, .style = textStyle}};
  // No decoration is passed, so only the text and its padding take up room.
  return ButtonSurface{.onTap = isLoading ? std::function<void()>{} : onTap,
                       .padding = padding.value_or(ui::EdgeInsets::symmetric(units.w(20), units.h(14))),
                       .child = std::move(content)};
}

// Width and height both go through units.h, so equal values stay equal on screen and the circle
// fills its box. At a scale of 1 the defaults leave 30 - 2 * 2 = 26 inside the padding, enough for
// the 24 icon.
ui::Widget RoundedButton::build(ui::BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  return ButtonSurface{
      .onTap = onTap,
      .width = units.h(width),
      .height = units.h(height),
      .padding = ui::EdgeInsets::all(units.r(2)),
      .decoration = ui::BoxDecoration{.color = backgroundColor.value_or(ui::Color{0xFF4B5061}.withOpacity(0.3)),
                                      .shape = ui::BoxShape::circle},
      .child = ui::Image{.source = ui::ImageSource::asset(icon),
                         .width = units.h(iconSize.width),
                         .height = units.h(iconSize.height),
                         .color = iconColor.value_or(newDesignSystemColor(context).textColor)}};
}

}  // namespace plannora
