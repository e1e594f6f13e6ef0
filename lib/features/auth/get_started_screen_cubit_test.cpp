// The Google and Apple sign-in after the provider's sheet: a cancel is silent, a refusal is a
// message, a new account gets its names and its registration report, one sign-in runs at a
// time, and "created today" follows the local calendar day.
#include "lib/features/auth/get_started_screen_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/auth/session_journal_testing.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace get_started_screen_cubit_test {
namespace {

using testing::Answering;
using testing::SessionJournal;

// Both buttons share one provider object, so provider->calls counts the taps that got through on
// either. The report lambda captures `this`, so a fixture has to stay where it was built.
struct Fixture {
  ui::WidgetTester tester;
  SessionJournal journal;
  // The blanks around the display name are deliberate input: the names sent to the profile must
  // come out without them.
  std::shared_ptr<Answering<CustomSocialUser, NoParams>> provider = std::make_shared<Answering<CustomSocialUser, NoParams>>(
      CustomSocialUser{.accessToken = "standin:apple:kim@example.com", .provider = "apple", .displayName = "  Kim de Vries "});
  std::shared_ptr<Answering<AuthResponseModel, CustomSocialUser>> socialLogin;
  std::shared_ptr<Answering<UserModel, ProfileUpdateParams>> profile =
      std::make_shared<Answering<UserModel, ProfileUpdateParams>>(UserModel{});
  std::vector<std::string> registrations;
  std::shared_ptr<GetStartedScreenCubit> cubit;

