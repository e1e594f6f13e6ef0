/*
 * Builds the two views shown when the day's list has nothing in it: a full one with a message, two
 * quick-action tiles and two prompt cards, and a short one with the message alone. Both take the
 * message from caughtUp and differ there in text size. Taps on tiles and cards pass through
 * tappable, which hands the caller's callback to the gesture detector, so the code here decides
 * nothing about navigation. No state is kept between builds; sizes and colours are read from the
 * context on every build.
 */
#include "lib/features/home/widgets/home_page_empty_states.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/features/home/widgets/home_dash_colors.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"

namespace plannora {

using namespace ui;

namespace {


// Both views print these two strings through caughtUp, so a change of wording shows in the
// filtered view as well as in the full one.
const char* kAllCaughtUp = "You're all caught up";
const char* kAllCaughtUpBody = "Nothing due today. Add something to your planner or enjoy the free time.";

// Wraps a finished widget as one button with a spoken label. The opaque hit test makes gaps and
// padding inside the child react to taps too, not just the painted text and icons. The callback is
// moved on without a check for an empty one.
Widget tappable(const std::string& label, std::function<void()> onTap, Widget child) {
  return Semantics{.label = label,
                   .role = SemanticsRole::button,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque, .onTap = std::move(onTap), .child = std::move(child)}};
}

// Draws a wide card with an optional emoji, two lines of text and a chevron. Whether a gradient is
// given decides the whole colour scheme: with one, text is white on the gradient; without one, the
// card uses the theme's fill, border and text colours.
Widget promptCard(BuildContext& context, const std::string& lead, const std::string& title, const std::string& subtitle,
                  std::optional<Gradient> gradient, std::function<void()> onTap) {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  const bool onGradient = gradient.has_value();
  // A gradient brings its own background in light and dark themes alike, so the theme's text
  // colours are not used on it. The subtitle is white at 85% to stay weaker than the title, and
  // the chevron below reuses that colour.
  const Color titleColour = onGradient ? Colors::white : roles.title;
  const Color subtitleColour = onGradient ? Colors::white.withOpacity(0.85) : roles.muted;
  // The border keeps its width of 1 in both cases and merely turns fully transparent (alpha 00) on
  // a gradient, so the two kinds of card are described with the same outline.
  BoxDecoration look{.border = Border::all(onGradient ? Color{0x00000000} : roles.cardBorder, 1),
                     .borderRadius = BorderRadius::circular(u.r(14))};
  // Exactly one of gradient and color is set, so the two backgrounds never compete.
  if (gradient) look.gradient = *gradient;
  else look.color = roles.cardFill;
  std::vector<Widget> row;
  // An empty lead adds no child at all. An empty Text would still count as a child, and the row's
  // spacing of u.w(12) would then push the title away from the left padding.
  if (!lead.empty()) row.push_back(Text{.data = lead, .style = {.fontSize = 22}});
  // Expanded takes the width left over by the emoji and the chevron, which keeps the chevron at
  // the right edge however short the texts are.
  row.push_back(Expanded{.child = Column{
                             .crossAxisAlignment = CrossAxisAlignment::start,
                             .spacing = u.h(2),
                             .children = {Text{.data = title, .style = poppinsSemiBold14(context).merge({.color = titleColour})},
                                          Text{.data = subtitle, .style = poppinsRegular12(context).merge({.color = subtitleColour})}}}});
  row.push_back(Icon{.icon = IconData{icon_points::kChevronRight}, .size = 22, .color = subtitleColour});
  // The title doubles as the spoken label, so it must make sense without the subtitle.
  return tappable(title, std::move(onTap),
                  Container{.padding = EdgeInsets::symmetric(u.w(14), u.h(14)),
                            .decoration = look,
                            .child = Row{.crossAxisAlignment = CrossAxisAlignment::center, .spacing = u.w(12), .children = std::move(row)}});
}

// The callers choose the text styles, and the colours are merged over them here so both views
// follow the theme in the same way. The column takes its minimum height, which lets it sit inside
// a Center or above other blocks.
Widget caughtUp(BuildContext& context, TextStyle titleStyle, TextStyle bodyStyle) {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::center,
                .spacing = u.h(6),
                .children = {Text{.data = "🎉", .style = {.fontSize = 34}},
                             Text{.data = kAllCaughtUp, .style = titleStyle.merge({.color = roles.title}),
                                  .textAlign = TextAlign::center},
                             Text{.data = kAllCaughtUpBody, .style = bodyStyle.merge({.color = roles.muted, .height = 1.5}),
                                  .textAlign = TextAlign::center}}};
}

}  // namespace

