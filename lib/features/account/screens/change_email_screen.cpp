/*
 * Builds the two pages of an e-mail change, a form and a code page, which share one
 * ChangeEmailScreenCubit from the service locator. The entries live in the cubit's controllers, so
 * the code page can name the new address without being handed it. A successful submit pushes the
 * code page; an accepted code leaves for the home page of the user's type. Both listeners react to
 * changes of the same state enum, each to its own values. The code page keeps the typed code and
 * the resend countdown itself, from initState() to dispose().
 */
#include "lib/features/account/screens/change_email_screen.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/fields/custom_text_field_view.h"
#include "lib/design/fields/pin_code_field.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/account/change_email_screen_cubit.h"
#include "lib/features/account/widgets/account_screen_frame.h"
#include "lib/managers/analytics_service.h"
#include "lib/shell/app_cubit.h"
#include "lib/ui_common/build_context_x.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// The cubit must be registered before either page is built and be the same object for both, or the
// code page would show an empty address.
std::shared_ptr<ChangeEmailScreenCubit> changeEmailScreenCubit() { return sl().get<ChangeEmailScreenCubit>(); }

// Without an analytics service the error is not logged; the toast does not depend on it.
void logEmailChangeError(const std::string& message) {
  if (sl().isRegistered<IAnalyticsService>())
    sl().get<IAnalyticsService>()->logAppEvent("error_log", {{"screen_name", "/change-email-screen"}, {"message", message}});
}

// The handler keeps a pointer to the context and uses it on a tap, so the button must not outlive
// the element it was built for.
Widget emailCancelButton(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  BuildContext* screen = &context;
  return PrimaryButtonView{.onPressed = [screen] { GoRouter::of(*screen).pop(); },
                           .text = "Cancel",
                           .borderColor = colors.outlineColor,
                           .backgroundColor = colors.cardColor,
                           .textColor = colors.textColor};
}

}  // namespace

