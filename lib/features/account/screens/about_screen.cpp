/*
 * Builds two account pages: the about page, whose state fetches the app version and redraws with
 * it, and the launcher icon picker, which draws from ChangeIconPickerCubit's state. In the picker
 * a tap calls selectIcon() on the cubit, and the header, border and tick follow from the state the
 * cubit then emits, so the page itself remembers nothing. A refused change reaches the user
 * through a counter in that state, which the listener turns into a toast. The cubit comes from the
 * service locator, so it must be registered before the picker is built.
 */
#include "lib/features/account/screens/about_screen.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/account/change_icon_picker_cubit.h"
#include "lib/features/account/widgets/account_screen_frame.h"
#include "lib/model/rules/utils.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "platform/ui/wrap.h"

namespace plannora {

using namespace ui;

void AboutScreenState::initState() {
  // Starts the read after the first frame, so that frame shows "Version " with nothing behind it
  // until setState() brings the number.
  WidgetsBinding::instance().addPostFrameCallback([this] {
    // The state's task scope cancels the read when the screen goes; `this` is alive on resume.
    launch("about: version", [](AboutScreenState* self) -> Task<void> {
      // The coroutine lambda captures nothing and takes the state as a parameter. Captures would
      // live in the lambda object, a temporary that is gone before a suspended body resumes, while
      // parameters are copied into the coroutine frame.
      auto read = Utils::getAppVersion();
      std::string version = co_await std::move(read);
      self->setState([self, version] { self->version_ = version; });
    }(this));
  });
}

Widget AboutScreenState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  const ui::Color link{0xFF2196F3};
  // Returns the tap handler for a link. It keeps the bare pointer, which is fine for the two URL
  // constants passed below because string literals live as long as the program; a pointer into a
  // local string would dangle by the time of the tap. The opening is spawned on the clock's
  // executor, not launched in the state's task scope.
  auto open = [](const char* url) {
    return [url] { spawn(clock().executor(), Utils::tryLaunchUrl(url), "about: open link"); };
  };
  // Captures by reference, so it may be called during this build but must not be stored in a
  // handler that runs later.
  auto section = [&](const char* title, Widget body) -> Widget {
    return Container{.padding = EdgeInsets::all(16),
                     .decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(16)},
                     .child = Column{.mainAxisSize = MainAxisSize::min,
                                     .crossAxisAlignment = CrossAxisAlignment::stretch,
                                     .spacing = 8,
                                     .children = {Text{.data = title, .style = poppinsSemiBold16(context)}, body}}};
  };
  // The two link spans bring their own style and tap handler; the plain text between them has
  // neither and relies on the base style given as the last argument.
  Widget legal = Text::rich(
      TextSpan{.children = {
                   TextSpan{.text = "Through continued use of Plannora you agree to our privacy policy and terms of "
                                    "service which can be found on our website. "},
                   TextSpan{.text = "Privacy Policy.", .style = poppinsMedium14(context).merge({.color = link}),
                            .onTap = open(kPrivacyPolicyUrl)},
                   TextSpan{.text = " "},
                   TextSpan{.text = "Terms of Service", .style = poppinsMedium14(context).merge({.color = link}),
                            .onTap = open(kTermsOfServiceUrl)}}},
      poppinsRegular14(context));
  Widget feedback = Text{.data = "If you have spotted a bug, found something that needs improving or would simply like "
                                 "to requested a feature please get in touch.",
                         .style = poppinsRegular14(context)};
  Widget about = Column{.mainAxisSize = MainAxisSize::min,
                        .crossAxisAlignment = CrossAxisAlignment::start,
                        .spacing = 4,
                        .children = {Text{.data = "Version " + version_, .style = poppinsRegular14(context)},
                                     Text{.data = "Made with care for students by the Plannora team.",
                                          .style = poppinsRegular12(context).merge({.color = colors.secondaryTextColor})}}};
  return AccountScreenFrame{.title = "About",
                            .children = {section("Legal", legal), section("Feedback", feedback),
                                         section("About Plannora", about)}};
}

