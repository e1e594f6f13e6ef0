/*
 * Draws the password reset as four pages over two shared cubits: the first page works with
 * ForgotScreenCubit, the code page and the new-password page both with ResetScreenCubit. On the
 * first three pages the builder draws the cubit's state and the buttons call the cubit, while the
 * listener turns the state that comes back into a toast or a route change. The e-mail travels as a
 * route argument, and the code joins it once it is verified, so the final request can carry both.
 * The code page stays beneath the new-password page after the push, so two listeners can follow
 * one cubit, and each acts on its own enum values.
 */
#include "lib/features/auth/screens/forgot_password_screens.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/fields/custom_text_field_view.h"
#include "lib/design/fields/pin_code_field.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/common/password_strength_card.h"
#include "lib/features/auth/forgot_screen_cubit.h"
#include "lib/features/auth/reset_screen_cubit.h"
#include "lib/features/common/auth_widgets.h"
#include "lib/model/rules/validation_utils.h"
#include "lib/ui_common/build_context_x.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/form.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {


// Back to the sign-in: the page under this one when there is one, else the sign-in page.
void backToSignIn(BuildContext& context) {
  GoRouter& router = GoRouter::of(context);
  if (router.canPop()) {
    // The page beneath is taken as it is, with no look at its path; it is the sign-in when the
    // sign-in's "Forgot Password?" pushed this one.
    router.pop();
  } else {
    // With nothing beneath, as when this page was the first one opened, a pop would have no page
    // to show, so the route is set outright.
    router.go("/login-screen");
  }
}

}  // namespace

// Keeps no state of its own: the text, the form key and the sending status all live in the cubit,
// so a rebuild loses nothing the user typed.
Widget ForgotPasswordSendResetLinkScreen::build(BuildContext&) const {
  auto cubit = sl().get<ForgotScreenCubit>();
  return BlocConsumer<ForgotScreenCubit>{
      .bloc = cubit,
      .listener = [cubit](BuildContext& ctx, const ForgotScreenState& s) {
        // Toasts and navigation belong in the listener, which runs once for a state change; the
        // builder may run again for other reasons and would repeat them.
        if (s.sendResetEmailStates == SendResetEmailStates::sent) {
          showCustomToast(ctx, "Verification code sent.");
          // The address goes along as the route argument because the code page needs it three
          // times: in its subtitle, to verify the code and to send another one.
          auto page = GoRouter::of(ctx).push("/forgot-verify-otp-screen", cubit->emailController.text());  // not waited for
        } else if (s.sendResetEmailStates == SendResetEmailStates::failed) {
          logAuthEvent("error_log", {{"screen_name", "/forgot-screen"}, {"error_message", s.errorMessage}});
          showCustomToast(ctx, s.errorMessage);
        }
      },
      .builder = [cubit](BuildContext& ctx, const ForgotScreenState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        // The tap handlers run long after this builder has returned, so they hold a pointer to the
        // page's context rather than the local reference. They must not be called once the page is
        // gone.
        BuildContext* screen = &ctx;
        return AuthScreenFrame{
            .title = "",
            .children = {
                AuthHeading{.eyebrow = "ACCOUNT",
                            .title = "Forgot your password?",
                            .subtitle = "Enter the email tied to your account. We'll send a verification code."},
                Form{.key = cubit->formKey,
                     .child = CustomEmailFieldView{.title = "Email",
                                                   .hintText = "Enter your email",
                                                   .controller = &cubit->emailController}},
                PrimaryButtonView{.onPressed = [screen, cubit] {
                                    unFocus(*screen);
                                    // Takes no arguments because the Form and the field above are
                                    // bound to the cubit's own formKey and emailController.
                                    cubit->onSendResetEmail();
                                  },
                                  .text = "Send code",
                                  .isLoading = s.sendResetEmailStates == SendResetEmailStates::sending},
                Align{.heightFactor = 1, .child = CustomInkWell{.onTap = [screen] { backToSignIn(*screen); },
                                              .child = Text{.data = "Back to sign in",
                                                            .style = poppinsSemiBold14(ctx).merge({.color = kLinkBlue})}}},
                Align{.heightFactor = 1, .child = CustomInkWell{
                           .onTap = [screen] { backToSignIn(*screen); },
                           .child = Text{.data = "Remembered it? ",
                                         .style = poppinsRegular14(ctx).merge({.color = colors.secondaryTextColor})}}}}};
      }};
}

// The page before this one has just had a code sent, so the wait begins at once and the page opens
// with "Resend in 0:30" instead of the link.
void VerifyOtpForForgetPasswordState::initState() { cooldown_.start(); }

// Ends the ticking before the state goes. The callback given to cooldown_ captures this, and its
// mounted() check could not help if it ran on a destroyed state.
void VerifyOtpForForgetPasswordState::dispose() { cooldown_.stop(); }

