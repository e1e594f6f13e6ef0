/*
 * Stacks the sign-in header from back to front: three full-size pictures, the logo tile and, if
 * there is a page to return to, a back button. The pictures come from the shared strings and the
 * get-started theme, the sizes from the screen's width and the scaled kHeight. Each build asks the
 * router, or the navigator where there is no router, whether it can pop, and the same object does
 * the pop on a tap.
 */
#include "lib/design/widgets/other/onboarding_screen_header.h"

#include "lib/design/buttons/custom_button.h"
#include "lib/design/dimensions.h"
#include "lib/design/k_strings.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "platform/ui/container.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/navigator.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"

namespace plannora {

using namespace ui;

Widget OnboardingScreenHeader::build(BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  const KStrings& assets = KStrings::instance();
  const GetStartedScreenThemeData& theme = getStartedTheme(context);
  const double width = MediaQuery::of(context).size.width;
  const double height = units.h(kHeight);
  // Holds width and height by reference, so it must not be kept beyond this call of build.
  auto cover = [&](const std::string& path) -> Widget {
    return CustomImageView{.imagePath = path, .width = width, .height = height, .fit = BoxFit::cover};
  };
  // Later layers paint over earlier ones, so the order matters. The tile's area is 340 - 140 - 30
  // = 170 units high, and centring the 142 tile in it leaves 14 above and below. Left, right and
  // both tile sides use height units, which keeps the tile square as long as the screen is at
  // least 115 + 142 + 115 = 372 such units wide.
  std::vector<Widget> layers{
      cover(assets.bookImage), cover(theme.headerOverlayImage), cover(theme.headerGradientImage),
      Positioned{.left = units.h(115),
                 .top = units.h(140),
                 .right = units.h(115),
                 .bottom = units.h(30),
                 .child = Center{.child = Container{
                                     .alignment = Alignment::center(),
                                     .decoration = BoxDecoration{.color = Color{0xFF0F116C},
                                                                 .border = Border::all(Color{0xFF06072B}, 1),
                                                                 .borderRadius = kRadiusAll(units.r(30))},
                                     .width = units.h(142),
                                     .height = units.h(142),
                                     .child = CustomImageView{.imagePath = assets.appIconWithoutTitle,
                                                              .width = units.h(84),
                                                              .height = units.h(84),
                                                              .fit = BoxFit::cover}}}}};
  // The navigator is looked up only when there is no router, so at most one of the two pointers is
  // set. With neither, the header simply has no back button.
  GoRouter* router = GoRouter::maybeOf(context);
  NavigatorState* navigator = router ? nullptr : Navigator::maybeOf(context);
  // The null checks come first, so canPop is not called on a missing object. The two lambdas have
  // different types, and wrapping both in std::function gives the conditional a single type.
  if ((router && router->canPop()) || (navigator && navigator->canPop())) {
    // The router and the navigator outlive the pages they show, so the tap may use them.
    std::function<void()> back = router ? std::function<void()>([router] { router->pop(); })
                                        : std::function<void()>([navigator] { navigator->pop(); });
    // Added last, so the button lies above the pictures and the tile. It shows only an icon, and
    // the semantics label gives it a name.
    layers.push_back(Positioned{.left = units.w(16),
                                .top = MediaQuery::of(context).padding.top,
                                .child = Semantics{.label = "Back",
                                                   .child = RoundedButton{.width = 40,
                                                                          .height = 40,
                                                                          .icon = assets.arrowLeft,
                                                                          .backgroundColor = Colors::black.withOpacity(0.54),
                                                                          .iconColor = Colors::white,
                                                                          .onTap = back}}});
  }
  return SizedBox{.width = width, .height = height, .child = Stack{.children = std::move(layers)}};
}

}  // namespace plannora
