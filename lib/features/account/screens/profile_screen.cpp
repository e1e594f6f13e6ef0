/*
 * Shows the signed-in user's profile and leads to the account's other screens. Opening it starts
 * the version lookup and the refresh listener at once and the profile load after the first frame;
 * closing it removes the listener. From then on the cubit's state drives everything: the builder
 * draws a loader or the full page, and the listener reacts to sign-out and errors. Menu taps push
 * a route, except for signing out, which goes to the cubit and comes back as a state change that
 * leads to the sign-in screen.
 */
#include "lib/features/account/screens/profile_screen.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/common/custom_loader.h"
#include "lib/features/account/profile_screen_cubit.h"
#include "lib/features/account/widgets/account_screen_frame.h"
#include "lib/managers/analytics_service.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/core/task_scope.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// Resolves the cubit anew on each call and expects it to be registered. Code that can run after
// its removal, such as dispose, has to check first.
std::shared_ptr<ProfileScreenCubit> profileScreenCubit() { return sl().get<ProfileScreenCubit>(); }

// Sets the launcher icon back to the default after a sign-out; a refusal is only logged.
Task<void> resetLauncherIcon() {
  // The icon changer is optional; where none is registered there is nothing to reset.
  if (!sl().isRegistered<AppIconChanger>()) co_return;
  // The local shared_ptr lives in the coroutine frame and keeps the changer alive across the
  // await.
  const std::shared_ptr<AppIconChanger> icons = sl().get<AppIconChanger>();
  try {
    // A std::exception from the change ends in the empty catch below, so an icon that can't be
    // reset does not disturb the sign-out.
    auto change = icons->setAlternateIconName("classic");
    co_await std::move(change);
  } catch (const std::exception&) {
  }
}

// One activity figure between its title and its time span. The outer Expanded means it must be
// placed in a Row or other flex; two in one Row get equal widths.
Widget activityTile(BuildContext& context, const char* title, int value, const char* subtitle) {
  const auto& colors = newDesignSystemColor(context);
  return Expanded{.child = Container{
                      .padding = EdgeInsets::all(12),
                      .decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(14)},
                      .child = Column{.mainAxisSize = MainAxisSize::min,
                                      .crossAxisAlignment = CrossAxisAlignment::start,
                                      .spacing = 4,
                                      .children = {Text{.data = title, .style = poppinsMedium12(context)},
                                                   Text{.data = std::to_string(value), .style = poppinsBold24(context)},
                                                   Text{.data = subtitle,
                                                        .style = poppinsRegular12(context).merge(
                                                            {.color = colors.secondaryTextColor})}}}}};
}

// The user's picture in a circle, or the words "Profile Picture" when there is none.
Widget profileImageCircle(BuildContext& context, const std::string& picture) {
  const auto& colors = newDesignSystemColor(context);
  // Both branches are wrapped in Widget because the conditional operator needs one common type,
  // and Center and CustomImageView are unrelated.
  Widget inside = picture.empty()
                      ? Widget(Center{.child = Text{.data = "Profile Picture",
                                                    .style = poppinsRegular11(context).merge({.color = colors.secondaryTextColor}),
                                                    .textAlign = TextAlign::center}})
                      : Widget(CustomImageView{.imagePath = picture, .width = 96, .height = 96, .fit = BoxFit::cover});
  // The circle shape alone only paints the background. clipBehavior is what cuts the corners off
  // the square picture.
  return Container{.decoration = BoxDecoration{.color = colors.cardColor, .shape = BoxShape::circle},
                   .width = 96,
                   .height = 96,
                   .clipBehavior = Clip::antiAlias,
                   .child = inside};
}

}  // namespace

// The resulting order is version lookup, refresh listener, first frame, then onInit(). The
// listener is thus in place before the load starts.
void ProfileScreenViewState::initState() {
  auto profile = profileScreenCubit();
  // The load is put off because state changes sent while the tree is still being built could ask
  // for a rebuild in the middle of a build. The callback holds its own shared_ptr, so the cubit is
  // still there when the frame ends.
  WidgetsBinding::instance().addPostFrameCallback([profile] { profile->onInit(); });
  profile->getAppVersion();
  profile->listenToRefreshProfile();
}

void ProfileScreenViewState::dispose() {
  // Undoes listenToRefreshProfile() from initState. The check covers a cubit that has already been
  // taken out of the locator, where there is nothing left to ask.
  if (sl().isRegistered<ProfileScreenCubit>()) profileScreenCubit()->removeRefreshProfileListener();
}

