// The sign-up, code and reset state holders against plannora-backend in this process: a second
// sign-up with the same e-mail is the 409 "already exists", a wrong code is refused, the mailed
// code signs the new account in and stores its session (a resend then finds it verified), and a
// reset code is checked before the new password is chosen.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "lib/features/auth/auth_backend_testing.h"
#include "lib/features/auth/register_screen_cubit.h"
#include "lib/features/auth/reset_screen_cubit.h"
#include "lib/features/auth/services/auth_screen_remote_data_source.h"
#include "lib/features/auth/services/auth_use_cases.h"
#include "lib/features/auth/verify_email_cubit.h"
#include "lib/network/network_stack_testing.h"
#include "lib/shell/guest_session_manager.h"
#include "platform/core/clock.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace auth_flows_backend_test {
namespace {

using namespace std::chrono_literals;

// Runs the stack's loop until `done` holds (at most 20 s of real time).
void runUntil(boost::asio::io_context& io, const std::function<bool()>& done) {
  // The deadline is only looked at between passes, each of which waits at most 50 ms for one
  // handler. On a timeout the function simply returns, so it is the caller's next check of the
  // state that reports the failure.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  // Once a context has stopped, its run calls return at once without running anything until it is
  // restarted.
  if (io.stopped()) io.restart();
  // The guard counts as outstanding work. Without it the context would stop as soon as it had
  // nothing pending, and the loop below would spin instead of waiting out its 50 ms.
  auto guard = boost::asio::make_work_guard(io);
  while (!done() && std::chrono::steady_clock::now() < deadline) io.run_one_for(50ms);
}

// The order of the members matters: the stack needs the backend's address, the clock needs the
// stack's executor and the repository needs the stack's wrapper. Destruction runs the other way,
// so each member goes before the one it was built from.
struct Backend {
  testing::AuthBackend backend;
  testing::NetworkStack stack{backend.baseUrl()};
  ScopedClockForTesting clock{std::make_shared<SystemClock>(stack.io.get_executor())};
  std::shared_ptr<IAuthScreenRepository> auth = std::make_shared<AuthScreenRepositoryImpl>(
      std::make_shared<AuthScreenRemoteDataSourceImpl>(stack.wrapper));