  // By default the backend answers with a new account, since loginFlow false is what the cubit
  // takes as new.
  explicit Fixture(UserTypes role = UserTypes::student, bool loginFlow = false) {
    AuthResponseModel a;
    a.data.accessToken = "A";
    a.data.refreshToken = "R";
    // The creation time lies half an hour before the fixed `now` of 08:30 UTC. In any zone with a
    // whole-hour offset both fall on the same local day, so createdToday does not depend on the
    // machine's zone there.
    a.data.user = {.id = "u9", .email = "kim@example.com", .createdAt = "2025-03-10T08:00:00.000Z", .loginFlow = loginFlow,
                   .userType = role};
    socialLogin = std::make_shared<Answering<AuthResponseModel, CustomSocialUser>>(a);
    cubit = std::make_shared<GetStartedScreenCubit>(GetStartedScreenCubit::Deps{
        .signInWithGoogle = provider,
        .signInWithApple = provider,
        .socialLogin = socialLogin,
        .updateProfile = profile,
        .session = journal.services(),
        .logCompleteRegistration = [this](std::string method, std::string type) -> Task<void> {
          registrations.push_back(method + " " + type);
          co_return;
        },
        .appVersion = []() -> Task<std::string> { co_return "1.0.0 (120)"; },
        .now = [] { return DateTime::utc(2025, 3, 10, 8, 30); }});
  }
  // Closing cancels launched work while the journal and the tester it may use are still alive.
  ~Fixture() { cubit->close(); }
};

TEST(GetStartedScreenCubit, ANewAccountGetsItsNamesAndItsRegistrationReport) {
  Fixture f;
  f.journal.guestSessionId = "guest-7";
  f.cubit->appleSignIn(UserTypes::student);
  // The tap only launches the sign-in; the state is worth reading once the launched work has run.
  f.tester.runAsync();
  const auto& s = f.cubit->state();
  EXPECT_EQ(s.kind, GetStartedScreenStateKind::loggedIn);
  EXPECT_EQ(s.provider, "apple");
  EXPECT_TRUE(s.createdToday);
  ASSERT_EQ(f.socialLogin->calls.size(), 1u);
  const CustomSocialUser& sent = f.socialLogin->calls[0];
  EXPECT_EQ(sent.role, "USER") << "the role is the user type's wire value";
  EXPECT_EQ(sent.guestSessionId, "guest-7");
  // The display name is not part of the JSON. It reaches the backend through the profile update
  // checked below.
  EXPECT_EQ(boost::json::serialize(sent.toJson()),
            R"({"accessToken":"standin:apple:kim@example.com","provider":"apple","role":"USER","guestSessionId":"guest-7"})");
  ASSERT_EQ(f.profile->calls.size(), 1u);
  // The first word becomes the first name and the rest stays together: "  Kim de Vries " gives
  // "Kim" and "de Vries".
  EXPECT_EQ(f.profile->calls[0], (ProfileUpdateParams{.firstName = "Kim", .lastName = "de Vries"}));
  EXPECT_EQ(f.registrations, std::vector<std::string>{"apple USER"});
}

TEST(GetStartedScreenCubit, ANewParentAccountLogsItsSignUpAndLandsAsAParent) {
  // Two roles are in play: the one given to the fixture is the backend's answer and decides the
  // landing state, while the one given to googleSignIn is what the request carries.
  Fixture f(UserTypes::parent);
  f.cubit->googleSignIn(UserTypes::parent);
  f.tester.runAsync();
  EXPECT_EQ(f.cubit->state().kind, GetStartedScreenStateKind::parentLoggedIn);
  EXPECT_EQ(f.socialLogin->calls.at(0).role, "PARENT");
  EXPECT_NE(std::find(f.journal.lines.begin(), f.journal.lines.end(), "event parent_social_signup_success"),
            f.journal.lines.end());
}

TEST(GetStartedScreenCubit, ACancelledOrFailedProviderIsSilentAndSendsNothing) {
  for (const Failure& failure : {Failure(FirebaseAuthCancelledByUser()), Failure(FirebaseAuthError("Oops! Something went wrong. x"))}) {
    SCOPED_TRACE(std::string(failure.className()));
    Fixture f;
    // The version is loaded first so that there is something to lose: the cancelled sign-in must
    // bring back this state with its text intact.
    f.cubit->getAppVersion();
    f.tester.runAsync();
    // The answer is swapped after the fixture is built and before the tap, so it applies to the
    // call the tap makes.
    f.provider->answer = std::unexpected(failure);
    f.cubit->googleSignIn(UserTypes::student);
    f.tester.runAsync();
    EXPECT_EQ(f.cubit->state().kind, GetStartedScreenStateKind::setAppVersion);
    EXPECT_EQ(f.cubit->state().appVersion, "1.0.0 (120)");
    EXPECT_TRUE(f.cubit->state().message.empty());
    EXPECT_TRUE(f.socialLogin->calls.empty());
    EXPECT_TRUE(f.journal.lines.empty());
  }
}

TEST(GetStartedScreenCubit, ARefusalIsAMessageAndOneSignInRunsAtATime) {
  Fixture f;
  f.socialLogin->answer = std::unexpected(Failure(ServerFailure("This sign-in could not be verified")));
  f.cubit->googleSignIn(UserTypes::student);
  f.cubit->appleSignIn(UserTypes::student);  // a second tap while the first runs
  f.tester.runAsync();
  // With both buttons on one provider object, a single call shows that the second tap launched
  // nothing.
  EXPECT_EQ(f.provider->calls.size(), 1u);
  EXPECT_EQ(f.cubit->state().kind, GetStartedScreenStateKind::failure);
  EXPECT_EQ(f.cubit->state().message, "This sign-in could not be verified");
  EXPECT_TRUE(f.journal.lines.empty()) << "nothing is stored for a refused sign-in";
}

TEST(GetStartedScreenCubit, AReturningAccountGetsNoNamesAndNoReports) {
  // The profile update and the registration report both hang on the account being new, so
  // loginFlow true must leave both lists empty while the sign-in itself still succeeds.
  Fixture f(UserTypes::student, /*loginFlow=*/true);
  f.cubit->appleSignIn(UserTypes::student);
  f.tester.runAsync();
  EXPECT_EQ(f.cubit->state().kind, GetStartedScreenStateKind::loggedIn);
  EXPECT_TRUE(f.profile->calls.empty());
  EXPECT_TRUE(f.registrations.empty());
}

TEST(IsCreatedToday, ComparesLocalCalendarDays) {
  // So late an hour tells calendar days from a 24-hour window: 00:05 is 23 h 25 min back and
  // counts as today, while 23:59 the day before is 23 h 31 min back and does not. A window of 24
  // hours would accept both.
  const DateTime now = DateTime::local(2025, 3, 10, 23, 30);
  EXPECT_TRUE(isCreatedToday(DateTime::local(2025, 3, 10, 0, 5).toIso8601String(), now));
  EXPECT_FALSE(isCreatedToday(DateTime::local(2025, 3, 9, 23, 59).toIso8601String(), now));
  EXPECT_FALSE(isCreatedToday("", now));
  EXPECT_FALSE(isCreatedToday("yesterday", now)) << "an unreadable time is not today";
}

}  // namespace
}  // namespace get_started_screen_cubit_test
}  // namespace plannora
