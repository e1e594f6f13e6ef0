/*
 * Draws the e-mail sign-in and sends the user on according to the outcome the cubit reports. The
 * button calls onSubmit, the cubit moves through its statuses, and the listener maps each final
 * one to a route or a toast while the builder shows only the loading. A student lands through
 * landStudent, which waits for the theme first; a parent goes straight to the portal. An account
 * that is not verified yet goes to the code page with its e-mail.
 */
#include "lib/features/auth/screens/login_screen.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/fields/custom_text_field_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/auth/login_screen_cubit.h"
#include "lib/features/common/auth_widgets.h"
#include "lib/features/auth/social_sign_in_section.h"
#include "lib/shell/app_cubit.h"
#include "lib/ui_common/build_context_x.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/flex.h"
#include "platform/ui/form.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {
}

// Student landing only. It returns at once: the route changes later, when the launched task has
// its theme, so the sign-in page stays on screen during the wait.
void LoginScreenViewState::landStudent() {
  // Without an AppCubit there is no theme to wait for, and fetching it in the task below would
  // have nothing to return.
  if (!sl().isRegistered<AppCubit>()) {
    GoRouter::of(context()).go("/home-screen");
    return;
  }
  // The state's task scope cancels the wait when the screen goes: `self` is alive on resume.
  launch("login: theme before landing", [](LoginScreenViewState* self) -> Task<void> {
    // The lambda takes the state as a parameter instead of capturing it: parameters are copied
    // into the coroutine's frame, while captures live in the lambda object, which is gone once
    // this statement ends and the coroutine is still suspended. The local app likewise keeps the
    // cubit alive across the wait.
    auto app = sl().get<AppCubit>();
    // Awaited before the route changes, so the home screen is first drawn with the theme already
    // settled and does not switch in front of the user.
    co_await app->resolveThemeBeforeLanding();
    GoRouter::of(self->context()).go("/home-screen");
  }(this));
}

Widget LoginScreenViewState::build(BuildContext&) {
  auto cubit = sl().get<LoginScreenCubit>();
  return BlocConsumer<LoginScreenCubit>{
      .bloc = cubit,
      .listener = [this](BuildContext& ctx, const LoginScreenState& s) {
        // The statuses without a case, such as loading, call for no toast or route; the builder
        // shows them.
        switch (s.status) {
          case UserLoginStateEnums::success:
            // Logged before landStudent, so the event is recorded even if the page closes during
            // the wait for the theme.
            logAuthEvent("user_log_in", {{"login_method", "email"}});
            landStudent();
            break;
          case UserLoginStateEnums::parentSuccess:
            logAuthEvent("user_log_in", {{"login_method", "email"}});
            // Uses go, as the student landing does, so that the sign-in is not left beneath for a
            // step back.
            GoRouter::of(ctx).go("/parent-portal-today-screen");
            break;
          case UserLoginStateEnums::failed:
            showCustomToast(ctx, s.errorMessage);
            break;
          case UserLoginStateEnums::notVerified: {
            // Pushed and not replaced, so the user can come back to the sign-in. The address is
            // the one in the account data of the answer, not the text in the field.
            auto page = GoRouter::of(ctx).push("/register-verify-otp-screen", s.data.user.email);  // not waited for
            break;
          }
          default:
            break;
        }
      },
      .builder = [cubit](BuildContext& ctx, const LoginScreenState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        BuildContext* screen = &ctx;
        Widget heading = Column{
            .mainAxisSize = MainAxisSize::min,
            .crossAxisAlignment = CrossAxisAlignment::start,
            .spacing = 6,
            .children = {Text{.data = "Plannora", .style = poppinsSemiBold14(ctx).merge({.color = kLinkBlue})},
                         Text{.data = "Welcome back!", .style = poppinsBold24(ctx)},
                         Text{.data = "Let\u2019s keep the momentum going.",
                              .style = poppinsRegular14(ctx).merge({.color = colors.secondaryTextColor})}}};
        // Both controllers and the form key belong to the cubit, which is why onSubmit takes no
        // arguments and the typed text survives a rebuild.
        Widget form = Form{
            .key = cubit->formKey,
            .child = Column{.mainAxisSize = MainAxisSize::min,
                            .crossAxisAlignment = CrossAxisAlignment::stretch,
                            .spacing = 16,
                            .children = {CustomEmailFieldView{.title = "Email",
                                                              .hintText = "Enter your email",
                                                              .controller = &cubit->emailController},
                                         CustomPasswordFieldView{.title = "Password",
                                                                 .hintText = "Enter password",
                                                                 .controller = &cubit->passwordController}}}};
        // Pushing keeps this page beneath the reset, which is what lets "Back to sign in" there
        // return by a plain pop.
        Widget forgot = Align{
            .alignment = Alignment::centerRight(),
            .heightFactor = 1,
            .child = CustomInkWell{
                .onTap = [screen] { auto page = GoRouter::of(*screen).push("/forgot-screen"); },
                .child = Text{.data = "Forgot Password?", .style = poppinsMedium14(ctx).merge({.color = kLinkBlue})}}};
        Widget submit = PrimaryButtonView{.onPressed = [screen, cubit] {
                                            unFocus(*screen);
                                            cubit->onSubmit();
                                          },
                                          .text = "Continue",
                                          .isLoading = s.status == UserLoginStateEnums::loading};
        // The footer pushes the sign-up over this page, so a step back from it returns here with
        // the cubit's fields as they were left.
        return AuthScreenFrame{
            .title = "Sign in",
            .children = {heading, form, forgot, submit, SocialSignInSection{.caption = "or sign in with"},
                         AuthFooterLink{.question = "Don't have an account?",
                                        .link = "Sign up",
                                        .onTap = [screen] { auto page = GoRouter::of(*screen).push("/register-screen"); }}}};
      }};
}

}  // namespace plannora