Widget ProfileScreenViewState::build(BuildContext& context) {
  auto profile = profileScreenCubit();
  // The tap callbacks outlive this call, so push keeps the context's address and relies on the
  // context still being mounted when a row is tapped.
  BuildContext* screen = &context;
  // Opens a route with an optional argument. It travels as std::any, so the receiving route must
  // read exactly the type put in: a UserModel for the edit screen, the type of user.email for the
  // e-mail screen.
  auto push = [screen](const char* path, std::any extra = {}) {
    auto page = GoRouter::of(*screen).push(path, std::move(extra));  // the profile does not wait for it
  };
  return BlocConsumer<ProfileScreenCubit>{
      .bloc = profile,
      .listenWhen = [](const ProfileScreenState& a, const ProfileScreenState& b) {
        // Wakes the listener for a changed sign-out status, a first error, or an error with new
        // text. No error to "A" fires, "A" to "B" fires, "A" to "A" stays quiet, and so does an
        // error that clears.
        return a.logOutStateEnum != b.logOutStateEnum || (b.hasError && a.errorMessage != b.errorMessage) ||
               (b.hasError && !a.hasError);
      },
      .listener = [this](BuildContext& ctx, const ProfileScreenState& s) {
        // Sign-out is handled first and returns, so an error still held in the state is not
        // toasted over the sign-in screen.
        if (s.logOutStateEnum == LogOutStateEnum::loggedOut) {
          // Launched, not awaited, so moving to the sign-in screen does not wait for the icon.
          launch("profile: launcher icon back to classic", resetLauncherIcon());
          // go replaces the current routes where push would stack on them, so Back does not lead
          // to the signed-out profile.
          GoRouter::of(ctx).go("/onboarding-sign-in-screen");
          return;
        }
        // Other changes of the sign-out status also get here, so both the error flag and a
        // non-empty message are required.
        if (s.hasError && !s.errorMessage.empty()) showCustomToast(ctx, s.errorMessage);
      },
      .builder = [push, profile](BuildContext& ctx, const ProfileScreenState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        // A reference into the state, good for this builder call. The tap callbacks that need the
        // user capture it by value and so own a copy.
        const UserModel& user = s.data.userInfo;
        // Built ahead of the loading check because both versions of the page carry it in the title
        // bar.
        Widget edit = Semantics{.label = "Edit profile",
                                .child = CustomInkWell{.onTap = [push, user] { push("/profile-edit-screen", user); },
                                                       .padding = EdgeInsets::symmetric(12, 8),
                                                       .child = Text{.data = "Edit", .style = poppinsMedium14(ctx)}}};
        // While loading, the figures and the menu are left out altogether, so no values from
        // before the load are shown. The fixed height gives Center room to place the loader in.
        if (s.loading) {
          return AccountScreenFrame{.title = "Profile", .trailing = edit,
                                    .children = {SizedBox{.height = 200, .child = Center{.child = CustomLoader{}}}}};
        }
        const ActivityStatus& a = s.data.activityStatus;
        Widget header = Column{.mainAxisSize = MainAxisSize::min,
                               .spacing = 12,
                               .children = {profileImageCircle(ctx, user.picture),
                                            Text{.data = user.firstName + " " + user.lastName,
                                                 .style = poppinsSemiBold18(ctx), .textAlign = TextAlign::center}}};
        // Two rows of two tiles. Each pair needs its own Row, since the tiles are Expanded and
        // share the width of the row they are in.
        Widget tiles = Column{.mainAxisSize = MainAxisSize::min, .spacing = 12, .children = {
            Row{.crossAxisAlignment = CrossAxisAlignment::start, .spacing = 12, .children = {
                activityTile(ctx, "👀Pending Tasks", a.nextSevenDaysPendingTask, "Next 7 Days"),
                activityTile(ctx, "⚠️Overdue Tasks", a.overDueTasks, "Total")}},
            Row{.crossAxisAlignment = CrossAxisAlignment::start, .spacing = 12, .children = {
                activityTile(ctx, "👍Tasks Completed", a.lastSevenDaysCompletedTasks, "Last 7 Days"),
                activityTile(ctx, "🔥Your Streak", a.streak, "Total streak")}}}};
        Widget family = CustomInkWell{
            .onTap = [push] { push("/family-connect-screen"); },
            .padding = EdgeInsets::symmetric(16, 16),
            .gradient = colors.cardGradient,
            .borderRadius = BorderRadius::circular(16),
            .child = Row{.spacing = 8, .children = {
                Expanded{.child = Text{.data = "Family Connect", .style = poppinsSemiBold16(ctx)}},
                Container{.padding = EdgeInsets::symmetric(8, 2),
                          .decoration = BoxDecoration{.color = ui::Color{0xFF2196F3}, .borderRadius = BorderRadius::circular(8)},
                          .child = Text{.data = "NEW", .style = poppinsMedium10(ctx).merge({.color = Colors::white})}},
                Text{.data = "›", .style = poppinsMedium18(ctx)}}}};
        // The e-mail row hands over the address as it was at this build. The icon row draws its
        // picture from currentAppIconPath, so it changes when the cubit sends a new path.
        Widget rows = AccountMenuCard{.rows = {
            AccountMenuRow{.title = "Change Email", .onTap = [push, user] { push("/change-email-screen", user.email); }},
            AccountMenuRow{.title = "Change Password", .onTap = [push] { push("/change-password-screen"); }},
            AccountMenuRow{.title = "Custom App Icon",
                           .onTap = [push] { push("/change-icon-picker"); },
                           // The launcher icon in use.
                           .leading = CustomImageView{.imagePath = s.currentAppIconPath, .width = 28, .height = 28,
                                                      .radius = BorderRadius::circular(7)}},
            AccountMenuRow{.title = "Log out",
                           .onTap = [profile] {
                             // Logged before the sign-out begins, so the event is recorded ahead
                             // of any change to the session. Analytics is optional, and without it
                             // the sign-out goes on.
                             if (sl().isRegistered<IAnalyticsService>()) sl().get<IAnalyticsService>()->logAppEvent("user_log_out");
                             // There is no navigation here; the listener leaves the screen once
                             // the state says loggedOut.
                             profile->logOutUser();
                           }},
            AccountMenuRow{.title = "Delete Account", .onTap = [push] { push("/delete-account-screen"); },
                           .destructive = true}}};
        // "2.1.0" is shown as "v2.1.0"; an empty version shows as a lone "v".
        Widget version = Text{.data = "v" + s.appVersion,
                              .style = poppinsRegular12(ctx).merge({.color = colors.secondaryTextColor}),
                              .textAlign = TextAlign::center};
        return AccountScreenFrame{.title = "Profile", .trailing = edit,
                                  .children = {header, tiles, family, rows, version}};
      }};
}

}  // namespace plannora
