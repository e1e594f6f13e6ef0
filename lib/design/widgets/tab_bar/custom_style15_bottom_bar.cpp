/*
 * Lays out a floating tab bar in which the positions of tabs, highlight and middle button all
 * derive from one slot width. The build method reads the theme and screen width, and a layout
 * callback then divides the available width and stacks four layers: glass surface, highlight, row
 * of tap targets, raised button. Later layers are painted over earlier ones. The bar keeps no
 * selection of its own: a tap only reports through a callback, and the highlight slides once the
 * caller rebuilds the bar with a new selectedIndex.
 */
#include "lib/design/widgets/tab_bar/custom_style15_bottom_bar.h"

#include <algorithm>

#include "lib/design/widgets/tab_bar/glass_layer.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/implicit_animations.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/media_query.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"

namespace plannora {

using namespace ui;

namespace {

constexpr double kSidePadding = 20;
constexpr double kCornerRadius = 34;

// The colours that change with the theme's brightness; `fill` runs from top to bottom. The middle
// button's gradient is not here because it is the same in both themes.
struct BarColors {
  std::vector<Color> fill;
  Color border;
  std::vector<BoxShadow> shadows;
  Color highlight;
  std::vector<BoxShadow> highlightGlow;
  GlassSettings glass;
};

// Both results are filled by position, so the values must keep the field order of BarColors.
// Border and highlight have the same type: swapping them would still compile.
BarColors barColors(bool dark) {
  if (dark)
    return {{Color{0xFF404A64}.withOpacity(0.55), Color{0xFF262E44}.withOpacity(0.55)},
            Colors::white.withOpacity(0.14),
            {{Color{0xFF080C18}.withOpacity(0.45), {0, 18}, 40, 0},
             {Color{0xFF080C18}.withOpacity(0.35), {0, -1}, 0, 1},
             {Colors::white.withOpacity(0.22), {0, 1}, 0, 1}},
            Color{0xFF4FC3F7}.withOpacity(0.20),
            {{Color{0xFF2196F3}.withOpacity(0.28), {0, 6}, 18, 0}, {Color{0xFF7ACBF8}.withOpacity(0.35), {0, 0}, 0, 1}},
            GlassSettings::dark()};
  return {{Colors::white.withOpacity(0.62), Color{0xFFF0F6FC}.withOpacity(0.55)},
          Colors::white.withOpacity(0.75),
          {{Color{0xFF16233A}.withOpacity(0.16), {0, 18}, 40, 0},
           {Color{0xFF16233A}.withOpacity(0.06), {0, -1}, 0, 1},
           {Colors::white.withOpacity(0.90), {0, 1}, 0, 1}},
          Color{0xFF2196F3}.withOpacity(0.16),
          {{Color{0xFF2196F3}.withOpacity(0.20), {0, 6}, 18, 0}, {Colors::white.withOpacity(0.70), {0, 0}, 0, 1}},
          GlassSettings::light()};
}

Color foregroundOf(const CustomNavBarItem& item, bool selected) {
  return selected ? item.activeForegroundColor : item.inactiveForegroundColor;
}

// `_buildItem`: the icon (active when selected, else the inactive one if there is one) and,
// with a title, the title fitted to the slot, both in the item's foreground colour.
Widget itemView(const CustomNavBarItem& item, bool selected) {
  const Color color = foregroundOf(item, selected);
  // A selected item shows its active icon. An unselected item without an inactive icon shows the
  // active one too, and then only the foreground colour marks the difference.
  const std::string& icon = selected || item.inactiveIcon.empty() ? item.activeIcon : item.inactiveIcon;
  std::vector<Widget> children{Image{.source = ImageSource::asset(icon), .width = 24, .height = 24, .color = color}};
  if (!item.title.empty()) {
    // scaleDown shrinks a title that is wider than its slot but does not enlarge a short one. The
    // merge puts the item's foreground colour over whatever colour its text style carries.
    children.push_back(FittedBox{.fit = BoxFit::scaleDown,
                                 .child = Text{.data = item.title,
                                               .style = item.textStyle.merge({.color = color}),
                                               .maxLines = 1}});
  }
  return Center{.child = Column{.mainAxisSize = MainAxisSize::min, .spacing = 2, .children = std::move(children)}};
}

// `selected` is left empty for the buttons that are not tabs, so they announce no selected state.
// The opaque behaviour makes the whole box take taps, including the space around the icon.
Widget tabTapTarget(std::string label, std::optional<bool> selected, std::function<void()> onTap, Widget child) {
  return Semantics{.label = std::move(label),
                   .selected = selected,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                            .onTap = std::move(onTap),
                                            .child = std::move(child)}};
}

}  // namespace