// Redraws come from two sides: the cubit's states through the consumer, and setState from the
// countdown and from typing. The builder therefore reads cooldown_ and code_ afresh each time
// instead of keeping copies.
Widget VerifyOtpForForgetPasswordState::build(BuildContext&) {
  auto cubit = sl().get<ResetScreenCubit>();
  return BlocConsumer<ResetScreenCubit>{
      .bloc = cubit,
      .listener = [this](BuildContext& ctx, const ResetScreenState& s) {
        // States without a case here need no toast or route from this page: progress is drawn by
        // the builder, and the outcome of the password change is handled by the new-password page,
        // which shares this cubit.
        switch (s.resetPasswordStatesEnum) {
          case ResetPasswordStatesEnum::verifyOtpSuccess: {
            showCustomToast(ctx, "Success");
            // The code comes from the cubit's state and not from the field, so an edit made while
            // the check was running does not reach the next page.
            auto page = GoRouter::of(ctx).push("/forgot-password-reset-screen",
                                               ResetPasswordScreenRouteParams{.email = widget().email, .otp = s.otp});
            break;
          }
          case ResetPasswordStatesEnum::verifyOtpFailed:
            // The wording is fixed and the state's message is not used: a refusal such as "Invalid
            // or expired code" is still shown as "Invalid OTP".
            showCustomToast(ctx, "Invalid OTP");
            break;
          case ResetPasswordStatesEnum::resendSuccess:
            showCustomToast(ctx, "Verification code sent.");
            break;
          case ResetPasswordStatesEnum::resendFailed:
            // A failure may arrive without a reason, and an empty toast would tell the user
            // nothing, so the general sentence stands in for it.
            showCustomToast(ctx, s.errorMessage.empty() ? kSomethingWentWrongPleaseTryAgain : s.errorMessage);
            break;
          default:
            break;
        }
      },
      .builder = [this, cubit](BuildContext& ctx, const ResetScreenState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        BuildContext* screen = &ctx;
        // Exactly four characters count as complete: "123" leaves the button disabled and "1234"
        // enables it. The value is worked out per build, which is why the field's onChanged must
        // call setState.
        const bool complete = code_.text().size() == 4;
        Widget resend;
        // Either the countdown or the link is built, never both, so there is nothing to tap while
        // the wait runs.
        if (cooldown_.running()) {
          resend = Text{.data = "Resend in " + cooldown_.text(),
                        .style = poppinsRegular14(ctx).merge({.color = colors.secondaryTextColor})};
        } else {
          resend = CustomInkWell{.onTap = [this, cubit] {
                                   // The wait starts together with the request, not with its
                                   // answer, so a second tap cannot send again meanwhile; a failed
                                   // send has to sit out the wait too. The setState that follows
                                   // swaps the link for the countdown in the next frame.
                                   cubit->onSendResetEmail(widget().email);
                                   cooldown_.start();
                                   setState();
                                 },
                                 .child = Text{.data = "Resend code",
                                               .style = poppinsSemiBold14(ctx).merge({.color = kLinkBlue})}};
        }
        // Left empty until the code is complete; an empty onPressed is what makes the button
        // disabled.
        std::function<void()> verify;
        if (complete)
          verify = [this, screen, cubit] {
            unFocus(*screen);
            // The field is read at the tap, so the code sent is the one on screen then, not the
            // one from the build that made this handler.
            cubit->verifyOtp(code_.text(), widget().email);
          };
        return AuthScreenFrame{
            .title = "",
            .children = {
                AuthHeading{.eyebrow = "CHECK INBOX",
                            .title = "Enter your code",
                            .subtitle = "Enter the 4-digit verification code we sent to " + widget().email + "."},
                Align{.heightFactor = 1, .child = PinCodeField{.controller = &code_,
                                             .autofocus = true,
                                             .onChanged = [this](const std::string&) { setState(); }}},
                PrimaryButtonView{.onPressed = verify,
                                  .text = "Verify code",
                                  .isLoading = s.resetPasswordStatesEnum == ResetPasswordStatesEnum::verifyOtpInProgress},
                Align{.heightFactor = 1, .child = resend}}};
      }};
}

void ForgotPasswordResetScreenState::initState() {
  logAuthEvent("forgot_password_view");
  auto cubit = sl().get<ResetScreenCubit>();
  // The strength card below is built from the controller's text, and typing alone does not rebuild
  // this page, so each change of the text asks for a redraw. The id is kept for dispose.
  listener_ = cubit->newPasswordController.addListener([this] { setState(); });
  // The controllers belong to the shared cubit and can still hold the passwords of an earlier
  // visit. Clearing them notifies the listener above, which calls setState, so it waits until the
  // first frame is done. The callback captures the cubit and not this, so it does not depend on
  // the page still being there.
  WidgetsBinding::instance().addPostFrameCallback([cubit] {
    cubit->newPasswordController.clear();
    cubit->confirmPasswordController.clear();
  });
}

