/*
 * Runs the e-mail sign-in form and sends the user on according to the result. The fields write
 * into a LoginScreenCubit owned by this state; the button calls its onSubmit, and the BlocConsumer
 * answers each new status in the listener with logging, navigation or a toast, and in the builder
 * with a redraw. The user type decides the wording and the routes, and the app stream redraws the
 * page when it changes. A student's landing first waits for the theme.
 */
#include "lib/features/onboarding/screens/onboarding_sign_in_screen.h"

#include "lib/design/fields/custom_text_field_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/auth/auth_dependencies.h"
#include "lib/features/auth/login_screen_cubit.h"
#include "lib/features/common/auth_widgets.h"
#include "lib/features/auth/social_sign_in_section.h"
#include "lib/features/onboarding/onboarding_support.h"
#include "lib/features/onboarding/widgets/onboarding_widgets.h"
#include "lib/shell/app_cubit.h"
#include "lib/ui_common/build_context_x.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/form.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

// The cubit has to exist before the first build, which passes it to the BlocConsumer.
void OnboardingSignInScreenState::initState() {
  cubit_ = makeLoginScreenCubit();
  // build reads the user type from outside this state, so a change there would not show without
  // this listener. The registration check lets the screen run without an AppCubit.
  if (sl().isRegistered<AppCubit>())
    appSubscription_ = sl().get<AppCubit>()->stream().listen([this](const AppState&) {
      if (mounted()) setState();
    });
}

// The subscription's callback captures this, so it is cancelled before the state goes. The cubit
// is closed here because this state created it.
void OnboardingSignInScreenState::dispose() {
  appSubscription_.cancel();
  cubit_->close();
}

void OnboardingSignInScreenState::landStudent() {
  // Without an AppCubit there is no theme to wait for, so the student lands at once.
  if (!sl().isRegistered<AppCubit>()) {
    GoRouter::of(context()).go("/home-screen");
    return;
  }
  // The state's task scope cancels the wait when the screen goes: `self` is alive on resume.
  launch("sign-in: theme before landing", [](OnboardingSignInScreenState* self) -> Task<void> {
    // The state is passed as a parameter and not captured. Parameters are copied into the
    // coroutine's frame, while captures live in the lambda object, a temporary that is gone by the
    // time the wait ends.
    auto app = sl().get<AppCubit>();
    co_await app->resolveThemeBeforeLanding();
    // Navigating only after the wait means the home screen opens with the theme already resolved.
    GoRouter::of(self->context()).go("/home-screen");
  }(this));
}