  // Everything here writes through the one stack, which is why a test can read back through
  // stack.preferences what a cubit stored. The same time zone use case serves the session and its
  // guest session manager.
  SessionServices session() {
    auto timeZone = std::make_shared<SetTimezoneUseCase>(stack.repository);
    return {.setUserInfo = std::make_shared<SetUserInfoUseCase>(stack.repository),
            .saveAccessToken = std::make_shared<SaveAccessToken>(stack.repository),
            .saveRefreshToken = std::make_shared<SaveRefreshToken>(stack.repository),
            .setTimezone = timeZone,
            .guestSessions = std::make_shared<GuestSessionManagerImpl>(std::make_shared<GuestSessionUseCase>(stack.wrapper),
                                                                       timeZone, stack.preferences)};
  }
};

TEST(AuthFlows, SignUpTwiceIsAConflictAndTheMailedCodeSignsTheAccountIn) {
  Backend b;
  std::vector<std::string> registrations;
  auto signUp = std::make_shared<RegisterScreenCubit>(RegisterScreenCubit::Deps{
      .registerUser = std::make_shared<RegisterUseCase>(b.auth),
      .logCompleteRegistration = [&](std::string method, std::string type) -> Task<void> {
        // Method and type are joined into one text, so a single comparison of the list checks both
        // values and the number of reports.
        registrations.push_back(method + " " + type);
        co_return;
      }});
  // Neither none nor loading is an answer yet. If none counted as settled, the wait could end
  // before the sign-up had begun.
  auto settled = [&] {
    const auto s = signUp->state().registerStateEnum;
    return s != RegisterStateEnum::loading && s != RegisterStateEnum::none;
  };

  signUp->registerWithValues("kim@example.com", "Kim de Vries", "Secret1!");
  runUntil(b.stack.io, settled);
  ASSERT_EQ(signUp->state().registerStateEnum, RegisterStateEnum::success) << signUp->state().errorMessage;
  EXPECT_EQ(signUp->state().enteredEmail, "kim@example.com");
  EXPECT_EQ(registrations, std::vector<std::string>{"email PARENT"});
  EXPECT_TRUE(b.stack.run(b.stack.preferences->getAccessToken()).empty()) << "not signed in before the code";

  signUp->registerWithValues("kim@example.com", "Kim de Vries", "Secret1!");
  // The state still holds success from the first sign-up, so this wait relies on
  // registerWithValues having moved it to loading before returning. Otherwise it would end at once
  // on the old result.
  runUntil(b.stack.io, [&] { return signUp->state().registerStateEnum != RegisterStateEnum::loading; });
  EXPECT_EQ(signUp->state().registerStateEnum, RegisterStateEnum::accountAlreadyExist);
  EXPECT_FALSE(signUp->state().errorMessage.empty());
  // Closing cancels what the cubit launched, so nothing of the sign-up is left running during the
  // verification steps.
  signUp->close();

  auto verify = std::make_shared<VerifyEmailCubit>(VerifyEmailCubit::Deps{
      .verifyEmailToken = std::make_shared<VerifyEmailTokenUsecase>(b.stack.repository),
      .resendVerificationEmail = std::make_shared<ResendVerificationEmailUseCase>(b.stack.repository),
      .session = b.session()});
  auto state = [&] { return verify->state().emailVerificationStates; };

  const std::string code = b.backend.lastCodeSentTo("kim@example.com");
  // An ASSERT, because the steps below say nothing about right and wrong codes unless a full one
  // was mailed.
  ASSERT_EQ(code.size(), 4u);
  // The wrong code must differ from the mailed one whatever that is: 0000 is tried, and 1111 only
  // when the mailed code happens to be 0000.
  verify->verifyEmail(code == "0000" ? "1111" : "0000", "kim@example.com");
  runUntil(b.stack.io, [&] { return state() != EmailVerificationStatesEnum::inProgress; });
  EXPECT_EQ(state(), EmailVerificationStatesEnum::failed);
  EXPECT_FALSE(verify->state().errorMessage.empty()) << "the backend's reason is kept";

  // A resend right now would meet the backend's own wait between codes (429).
  verify->verifyEmail(code, "kim@example.com");
  runUntil(b.stack.io, [&] { return state() != EmailVerificationStatesEnum::inProgress; });
  ASSERT_EQ(state(), EmailVerificationStatesEnum::parentVerified) << verify->state().errorMessage;
  EXPECT_FALSE(b.stack.run(b.stack.preferences->getAccessToken()).empty());
  EXPECT_FALSE(b.stack.run(b.stack.preferences->getRefreshToken()).empty());
  // The address is looked for as a piece of the stored text, so the check does not depend on how
  // the rest of the user information is laid out.
  EXPECT_NE(b.stack.run(b.stack.preferences->getUserInformation()).find("kim@example.com"), std::string::npos);

  verify->resendVerificationEmail("kim@example.com");
  // A resend has its own busy state. Waiting for inProgress to end, as above, would be met at once
  // by resendSending itself.
  runUntil(b.stack.io, [&] { return state() != EmailVerificationStatesEnum::resendSending; });
  EXPECT_EQ(state(), EmailVerificationStatesEnum::resendVerified) << "an address already verified";
  verify->close();
}

TEST(AuthFlows, AResetCodeIsCheckedAndAResendMailsANewOne) {
  Backend b;
  // The account is made directly at the backend, so the test begins at the reset and needs no
  // sign-up code first.
  b.backend.createVerifiedAccount("ada@example.com", "Secret1!");
  auto reset = std::make_shared<ResetScreenCubit>(
      ResetScreenCubit::Deps{.resetPassword = std::make_shared<ResetPasswordUseCase>(b.auth),
                             .verifyOtp = std::make_shared<VerifyOtpUseCase>(b.auth),
                             .sendResetLink = std::make_shared<ForgotSendResetLinkUseCase>(b.auth)});
  auto state = [&] { return reset->state().resetPasswordStatesEnum; };

  reset->onSendResetEmail("ada@example.com");
  runUntil(b.stack.io, [&] { return state() != ResetPasswordStatesEnum::none; });
  // The first request for a code ends in the same resendSuccess as a later one; the state does not
  // tell them apart.
  ASSERT_EQ(state(), ResetPasswordStatesEnum::resendSuccess) << reset->state().errorMessage;
  const std::string code = b.backend.lastCodeSentTo("ada@example.com");
  ASSERT_EQ(code.size(), 4u);

  reset->verifyOtp(code == "0000" ? "1111" : "0000", "ada@example.com");
  runUntil(b.stack.io, [&] { return state() != ResetPasswordStatesEnum::verifyOtpInProgress; });
  EXPECT_EQ(state(), ResetPasswordStatesEnum::verifyOtpFailed);

  reset->verifyOtp(code, "ada@example.com");
  runUntil(b.stack.io, [&] { return state() != ResetPasswordStatesEnum::verifyOtpInProgress; });
  ASSERT_EQ(state(), ResetPasswordStatesEnum::verifyOtpSuccess) << reset->state().errorMessage;
  EXPECT_EQ(reset->state().otp, code) << "the checked code goes on to the new-password screen";

  reset->onSendResetEmail("nobody@example.com");
  // The state still holds verifyOtpSuccess from the step before, so this wait relies on
  // onSendResetEmail putting it back to none first. If it did not, the wait would end at once and
  // the next line would see the old value.
  runUntil(b.stack.io, [&] { return state() != ResetPasswordStatesEnum::none; });
  EXPECT_EQ(state(), ResetPasswordStatesEnum::resendSuccess) << "the answer does not tell which addresses have accounts";
  reset->close();
}

}  // namespace
}  // namespace auth_flows_backend_test
}  // namespace plannora