void ForgotPasswordResetScreenState::dispose() {
  // The controller outlives the page, so a listener left behind would call setState on a destroyed
  // state at the next edit. If the cubit has already been unregistered there is nothing to look up
  // and the removal is skipped.
  if (listener_ && sl().isRegistered<ResetScreenCubit>()) sl().get<ResetScreenCubit>()->newPasswordController.removeListener(*listener_);
}

Widget ForgotPasswordResetScreenState::build(BuildContext&) {
  auto cubit = sl().get<ResetScreenCubit>();
  return BlocConsumer<ResetScreenCubit>{
      .bloc = cubit,
      .listener = [](BuildContext& ctx, const ResetScreenState& s) {
        if (s.resetPasswordStatesEnum == ResetPasswordStatesEnum::success) {
          logAuthEvent("forgot_password_submit");
          // Replaces the form instead of covering it, so a step back from the done page does not
          // return to it.
          auto page = GoRouter::of(ctx).pushReplacement("/password-reset-success-screen");
        } else if (s.resetPasswordStatesEnum == ResetPasswordStatesEnum::failed) {
          logAuthEvent("forgot_password_failure", {{"error_message", s.errorMessage}});
          // The page stays open after a failure, so the user can correct the password and try
          // again with the same code.
          showCustomToast(ctx, s.errorMessage);
        }
      },
      .builder = [this, cubit](BuildContext& ctx, const ResetScreenState& s) -> Widget {
        BuildContext* screen = &ctx;
        // The form key is the cubit's, which lets the cubit run both validators before it sends.
        // The two ValueKeys tell apart fields of the same type, and the tests find them by these
        // names.
        Widget form = Form{
            .key = cubit->formKey,
            .child = Column{
                .mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 16,
                .children = {CustomPasswordFieldView{.key = ValueKey("newPassword"),
                                                     .title = "NEW PASSWORD",
                                                     .hintText = "New password",
                                                     .controller = &cubit->newPasswordController,
                                                     .validator = [](const std::string& v) {
                                                       // An empty string means valid. A refusal repeats the
                                                       // heading's constant, so the rule and the complaint
                                                       // cannot drift apart.
                                                       return ValidationUtils::isPasswordValid(v) ? std::string()
                                                                                                  : std::string(kPasswordRuleText);
                                                     }},
                             PasswordStrengthCard{.password = cubit->newPasswordController.text()},
                             CustomPasswordFieldView{.key = ValueKey("confirmNewPassword"),
                                                     .title = "CONFIRM NEW PASSWORD",
                                                     .hintText = "Confirm new password",
                                                     .controller = &cubit->confirmPasswordController,
                                                     .validator = [cubit](const std::string& v) {
                                                       // Compares with the first field's text at the moment
                                                       // of validation, so a later change there counts too.
                                                       // Two equal but weak passwords pass here; the first
                                                       // field's validator is the one that refuses them.
                                                       return v != cubit->newPasswordController.text()
                                                                  ? std::string("Password does not match")
                                                                  : std::string();
                                                     }}}}};
        return AuthScreenFrame{
            .title = "",
            .children = {AuthHeading{.eyebrow = "RESET PASSWORD", .title = "Choose a new password", .subtitle = kPasswordRuleText},
                         form,
                         PrimaryButtonView{.onPressed = [this, screen, cubit] {
                                             unFocus(*screen);
                                             // The code and the e-mail come from the route
                                             // arguments, while the new password is not passed
                                             // because the cubit owns its controller.
                                             cubit->onResetPassword(widget().otp, widget().email);
                                           },
                                           .text = "Update password",
                                           .isLoading = s.resetPasswordStatesEnum == ResetPasswordStatesEnum::inProgress}}};
      }};
}

// Has neither cubit nor state; the button is its one action. It uses go rather than push, so the
// finished reset pages are not left beneath for a step back.
Widget ResetPasswordSuccessScreen::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  BuildContext* screen = &context;
  const TextStyle secondary = poppinsRegular14(context).merge({.color = colors.secondaryTextColor});
  Widget card = Container{
      .padding = EdgeInsets::all(16),
      .decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(16)},
      .child = Column{.mainAxisSize = MainAxisSize::min,
                      .crossAxisAlignment = CrossAxisAlignment::start,
                      .spacing = 4,
                      .children = {Text{.data = "Password changed", .style = poppinsSemiBold16(context)},
                                   Text{.data = "You're signed out of other devices for safety.", .style = secondary}}}};
  return AuthScreenFrame{
      .title = "",
      .children = {AuthHeading{.eyebrow = "ALL SET",
                               .title = "Password updated",
                               .subtitle = "Sign in with your new password to continue."},
                   card,
                   PrimaryButtonView{.onPressed = [screen] { GoRouter::of(*screen).go("/onboarding-sign-in-screen"); },
                                     .text = "Continue to app"}}};
}

}  // namespace plannora
