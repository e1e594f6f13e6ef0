/*
 * Keeps the place in a list of tutorial cards and draws the current card in a bubble. A tap on the
 * button reaches next(), which either finishes or advances the index, reports the new card's
 * section, updates the dots and asks for a rebuild; build() then reads the index and the dot
 * position afresh. The cards, the loading flag and the callbacks come from the owner's widget,
 * while the index and the dot position live in the state and so outlast a rebuild by the owner.
 */
#include "lib/design/widgets/other/tutorial_section_three_view.h"

#include "lib/design/buttons/custom_button.h"
#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/common/custom_loader.h"
#include "lib/design/widgets/other/custom_bubble_view.h"
#include "lib/design/widgets/other/worm_dots_indicator.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

void TutorialSectionThreeViewState::initState() { updateIndicator(); }

void TutorialSectionThreeViewState::updateIndicator() {
  // The position is set on reaching index 1 and is not set back. Indexes 0, 1, 2 and 3 give
  // positions 1, 2, 2 and 2, because later cards leave the 2 in place.
  if (cardIndex_ == 1) indicatorPosition_ = 2;
}

void TutorialSectionThreeViewState::next() {
  const TutorialSectionThreeView& w = widget();
  if (w.isLoading) return;
  // Adding to the index, rather than subtracting from the size, avoids unsigned wrap-around on an
  // empty list. With three cards, index 1 gives 2 >= 3, which is false, and moves on; index 2
  // gives 3 >= 3 and finishes.
  if (w.tutorialList.empty() || cardIndex_ + 1 >= w.tutorialList.size()) {
    if (w.onFinished) w.onFinished();
    return;
  }
  ++cardIndex_;
  // The index has already moved, so a callback that reads cardIndex() gets the new card, while the
  // dots still hold the old position. The lines after this call use the state's own fields and no
  // longer read w.
  if (w.onSectionChanged) w.onSectionChanged(w.tutorialList[cardIndex_].section);
  updateIndicator();
  // The section callback may have rebuilt the owner; this state is still the one on screen.
  if (mounted()) setState();
}

Widget TutorialSectionThreeViewState::build(BuildContext& context) {
  const ScreenUnits units = ScreenUnits::of(context);
  const TutorialSectionThreeView& w = widget();
  AppTutorialModel card;
  // An empty list, or one the owner has shortened below the index, gives a default card instead of
  // a read past the end.
  if (cardIndex_ < w.tutorialList.size()) card = w.tutorialList[cardIndex_];

  // The tap handler stays set while loading, so the guard in next() is what stops the tap. The
  // weak handle and the mounted() check drop a tap that arrives after the state has gone.
  auto weak = weakHandle(this);
  Widget nextButton = Semantics{
      .label = "Next",
      .enabled = !w.isLoading,
      .child = CustomInkWell{.onTap = [weak] {
                               if (auto self = weak.lock(); self && self->mounted()) self->next();
                             },
                             .padding = EdgeInsets::symmetric(16, 6),
                             .alignment = Alignment::center(),
                             .color = Colors::white,
                             .borderRadius = kRadiusAll(12),
                             .bounce = true,
                             .child = w.isLoading ? Widget(CustomLoader{.height = 16, .width = 16})
                                                  : Widget(Text{.data = "Next",
                                                                .style = poppinsMedium15(context).merge({.color = Colors::black})})}};

  Widget bubble = CustomBubbleView{
      .height = w.height,
      .padding = EdgeInsets{units.w(20), units.h(20), units.w(30), units.h(20)},
      .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                      .children = {Text{.data = card.title, .style = poppinsBold16(context).merge({.color = Colors::white})},
                                   SizedBox{.height = units.h(14)},
                                   Text{.data = card.description, .style = poppinsBold14(context).merge({.color = Colors::white})},
                                   Spacer{},
                                   Row{.children = {Expanded{.child = WormDotsIndicator{.count = TutorialSectionThreeView::kDotCount,
                                                                                         .activeIndex = indicatorPosition_}},
                                                    nextButton}}}}};

  const Color skipColor{0xFF242424};
  // The column shrinks to its content so that Align can place it at the bottom left; at full
  // height its children would start from the top.
  return Padding{
      .padding = EdgeInsets::symmetric(units.w(20), 0),
      .child = Align{.alignment = Alignment::bottomLeft(),
                     .child = Column{.mainAxisSize = MainAxisSize::min,
                                     .crossAxisAlignment = CrossAxisAlignment::start,
                                     .children = {bubble, SizedBox{.height = units.h(30)},
                                                  NormalTextButtonView{.onTap = w.onSkip,
                                                                       .text = "Skip tutorial",
                                                                       .textStyle = poppinsRegular20(context).merge(
                                                                           {.color = skipColor,
                                                                            .decoration = TextDecoration::underline,
                                                                            .decorationColor = skipColor}),
                                                                       .padding = EdgeInsets{}},
                                                  SizedBox{.height = units.h(40)}}}}};
}

}  // namespace plannora