Widget OnboardingSignInScreenState::build(BuildContext&) {
  // The callbacks below take their own copy of this shared pointer, so the cubit object outlives
  // any of them.
  auto cubit = cubit_;
  // Read anew on each build and captured by value, so the texts and the tap targets of one build
  // always agree on the role.
  const bool parent = currentUserType() == UserTypes::parent;
  return BlocConsumer<LoginScreenCubit>{
      .bloc = cubit,
      .listener = [this](BuildContext& ctx, const LoginScreenState& s) {
        switch (s.status) {
          // The events are logged before the landing, while this page's context is still in use.
          case UserLoginStateEnums::success:
            logAuthEvent("user_log_in", {{"login_method", "email"}});
            logOnboarding(ctx, "signed_in", {{"method", "email"}});
            landStudent();
            break;
          case UserLoginStateEnums::parentSuccess:
            logAuthEvent("user_log_in", {{"login_method", "email"}});
            logOnboarding(ctx, "signed_in", {{"method", "email"}});
            // A parent goes straight on, without the theme wait in landStudent.
            GoRouter::of(ctx).go("/parent-portal-today-screen");
            break;
          case UserLoginStateEnums::failed:
            showCustomToast(ctx, s.errorMessage);
            break;
          case UserLoginStateEnums::notVerified: {
            auto page = GoRouter::of(ctx).push("/register-verify-otp-screen", s.data.user.email);  // not waited for
            break;
          }
          // Other statuses need no one-time reaction; loading shows on the button through the
          // builder.
          default:
            break;
        }
      },
      .builder = [cubit, parent](BuildContext& ctx, const LoginScreenState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        // The tap callbacks keep this pointer, so they rely on the builder's context still
        // existing when they run.
        BuildContext* screen = &ctx;
        const TextStyle link = poppinsMedium14(ctx).merge({.color = kOnboardingAccent});
        // The form key and both text controllers belong to the cubit, so typed text is kept when
        // the page is rebuilt, for example on a failed attempt.
        Widget form = Form{
            .key = cubit->formKey,
            .child = Column{.mainAxisSize = MainAxisSize::min,
                            .crossAxisAlignment = CrossAxisAlignment::stretch,
                            .spacing = 16,
                            .children = {CustomEmailFieldView{.title = "Email",
                                                              .hintText = "you@example.com",
                                                              .controller = &cubit->emailController},
                                         CustomPasswordFieldView{.title = "Password",
                                                                 .hintText = "Enter your password",
                                                                 .controller = &cubit->passwordController}}}};
        Widget forgot = Align{
            .alignment = Alignment::centerRight(),
            .heightFactor = 1,
            .child = CustomInkWell{.onTap = [screen] { auto page = GoRouter::of(*screen).push("/forgot-screen"); },
                                   .child = Text{.data = "Forgot Password?", .style = link}}};
        Widget submit = OnboardingPrimaryButton{.onPressed = [screen, cubit] {
                                                  // Focus is dropped first, so the keyboard is out of
                                                  // the way before the result or a toast appears.
                                                  unFocus(*screen);
                                                  cubit->onSubmit();
                                                },
                                                .text = "Continue",
                                                .isLoading = s.status == UserLoginStateEnums::loading};
        Widget signUp = AuthFooterLink{
            .question = "Don't have an account?",
            .link = "Sign up",
            .onTap = [screen, parent] {
              auto page = GoRouter::of(*screen).push(parent ? "/parent-signup-account-screen"
                                                            : "/onboarding-grades-intro-screen");
            }};
        // The other role's way in.
        Widget roleSwitch = CustomInkWell{
            .onTap = [screen, parent] {
              // The two roles act differently. A student is taken to another page, while a parent
              // stays here and only the app's user type changes; the stream listener from
              // initState then redraws this page as the student one. With no AppCubit registered,
              // a parent's tap does nothing.
              if (!parent) {
                auto page = GoRouter::of(*screen).push("/parent-portal-landing-screen");
              } else if (sl().isRegistered<AppCubit>()) {
                sl().get<AppCubit>()->onSetUserType(UserTypes::student);
              }
            },
            .child = Container{
                .padding = EdgeInsets::all(14),
                .decoration = BoxDecoration{.color = colors.cardColor,
                                            .border = Border::all(colors.outlineColor.withOpacity(0.5), 1),
                                            .borderRadius = BorderRadius::circular(16)},
                .child = Column{.mainAxisSize = MainAxisSize::min,
                                .crossAxisAlignment = CrossAxisAlignment::start,
                                .spacing = 4,
                                .children = {Text{.data = parent ? "ARE YOU A STUDENT?" : "ARE YOU A PARENT?",
                                                  .style = poppinsSemiBold11(ctx).merge({.color = kOnboardingAccent})},
                                             Text{.data = parent ? "Switch to student login" : "Create a parent account",
                                                  .style = poppinsSemiBold15(ctx)}}}}};
        return OnboardingV2Scaffold{
            .roleEmoji = parent ? "👨‍👩‍👧" : "🎓",
            .roleLabel = parent ? "Parent account" : "Student account",
            .body = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                           .spacing = 16,
                           .children = {onboardingTitle(ctx, "Welcome back!",
                                                        "Your timetable and to-dos are right where you left them."),
                                        form, forgot, submit, SocialSignInSection{.caption = "or continue with"}, signUp,
                                        roleSwitch}}};
      }};
}

}  // namespace plannora