// The shared pointer to the cubit is copied into the builder and into the tap handler of each
// tile, so the cubit stays alive as long as those closures do.
Widget ChangeIconPickerScreen::build(BuildContext&) const {
  auto c = sl().get<ChangeIconPickerCubit>();
  return BlocConsumer<ChangeIconPickerCubit>{
      .bloc = c,
      .listenWhen = [](const ChangeIconPickerState& a, const ChangeIconPickerState& b) {
        // Compares a count, not a flag, so two refusals in a row are both heard: 0 to 1 shows a
        // toast and 1 to 2 shows another. A state that changes something else leaves the count
        // equal and shows none.
        return b.failedChanges > a.failedChanges;
      },
      .listener = [](BuildContext& ctx, const ChangeIconPickerState&) {
        showCustomToast(ctx, "Couldn't update the icon. Please try again");
      },
      .builder = [c](BuildContext& ctx, const ChangeIconPickerState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        // Width for three tiles in a row. The 24 is the two gaps of 12 that the Wrap below puts
        // between them, so the two places must change together. On a screen 390 wide a tile gets
        // (390 - 40 - 24) / 3, about 108.7, and three tiles with their gaps fill 350.
        const double tile = (MediaQuery::of(ctx).size.width - 40 - 24) / 3;
        Widget header = Column{
            .mainAxisSize = MainAxisSize::min,
            .spacing = 8,
            .children = {CustomImageView{.imagePath = s.selectedIcon.asset, .width = 96, .height = 96,
                                         .radius = BorderRadius::circular(22)},
                         Text{.data = s.selectedIcon.name, .style = poppinsSemiBold18(ctx)},
                         Text{.data = s.selectedIcon.subtitle,
                              .style = poppinsRegular12(ctx).merge({.color = colors.secondaryTextColor})}}};
        std::vector<Widget> tiles;
        for (const AppIconModel& icon : ChangeIconPickerCubit::icons()) {
          const bool selected = icon == s.selectedIcon;
          // Children of the Stack below, where later ones are painted on top: the picture goes in
          // first so that the tick can cover its corner.
          std::vector<Widget> picture{CustomImageView{.imagePath = icon.asset, .width = 64, .height = 64,
                                                      .radius = BorderRadius::circular(15)}};
          if (selected) {
            // The badge is pinned to the corner of the 70 by 70 box, which is 6 larger than the
            // picture.
            picture.push_back(Positioned{.top = 0, .right = 0,
                                         .child = Container{.decoration = BoxDecoration{.color = ui::Color{0xFF2196F3},
                                                                                        .shape = BoxShape::circle},
                                                            .width = 22, .height = 22,
                                                            .child = Center{.child = Text{.data = "✓",
                                                                                          .style = poppinsSemiBold12(ctx).merge({.color = Colors::white})}}}});
          }
          // The tick and the border are visual, so the choice is also given to Semantics. An
          // unselected tile keeps its 2-wide border in the card's own colour, which hides it
          // without changing the tile's size when the selection moves. The tap handler copies the
          // icon, as the loop variable is a reference.
          tiles.push_back(Semantics{
              .label = appIconTileLabel(icon),
              .selected = selected,
              .child = CustomInkWell{
                  .onTap = [c, icon] { c->selectIcon(icon); },
                  .width = tile,
                  .padding = EdgeInsets::all(8),
                  .color = colors.cardColor,
                  .borderColor = selected ? ui::Color{0xFF2196F3} : colors.cardColor,
                  .borderWidth = 2,
                  .borderRadius = BorderRadius::circular(14),
                  .child = Column{.mainAxisSize = MainAxisSize::min,
                                  .spacing = 6,
                                  .children = {SizedBox{.width = 70, .height = 70, .child = Stack{.children = picture}},
                                               Text{.data = appIconTileLabel(icon), .style = poppinsMedium11(ctx),
                                                    .textAlign = TextAlign::center, .maxLines = 2}}}}});
        }
        return AccountScreenFrame{.title = "App Icon",
                                  .children = {header, Wrap{.spacing = 12, .runSpacing = 12, .children = tiles}}};
      }};
}

}  // namespace plannora
