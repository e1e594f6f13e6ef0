// The sign-up form as a person fills it in: step one asks for a name and an e-mail before step
// two shows, step two states the password rule it checks and refuses a password that breaks it
// or a repeat that differs, and back returns from step two to step one.
#include "lib/features/auth/screens/register_screen.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/features/auth/get_started_screen_cubit.h"
#include "lib/features/auth/register_screen_cubit.h"
#include "lib/features/auth/session_journal_testing.h"
#include "lib/features/common/auth_widgets.h"
#include "platform/core/service_locator.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace register_screen_test {
namespace {

namespace find = ui::find;
using testing::Answering;

// Mounts the real screen and cubit over a use case that records its calls and answers with a
// failure. The order of the members matters: registerUser comes before cubit, whose initializer
// copies it into the dependencies.
struct SignUpScreen {
  testing::SessionJournal journal;
  std::shared_ptr<Answering<RegisterResponseModel, RegisterParams>> registerUser =
      // Refused, so the screen stays (a success would open the code screen through the router).
      std::make_shared<Answering<RegisterResponseModel, RegisterParams>>(
          std::unexpected(Failure(ServerFailure("The sign-up service is resting"))));
  std::shared_ptr<RegisterScreenCubit> cubit =
      std::make_shared<RegisterScreenCubit>(RegisterScreenCubit::Deps{.registerUser = registerUser});
  ui::WidgetTester tester;

  // The cubits are registered before pumpWidget because the screen looks its cubit up while
  // building. The social use cases get canned answers, so no provider is contacted.
  SignUpScreen() {
    auto none = std::make_shared<Answering<CustomSocialUser, NoParams>>(std::unexpected(Failure(FirebaseAuthCancelledByUser())));
    sl().registerSingleton<GetStartedScreenCubit>(std::make_shared<GetStartedScreenCubit>(GetStartedScreenCubit::Deps{
        .signInWithGoogle = none,
        .signInWithApple = none,
        .socialLogin = std::make_shared<Answering<AuthResponseModel, CustomSocialUser>>(AuthResponseModel{}),
        .session = journal.services()}));
    sl().registerSingleton<RegisterScreenCubit>(cubit);
    tester.pumpWidget(testing::themed(
        PlannoraThemeEnum::light,
        ui::Navigator{.pages = {ui::Page{.key = "sign-up", .name = "sign-up", .child = RegisterScreen{}}}}));
    // The screen's post-frame callback calls setState, and this pump draws the result. The fixture
    // registers no remote config, so the type switch stays hidden.
    tester.pump();
  }
  ~SignUpScreen() {
    // The tree is replaced first, so the screen is gone before the cubits it listens to are
    // closed. Unregistering them lets the next fixture register its own.
    tester.pumpWidget(ui::SizedBox{});
    sl().get<GetStartedScreenCubit>()->close();
    sl().unregister<GetStartedScreenCubit>();
    cubit->close();
    sl().unregister<RegisterScreenCubit>();
  }
  // The key sits on the outer field widget, so the search goes down to the TextField that takes
  // the input.
  void type(const char* key, const std::string& text) {
    tester.enterText(find::descendant(find::byKey(ui::ValueKey(key)), find::byType<ui::TextField>()), text);
    tester.pump();
  }
  void next() {
    tester.tap(find::text("Continue"));
    tester.pump();
  }
};

TEST(RegisterScreen, StepOneNeedsANameAndAnEmailBeforeTheRuleAndPasswordsShow) {
  SignUpScreen s;
  s.next();
  EXPECT_TRUE(s.tester.any(find::text("Please enter your name")));
  EXPECT_FALSE(s.tester.any(find::text(kPasswordRuleText)));

  s.type("signUpName", "Kim de Vries");
  s.type("signUpEmail", "kim@example.com");
  s.next();
  EXPECT_TRUE(s.tester.any(find::text(kPasswordRuleText))) << "step two states the rule it checks";
  // Leaving step one only changes the step; nothing may be sent yet.
  EXPECT_TRUE(s.registerUser->calls.empty());
}

TEST(RegisterScreen, StepTwoRefusesWhatBreaksTheRuleAndSendsWhatKeepsIt) {
  struct Case {
    const char* note;
    const char* password;
    const char* again;
    const char* message;  // none: sent
  };
  // The rows follow the order of the checks: empty, rule, repeat, then a password that passes. In
  // the two rule rows the repeat equals the password, so a mismatch cannot be what refuses them.
  // The last row shows that six characters are enough when every kind is present.
  const Case cases[] = {
      {"nothing typed", "", "", "Please enter password"},
      {"eight letters, no digit or symbol", "abcdefgh", "abcdefgh", kPasswordRuleText},
      {"21 characters", "Abcdefghij1!abcdefghi", "Abcdefghij1!abcdefghi", kPasswordRuleText},
      {"the repeat differs", "Secret1!", "Secret1?", "Password does not match"},
      {"six characters of every kind", "aB3$xy", "aB3$xy", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new fixture for each row starts again at step one with no recorded calls, so one case
    // cannot affect the next.
    SignUpScreen s;
    s.type("signUpName", "Kim de Vries");
    s.type("signUpEmail", "kim@example.com");
    s.next();
    s.type("signUpPassword", c.password);
    s.type("signUpPasswordAgain", c.again);
    s.next();
    // Lets the asynchronous part of the submit finish; the pump after it draws the outcome. Rows
    // that are refused take the same path, so their empty call list is checked after any pending
    // work has had its chance to run.
    s.tester.runAsync();
    s.tester.pump();
    if (c.message) {
      EXPECT_TRUE(s.tester.any(find::text(c.message)));
      EXPECT_TRUE(s.registerUser->calls.empty());
    } else {
      ASSERT_EQ(s.registerUser->calls.size(), 1u);
      // The single name field arrives as two parts, divided at the first space: "Kim de Vries"
      // becomes "Kim" and "de Vries".
      EXPECT_EQ(s.registerUser->calls[0].firstName, "Kim");
      EXPECT_EQ(s.registerUser->calls[0].lastName, "de Vries");
      EXPECT_EQ(s.registerUser->calls[0].password, "aB3$xy");
      EXPECT_TRUE(s.tester.any(find::text("The sign-up service is resting"))) << "a refusal is a toast";
    }
  }
}

TEST(RegisterScreen, BackFromStepTwoReturnsToStepOne) {
  SignUpScreen s;
  s.type("signUpName", "Kim");
  s.type("signUpEmail", "kim@example.com");
  s.next();
  ASSERT_TRUE(s.tester.any(find::text(kPasswordRuleText)));
  s.tester.tap(find::bySemanticsLabel("Back"));
  s.tester.pump();
  EXPECT_FALSE(s.tester.any(find::text(kPasswordRuleText)));
  // "Name" is the title of a step one field, so finding it shows that the first step was drawn
  // again and not merely that the second went away.
  EXPECT_TRUE(s.tester.any(find::text("Name")));
}

}  // namespace
}  // namespace register_screen_test
}  // namespace plannora