// Built on the first call and shared afterwards. The control heights 0.9 and 1 stay within 0 to 1,
// so the curve cannot pass its target.
const Curve& snappySpring() {
  static const Curve curve = cubic(0.2, 0.9, 0.25, 1);
  return curve;
}

double highlightAlignment(int selected, int slots) {
  // With one slot the division below would be by zero.
  if (slots <= 1) return 0;
  // Alignment spreads the space left beside the child, and the highlight is one slot wide, hence
  // slots - 1. Slot 3 of 5 gives 3 × 2 ÷ 4 - 1 = 0.5, which is three quarters of the four free
  // slots, or three slots from the left. The 2.0 keeps the division out of integer arithmetic.
  return selected * 2.0 / (slots - 1) - 1;
}

double highlightSize(double innerHeight) { return std::clamp(innerHeight - 12, 32.0, 60.0); }

Widget CustomStyle15BottomBar::build(BuildContext& context) const {
  const bool dark = Theme::of(context).brightness == Brightness::dark;
  const double screenWidth = MediaQuery::of(context).size.width;
  // Copies for the builder, which runs after this configuration's build.
  const CustomStyle15BottomBar bar = *this;
  // coveredHeight adds the same vertical padding, so both must keep using the one constant: the
  // default height of 70 covers 100.
  return Padding{
      .padding = EdgeInsets::symmetric(kSidePadding, kVerticalPadding),
      .child = LayoutBuilder{.builder = [bar, dark, screenWidth](BuildContext&, const BoxConstraints& c) -> Widget {
        const BarColors colors = barColors(dark);
        const int n = static_cast<int>(bar.items.size());
        const int slots = n + 1;
        // An even item count above zero puts this slot in the exact centre. Three items give four
        // slots and middle 1, left of the centre.
        const int middle = n / 2;
        // The constraints already exclude the side padding; only the screen-width fallback has to
        // subtract it, so a 393-wide screen gives 353.
        const double width = c.hasBoundedWidth() ? c.maxWidth : screenWidth - 2 * kSidePadding;
        const double slotWidth = width / slots;
        const double height = bar.navBarHeight;
        // The default height of 70 leaves 58 inside the insets and a pill 46 high.
        const double pillHeight = highlightSize(height - 2 * kHighlightInset);
        // Keeps the width from going negative when a slot is narrower than the two insets, 12 in
        // all.
        const double pillWidth = std::max(0.0, slotWidth - 2 * kHighlightInset);

        std::vector<Widget> row;
        for (int i = 0; i <= n; ++i) {
          Widget slot;
          // Tested before the middle slot: without items both n and middle are 0, and the only
          // slot must be the extra one.
          if (i == n) {
            // The extra slot has no item of its own, so it borrows the first item's inactive
            // colour, or grey when there are no items.
            const Color tint = n > 0 ? bar.items[0].inactiveForegroundColor : Colors::grey;
            slot = tabTapTarget("Assistant", std::nullopt, bar.onExtraTap,
                             Center{.child = Image{.source = ImageSource::asset(bar.extraIcon),
                                                   .width = bar.extraIconSize,
                                                   .height = bar.extraIconSize,
                                                   .color = tint}});
          } else if (i == middle) {
            // Empty here, but the box pushed below still gives it a full slot, which keeps the
            // tabs to its right in place under the button.
            slot = SizedBox{};
          } else {
            const bool selected = i == bar.selectedIndex;
            slot = tabTapTarget(bar.items[i].semanticsLabel, selected,
                             [cb = bar.onItemSelected, i] {
                               // Calling an empty std::function throws, so an unset callback is
                               // skipped. A tap on the selected tab is reported as well.
                               if (cb) cb(i);
                             },
                             SizedBox{.height = bar.itemHeight, .child = itemView(bar.items[i], selected)});
          }
          row.push_back(SizedBox{.width = slotWidth, .height = height, .child = std::move(slot)});
        }

        // Shared by the glass and the container painted inside it, so that their outlines
        // coincide.
        const BorderRadius corners = BorderRadius::smoothCircular(kCornerRadius);
        Widget surface = GlassLayer{
            .settings = colors.glass,
            .borderRadius = corners,
            .child = Container{.decoration = BoxDecoration{.gradient = LinearGradient{.begin = Alignment::topCenter(),
                                                                                     .end = Alignment::bottomCenter(),
                                                                                     .colors = colors.fill},
                                                          .border = Border::all(colors.border, 1),
                                                          .borderRadius = corners,
                                                          .boxShadow = colors.shadows}}};

        // The highlight: a slot-wide box, slid by its alignment along the bar, holding the pill.
        Widget highlight = AnimatedAlign{
            .key = ValueKey("highlight"),
            .alignment = {highlightAlignment(bar.selectedIndex, slots), 0},
            .duration = CustomStyle15BottomBar::kSlideDuration,
            .curve = snappySpring(),
            .child = SizedBox{.width = slotWidth,
                              .height = height,
                              .child = Center{.child = Container{.decoration = BoxDecoration{.color = colors.highlight,
                                                                                             .borderRadius = BorderRadius::circular(9999),
                                                                                             .boxShadow = colors.highlightGlow},
                                                                 .width = pillWidth,
                                                                 .height = pillHeight}}}};

        // Stays an empty box when there are no items, since items[middle] would then read past the
        // end of the list.
        Widget middleButton = SizedBox{};
        if (n > 0) {
          const double size = bar.itemHeight;
          const CustomNavBarItem& item = bar.items[middle];
          // The colour follows the selection, but the button shows the item's active icon in
          // either state.
          const Color iconColor = foregroundOf(item, middle == bar.selectedIndex);
          // Centres the button in its slot and lifts it by 2. With a width of 353, slots are 70.6
          // wide, so left is 141.2 + 6.3 = 147.5 and top is 6 - 2 = 4.
          middleButton = Positioned{
              .left = slotWidth * middle + (slotWidth - size) / 2,
              .top = (height - size) / 2 - 2,
              .child = tabTapTarget(
                  item.semanticsLabel.empty() ? "New entry" : item.semanticsLabel, std::nullopt, bar.onMiddleTap,
                  Container{.decoration = BoxDecoration{.gradient = LinearGradient{.begin = Alignment::topCenter(),
                                                                                   .end = Alignment::bottomCenter(),
                                                                                   .colors = {Color{0xFF4FC3F7}, Color{0xFF4FC3F7},
                                                                                              Color{0xFF1E88E5}}},
                                                        .border = Border::all(Colors::white.withOpacity(0.35), 1),
                                                        .boxShadow = {{Color{0xFF080C18}.withOpacity(0.30), {0, 0}, 6, 0},
                                                                      {Color{0xFF2196F3}.withOpacity(0.45), {0, 0}, 26, 0},
                                                                      {Colors::white.withOpacity(0.45), {0, 0}, 0, 0}},
                                                        .shape = BoxShape::circle},
                            .width = size,
                            .height = size,
                            .child = Center{.child = Image{.source = ImageSource::asset(item.activeIcon),
                                                           .width = 24,
                                                           .height = 24,
                                                           .color = iconColor}}})};
        }

        // Clipping is off so that the glows of the pill and the button can spread past the bar's
        // edge. The button comes last, so it lies over the empty slot in the row and receives the
        // taps there.
        return SizedBox{.width = width,
                        .height = height,
                        .child = Stack{.clipBehavior = Clip::none,
                                       .children = {Positioned::fill(surface), Positioned::fill(highlight),
                                                    Positioned::fill(Row{.children = std::move(row)}),
                                                    middleButton}}};
      }}};
}

}  // namespace plannora
