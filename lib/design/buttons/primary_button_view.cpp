/*
 * Turns three button descriptions into ButtonSurface widgets. PrimaryButtonView and
 * PrimaryButtonViewV3 pack their values into a PrimaryLook and share primaryButton, which does the
 * scaling and picks the disabled look; PrimaryButtonViewV2 assembles its surface itself. In all of
 * them loading swaps the label for a ButtonLoader and hands the surface an empty onTap.
 */
#include "lib/design/buttons/primary_button_view.h"

#include <cmath>

#include "lib/design/buttons/button_surface.h"
#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "platform/ui/text.h"

namespace plannora {

namespace {

// Both callers fill this by position, so the field order must match their lists. The five doubles
// would swap without a compile error: V3's 56, infinity, 12, 15, 1 land in height, width, radius,
// fontSize and borderWidth.
struct PrimaryLook {
  std::function<void()> onPressed;
  std::string text;
  double height, width, radius, fontSize, borderWidth;
  bool isLoading;
  ui::Color borderColor, backgroundColor, textColor;
  ui::FontWeight weight;
};

// The first and third generation share everything but sizes and the label's weight.
ui::Widget primaryButton(ui::BuildContext& context, const PrimaryLook& look) {
  const ScreenUnits units = ScreenUnits::of(context);
  // Depends on the callback alone, not on isLoading: a loading button that has a callback keeps
  // its full colours although it takes no taps.
  const bool disabled = !look.onPressed;
  ui::Widget content;
  if (look.isLoading) {
    content = ButtonLoader{.color = look.textColor};
  } else {
    content = ui::Text{.data = look.text,
                       .style = poppinsMedium15(context).merge(
                           {.fontSize = units.sp(look.fontSize),
                            .fontWeight = look.weight,
                            .color = disabled ? ui::Colors::black.withOpacity(0.3) : look.textColor})};
  }
  // An infinite width means full width and is passed on as it is, while a finite one such as 120
  // becomes units.w(120). The border width is not scaled, and a disabled button keeps that width
  // with a transparent colour.
  return ButtonSurface{
      .onTap = look.isLoading ? std::function<void()>{} : look.onPressed,
      .width = std::isinf(look.width) ? look.width : units.w(look.width),
      .height = units.h(look.height),
      .decoration = ui::BoxDecoration{.color = disabled ? look.backgroundColor.withOpacity(0.1) : look.backgroundColor,
                                      .border = ui::Border::all(disabled ? ui::Colors::transparent : look.borderColor,
                                                                look.borderWidth),
                                      .borderRadius = kRadiusAll(units.r(look.radius))},
      .splashColor = look.borderColor.withOpacity(0.2),
      .child = std::move(content)};
}

}  // namespace

ui::Widget PrimaryButtonView::build(ui::BuildContext& context) const {
  return primaryButton(context, {onPressed, text, height, width, radius, fontSize, borderWidth, isLoading, borderColor,
                                 backgroundColor, textColor, ui::FontWeight::w500});
}

ui::Widget PrimaryButtonViewV3::build(ui::BuildContext& context) const {
  return primaryButton(context, {onPressed, text, 56, std::numeric_limits<double>::infinity(), 12, 15, 1, isLoading,
                                 borderColor, backgroundColor, textColor, ui::FontWeight::w600});
}

ui::Widget PrimaryButtonViewV2::build(ui::BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  // This local hides the member of the same name, which is why the label below is read through
  // this->text.
  const ui::Color text = textColor.value_or(ui::Colors::white);
  // Both branches are wrapped in ui::Widget because the conditional operator needs a common type.
  ui::Widget content = isLoading ? ui::Widget{ButtonLoader{.color = text}}
                                 : ui::Widget{ui::Text{.data = this->text,
                                                       .style = poppinsMedium15(context).merge({.color = text})}};
  // There is no disabled look here: without onPressed the colours stay the same. Height, padding,
  // margin and a given radius are passed on unscaled; the default radius of 12 goes through
  // units.r.
  return ButtonSurface{
      .onTap = isLoading ? std::function<void()>{} : onPressed,
      .height = height,
      .padding = padding,
      .margin = margin.value_or(ui::EdgeInsets{}),
      .decoration = ui::BoxDecoration{.color = backgroundColor.value_or(kAccentColor),
                                      .border = ui::Border::all(borderColor.value_or(kAccentColor), 2),
                                      .borderRadius = kRadiusAll(radius.value_or(units.r(12)))},
      .child = std::move(content)};
}

}  // namespace plannora
