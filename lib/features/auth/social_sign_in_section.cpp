/*
 * Draws the provider buttons and reacts to what the shared GetStartedScreenCubit makes of a press.
 * A press only starts the sign-in; its outcome comes back as a cubit state, which the listener
 * turns into a single reaction and the builder into the buttons' busy look. A normal login then
 * lands through goHome(), which may first wait for the theme.
 */
#include "lib/features/auth/social_sign_in_section.h"

#include "lib/features/auth/get_started_screen_cubit.h"
#include "lib/features/common/auth_widgets.h"
#include "lib/shell/app_cubit.h"
#include "lib/ui_common/build_context_x.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/go_router.h"

namespace plannora {

using namespace ui;

namespace {

// Without a registered AppCubit the user signs in as a student.
UserTypes appUserType() {
  return sl().isRegistered<AppCubit>() ? sl().get<AppCubit>()->state().userType : UserTypes::student;
}

}  // namespace

void SocialSignInSectionState::goHome() {
  // With no theme to wait for, the route changes at once, inside the listener's call.
  if (!widget().resolveTheme || !sl().isRegistered<AppCubit>()) {
    GoRouter::of(context()).go("/home-screen");
    return;
  }
  // The state's task scope cancels the wait when the section goes: `self` is alive on resume.
  launch("sign-in: theme before landing", [](SocialSignInSectionState* self) -> Task<void> {
    // The lambda captures nothing and takes self as a parameter: parameters are copied into the
    // coroutine's frame, while captures would go with the temporary lambda at the first
    // suspension.
    auto app = sl().get<AppCubit>();
    co_await app->resolveThemeBeforeLanding();
    GoRouter::of(self->context()).go("/home-screen");
  }(this));
}

Widget SocialSignInSectionState::build(BuildContext& context) {
  auto cubit = sl().get<GetStartedScreenCubit>();
  BuildContext* screen = &context;
  return BlocConsumer<GetStartedScreenCubit>{
      .bloc = cubit,
      .listener = [this](BuildContext& ctx, const GetStartedScreenState& s) {
        switch (s.kind) {
          case GetStartedScreenStateKind::loggedIn:
            logAuthEvent("user_log_in", {{"login_method", "SOCIAL"}});
            goHome();
            break;
          case GetStartedScreenStateKind::parentLoggedIn:
            // Leaves the switch before the log line too, so reactToParent = false also silences
            // the event, whatever logParent says.
            if (!widget().reactToParent) break;
            if (widget().logParent) logAuthEvent("user_log_in", {{"login_method", "SOCIAL"}});
            GoRouter::of(ctx).go("/parent-portal-today-screen");
            break;
          case GetStartedScreenStateKind::failure:
            showCustomToast(ctx, s.message);
            break;
          default:
            break;
        }
      },
      .builder = [cubit, screen, caption = widget().caption](BuildContext&, const GetStartedScreenState& s) -> Widget {
        return SocialSignInButtons{.caption = caption,
                                   .onApple = [cubit, screen] {
                                     unFocus(*screen);
                                     // The user type is read at the press, not at build time, so a
                                     // later change in the app state counts.
                                     cubit->appleSignIn(appUserType());
                                   },
                                   .onGoogle = [cubit, screen] {
                                     unFocus(*screen);
                                     cubit->googleSignIn(appUserType());
                                   },
                                   .busy = s.kind == GetStartedScreenStateKind::socialLogin};
      }};
}

}  // namespace plannora
