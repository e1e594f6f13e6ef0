/*
 * Checks an e-mail code or asks for a new one, showing progress and outcome as one state that the
 * screens watch. Each public method emits its progress state first and then launches a coroutine,
 * which emits the result at its end. A successful check sets up the session through
 * SessionServices, one awaited step after another, and each failed store ends it.
 */
#include "lib/features/auth/verify_email_cubit.h"

namespace plannora {

// An unset change keeps the current value. An empty string is a set one, so .errorMessage = ""
// clears an old message, while leaving it out would carry "network down" along.
VerifyEmailState VerifyEmailState::copyWith(const Changes& c) const {
  return {.changeEmailFlow = c.changeEmailFlow.value_or(changeEmailFlow),
          .emailVerificationStates = c.emailVerificationStates.value_or(emailVerificationStates),
          .errorMessage = c.errorMessage.value_or(errorMessage)};
}

void VerifyEmailCubit::verifyEmail(std::string otp, std::string email) {
  emit(state().copyWith({.emailVerificationStates = EmailVerificationStatesEnum::inProgress}));
  launch("verify e-mail code", verify(VerifyEmailParams{.otp = std::move(otp), .email = std::move(email)}));
}

void VerifyEmailCubit::resendVerificationEmail(std::string email) {
  emit(state().copyWith({.emailVerificationStates = EmailVerificationStatesEnum::resendSending, .errorMessage = ""}));
  launch("resend e-mail code", resend(std::move(email)));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> VerifyEmailCubit::verify(VerifyEmailParams params) {
  const SessionServices& session = deps_.session;
  // Returns void, so co_return failed(...) emits the failure and leaves the coroutine in one
  // statement.
  auto failed = [this](const Failure& f) {
    emit(state().copyWith({.emailVerificationStates = EmailVerificationStatesEnum::failed, .errorMessage = f.message()}));
  };
  auto request = deps_.verifyEmailToken->call(params);
  const Result<AuthResponseModel> answer = co_await std::move(request);
  if (!answer) co_return failed(answer.error());

  const AuthResponseData data = answer->data;
  if (auto kept = co_await session.storeAccessToken(data.accessToken); !kept) co_return failed(kept.error());
  if (auto kept = co_await session.storeRefreshToken(data.refreshToken); !kept) co_return failed(kept.error());
  // Comes only after both tokens are kept, so a token that could not be stored leaves the guest
  // session in place.
  co_await session.discardGuestSession();
  if (auto kept = co_await session.storeUser(data.user); !kept) co_return failed(kept.error());
  co_await session.sendTimeZone();
  // The flag is read after the awaits above, so its value at this moment decides, not the one when
  // the check began.
  if (state().changeEmailFlow) {
    if (deps_.refreshProfile) deps_.refreshProfile->setValue(true);
  } else {
    co_await session.identify(data.user.id);
  }
  if (data.user.userType == UserTypes::parent) {
    session.logEvent("parent_email_verified", {{"email", data.user.email}});
    // The final state is emitted last, so a screen that moves on when it sees it finds the session
    // already set up.
    emit(state().copyWith({.emailVerificationStates = EmailVerificationStatesEnum::parentVerified, .errorMessage = ""}));
  } else {
    emit(state().copyWith({.emailVerificationStates = EmailVerificationStatesEnum::verified, .errorMessage = ""}));
  }
}

Task<void> VerifyEmailCubit::resend(std::string email) {
  auto request = deps_.resendVerificationEmail->call(email);
  const auto answer = co_await std::move(request);
  if (!answer) {
    emit(state().copyWith({.emailVerificationStates = EmailVerificationStatesEnum::resendFailed,
                           .errorMessage = answer.error().message()}));
    co_return;
  }
  // A successful answer does not always mean a sent e-mail: with an address that is already
  // verified it ends in resendVerified.
  emit(state().copyWith({.emailVerificationStates = answer->data.emailVerified
                                                        ? EmailVerificationStatesEnum::resendVerified
                                                        : EmailVerificationStatesEnum::resendVerificationEmailSent}));
}

}  // namespace plannora
