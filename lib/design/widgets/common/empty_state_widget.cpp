/*
 * Builds the two empty states. The simple one is a plain column made from its message. The second
 * keeps one piece of state, whether the tip is visible: build adds the bubble while it is true,
 * and the cross inside the bubble sets it to false through setState, which leads to a build
 * without it. Nothing here sets it back to true, so the tip returns only with a new state object.
 */
#include "lib/design/widgets/common/empty_state_widget.h"

#include <numbers>

#include "lib/design/buttons/custom_button.h"
#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/design/widgets/widget_look.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"

namespace plannora {

using namespace ui;

namespace {

// Shared by the start of the bubble's gradient and the action button, so a change here recolours
// both.
constexpr ui::Color kBubbleBlue{0xFF2196F3};
// The gradient's end colour and also the pointer's, which has to match for the pointer to look
// like part of the bubble.
constexpr ui::Color kBubbleDeep{0xFF1565C0};

}  // namespace

// Gaps and picture size go through ScreenUnits, so they scale together with the screen.
Widget EmptyStateWidget::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::center,
                .children = {SizedBox{.height = u.h(80)},
                             CustomImageView{.imagePath = "assets/images/pnr_blue_icon.svg",
                                             .width = u.w(130),
                                             .height = u.h(100)},
                             SizedBox{.height = u.h(14)},
                             Text{.data = message, .style = poppinsRegular16(context), .textAlign = TextAlign::center}}};
}

// Called from build only while the tip is visible. It makes the bubble with its close cross, then
// lays the pointer over the lower edge.
Widget EmptyStateV2WidgetState::tipBubble(BuildContext& context) {
  const EmptyStateV2Widget& w = widget();
  // The tap handler may outlive this state, so it holds a weak handle instead of this. A late tap
  // then finds nothing to lock and does nothing.
  auto weak = weakHandle(this);
  Widget close = GestureDetector{.behavior = HitTestBehavior::opaque,
                                 .onTap =
                                     [weak] {
                                       // The mounted check covers a state that still exists but
                                       // has left the tree. The flag is changed inside setState so
                                       // that a rebuild follows.
                                       if (auto self = weak.lock(); self && self->mounted())
                                         self->setState([&] { self->tipVisible_ = false; });
                                     },
                                 .child = Icon{.icon = IconData{icon_points::kClose}, .size = 13, .color = Colors::white,
                                               .semanticLabel = "Close tip"}};
  // The text gets what the fixed parts leave: 26 of padding, 18 for the bulb, 13 for the cross and
  // two gaps of 8 make 73, so a bubble 300 wide gives the text 227.
  Widget bubble = Container{
      .padding = EdgeInsets::symmetric(13, 10),
      .decoration = BoxDecoration{.gradient = LinearGradient{.colors = {kBubbleBlue, kBubbleDeep}},
                                  .borderRadius = BorderRadius::circular(12),
                                  .boxShadow = {shadowEmptyStateBubble}},
      .child = Row{.crossAxisAlignment = CrossAxisAlignment::center,
                   .spacing = 8,
                   .children = {CustomImageView{.imagePath = "assets/icons/ic_bulb.png", .width = 18, .height = 18},
                                Expanded{.child = Text{.data = w.tipKey,
                                                       .style = poppinsMedium12(context).merge({.color = Colors::white}),
                                                       .textAlign = TextAlign::center}},
                                close}}};
  // The pointer: a small square turned by 45°, 50 from the bubble's left, 6 below it.
  Widget pointer = Transform::rotate(std::numbers::pi / 4,
                                     Container{.color = kBubbleDeep, .width = 11, .height = 11});
  // The bottom padding of 6 makes the stack taller than the bubble. The pointer's 11 high box
  // stands on the stack's bottom, so its upper 5 overlap the bubble and hide the joint. Turned by
  // 45° its corners reach about 2.3 past that box (half of 15.6 less 5.5), so the lower tip leaves
  // the stack and Clip::none is needed to keep it.
  return Padding{.padding = EdgeInsets::symmetric(17, 0),
                 .child = Stack{.clipBehavior = Clip::none,
                                .children = {Padding{.padding = EdgeInsets{.bottom = 6}, .child = bubble},
                                             Positioned{.left = 50, .bottom = 0, .child = pointer}}}};
}

Widget EmptyStateV2WidgetState::build(BuildContext& context) {
  const EmptyStateV2Widget& w = widget();
  const ScreenUnits u = ScreenUnits::of(context);
  std::vector<Widget> children{
      SizedBox{.height = u.h(80)},
      // At its own size, in the middle like the texts under it (the column stretches its rows).
      Center{.child = CustomImageView{.imagePath = w.image, .fit = BoxFit::contain, .radius = BorderRadius::circular(4)}},
      SizedBox{.height = u.h(18)},
      Text{.data = w.titleKey,
           .style = poppinsSemiBold17(context).merge({.color = ui::Color{0xFF1E3A5F}}),
           .textAlign = TextAlign::center},
      SizedBox{.height = u.h(5)},
      Text{.data = w.descriptionKey,
           .style = poppinsRegular13(context).merge({.color = kMutedText}),
           .textAlign = TextAlign::center}};
  // The tip brings its own gap above it. Once closed, both go, and a single gap of 12 remains
  // between description and button.
  if (tipVisible_) {
    children.push_back(SizedBox{.height = u.h(12)});
    children.push_back(tipBubble(context));
  }
  children.push_back(SizedBox{.height = u.h(12)});
  // The row keeps the button at its width of 190. Placed directly in the stretching column it
  // would be pulled to the full width.
  children.push_back(Row{
      .mainAxisAlignment = MainAxisAlignment::center,
      .children = {CustomButton{.width = 190,
                            .height = 46,
                            .radius = 12,
                            .text = w.buttonLabelKey,
                            .leading = Icon{.icon = IconData{icon_points::kAdd}, .size = 13, .color = Colors::white},
                            .color = kBubbleBlue,
                            .onTap = w.onButtonTap,
                            .textStyle = poppinsSemiBold14(context).merge({.color = Colors::white})}}});
  // Stretching gives the tip the whole width, less the 17 on each side that tipBubble adds.
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .children = std::move(children)};
}

}  // namespace plannora
