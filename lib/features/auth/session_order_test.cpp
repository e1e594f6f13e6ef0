// The session set-up of each way in, step by step: which of the user record, the two tokens,
// the guest session, the time zone and the analytics identity come in which order, and what an
// unverified e-mail or a failing store leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/design/design_testing.h"
#include "lib/design/fields/custom_text_field_view.h"
#include "lib/features/auth/get_started_screen_cubit.h"
#include "lib/features/auth/login_screen_cubit.h"
#include "lib/features/auth/session_journal_testing.h"
#include "lib/features/auth/verify_email_cubit.h"
#include "platform/ui/flex.h"
#include "platform/ui/form.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace session_order_test {
namespace {

using testing::Answering;
using testing::SessionJournal;
using Lines = std::vector<std::string>;

// Builds the backend's successful answer for the account u1. The short token values make the
// journal readable: "A" shows up as "access A" and "R" as "refresh R".
AuthResponseModel answer(bool verified, UserTypes role = UserTypes::student, bool loginFlow = true) {
  AuthResponseModel a;
  a.success = true;
  a.data.accessToken = "A";
  a.data.refreshToken = "R";
  a.data.user.id = "u1";
  a.data.user.email = "ada@example.com";
  a.data.user.emailVerified = verified;
  a.data.user.userType = role;
  // True by default, which the Google case below relies on when it expects no profile update.
  a.data.user.loginFlow = loginFlow;
  a.data.user.createdAt = "2025-03-10T08:00:00.000Z";
  return a;
}

// The login form the cubit validates, filled in.
void pumpLoginForm(ui::WidgetTester& tester, LoginScreenCubit& cubit) {
  // The form carries the cubit's own key and the fields its own controllers, so onSubmit()
  // validates what this helper typed. Without the mounted form there would be nothing for the key
  // to reach.
  tester.pumpWidget(testing::themed(
      PlannoraThemeEnum::light,
      ui::Form{.key = cubit.formKey,
               .child = ui::Column{.children = {CustomEmailFieldView{.controller = &cubit.emailController},
                                                CustomPasswordFieldView{.controller = &cubit.passwordController}}}}));
  // Both values have to pass the fields' validators, since every test that expects the login use
  // case to be called depends on it.
  cubit.emailController.setText("ada@example.com");
  cubit.passwordController.setText("Secret1!");
  tester.pump();
}

// Runs three ways in with the same account and a separate journal for each, so the expected lists
// hold the same six steps and differ in order alone. Moving a step in one path must change that
// path's list only.
TEST(SessionSetUp, EachWayInStoresTheSessionInItsOwnOrder) {
  ui::WidgetTester tester;

  SCOPED_TRACE("e-mail login");
  // services() hands out doubles that keep a raw pointer to this journal, so it is declared before
  // the cubit and destroyed after it.
  SessionJournal login;
  login.guestSessionId = "guest-1";
  // Kept in a local as well as in the cubit, so that the parameters it was called with can be read
  // afterwards.
  auto loginUseCase = std::make_shared<Answering<AuthResponseModel, LoginParams>>(answer(true));
  auto loginCubit = std::make_shared<LoginScreenCubit>(LoginScreenCubit::Deps{.login = loginUseCase, .session = login.services()});
  pumpLoginForm(tester, *loginCubit);
  loginCubit->onSubmit();
  // onSubmit() returns before the session steps are checked; the launched work is run here, and
  // the state and journal are read only after it.
  tester.runAsync();
  EXPECT_EQ(loginCubit->state().status, UserLoginStateEnums::success);
  // The first two steps are the ones an unverified login also takes; the tokens, the guest session
  // and the time zone follow only for a verified address.
  EXPECT_EQ(login.lines, (Lines{"user ada@example.com", "identify u1", "access A", "refresh R", "discard guest", "time zone"}));
  // Stops the test on a wrong count, since calls[0] below would otherwise read past an empty
  // vector.
  ASSERT_EQ(loginUseCase->calls.size(), 1u);
  EXPECT_EQ(loginUseCase->calls[0].guestSessionId, "guest-1") << "the guest session id goes with the sign-in";
  EXPECT_EQ(loginUseCase->calls[0].provider, "email");
  tester.pumpWidget(ui::SizedBox{});  // the form's fields let go of the cubit's controllers
  loginCubit->close();

  SCOPED_TRACE("Google");
  SessionJournal social;
  // One double stands for both providers because the cubit takes a use case for each; only the
  // Google path is started here.
  auto google = std::make_shared<Answering<CustomSocialUser, NoParams>>(
      CustomSocialUser{.accessToken = "standin:google:ada@example.com", .provider = "google", .displayName = "Ada Lovelace"});
  auto socialLogin = std::make_shared<Answering<AuthResponseModel, CustomSocialUser>>(answer(true));
  auto profile = std::make_shared<Answering<UserModel, ProfileUpdateParams>>(UserModel{});
  auto getStarted = std::make_shared<GetStartedScreenCubit>(GetStartedScreenCubit::Deps{
      .signInWithGoogle = google, .signInWithApple = google, .socialLogin = socialLogin, .updateProfile = profile,
      .session = social.services()});
  getStarted->googleSignIn(UserTypes::student);
  tester.runAsync();
  EXPECT_EQ(getStarted->state().kind, GetStartedScreenStateKind::loggedIn);
  // This journal has no guest session, yet "discard guest" is expected: the path calls the discard
  // without asking first whether there is one.
  EXPECT_EQ(social.lines, (Lines{"user ada@example.com", "refresh R", "access A", "discard guest", "time zone", "identify u1"}));
  // The provider did give a display name, so an empty call list shows that it was not written over
  // the account's.
  EXPECT_TRUE(profile->calls.empty()) << "a returning account keeps its names";
  getStarted->close();

  SCOPED_TRACE("e-mail code");
  SessionJournal code;
  auto verify = std::make_shared<Answering<AuthResponseModel, VerifyEmailParams>>(answer(true));
  auto resend = std::make_shared<Answering<ResendEmailResponseModel, std::string>>(ResendEmailResponseModel{});
  // changeEmailFlow stays false and refreshProfile is not given, so verify() takes the branch that
  // identifies the user, and "identify u1" closes the list.
  auto verifyCubit = std::make_shared<VerifyEmailCubit>(
      VerifyEmailCubit::Deps{.verifyEmailToken = verify, .resendVerificationEmail = resend, .session = code.services()});
  // The double answers the same whatever the code is, so "1234" checks nothing by itself.
  verifyCubit->verifyEmail("1234", "ada@example.com");
  tester.runAsync();
  EXPECT_EQ(verifyCubit->state().emailVerificationStates, EmailVerificationStatesEnum::verified);
  EXPECT_EQ(code.lines, (Lines{"access A", "refresh R", "discard guest", "user ada@example.com", "time zone", "identify u1"}));
  verifyCubit->close();
}

// The user record and the analytics identity are kept for an unverified address, but the path must
// stop there: a stored token would make the app look signed in before the code is entered.
TEST(SessionSetUp, AnUnverifiedLoginStoresTheUserButNoTokenAndKeepsTheGuest) {
  ui::WidgetTester tester;
  SessionJournal journal;
  journal.guestSessionId = "guest-1";
  auto cubit = std::make_shared<LoginScreenCubit>(LoginScreenCubit::Deps{
      .login = std::make_shared<Answering<AuthResponseModel, LoginParams>>(answer(false)), .session = journal.services()});
  pumpLoginForm(tester, *cubit);
  cubit->onSubmit();
  tester.runAsync();
  EXPECT_EQ(cubit->state().status, UserLoginStateEnums::notVerified);
  EXPECT_EQ(cubit->state().data.user.email, "ada@example.com") << "the code screen opens with this e-mail";
  EXPECT_EQ(journal.lines, (Lines{"user ada@example.com", "identify u1"}));
  // The double's discardGuestSession() resets this id, so its old value confirms that the guest
  // session was left alone.
  EXPECT_EQ(journal.guestSessionId, "guest-1");
  // The tester is declared before the cubit and so outlives it. Emptying the tree first keeps the
  // fields from holding pointers to controllers that are already destroyed.
  tester.pumpWidget(ui::SizedBox{});
  cubit->close();
}

TEST(SessionSetUp, ALoginWhoseTokenIsNotKeptFailsInsteadOfLookingSignedIn) {
  ui::WidgetTester tester;
  SessionJournal journal;
  // Makes the two token steps answer false, while "user" still answers true, so the failure comes
  // at the access token and not before.
  journal.failTokenStore = true;
  auto cubit = std::make_shared<LoginScreenCubit>(LoginScreenCubit::Deps{
      .login = std::make_shared<Answering<AuthResponseModel, LoginParams>>(answer(true)), .session = journal.services()});
  pumpLoginForm(tester, *cubit);
  cubit->onSubmit();
  tester.runAsync();
  EXPECT_EQ(cubit->state().status, UserLoginStateEnums::failed);
  // The store reports no error of its own, only false; stored() turns that into "Could not save
  // the " followed by "session".
  EXPECT_EQ(cubit->state().errorMessage, "Could not save the session");
  // "access A" is listed although it failed, because a step writes its line before it answers. The
  // refresh token, the guest session and the time zone must not follow.
  EXPECT_EQ(journal.lines, (Lines{"user ada@example.com", "identify u1", "access A"})) << "nothing after the failed store";
  tester.pumpWidget(ui::SizedBox{});
  cubit->close();
}

TEST(SessionSetUp, AnInvalidFormSendsNothing) {
  ui::WidgetTester tester;
  SessionJournal journal;
  auto login = std::make_shared<Answering<AuthResponseModel, LoginParams>>(answer(true));
  auto cubit = std::make_shared<LoginScreenCubit>(LoginScreenCubit::Deps{.login = login, .session = journal.services()});
  pumpLoginForm(tester, *cubit);
  // Replaces the valid address from pumpLoginForm(); the password stays valid, so the e-mail field
  // alone must hold back the submit.
  cubit->emailController.setText("not an address");
  cubit->onSubmit();
  tester.runAsync();
  // The status is still the initial one, so a rejected form is not reported as a failed login.
  EXPECT_EQ(cubit->state().status, UserLoginStateEnums::none);
  EXPECT_TRUE(login->calls.empty());
  EXPECT_TRUE(journal.lines.empty());
  tester.pumpWidget(ui::SizedBox{});
  cubit->close();
}

// Only the role differs from the e-mail login above, so parentSuccess in place of success comes
// from userType alone.
TEST(SessionSetUp, AParentLoginLandsAsAParent) {
  ui::WidgetTester tester;
  SessionJournal journal;
  auto cubit = std::make_shared<LoginScreenCubit>(LoginScreenCubit::Deps{
      .login = std::make_shared<Answering<AuthResponseModel, LoginParams>>(answer(true, UserTypes::parent)),
      .session = journal.services()});
  pumpLoginForm(tester, *cubit);
  cubit->onSubmit();
  tester.runAsync();
  EXPECT_EQ(cubit->state().status, UserLoginStateEnums::parentSuccess);
  tester.pumpWidget(ui::SizedBox{});
  cubit->close();
}

TEST(SessionSetUp, ARefusedLoginShowsTheBackendsMessage) {
  ui::WidgetTester tester;
  SessionJournal journal;
  auto cubit = std::make_shared<LoginScreenCubit>(LoginScreenCubit::Deps{
      .login = std::make_shared<Answering<AuthResponseModel, LoginParams>>(
          std::unexpected(Failure(ServerFailure("Incorrect e-mail or password")))),
      .session = journal.services()});
  pumpLoginForm(tester, *cubit);
  cubit->onSubmit();
  tester.runAsync();
  // A refused login and a token that was not kept end in the same status; errorMessage is what
  // tells them apart.
  EXPECT_EQ(cubit->state().status, UserLoginStateEnums::failed);
  EXPECT_EQ(cubit->state().errorMessage, "Incorrect e-mail or password");
  // With no answer to take a user from, even the first step, storing the user, must not run.
  EXPECT_TRUE(journal.lines.empty());
  tester.pumpWidget(ui::SizedBox{});
  cubit->close();
}

}  // namespace
}  // namespace session_order_test
}  // namespace plannora