// Minutes and two-digit seconds: 30 gives "0:30", and 65 gives 65 / 60 = 1 and 65 % 60 = 5, so
// "1:05". Expects zero or more, as a negative count would put a minus sign into the text.
std::string cooldownText(int seconds) {
  const int s = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

Widget ChangeEmailScreen::build(BuildContext&) const {
  auto c = changeEmailScreenCubit();
  // Copied so that the validator does not refer back to this widget when it runs later.
  const std::string expected = currentEmail;
  return BlocConsumer<ChangeEmailScreenCubit>{
      .bloc = c,
      .listenWhen = [](const ChangeEmailScreenState& a, const ChangeEmailScreenState& b) {
        // Limits the toast and the navigation to real changes of the enum; the same value twice in
        // a row is not heard again. The builder is not limited by this.
        return a.changeEmailScreenStateEnum != b.changeEmailScreenStateEnum;
      },
      .listener = [](BuildContext& ctx, const ChangeEmailScreenState& s) {
        if (s.changeEmailScreenStateEnum == ChangeEmailScreenStateEnum::failed) {
          logEmailChangeError(s.errorMessage);
          showCustomToast(ctx, s.errorMessage);
        } else if (s.changeEmailScreenStateEnum == ChangeEmailScreenStateEnum::success) {
          auto page = GoRouter::of(ctx).push("/change-email-verify-otp-screen");  // not waited for
        }
      },
      .builder = [c, expected](BuildContext& ctx, const ChangeEmailScreenState& s) -> Widget {
        BuildContext* screen = &ctx;
        Widget form = Form{
            .key = c->formKey,
            .child = Column{
                .mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 16,
                .children = {
                    CustomEmailFieldView{.title = "Existing Email",
                                         .hintText = "Enter Existing Email",
                                         .controller = &c->existingEmailController,
                                         .validator = [expected](const std::string& v) {
                                           if (v.empty()) return std::string("Field is required");
                                           if (!expected.empty() && v != expected) return std::string("Email doesn't match");
                                           return std::string();
                                         }},
                    CustomPasswordFieldView{.title = "Password", .hintText = "Enter Password",
                                            .controller = &c->passwordController},
                    CustomEmailFieldView{.title = "New Email", .hintText = "Enter New Email",
                                         .controller = &c->newEmailController},
                    PrimaryButtonView{.onPressed = [screen, c] {
                                        unFocus(*screen);
                                        c->onSubmit();
                                      },
                                      .text = "Change Email",
                                      .isLoading = s.changeEmailScreenStateEnum == ChangeEmailScreenStateEnum::inProgress},
                    emailCancelButton(ctx)}}};
        return AccountScreenFrame{.title = "Change Email", .children = {form}};
      }};
}

// The page opens after a code has been requested, so the wait begins at once.
void ChangeEmailVerifyOtpScreenState::initState() { startCooldown(); }

void ChangeEmailVerifyOtpScreenState::dispose() { tick_.cancel(); }

// The timer is cancelled in dispose(), so `this` is alive whenever it ticks.
void ChangeEmailVerifyOtpScreenState::startCooldown() {
  // Runs when the page opens and again from "Send again", which is shown only at zero, when the
  // previous timer has already cancelled itself. So one timer at most is ticking, and dispose()
  // has just that one to cancel.
  secondsLeft_ = ChangeEmailVerifyOtpScreen::kResendSeconds;
  tick_ = Timer::periodic(std::chrono::seconds(1), [this] {
    setState([this] {
      // From 30, the first 29 ticks count down to 1; the 30th finds 1, sets 0 and stops the timer.
      // The count therefore does not go below zero.
      if (secondsLeft_ <= 1) {
        secondsLeft_ = 0;
        tick_.cancel();
      } else {
        --secondsLeft_;
      }
    });
  });
}

Widget ChangeEmailVerifyOtpScreenState::build(BuildContext&) {
  auto c = changeEmailScreenCubit();
  return BlocConsumer<ChangeEmailScreenCubit>{
      .bloc = c,
      .listenWhen = [](const ChangeEmailScreenState& a, const ChangeEmailScreenState& b) {
        return a.changeEmailScreenStateEnum != b.changeEmailScreenStateEnum;
      },
      .listener = [](BuildContext& ctx, const ChangeEmailScreenState& s) {
        switch (s.changeEmailScreenStateEnum) {
          case ChangeEmailScreenStateEnum::verifyOTPSuccess: {
            // Without a registered AppCubit the user is treated as a student.
            const bool parent = sl().isRegistered<AppCubit>() && sl().get<AppCubit>()->state().userType == UserTypes::parent;
            // Uses go() and not push(), so the home page is not stacked on top of the e-mail
            // pages.
            GoRouter::of(ctx).go(parent ? "/parent-portal-today-screen" : "/home-screen");
            break;
          }
          case ChangeEmailScreenStateEnum::verifyOTPFailed: showCustomToast(ctx, "Invalid OTP"); break;
          case ChangeEmailScreenStateEnum::codeResent: showCustomToast(ctx, "Verification code sent."); break;
          case ChangeEmailScreenStateEnum::resendFailed: showCustomToast(ctx, s.errorMessage); break;
          // The form's values and the in-progress ones need no reaction from this page.
          default: break;
        }
      },
      .builder = [this, c](BuildContext& ctx, const ChangeEmailScreenState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        BuildContext* screen = &ctx;
        // During the wait this is plain text without a tap handler, which is what holds back a
        // second request. Both branches are wrapped in Widget because the conditional operator
        // needs one common type.
        Widget resend = secondsLeft_ > 0
                            ? Widget(Text{.data = "Resend in " + cooldownText(secondsLeft_),
                                          .style = poppinsMedium14(ctx).merge({.color = colors.secondaryTextColor})})
                            : Widget(CustomInkWell{.onTap = [this, c] {
                                                     // The countdown restarts without waiting for the
                                                     // answer, so a resend that fails also takes the full
                                                     // wait before the next try.
                                                     c->resendCode();
                                                     startCooldown();
                                                   },
                                                   .child = Text{.data = "Send again",
                                                                 .style = poppinsSemiBold14(ctx).merge({.color = ui::Color{0xFF2196F3}})}});
        return AccountScreenFrame{
            .title = "Change Email",
            .children = {
                Text{.data = "Plannora", .style = poppinsBold20(ctx), .textAlign = TextAlign::center},
                Text{.data = "Verify Email", .style = poppinsSemiBold18(ctx), .textAlign = TextAlign::center},
                Text{.data = "A verification email has been sent to " + c->newEmailController.text(),
                     .style = poppinsRegular14(ctx).merge({.color = colors.secondaryTextColor}),
                     .textAlign = TextAlign::center},
                PinCodeField{.controller = &code_},
                PrimaryButtonView{.onPressed = [this, screen, c] {
                                    unFocus(*screen);
                                    // Reads the code at the time of the tap and passes it on as
                                    // typed; its length is not checked here.
                                    c->verifyEmail(code_.text());
                                  },
                                  .text = "Continue Verification",
                                  .isLoading = s.changeEmailScreenStateEnum == ChangeEmailScreenStateEnum::verifyOTPInProgress},
                Row{.mainAxisAlignment = MainAxisAlignment::center,
                    .spacing = 4,
                    .children = {Text{.data = "Didn't get code?", .style = poppinsRegular14(ctx)}, resend}}}};
      }};
}

}  // namespace plannora
