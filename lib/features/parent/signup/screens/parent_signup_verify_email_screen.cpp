/*
 * Draws the code entry step and passes what the parent types to the shared e-mail verification
 * cubit. Three sources redraw it: an edit of the code, the resend wait, and a new cubit state.
 * build() works out afresh from them whether the button is enabled or busy and whether the resend
 * line is a countdown or a link. The cubit's answers come back through the listener, which moves
 * on or shows a toast, while the builder only draws.
 */
#include "lib/features/parent/signup/screens/parent_signup_verify_email_screen.h"

#include "lib/design/fields/pin_code_field.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/design/widgets/parent_portal/parent_portal_widgets.h"
#include "lib/features/auth/verify_email_cubit.h"
#include "lib/features/parent/common/parent_signup_widgets.h"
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

void ParentSignupVerifyEmailScreenState::initState() {
  // Started before the first build, so that the screen opens with the countdown in place of the
  // resend link.
  cooldown_.start();
  // Whether the code is complete is computed in build(), so each edit has to cause one; without
  // this the button would not become enabled as the fourth digit is typed.
  codeListener_ = code_.addListener([this] {
    if (mounted()) setState();
  });
}

void ParentSignupVerifyEmailScreenState::dispose() {
  // Both the wait and the code listener call back into this state through a captured `this`, so
  // both are detached before it goes.
  cooldown_.stop();
  code_.removeListener(codeListener_);
}

Widget ParentSignupVerifyEmailScreenState::build(BuildContext&) {
  // Taken from the service locator, not made here, so dispose() leaves it open.
  auto cubit = sl().get<VerifyEmailCubit>();
  return BlocConsumer<VerifyEmailCubit>{
      .bloc = cubit,
      .listener = [](BuildContext& ctx, const VerifyEmailState& s) {
        using S = EmailVerificationStatesEnum;
        switch (s.emailVerificationStates) {
          case S::verified:
          case S::parentVerified:
          case S::resendVerified: {
            // Replaces this step instead of pushing over it: going back from the next step does
            // not return to the entry of a code already used.
            auto page = GoRouter::of(ctx).pushReplacement("/parent-signup-why-families-screen");
            break;
          }
          case S::failed:
          case S::resendFailed:
            // A failure may come without a message; the general sentence keeps the toast from
            // being blank.
            showCustomToast(ctx, s.errorMessage.empty() ? "Something went wrong. Please try again." : s.errorMessage);
            break;
          case S::resendVerificationEmailSent:
            showCustomToast(ctx, "Code resent");
            break;
          default:
            break;
        }
      },
      .builder = [this, cubit](BuildContext& ctx, const VerifyEmailState& s) -> Widget {
        const ParentPortalColors& colors = parentPortalColors(ctx);
        BuildContext* screen = &ctx;
        const std::string email = widget().email;
        // Both tests must hold. The digit count turns away text with too few digits; the length
        // turns away longer text: "12345" has five characters and fails, whatever pinCodeDigits
        // makes of it.
        const bool complete = pinCodeDigits(code_.text(), 4).size() == 4 && code_.text().size() == 4;
        const bool verifying = s.emailVerificationStates == EmailVerificationStatesEnum::inProgress;
        const TextStyle secondary = poppinsRegular14(ctx).merge({.color = colors.inkSecondary});

        Widget resend = cooldown_.running()
                            ? Widget(Text{.data = "Resend in " + cooldown_.text(), .style = secondary,
                                          .textAlign = TextAlign::center})
                            : Widget(ParentSignupLink{.text = "Resend code", .onTap = [this, cubit, email] {
                                                        // The link was drawn when no wait was running, but a
                                                        // second tap can come before the redraw; this check
                                                        // keeps it from sending another code.
                                                        if (cooldown_.running()) return;
                                                        cubit->resendVerificationEmail(email);
                                                        // The wait starts with the request, not with its
                                                        // answer, so it also runs when the resend fails. The
                                                        // setState() after it swaps the link for the
                                                        // countdown.
                                                        cooldown_.start();
                                                        setState();
                                                      }});
        // Stays empty unless the code is complete and no check is running; an empty handler is
        // what disables the button.
        std::function<void()> verify;
        if (complete && !verifying)
          verify = [this, cubit, screen, email] {
            unFocus(*screen);
            // The code is read again at the tap, while the address is the copy taken when this
            // handler was built.
            cubit->verifyEmail(pinCodeDigits(code_.text(), 4), email);
          };
        Widget sentTo = Text::rich(
            TextSpan{.children = {TextSpan{.text = "We sent it to "},
                                  TextSpan{.text = email, .style = TextStyle{.fontWeight = kFontBold, .color = colors.ink}},
                                  TextSpan{.text = "."}}},
            poppinsRegular15(ctx).merge({.color = colors.inkSecondary}));
        return ParentSignupStepScaffold{
            .step = 2,
            .onBack = [screen] { GoRouter::of(*screen).pop(); },
            .body = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                           .spacing = 18,
                           .children = {ParentSignupHeading{.eyebrow = "VERIFY EMAIL", .title = "Enter the 4-digit code"},
                                        sentTo,
                                        Align{.heightFactor = 1, .child = PinCodeField{.controller = &code_, .autofocus = true, .colors = parentPinCodeColors(colors)}},
                                        resend,
                                        Row{.mainAxisAlignment = MainAxisAlignment::center,
                                            .spacing = 2,
                                            .children = {Text{.data = "Wrong address?", .style = secondary},
                                                         ParentSignupLink{.text = "Change it", .onTap = [screen] {
                                                                            GoRouter::of(*screen).pop();
                                                                          }}}}}},
            .footer = {ParentSignupButton{.text = "Verify & continue", .onPressed = verify, .busy = verifying}}};
      }};
}

}  // namespace plannora
