/*
 * Shows how an e-mail verification is going, and separately a page for an address that already has
 * an account. The first screen starts the check from initState and redraws from the
 * VerifyEmailCubit's state, which it gets from the service locator both times. The second has no
 * cubit and draws fixed content with a button to the sign-in page.
 */
#include "lib/features/auth/screens/email_verified_screen.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/k_strings.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/features/auth/verify_email_cubit.h"
#include "lib/features/common/auth_widgets.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// Builds the column shared by the verification results: title, text and an optional button.
// Passing {} as the button leaves it out, so no empty child takes up the 16 spacing.
Widget message(BuildContext& context, const std::string& title, const std::string& text, Widget button) {
  const auto& colors = newDesignSystemColor(context);
  std::vector<Widget> children{Text{.data = title, .style = poppinsBold24(context), .textAlign = TextAlign::center},
                               Text{.data = text,
                                    .style = poppinsRegular14(context).merge({.color = colors.secondaryTextColor}),
                                    .textAlign = TextAlign::center}};
  if (button) children.push_back(button);
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 16,
                .children = children};
}

}  // namespace

void EmailVerifiedScreenState::initState() {
  auto cubit = sl().get<VerifyEmailCubit>();
  // The flow is set before verifyEmail is called, so the cubit already knows which kind of
  // verification it is running.
  cubit->setIsChangeEmailFlow(widget().changeEmailFlow);
  // The call waits until the first frame is done, so the states it emits do not arrive while this
  // screen is still being built. The callback holds the screen weakly and does nothing if it has
  // gone or been unmounted by then; the cubit is held by its own pointer.
  WidgetsBinding::instance().addPostFrameCallback([self = weakHandle(this), cubit] {
    auto state = self.lock();
    if (!state || !state->mounted()) return;
    cubit->verifyEmail(state->widget().code, "");
  });
}

Widget EmailVerifiedScreenState::build(BuildContext&) {
  return BlocBuilder<VerifyEmailCubit>{
      .bloc = sl().get<VerifyEmailCubit>(),
      .builder = [](BuildContext& ctx, const VerifyEmailState& s) -> Widget {
        // The button callbacks run after this builder has returned and use the context through
        // this pointer, so it must still be alive when a button is pressed.
        BuildContext* screen = &ctx;
        Widget body;
        switch (s.emailVerificationStates) {
          case EmailVerificationStatesEnum::inProgress:
            // No button here: there is nothing to choose until the answer arrives.
            body = message(ctx, "Loading", "Please wait while we verify your email.", {});
            break;
          case EmailVerificationStatesEnum::verified:
            body = message(ctx, "All set!",
                           "Your email has successfully been verified. You're already one step closer to better grades "
                           "and improved productivity. \U0001F31F",
                           PrimaryButtonView{.onPressed = [screen] { GoRouter::of(*screen).go("/home-screen"); },
                                             .text = "Get started"});
            break;
          case EmailVerificationStatesEnum::failed:
            body = message(ctx, "Oops!", "It seems like there's is some issue, please try again. ",
                           PrimaryButtonView{.onPressed = [screen] { GoRouter::of(*screen).go("/get-started-screen"); },
                                             .text = "Go back"});
            break;
          // Any other state, such as one from before the check has started, draws an empty box
          // instead of a message.
          default:
            body = SizedBox{};
            break;
        }
        return AuthScreenFrame{.title = "", .children = {SizedBox{.height = 80}, body}};
      }};
}

Widget AccountAlreadyExistScreen::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  BuildContext* screen = &context;
  // The Align with heightFactor 1 is only as tall as the icon and lets it keep its 96 by 96 size
  // when the row is wider.
  return AuthScreenFrame{
      .title = "",
      .children = {SizedBox{.height = 40},
                   Align{.heightFactor = 1, .child = CustomImageView{.imagePath = KStrings::instance().exclamationMarkIcon, .width = 96, .height = 96}},
                   Text{.data = "Oops!", .style = poppinsBold24(context), .textAlign = TextAlign::center},
                   Text{.data = "It seems like there's already an account registered with that email. Log in to get back "
                                "into your account.",
                        .style = poppinsRegular14(context).merge({.color = colors.secondaryTextColor}),
                        .textAlign = TextAlign::center},
                   PrimaryButtonView{.onPressed = [screen] { GoRouter::of(*screen).go("/onboarding-sign-in-screen"); },
                                     .text = "Login now"}}};
}

}  // namespace plannora