// The accent colour gives three strengths: 8% for the icon box, 15% for its outline and full for
// the icon. The box is a fixed 40 by 40 around a 22 icon, leaving 9 on each side, while paddings
// and radii go through ScreenUnits. The build is const, so onTap is copied into tappable and the
// tile can be built again.
Widget HomeQuickActionTile::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  return tappable(label, onTap,
                  Container{.padding = EdgeInsets::symmetric(u.w(10), u.h(14)),
                            .decoration = BoxDecoration{.color = roles.cardFill,
                                                        .border = Border::all(roles.cardBorder, 1),
                                                        .borderRadius = BorderRadius::circular(u.r(14))},
                            .child = Column{.mainAxisSize = MainAxisSize::min,
                                            .crossAxisAlignment = CrossAxisAlignment::center,
                                            .spacing = u.h(8),
                                            .children = {Container{.decoration = BoxDecoration{
                                                                       .color = color.withOpacity(0.08),
                                                                       .border = Border::all(color.withOpacity(0.15), 1),
                                                                       .borderRadius = BorderRadius::circular(u.r(10))},
                                                                   .width = 40,
                                                                   .height = 40,
                                                                   .child = Center{.child = Icon{.icon = icon, .size = 22, .color = color}}},
                                                         Text{.data = label,
                                                              .style = poppinsRegular12(context).merge({.color = roles.title})}}}});
}

// Spreads the four callbacks over the view: onAddTask and onAddClass go to the tiles, onAdd to the
// gradient card and onFocus to the plain one. Both tiles are Expanded and so share the row's width
// equally.
Widget HomePageEmptyState::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  // Passing this gradient is what switches the scan card to white text; the focus card passes
  // nullopt and keeps the theme colours.
  const Gradient scan = LinearGradient{.begin = Alignment::topLeft(),
                                       .end = Alignment::bottomRight(),
                                       .colors = {Color{0xFF1E88E5}, Color{0xFF6366F1}}};
  // The column's spacing applies on both sides of the small SizedBox, so the gap between the
  // message and the tiles is 14 + 4 + 14 = 32 height units, against 14 between the other blocks.
  // Stretch makes the cards fill the width.
  return Padding{
      .padding = EdgeInsets{u.w(16), u.h(28), u.w(16), u.h(12)},
      .child = Column{
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = u.h(14),
          .children = {caughtUp(context, poppinsMedium16(context), poppinsRegular13(context)),
                       SizedBox{.height = u.h(4)},
                       Row{.spacing = u.w(12),
                           .children = {Expanded{.child = HomeQuickActionTile{.icon = IconData{icon_points::kTaskAlt},
                                                                               .label = "Add task",
                                                                               .color = Color{0xFFF59E0B},
                                                                               .onTap = onAddTask}},
                                        Expanded{.child = HomeQuickActionTile{.icon = IconData{icon_points::kSchool},
                                                                               .label = "Add class",
                                                                               .color = Color{0xFF2DD4BF},
                                                                               .onTap = onAddClass}}}},
                       promptCard(context, "", "Scan your timetable", "Set up your whole week in seconds", scan, onAdd),
                       promptCard(context, "🍅", "Got some free time?", "Start a focus session and stay productive",
                                  std::nullopt, onFocus)}}};
}

// Shows the message one step smaller than the full view, 15 and 12 instead of 16 and 13, and
// offers no actions, which is why it has no callbacks.
Widget HomePageFilteredEmptyView::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  return Padding{.padding = EdgeInsets::symmetric(u.w(24), u.h(36)),
                 .child = Center{.child = caughtUp(context, poppinsMedium15(context), poppinsRegular12(context))}};
}

}  // namespace plannora
