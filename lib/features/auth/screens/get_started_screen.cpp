/*
 * Draws the entry page, with the social sign-in, the two e-mail routes and a help link, and hands
 * deep links that arrive meanwhile to the shared handler. The state subscribes to the link
 * notifier in initState and has AppCubit start its listener only after the first frame, so the
 * subscription is already in place by then. A change of the notifier runs onDeepLink, which starts
 * the handler as a task of this state. The cubit supplies just the version text; the buttons
 * navigate without it.
 */
#include "lib/features/auth/screens/get_started_screen.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/auth/get_started_screen_cubit.h"
#include "lib/features/common/auth_widgets.h"
#include "lib/features/auth/social_sign_in_section.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/rules/utils.h"
#include "lib/shell/app_cubit.h"
#include "lib/shell/deep_link_handler.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {
// Where users of the old app read how to bring their data over.
constexpr const char* kMovingHelpUrl = "https://plannora.app/help/moving-from-the-old-app";
}  // namespace

void GetStartedScreenViewState::initState() {
  if (sl().isRegistered<DeepLinkNotifierModel>()) {
    // The notifier is kept as a shared pointer, so dispose removes the listener from the very
    // object it was added to, whatever the locator holds by then.
    deepLinks_ = sl().get<DeepLinkNotifierModel>();
    listener_ = deepLinks_->addListener([this] { onDeepLink(); });
  }
  // The page can be gone before the callback runs, so it holds a weak handle and gives up if the
  // state is destroyed or no longer mounted. Waiting for the frame keeps any state change these
  // calls cause out of the first build.
  WidgetsBinding::instance().addPostFrameCallback([self = weakHandle(this)] {
    auto state = self.lock();
    if (!state || !state->mounted()) return;
    if (sl().isRegistered<GetStartedScreenCubit>()) sl().get<GetStartedScreenCubit>()->getAppVersion();
    if (sl().isRegistered<AppCubit>()) sl().get<AppCubit>()->initDeepLinkListener();
  });
}

void GetStartedScreenViewState::dispose() {
  // Both are unset when no notifier was registered at initState, and then there is nothing to
  // remove. Otherwise the listener must go, because it captures this.
  if (deepLinks_ && listener_) deepLinks_->removeListener(*listener_);
}

void GetStartedScreenViewState::onDeepLink() {
  const DeepLinkData link = deepLinks_->value();
  // A notifier change to type none carries no link to open, so it ends here, as does any link
  // while no handler is registered.
  if (link.type == DeepLinkTypes::none || !sl().isRegistered<DeepLinkHandler>()) return;
  // Launched on the state because the handler is given this page's context, which must not be used
  // after the page goes.
  launch("get started: deep link", sl().get<DeepLinkHandler>()->handle(link, context(), false));
}

Widget GetStartedScreenViewState::build(BuildContext&) {
  auto cubit = sl().get<GetStartedScreenCubit>();
  return BlocBuilder<GetStartedScreenCubit>{
      .bloc = cubit,
      .builder = [](BuildContext& ctx, const GetStartedScreenState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        BuildContext* screen = &ctx;
        // Calling push(path) does not navigate; it returns the handler that does so at the tap.
        // The handler keeps the bare pointer, so the path must outlive the page, as the string
        // literals below do.
        auto push = [screen](const char* path) { return [screen, path] { auto page = GoRouter::of(*screen).push(path); }; };
        const TextStyle secondary = poppinsRegular13(ctx).merge({.color = colors.secondaryTextColor});
        Widget note = Container{
            .padding = EdgeInsets::all(14),
            .decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(12)},
            .child = Column{
                .mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::start,
                .spacing = 4,
                .children = {Text{.data = "EXISTING USERS: Please login and use the \u2018Import CSV Data\u2019 option at the "
                                          "bottom of the profile page.",
                                  .style = secondary},
                             CustomInkWell{.onTap = [] {
                                             // Spawned on the clock's executor and not launched on
                                             // the state, so opening the browser is not tied to
                                             // this page staying open. The handler captures
                                             // nothing for the same reason.
                                             spawn(clock().executor(), Utils::tryLaunchUrl(kMovingHelpUrl),
                                                   "get started: help link");
                                           },
                                           .child = Text{.data = "More info here.",
                                                         .style = poppinsSemiBold13(ctx).merge({.color = kLinkBlue})}}}}};
        // The version line is built from the cubit's state, so it redraws when the version
        // arrives; a state holding "2.1" reads "v2.1".
        return AuthScreenFrame{
            .title = "",
            .children = {AuthHeading{.title = "Get Started", .subtitle = "Continue with..."},
                         SocialSignInSection{.logParent = false},
                         PrimaryButtonView{.onPressed = push("/login-screen"), .text = "Log in with email"},
                         PrimaryButtonView{.onPressed = push("/register-screen"),
                                           .text = "Sign up with email",
                                           .backgroundColor = colors.cardColor,
                                           .textColor = colors.textColor},
                         Align{.heightFactor = 1, .child = Text{.data = "By continuing, you agree to our privacy policy & terms of use",
                                              .style = secondary}},
                         Align{.heightFactor = 1, .child = Text{.data = "v" + s.appVersion, .style = secondary}},
                         note}};
      }};
}

}  // namespace plannora
