/*
 * Checks the mailed code and sends the person on according to the answer. Typing in code_ and each
 * change of the cooldown rebuild the page, which decides from them whether verifying and resending
 * are possible. Taps go to VerifyEmailCubit, and its states come back on two paths: the listener
 * handles one-time effects such as toasts, events and navigation, while the builder redraws the
 * page. The listener and the cooldown started in initState both call back into this state, so
 * dispose has to end them.
 */
#include "lib/features/onboarding/screens/onboarding_otp_screen.h"

#include "lib/design/fields/pin_code_field.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/auth/verify_email_cubit.h"
#include "lib/features/onboarding/onboarding_support.h"
#include "lib/features/onboarding/services/auth_failure_reason.h"
#include "lib/features/onboarding/widgets/onboarding_widgets.h"
#include "lib/model/rules/utils.h"
#include "lib/ui_common/build_context_x.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

void OnboardingOtpScreenState::initState() {
  cooldown_.start();
  // The builder works out from code_ whether the button is enabled. Without a rebuild on every
  // edit the button would stay off after the fourth digit.
  codeListener_ = code_.addListener([this] {
    if (mounted()) setState();
  });
}

void OnboardingOtpScreenState::dispose() {
  // The cooldown's callback uses this state, so it is stopped before the state goes away; the same
  // holds for the text listener.
  cooldown_.stop();
  code_.removeListener(codeListener_);
}

Widget OnboardingOtpScreenState::build(BuildContext&) {
  auto cubit = sl().get<VerifyEmailCubit>();
  return BlocConsumer<VerifyEmailCubit>{
      .bloc = cubit,
      .listener = [](BuildContext& ctx, const VerifyEmailState& s) {
        using S = EmailVerificationStatesEnum;
        switch (s.emailVerificationStates) {
          case S::verified:
            logOnboarding(ctx, "email_verified");
            // Uses go, not push, so the back button does not return to a code that has already
            // been used.
            GoRouter::of(ctx).go("/home-screen");
            break;
          case S::resendVerified:
            // Confirmed earlier, so no session came with this answer: the person signs in.
            logOnboarding(ctx, "email_verified");
            showCustomToast(ctx, "Your email is already verified. Please sign in.");
            GoRouter::of(ctx).go("/onboarding-sign-in-screen");
            break;
          case S::parentVerified:
            logOnboarding(ctx, "email_verified");
            GoRouter::of(ctx).go("/parent-portal-today-screen");
            break;
          case S::failed:
            showCustomToast(ctx, s.errorMessage);
            // The logged reason is derived from the message text, so a reworded message can change
            // what is counted here.
            logOnboarding(ctx, "auth_failed", {{"reason", mapAuthFailureReason(s.errorMessage)}});
            break;
          case S::resendVerificationEmailSent:
            showCustomToast(ctx, "Code resent");
            break;
          case S::resendFailed:
            showCustomToast(ctx, s.errorMessage.empty() ? kSomethingWentWrongPleaseTryAgain : s.errorMessage);
            break;
          // The remaining states need no one-time effect. inProgress, for example, is shown by the
          // builder as the button's loading state.
          default:
            break;
        }
      },
      .builder = [this, cubit](BuildContext& ctx, const VerifyEmailState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        BuildContext* screen = &ctx;
        // Copied, so that the resend and verify handlers own the address and do not reach back to
        // the widget when tapped.
        const std::string email = widget().email;
        const TextStyle secondary = poppinsRegular14(ctx).merge({.color = colors.secondaryTextColor});
        const TextStyle link = poppinsSemiBold14(ctx).merge({.color = kOnboardingAccent});
        // The same pinCodeDigits call is used here and when the code is sent, so the check and the
        // request see the text in the same way.
        const bool complete = pinCodeDigits(code_.text(), 4).size() == 4;
        const bool verifying = s.emailVerificationStates == EmailVerificationStatesEnum::inProgress;

        // While the wait runs, the row is plain text with the remaining time and has no tap
        // target. The cooldown's callback rebuilds the page, which moves the countdown and finally
        // brings the link back.
        Widget resend = cooldown_.running()
                            ? Widget(Row{.mainAxisAlignment = MainAxisAlignment::center,
                                         .spacing = 4,
                                         .children = {Text{.data = "Didn't get it? Resend code", .style = secondary},
                                                      Text{.data = "(" + cooldown_.text() + ")",
                                                           .style = poppinsMedium14(ctx)}}})
                            : Widget(Row{.mainAxisAlignment = MainAxisAlignment::center,
                                         .spacing = 4,
                                         .children = {Text{.data = "Didn't get it?", .style = secondary},
                                                      CustomInkWell{.onTap = [this, cubit, email] {
                                                                      // Checked again because the old link stays on screen
                                                                      // until the next rebuild, and a quick second tap
                                                                      // could otherwise send another code.
                                                                      if (cooldown_.running()) return;
                                                                      cubit->resendVerificationEmail(email);
                                                                      // Starts as soon as the request is handed over,
                                                                      // without waiting for its outcome, so a resend that
                                                                      // fails also has to sit out the wait.
                                                                      cooldown_.start();
                                                                      setState();
                                                                    },
                                                                    .child = Text{.data = "Resend code", .style = link}}}});
        // Left empty unless four digits are present and no check is running; an empty handler is
        // what keeps the button disabled, and it prevents a second request for the same code.
        std::function<void()> verify;
        if (complete && !verifying)
          verify = [this, cubit, screen, email] {
            unFocus(*screen);
            // The digits are read from the controller at the time of the tap rather than captured
            // when the page was built.
            cubit->verifyEmail(pinCodeDigits(code_.text(), 4), email);
          };
        return OnboardingV2Scaffold{
            .body = Column{
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 16,
                .children = {
                    SizedBox{.height = 8},
                    onboardingTitle(ctx, "Enter your code",
                                    "We sent a 4-digit code to " + email +
                                        " — pop it in to finish saving your week."),
                    Align{.heightFactor = 1, .child = PinCodeField{.controller = &code_, .autofocus = true}},
                    Align{.heightFactor = 1,
                          .child = CustomInkWell{.onTap = [this] { launch("open the mail app", Utils::openMailApp("")); },
                                                 .child = Text{.data = "Open email app", .style = link}}},
                    resend,
                    OnboardingPrimaryButton{.onPressed = verify, .text = "Verify & continue", .isLoading = verifying},
                    Align{.heightFactor = 1,
                          .child = CustomInkWell{.onTap = [screen] { GoRouter::of(*screen).pop(); },
                                                 .child = Text{.data = "Change email address", .style = secondary}}}}}};
      }};
}

}  // namespace plannora
