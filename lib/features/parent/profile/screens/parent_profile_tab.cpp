/*
 * Builds the parent's profile tab and carries out log-out from it. ProfileScreenCubit drives the
 * log-out state and the errors, while the user shown comes from ParentHomeCubit when that is
 * registered and from the profile cubit otherwise. Both sources feed the same `content` builder,
 * so the page looks alike either way. A tap on "Log out" only calls the cubit; the listener then
 * reacts to the loggedOut state by resetting the launcher icon and going to the landing screen.
 */
#include "lib/features/parent/profile/screens/parent_profile_tab.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/features/account/profile_screen_cubit.h"
#include "lib/features/parent/common/parent_links.h"
#include "lib/features/parent/portal/parent_home_cubit.h"
#include "lib/features/parent/profile/widgets/profile_menu.h"
#include "lib/managers/analytics_service.h"
#include "lib/model/rules/utils.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/device/app_icon_changer.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// Prefix for the pages nested under this tab: it is joined with a path that starts with a slash,
// while the other pages are pushed by their own full path.
constexpr const char* kProfileRoute = "/parent-portal-profile-screen";

namespace icons {
constexpr int kGroup = ui::material_icons::kGroup, kBadge = ui::material_icons::kBadge, kEmail = ui::material_icons::kEmail, kLock = ui::material_icons::kLock, kNotifications = ui::material_icons::kNotifications,
              kSupport = ui::material_icons::kSupportAgent, kPrivacy = ui::material_icons::kPrivacyTip, kDescription = ui::material_icons::kDescription;
}

// The launcher icon back to the default after a sign-out; a refusal is ignored.
Task<void> resetLauncherIcon() {
  // Without a registered icon changer there is nothing to reset, so the task ends at once.
  if (!sl().isRegistered<AppIconChanger>()) co_return;
  const std::shared_ptr<AppIconChanger> changer = sl().get<AppIconChanger>();
  // The icon is only cosmetic, so an exception from the change ends here and does not reach the
  // launched task's caller.
  try {
    auto change = changer->setAlternateIconName("classic");
    co_await std::move(change);
  } catch (const std::exception&) {
  }
}

// Decides whether the e-mail and password rows are shown. Both e-mail providers count; an account
// with another provider gets neither row.
bool signsInByEmail(const UserModel& user) {
  return user.provider == AuthLoginMethodEnums::email || user.provider == AuthLoginMethodEnums::emailPassword;
}

// The label sits on the outer Semantics and the inner Text is excluded, so a screen reader
// announces the button once. The padding lies inside the opaque detector and so widens the tap
// area by 12 on each side.
Widget textButton(BuildContext& context, const std::string& text, ui::Color color, std::function<void()> onTap) {
  return Semantics{.label = text,
                   .role = SemanticsRole::button,
                   .excludeSemantics = true,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                            .onTap = std::move(onTap),
                                            .child = Padding{.padding = EdgeInsets::symmetric(12, 12),
                                                             .child = Text{.data = text,
                                                                           .style = poppinsSemiBold15(context).merge({.color = color}),
                                                                           .textAlign = TextAlign::center}}}};
}

}  // namespace

