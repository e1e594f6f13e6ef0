/*
 * Builds two kinds of list row by pushing child widgets into a vector from left to right and
 * handing it to a Row at the end, so an absent part leaves neither a widget nor its gap behind.
 * Both builds take their scale from the ScreenUnits of the given context and share rowIcon for the
 * leading picture. The first wraps its row in a ButtonSurface that carries the tap for the whole
 * row. The second uses a plain Container, where the callback belongs to the Switch alone.
 */
#include "lib/design/buttons/custom_tile_button_view.h"

#include "lib/design/buttons/button_surface.h"
#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/text.h"
#include "platform/ui/toggles.h"
#include "platform/ui/material_icons.h"

namespace plannora {

namespace {

constexpr int kForwardArrowCodePoint = ui::material_icons::kArrowForwardIos;

// Width and height both go through units.h, so the box stays square even when the horizontal and
// vertical scales differ. The colour is read from the theme on each build.
ui::Widget rowIcon(ui::BuildContext& context, const std::string& asset, const ScreenUnits& units) {
  return ui::Image{.source = ui::ImageSource::asset(asset),
                   .width = units.h(20),
                   .height = units.h(20),
                   .color = newDesignSystemColor(context).textColor};
}

}  // namespace

ui::Widget CustomTileButtonView::build(ui::BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  std::vector<ui::Widget> row;
  if (icon) {
    row.push_back(rowIcon(context, *icon, units));
    row.push_back(ui::SizedBox{.width = units.w(10)});
  }
  std::vector<ui::Widget> texts{ui::Text{.data = title, .style = poppinsRegular15(context)}};
  if (!subtitle.empty()) {
    // The merge replaces size, weight and colour; the rest of the title's style carries over to
    // the subtitle.
    texts.push_back(ui::Text{.data = subtitle,
                             .style = poppinsRegular15(context).merge(
                                 {.fontSize = units.sp(9), .fontWeight = ui::FontWeight::w400,
                                  .color = ui::Color{0xFF0093F4}})});
  }
  // Expanded takes the width the other children leave, which pushes whatever follows to the right
  // edge. The minimal main axis size keeps the column as tall as its texts.
  row.push_back(ui::Expanded{.child = ui::Column{.mainAxisSize = ui::MainAxisSize::min,
                                                 .crossAxisAlignment = ui::CrossAxisAlignment::start,
                                                 .children = std::move(texts)}});
  // A trailing widget wins: when both are set, the badge is not shown.
  if (trailing) {
    row.push_back(trailing);
    row.push_back(ui::SizedBox{.width = units.w(8)});
  } else if (badge) {
    // Unlike the leading icon, the badge has a fixed size of 23 that is not scaled by units, and
    // no gap follows it.
    row.push_back(ui::Image{.source = ui::ImageSource::asset(*badge), .width = 23, .height = 23});
  }
  row.push_back(ui::Icon{.icon = {.codePoint = kForwardArrowCodePoint},
                         .size = units.r(16),
                         .color = profileScreenThemeData(context).arrowColor});
  return ButtonSurface{.onTap = onTap,
                       .padding = ui::EdgeInsets::symmetric(units.w(10), units.h(18)),
                       .decoration = ui::BoxDecoration{.color = backgroundColor.value_or(ui::Colors::transparent),
                                                       .borderRadius = kRadiusAll(units.r(10))},
                       .child = ui::Row{.children = std::move(row)}};
}

ui::Widget CustomTileSwitchButtonView::build(ui::BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  std::vector<ui::Widget> row;
  if (icon) {
    row.push_back(rowIcon(context, *icon, units));
    row.push_back(ui::SizedBox{.width = units.w(10)});
  }
  std::vector<ui::Widget> texts{ui::Text{.data = title, .style = poppinsMedium14(context)}};
  if (!subtitle.empty()) texts.push_back(ui::Text{.data = subtitle, .style = poppinsRegular14(context)});
  row.push_back(ui::Expanded{.child = ui::Column{.mainAxisSize = ui::MainAxisSize::min,
                                                 .crossAxisAlignment = ui::CrossAxisAlignment::start,
                                                 .children = std::move(texts)}});
  // The switch shows the value field, which build never changes, so the owner has to rebuild with
  // the new value after onChanged.
  row.push_back(ui::Switch{.value = value, .onChanged = onChanged});
  // Padding from the caller is used as it stands, so it must already be scaled; the default of 10
  // by 8 is scaled here. An explicit zero padding counts as present and is kept.
  return ui::Container{.padding = padding.value_or(ui::EdgeInsets::symmetric(units.w(10), units.h(8))),
                       .decoration = ui::BoxDecoration{.color = backgroundColor.value_or(ui::Colors::transparent),
                                                       .borderRadius = kRadiusAll(units.r(10))},
                       .child = ui::Row{.children = std::move(row)}};
}

}  // namespace plannora
