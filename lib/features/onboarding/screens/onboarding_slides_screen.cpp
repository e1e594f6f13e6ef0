/*
 * Shows the introductory slides as swipeable pages with a position indicator and a round button.
 * The slides are fetched once in initState and stay the same while the screen lives. A swipe
 * reports its index to the state, and the redraw that follows moves the indicator.
 */
#include "lib/features/onboarding/screens/onboarding_slides_screen.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/other/page_indicator.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/features/onboarding/widgets/onboarding_widgets.h"
#include "lib/managers/app_remote_config.h"
#include "platform/core/service_locator.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

void OnboardingSlidesScreenState::initState() {
  // Without remote configuration (a bare test app) the slides are the built-in ones.
  slides_ = sl().isRegistered<IAppRemoteConfig>() ? sl().get<IAppRemoteConfig>()->onboardingSlides()
                                                  : AppRemoteConfigImpl(nullptr).onboardingSlides();
}

// Builds the pages anew on each redraw. The only value here that changes with a swipe is
// currentPage_, and it feeds the indicator alone.
Widget OnboardingSlidesScreenState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  const ScreenUnits units = ScreenUnits::of(context);
  const double width = MediaQuery::of(context).size.width;
  // The button's callback runs after build has returned, so it keeps a pointer to the context and
  // relies on the context still existing at the tap.
  BuildContext* page = &context;
  std::vector<Widget> pages;
  // One page per slide, in list order, so a page index is also a slide index. The image is 48
  // narrower than the screen to match the padding of 24 on both sides: 342 on a screen 390 wide.
  // Expanded gives it the height left under the texts.
  for (const Slides& slide : slides_.slides)
    pages.push_back(Padding{
        .padding = EdgeInsets::symmetric(24, 0),
        .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                        .children = {SizedBox{.height = 20},
                                     Text{.data = slide.title, .style = poppinsMedium24(context)},
                                     SizedBox{.height = 8},
                                     Text{.data = slide.subtitle,
                                          .style = poppinsRegular14(context).merge(
                                              {.color = colors.inputTextColor.withOpacity(0.7)})},
                                     Expanded{.child = Image{.source = ImageSource::asset(slide.image),
                                                             .width = width - 48,
                                                             .fit = BoxFit::contain,
                                                             .semanticLabel = slide.title}}}}});
  // The indicator comes after the PageView in the Stack and is therefore drawn over it, outside
  // the pages, so it stays put during a swipe. Its left edge is at 45% of the width, for example
  // 180 of 400. The round button does not turn the page: it opens the parent sign-in from
  // whichever slide is showing.
  return Scaffold{
      .appBar = SimpleAppBarView{.title = ""},
      .body = Stack{.fit = StackFit::expand,
                    .children = {PageView{.controller = &pages_,
                                          .onPageChanged = [this](int index) { setState([&] { currentPage_ = index; }); },
                                          .children = pages},
                                 Positioned{.left = width * 0.45,
                                            .top = units.h(170),
                                            .child = PageIndicator{.pageCount = static_cast<int>(slides_.slides.size()),
                                                                   .currentIndex = currentPage_}}}},
      .floatingActionButton = CustomInkWell{
          .onTap = [page] { auto pushed = GoRouter::of(*page).push("/parent-portal-sign-in-screen"); },
          .width = 60,
          .height = 60,
          .alignment = Alignment::center(),
          .color = kOnboardingAccent,
          .shape = BoxShape::circle,
          .child = Text{.data = "→", .style = poppinsBold22(context).merge({.color = Color{0xFFFFFFFF}}),
                        .semanticsLabel = "Next"}}};
}

}  // namespace plannora