Widget ParentProfileTabState::build(BuildContext& context) {
  // This cubit may be absent, in which case `home` is null and the builder below falls back to the
  // profile cubit's own user. The profile cubit has no such fallback and must be registered.
  auto home = sl().isRegistered<ParentHomeCubit>() ? sl().get<ParentHomeCubit>() : nullptr;
  auto profile = sl().get<ProfileScreenCubit>();
  BuildContext* screen = &context;
  // `extra` carries an argument for the target page and stays empty when the page needs none. The
  // result of push() is not used.
  auto push = [screen](const std::string& path, std::any extra = {}) {
    auto page = GoRouter::of(*screen).push(path, std::move(extra));
  };
  auto open = [this](const char* url) { launch("profile: open a policy page", Utils::openUrl(url)); };

  // Everything is captured by copy because the builders call this after build() has returned. The
  // user is a parameter, so the same code serves either cubit's record.
  auto content = [=](BuildContext& ctx, const UserModel& user, bool signingOut) -> Widget {
    const ParentPortalColors& colors = parentPortalColors(ctx);
    // The row keeps its own copy of the user, so the edit page receives the record as it was when
    // this list was built.
    std::vector<ProfileMenuItem> account{
        {icons::kGroup, "Connected students",
         [push] { push(std::string(kProfileRoute) + "/parent-portal-connected-students-screen"); }},
        {icons::kBadge, "Change name", [push, user] { push("/profile-edit-screen", user); }}};
    // Example: a user with provider emailPassword sees four rows in this card, any other provider
    // outside the two e-mail ones sees two.
    if (signsInByEmail(user)) {
      account.push_back({icons::kEmail, "Change email", [push, user] { push("/change-email-screen", user.email); }});
      account.push_back({icons::kLock, "Change password", [push] { push("/change-password-screen"); }});
    }
    std::vector<ProfileMenuItem> help{
        {icons::kNotifications, "Alerts & reminders",
         [push] { push(std::string(kProfileRoute) + "/parent-portal-alerts-reminders-screen"); }},
        {icons::kSupport, "Support", [profile] { profile->chatWithSupport(); }},
        {icons::kPrivacy, "Privacy policy", [open] { open(kParentPrivacyUrl); }},
        {icons::kDescription, "Terms & conditions", [open] { open(kParentTermsUrl); }}};
    // The scrolling page is the bottom layer of the Stack; the sign-out veil, when needed, is
    // added after it and so is painted on top.
    std::vector<Widget> layers{SingleChildScrollView{
        .padding = EdgeInsets{20, 16, 20, 32},
        .child = Column{
            .crossAxisAlignment = CrossAxisAlignment::stretch,
            .spacing = 16,
            .children = {Semantics{.role = SemanticsRole::header,
                                   .child = Text{.data = "Profile", .style = poppinsBold28(ctx).merge({.color = colors.ink})}},
                         ProfileHeader{.picture = user.picture, .firstName = user.firstName, .lastName = user.lastName,
                                       .email = user.email},
                         ProfileMenuCard{.items = std::move(account)},
                         ProfileMenuCard{.items = std::move(help)},
                         Container{.decoration = BoxDecoration{.color = colors.surface,
                                                               .border = Border::all(colors.cardBorder, 1),
                                                               .borderRadius = BorderRadius::circular(14)},
                                   .child = textButton(ctx, "Log out", colors.ink,
                                                       [profile, signingOut] {
                                                         // A log-out already under way is not started again,
                                                         // and the event is not logged twice for it.
                                                         if (signingOut) return;
                                                         if (sl().isRegistered<IAnalyticsService>())
                                                           sl().get<IAnalyticsService>()->logAppEvent("user_log_out");
                                                         profile->logOutUser();
                                                       })},
                         textButton(ctx, "Delete account", colors.danger, [push] { push("/delete-account-screen"); })}}}};
    // Covers the whole page with a veil and a spinner while the log-out is in progress; the layer
    // goes away with the next state that is not inProgress.
    if (signingOut)
      layers.push_back(Positioned::fill(Semantics{
          .label = "Signing out",
          .child = Container{.color = colors.veil,
                             .child = Center{.child = CircularProgressIndicator{.color = colors.onAccent}}}}));
    return Container{.color = colors.background,
                     .child = SafeArea{.bottom = false, .child = Stack{.fit = StackFit::expand, .children = std::move(layers)}}};
  };

  return BlocConsumer<ProfileScreenCubit>{
      .bloc = profile,
      .listenWhen = [](const ProfileScreenState& a, const ProfileScreenState& b) {
        // Passes a change of log-out state, or an error whose text differs from the last. Example:
        // "A" followed by another state with "A" shows one toast, while "A" followed by "B" shows
        // two.
        return a.logOutStateEnum != b.logOutStateEnum || (b.hasError && a.errorMessage != b.errorMessage);
      },
      .listener = [this](BuildContext& ctx, const ProfileScreenState& s) {
        // The early return keeps an error held in the same state from raising a toast on top of
        // the move to the landing screen.
        if (s.logOutStateEnum == LogOutStateEnum::loggedOut) {
          launch("profile: launcher icon back to classic", resetLauncherIcon());
          GoRouter::of(ctx).go("/parent-portal-landing-screen");
          return;
        }
        // Needed as well as the filter above, because a mere change of log-out state also gets
        // here and may carry no error or an empty message.
        if (s.hasError && !s.errorMessage.empty()) showCustomToast(ctx, s.errorMessage);
      },
      .builder = [home, content](BuildContext& ctx, const ProfileScreenState& s) -> Widget {
        const bool signingOut = s.logOutStateEnum == LogOutStateEnum::inProgress;
        if (!home) return content(ctx, s.data.userInfo, signingOut);
        // The inner builder redraws the page when the home cubit's data changes; `signingOut`
        // still comes from the profile cubit's state and is handed in by copy.
        return BlocBuilder<ParentHomeCubit>{
            .bloc = home,
            .builder = [content, signingOut](BuildContext& inner, const ParentHomeState& h) {
              return content(inner, h.profileData.userInfo, signingOut);
            }};
      }};
}

}  // namespace plannora
