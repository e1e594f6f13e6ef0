/*
 * Connects the general code screen to VerifyEmailCubit for a new account. The typed code and the
 * e-mail go to the cubit through callbacks, and its next state comes back twice: through the
 * listener as a toast or a route, and through the builder as the verifying flag. The widget keeps
 * no changing state, and the cubit must be registered before it is built.
 */
#include "lib/features/auth/screens/verify_otp_for_register_user.h"

#include "lib/features/auth/screens/verify_otp_general_screen.h"
#include "lib/features/auth/verify_email_cubit.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/go_router.h"

namespace plannora {

using namespace ui;

Widget VerifyOtpForRegisterUser::build(BuildContext&) const {
  auto cubit = sl().get<VerifyEmailCubit>();
  return BlocConsumer<VerifyEmailCubit>{
      .bloc = cubit,
      .listener = [](BuildContext& ctx, const VerifyEmailState& s) {
        switch (s.emailVerificationStates) {
          case EmailVerificationStatesEnum::verified:
            showCustomToast(ctx, "Success");
            // go replaces the current location instead of stacking on it, so back does not lead to
            // the used code screen.
            GoRouter::of(ctx).go("/home-screen");
            break;
          case EmailVerificationStatesEnum::parentVerified:
            showCustomToast(ctx, "Success");
            GoRouter::of(ctx).go("/parent-portal-today-screen");
            break;
          case EmailVerificationStatesEnum::failed:
            showCustomToast(ctx, "Invalid OTP");
            break;
          case EmailVerificationStatesEnum::resendFailed:
            // Said, not swallowed: the person would otherwise wait for a code that never comes.
            showCustomToast(ctx, s.errorMessage.empty() ? kSomethingWentWrongPleaseTryAgain : s.errorMessage);
            break;
          default:
            break;
        }
      },
      .builder = [cubit, email = email](BuildContext&, const VerifyEmailState& s) -> Widget {
        // The callbacks hold their own copies of the e-mail and the cubit pointer, because they
        // run after build has returned.
        return VerifyOtpGeneralScreen{
            .email = email,
            .onVerify = [cubit, email](const std::string& code) { cubit->verifyEmail(code, email); },
            .onResend = [cubit, email] { cubit->resendVerificationEmail(email); },
            .verifying = s.emailVerificationStates == EmailVerificationStatesEnum::inProgress};
      }};
}

}  // namespace plannora
