#pragma once
// VerifyEmailCubit: the e-mail code check of a new account (and, with its change-e-mail flag,
// of the deep-link verification screen), and the resend of the code.
//
//   verifyEmail(otp, email)  inProgress, then POST "/auth/verify-otp/email". Failure -> failed
//                            with the message. Success: the access token, then the refresh
//                            token, the guest session discarded, the user stored, the time zone
//                            sent; in the change-e-mail flow the profile is told to reload,
//                            otherwise the user is identified to analytics; then verified
//                            (parentVerified, after "parent_email_verified", for a parent).
//   resendVerificationEmail(email)  resendSending, then GET "/auth/resend/verification".
//                            Failure -> resendFailed with the message; success ->
//                            resendVerified when the address is already verified, else
//                            resendVerificationEmailSent.
//
// Lifetime: registered by the code screens' scope; an answer after close() changes nothing.
// Threading: UI loop only.
#include <memory>
#include <optional>
#include <string>

#include "lib/features/auth/session_services.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/records/auth_response_model.h"
#include "lib/services/global_params.h"
#include "platform/core/cubit.h"

namespace plannora {

enum class EmailVerificationStatesEnum {
  inProgress, verified, parentVerified, failed, none, resendVerificationEmailSent, resendFailed, resendSending,
  resendVerified
};

struct VerifyEmailState {
  bool changeEmailFlow = false;
  EmailVerificationStatesEnum emailVerificationStates = EmailVerificationStatesEnum::none;
  std::string errorMessage;

  struct Changes {
    std::optional<bool> changeEmailFlow;
    std::optional<EmailVerificationStatesEnum> emailVerificationStates;
    std::optional<std::string> errorMessage;
  };
  VerifyEmailState copyWith(const Changes& changes) const;
  bool operator==(const VerifyEmailState&) const = default;
};

class VerifyEmailCubit final : public Cubit<VerifyEmailState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<AuthResponseModel, VerifyEmailParams>> verifyEmailToken;
    std::shared_ptr<IUseCase<ResendEmailResponseModel, std::string>> resendVerificationEmail;
    SessionServices session;
    std::shared_ptr<RefreshProfileNotifier> refreshProfile;  // none: nothing to tell
  };
  explicit VerifyEmailCubit(Deps deps) : Cubit(VerifyEmailState{}), deps_(std::move(deps)) {}

  void verifyEmail(std::string otp, std::string email);
  void resendVerificationEmail(std::string email);
  void setIsChangeEmailFlow(bool flag) { emit(state().copyWith({.changeEmailFlow = flag})); }

 private:
  Task<void> verify(VerifyEmailParams params);
  Task<void> resend(std::string email);
  Deps deps_;
};

}  // namespace plannora
