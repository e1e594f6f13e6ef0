/*
 * Draws the code entry screen and keeps two pieces of local state, the typed code and the resend
 * cooldown. It neither verifies nor sends a code itself: the owner's callbacks do that, and
 * progress comes back through the verifying property. The cooldown's callback triggers a rebuild,
 * and each build asks it whether to show the countdown or the link.
 */
#include "lib/features/auth/screens/verify_otp_general_screen.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/fields/pin_code_field.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/common/auth_widgets.h"
#include "lib/features/auth/social_sign_in_section.h"
#include "lib/ui_common/build_context_x.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {
}

// The screen opens on the premise that a code has just been sent, so a resend is held back from
// the start.
void VerifyOtpGeneralScreenState::initState() { cooldown_.start(); }

// A cooldown left running would go on calling back into a state object that is being taken down.
void VerifyOtpGeneralScreenState::dispose() { cooldown_.stop(); }

Widget VerifyOtpGeneralScreenState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  BuildContext* screen = &context;
  const TextStyle secondary = poppinsRegular14(context).merge({.color = colors.secondaryTextColor});

  Widget resendLine;
  // While the wait runs there is no link in the tree to tap, so another resend cannot be started
  // from here until it ends.
  if (cooldown_.running()) {
    resendLine = Row{.mainAxisAlignment = MainAxisAlignment::center,
                     .spacing = 4,
                     .children = {Text{.data = "Didn\u2019t get code?", .style = secondary},
                                  Text{.data = "(" + cooldown_.text() + ")", .style = poppinsMedium14(context)}}};
  } else {
    resendLine = Row{.mainAxisAlignment = MainAxisAlignment::center,
                     .spacing = 4,
                     .children = {Text{.data = "Didn\u2019t get code?", .style = secondary},
                                  CustomInkWell{.onTap = [this] {
                                                  // The callback is read from widget() at the time of
                                                  // the tap, so a rebuilt owner's newest one is used,
                                                  // and an unset one is skipped. The wait starts in
                                                  // either case and does not depend on the outcome:
                                                  // after a failed resend the person still waits the
                                                  // full time before trying again.
                                                  if (widget().onResend) widget().onResend();
                                                  cooldown_.start();
                                                  setState();
                                                },
                                                .child = Text{.data = "Send Again",
                                                              .style = poppinsSemiBold14(context).merge({.color = kLinkBlue})}}}};
  }
  return AuthScreenFrame{
      .title = "Verify Email",
      .children = {
          Text{.data = "Plannora", .style = poppinsSemiBold14(context).merge({.color = kLinkBlue})},
          Column{.mainAxisSize = MainAxisSize::min,
                 .crossAxisAlignment = CrossAxisAlignment::start,
                 .spacing = 4,
                 .children = {Text{.data = "A verification code has been sent to", .style = secondary},
                              Text{.data = widget().email, .style = poppinsSemiBold14(context)}}},
          Align{.heightFactor = 1, .child = PinCodeField{.controller = &code_, .autofocus = true}},
          PrimaryButtonView{.onPressed = [this, screen] {
                              unFocus(*screen);
                              // Only an empty code is stopped here. Its length is not checked, so
                              // judging any other input is left to onVerify.
                              if (code_.text().empty()) {
                                showCustomToast(*screen, "OTP is required");
                                return;
                              }
                              if (widget().onVerify) widget().onVerify(code_.text());
                            },
                            .text = "Continue",
                            .isLoading = widget().verifying},
          resendLine,
          SocialSignInSection{.caption = "or sign in with"},
          AuthFooterLink{.question = "Already have an account?",
                         .link = "Sign In",
                         .onTap = [screen] { GoRouter::of(*screen).go("/login-screen"); }}}};
}

}  // namespace plannora
