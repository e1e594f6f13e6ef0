/*
 * Assembles the card from three parts built first: the icon tile, the text column and the start
 * button. Tile and texts share a row, and the button sits below them. The card keeps no state; a
 * tap on the button goes straight to onStart. Text and card colours come from the theme in the
 * context, while the tile, the button and the grey description keep the same colours in any theme.
 */
#include "lib/design/widgets/other/pomodoro_timer_view_v3.h"

#include "lib/design/buttons/custom_button.h"
#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {
// "play_arrow" in the page's icon font.
const IconData kPlayIcon{.codePoint = ui::material_icons::kPlayArrow};
// The tile's picture is drawn at a quarter of its pixel size (an 80-pixel picture at scale 4).
constexpr double kIconScale = 4;
// Divided by the scale this gives 80 / 4 = 20, so the picture is 20 by 20 in the 38 by 38 tile,
// with 9 free on each side.
constexpr double kIconPixels = 80;
}  // namespace

Widget PomodoroTimerViewV3::build(BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  const NewDesignSystemColors& colors = newDesignSystemColor(context);
  // The tile's measures are plain numbers, not screen units, so the picture keeps its proportion
  // to the tile on any screen.
  Widget tile = Container{
      .alignment = Alignment::center(),
      .decoration = BoxDecoration{.gradient = LinearGradient{.begin = Alignment::topLeft(),
                                                             .end = Alignment::bottomRight(),
                                                             .colors = {Color{0xFF1565C0}, Color{0xFF2196F3}}},
                                  .borderRadius = BorderRadius::circular(12),
                                  .boxShadow = {shadowButton}},
      .width = 38,
      .height = 38,
      .child = CustomImageView{.imagePath = kIcon,
                               .width = kIconPixels / kIconScale,
                               .height = kIconPixels / kIconScale,
                               .scale = kIconScale}};
  // The minimum main size keeps the column as tall as its two texts and the gap between them; the
  // card's height then follows from its content.
  Widget texts = Column{
      .mainAxisSize = MainAxisSize::min,
      .crossAxisAlignment = CrossAxisAlignment::start,
      .children = {Text{.data = "Pomodoro Timer", .style = poppinsBold14(context).merge({.color = colors.textColor})},
                   SizedBox{.height = units.h(3)},
                   Text{.data = "Boost your productivity by alternating study sessions with regular breaks.",
                        .style = poppinsRegular12(context).merge({.color = Color{0xFF6B7A91}})}}};
  // The width scales with the screen while the height, radius and icon size stay fixed.
  Widget start = CustomButton{
      .width = units.w(170),
      .height = 37,
      .radius = 9,
      .text = "Start study session",
      .leading = Icon{.icon = kPlayIcon, .size = 10, .color = Colors::white},
      .onTap = onStart,
      .textStyle = poppinsBold12(context).merge({.color = Colors::white}),
      .gradient = LinearGradient{.begin = Alignment::topLeft(),
                                 .end = Alignment::bottomRight(),
                                 .colors = {Color{0xFF7B5FC4}, Color{0xFF9B7FE4}}}};
  // Expanded gives the texts the width left after the 38 tile and the 12 gap, so the long
  // description wraps there instead of running past the card's edge. Start alignment keeps the
  // tile level with the title when the description takes several lines.
  return Container{
      .padding = EdgeInsets::all(14),
      .decoration = BoxDecoration{.color = colors.cardColor,
                                  .border = Border::all(menuTabThemeDataV3(context).cardBorderColor, 1),
                                  .borderRadius = kRadiusAll(14)},
      .child = Column{.mainAxisSize = MainAxisSize::min,
                      .crossAxisAlignment = CrossAxisAlignment::start,
                      .spacing = 14,
                      .children = {Row{.crossAxisAlignment = CrossAxisAlignment::start,
                                       .spacing = 12,
                                       .children = {tile, Expanded{.child = texts}}},
                                   start}}};
}

}  // namespace plannora
