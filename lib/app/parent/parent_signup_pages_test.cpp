// The parent's sign-up steps and the pages around the portal as a parent meets them, in the
// app's real route table, against the stand-in backend in this process: the account step's
// 8-character password rule, the mailed code and its 60 s resend wait, the informing steps, the older
// onboarding's loading bar, and the sign-in's terms dialog.
#include <gtest/gtest.h>

#include <httplib.h>

#include "lib/app/app_pages.h"
#include "lib/app/app_services_testing.h"
#include "lib/design/design_testing.h"
#include "lib/features/parent/profile/screens/parent_onboarding_screens.h"
#include "lib/features/parent/profile/widgets/profile_menu.h"
#include "lib/features/parent/signup/screens/parent_signup_info_screens.h"
#include "lib/features/parent/common/parent_signup_widgets.h"
#include "lib/model/rules/password_rule.h"
#include "lib/model/rules/validation_utils.h"
#include "lib/network/network_stack_testing.h"
#include "platform/core/json.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/testing/surface_colours.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace plannora {
namespace parent_signup_pages_test {
namespace {

using namespace std::chrono_literals;
namespace find = ui::find;

// One test's world. Members are built from top to bottom, and the order matters: services takes
// the tester's executor and the backend's address, so both must exist before it. Destruction runs
// the other way, so the router and the services go while the tester and backend are still there.
struct Pages {
  ZonePin zone{"Europe/Berlin"};
  testing::InProcessBackend backend;
  ui::WidgetTester tester;
  testing::AppServices services{tester.executor(), backend.baseUrl()};
  std::shared_ptr<ui::GoRouter> router;

  // Builds a fresh router on every call but leaves the backend and services alone, so a second
  // open in one test shows a new page over the state the first one left behind.
  void open(const std::string& location, std::any extra = {}, PlannoraThemeEnum theme = PlannoraThemeEnum::light) {
    router = AppPages::create(location);
    tester.pumpWidget(testing::themed(theme, ui::GoRouterView{.router = router}));
    // AppPages::create takes no extra, so a page that needs one is reached by going to the same
    // location again with it. The pump after this draws the page with its argument.
    if (extra.has_value()) router->go(location, std::move(extra));
    tester.pump();
  }
  // Lets the backend's answers in until `done` holds (10 s at most), drawing as they come.
  void runUntil(const std::function<bool()>& done) {
    // The deadline is real time, because the backend answers over a real connection. It is
    // separate from the durations the tests hand to pump to move the page's own timers.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) {
        // Records the failure and leaves only this helper. The calling test carries on, so its
        // next expectations may fail as well.
        ADD_FAILURE() << "the condition did not hold within 10 s";
        return;
      }
      // Waits at most 20 ms for one piece of I/O, then draws, so that done() is next asked about a
      // frame that already contains the answer.
      tester.io().run_one_for(std::chrono::milliseconds(20));
      tester.pump();
    }
  }
  // The last code the backend "mailed" to `email`.
  std::string mailedCode(const std::string& email) {
    httplib::Client client(backend.baseUrl());
    auto answer = client.Get("/__test/outbox?email=" + email);
    // A failed request gives an empty code, which the caller's length check turns into a test
    // failure.
    if (!answer || answer->status != 200) return {};
    std::string code;
    for (const auto& mail : json::decode(answer->body).as_object().at("data").as_array())
      if (mail.as_object().at("to").as_string() == email) code = mail.as_object().at("code").as_string();
    return code;
  }
  // An optional without a value equals neither true nor false, so comparing the result with either
  // one fails when the tester has no answer for the button.
  std::optional<bool> enabled(const std::string& button) { return tester.enabled(find::text(button)); }
};

TEST(ParentSignupAccountScreen, ContinueFollowsTheParentsPasswordRule) {
  Pages pages;
  pages.open("/parent-signup-account-screen");
  auto& t = pages.tester;
  EXPECT_TRUE(t.any(find::text("Let’s set up your account")));
  EXPECT_TRUE(t.any(find::text("STEP 2 OF 8")));
  EXPECT_FALSE(t.any(find::text(kPasswordRuleText))) << "the student's rule is not the parent's";
  // The fields are addressed by position: 0 is the name, 1 the email and 2 the password.
  // Reordering them on the page breaks these tests.
  const auto fields = find::byType<ui::TextField>();
  // The blanks around the name are deliberate: the passing cases below show that they do not keep
  // Continue disabled.
  t.enterText(fields.at(0), "  Ann Lee ");
  t.enterText(fields.at(1), "ann@example.com");
  struct Case {
    const char* note;
    const char* password;
    bool enabled;
  };
  // The last two cases tell characters from bytes. In UTF-8 é takes two bytes, so five letters and
  // two é are 7 characters in 9 bytes: a byte count would accept them, while the rule must refuse.
  // Six letters and two é are 8 characters and pass. The first case shows that variety does not
  // make up for length.
  const Case cases[] = {
      {"six characters of every kind", "aB3$xy", false},
      {"seven characters", "abcdefg", false},
      {"eight lower-case letters", "abcdefgh", true},
      {"eight characters of every kind", "Abcdef1!", true},
      {"eight characters, two of them two bytes long", "abcdef\u00e9\u00e9", true},
      {"seven characters of nine bytes", "abcde\u00e9\u00e9", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    t.enterText(fields.at(2), c.password);
    t.pump();
    EXPECT_EQ(pages.enabled("Continue"), c.enabled);
  }
  // The last case left a password that is too short. A valid one goes in first, so that only the
  // address can be what disables the button.
  t.enterText(fields.at(2), "abcdefgh");
  t.enterText(fields.at(1), "ann@example");
  t.pump();
  EXPECT_EQ(pages.enabled("Continue"), false) << "an address without a domain";
  // The address is made valid again for the same reason: only the blank name is left to refuse.
  t.enterText(fields.at(1), "ann@example.com");
  t.enterText(fields.at(0), "   ");
  t.pump();
  EXPECT_EQ(pages.enabled("Continue"), false) << "a name of blanks";
}

// Walks the whole path through the backend: the account step has a code mailed, the test reads it
// from the outbox, and the verify step accepts it. Nothing is shared with other tests, as Pages
// starts its own backend.
TEST(ParentSignup, AParentSignsUpWithTheMailedCodeAndReadsWhyFamilies) {
  Pages pages;
  pages.open("/parent-signup-account-screen");
  auto& t = pages.tester;
  const auto fields = find::byType<ui::TextField>();
  t.enterText(fields.at(0), "Ann Lee");
  t.enterText(fields.at(1), "ann@example.com");
  t.enterText(fields.at(2), "Abcdef1!");
  t.pump();
  t.tap(find::text("Continue"));
  // The route changes before the page's first frame: the wait is for the page itself.
  pages.runUntil([&] {
    return pages.router->location() == "/parent-signup-verify-email-screen" &&
           t.any(find::text("Enter the 4-digit code"));
  });
  EXPECT_TRUE(t.any(find::text("Resend in 1:00")));

  const std::string code = pages.mailedCode("ann@example.com");
  // Stops the test here if no code came, since typing an empty one would only give misleading
  // failures further on.
  ASSERT_EQ(code.size(), 4u);
  const auto pin = find::byKey(ui::ValueKey("pinCodeInput"));
  // Three of the four digits must not be enough; the full code entered next enables the button.
  t.enterText(pin, code.substr(0, 3));
  t.pump();
  EXPECT_EQ(pages.enabled("Verify & continue"), false);
  t.enterText(pin, code);
  t.pump();
  EXPECT_EQ(pages.enabled("Verify & continue"), true);
  t.tap(find::text("Verify & continue"));
  pages.runUntil([&] {
    return pages.router->location() == "/parent-signup-why-families-screen" &&
           t.any(find::text("Everything your child is juggling, in one calm view."));
  });
  EXPECT_TRUE(t.any(find::text("STEP 3 OF 8")));
  EXPECT_TRUE(t.any(find::text("Every child in one place")));
}

TEST(ParentSignupVerifyEmailScreen, TheResendWaitsSixtySecondsAndNeverShowsZero) {
  Pages pages;
  // The address is wrapped in std::string because std::any remembers the exact type it was given.
  // A bare literal would be stored as a const char*, which a cast to std::string does not match.
  pages.open("/parent-signup-verify-email-screen", std::string("kim@example.com"));
  auto& t = pages.tester;
  EXPECT_TRUE(t.any(find::text("Resend in 1:00")));
  // The pumps add up to the full wait: 1 s shows 0:59, 58 s more shows 0:01, and the last second
  // reaches 60, where the button's text replaces the countdown instead of a 0:00.
  t.pump(1s);
  EXPECT_TRUE(t.any(find::text("Resend in 0:59")));
  t.pump(58s);
  EXPECT_TRUE(t.any(find::text("Resend in 0:01")));
  t.pump(1s);
  EXPECT_FALSE(t.any(find::text("Resend in 0:00")));
  EXPECT_TRUE(t.any(find::text("Resend code")));
  t.tap(find::text("Resend code"));
  t.pump();
  EXPECT_TRUE(t.any(find::text("Resend in 1:00"))) << "the wait starts again";
  // The resend's answer (a toast) is let in before the page goes.
  pages.runUntil([&] { return !t.any(find::text("Resend code")) && t.count(find::byType<ui::Text>()) > 0; });
  t.pump(5s);
}

TEST(ParentSignupLinkedScreen, InitialsAndTheWayOnDependOnWhereTheFlowStarted) {
  // Initials come from the first two words, upper-cased: Smith is ignored, and runs of blanks make
  // no empty parts. É needs two bytes in UTF-8, so the first character must be taken whole, not
  // the first byte.
  const std::pair<const char*, const char*> initials[] = {
      {"Mia", "M"}, {"mia lopez", "ML"}, {"  Mia   Lopez  Smith ", "ML"}, {"", ""}, {"Émile Zola", "ÉZ"}};
  for (const auto& [name, expected] : initials) EXPECT_EQ(nameInitials(name), expected) << name;

  Pages pages;
  pages.open("/parent-signup-linked-screen", ParentSignupLinkedArgs{.studentName = "Mia Lopez"});
  auto& t = pages.tester;
  EXPECT_TRUE(t.any(find::text("Mia Lopez accepted. Their classes, exams and tasks are syncing now.")));
  EXPECT_TRUE(t.any(find::text("ML")));
  EXPECT_TRUE(t.any(find::text("Continue")));
  // A new parent meets the invite tour's last card over the student first.
  t.pumpAndSettle();
  ASSERT_TRUE(t.any(find::text("Only you can end this")));
  // Continue is visible under the tour's card, yet this tap must do nothing. The same tap after
  // Finish moves on, which shows that the card was what held it back.
  t.tap(find::text("Continue"));
  t.pump();
  EXPECT_EQ(pages.router->location(), "/parent-signup-linked-screen") << "the veil lets no tap through";
  t.tap(find::text("Finish"));
  t.pumpAndSettle();
  t.tap(find::text("Continue"));
  t.pump();
  EXPECT_EQ(pages.router->location(), "/parent-signup-notifications-screen");

  // Opened on the same Pages, so the finished tour is remembered. Coming from the profile, the
  // page ends in Done and shows no sign-up step count.
  pages.open("/parent-signup-linked-screen",
             ParentSignupLinkedArgs{.studentName = "Leo", .source = InviteEntrySource::profileAdd});
  EXPECT_TRUE(t.any(find::text("Done")));
  // The card appears only once the page has settled, so its absence means something only after
  // this call.
  t.pumpAndSettle();
  EXPECT_FALSE(t.any(find::text("Only you can end this"))) << "the finished tour shows no card again";
  EXPECT_TRUE(t.any(find::text("CONNECTED STUDENTS")));
  EXPECT_FALSE(t.any(find::text("STEP 6 OF 8")));
}

TEST(ParentSignupAllSetScreen, NamesTheStudentOrTheChild) {
  EXPECT_EQ(allSetFirstLine("Mia"), "See what Mia has on — in 10 seconds.");
  EXPECT_EQ(allSetFirstLine(""), "See what your child has on — in 10 seconds.");
}

TEST(ParentOnboardingLoadingScreen, TheBarFillsInTenStepsAndStops) {
  // Each step adds 10 and is capped at 100, so 95 gives 100 and not 105, and 100 stays where it
  // is.
  for (int v : {0, 10, 90}) EXPECT_EQ(nextLoadingProgress(v), v + 10);
  EXPECT_EQ(nextLoadingProgress(95), 100);
  EXPECT_EQ(nextLoadingProgress(100), 100);

  Pages pages;
  pages.open("/parent-portal-onboarding-loading-screen");
  auto& t = pages.tester;
  EXPECT_TRUE(t.any(find::text("Setting up your\nparent dashboard...")));
  // The bar moves 10 every 200 ms: 1800 ms make nine steps, so 90, and the next 200 ms fill it.
  t.pump(1800ms);
  EXPECT_EQ(t.state<ParentOnboardingLoadingScreenState>(find::byType<ParentOnboardingLoadingScreen>()).progress(), 90);
  t.pump(200ms);
  EXPECT_TRUE(t.any(find::text("You're all set! 👋")));
  // Five more seconds must neither push the value past 100 nor leave the page: the button is still
  // there to tap.
  t.pump(5s);
  EXPECT_EQ(t.state<ParentOnboardingLoadingScreenState>(find::byType<ParentOnboardingLoadingScreen>()).progress(), 100);
  t.tap(find::text("Let's get started 🚀"));
  t.pump();
  EXPECT_EQ(pages.router->location(), "/parent-portal-today-screen");
}

TEST(ParentPortalSignin, TheFirstTapShowsTheTermsAndOkLetsTheNextTapThrough) {
  Pages pages;
  pages.open("/parent-portal-sign-in-screen");
  auto& t = pages.tester;
  t.tap(find::text("Sign up with email"));
  t.pumpAndSettle();
  EXPECT_TRUE(t.any(find::text("Terms of Use")));
  t.tap(find::text("Cancel"));
  t.pumpAndSettle();
  EXPECT_FALSE(t.any(find::text("Terms of Use")));
  // The dialog has to come back after Cancel. Only Ok is remembered, and even then a further tap
  // is needed to leave the page.
  t.tap(find::text("Sign up with email"));
  t.pumpAndSettle();
  ASSERT_TRUE(t.any(find::text("Terms of Use"))) << "cancel does not count as seen";
  t.tap(find::text("Ok"));
  t.pumpAndSettle();
  EXPECT_EQ(pages.router->location(), "/parent-portal-sign-in-screen") << "Ok only closes the dialog";
  t.tap(find::text("Sign up with email"));
  t.pumpAndSettle();
  EXPECT_EQ(pages.router->location(), "/onboarding-sign-in-screen");
}

// The explainer leads on to the parent sign-in, or past it to the onboarding slides.
// The portal keeps its light palette in the dark app theme, its dialogs included: the terms
// dialog stays on the portal's white surface, where its navy texts read.
TEST(ParentPortalSignin, TheTermsDialogKeepsThePortalsLightSurfaceInTheDarkTheme) {
  Pages pages;
  // The empty braces mean no extra, so open does not navigate a second time; only the theme
  // differs from the other sign-in test.
  pages.open("/parent-portal-sign-in-screen", {}, PlannoraThemeEnum::dark);
  auto& t = pages.tester;
  t.tap(find::text("Sign up with email"));
  t.pumpAndSettle();
  ASSERT_TRUE(t.any(find::text("Terms of Use")));
  const std::optional<ui::Color> surface = ui::opaqueSurfaceBehind(t, find::text("Terms of Use"));
  EXPECT_EQ(surface, ui::Color{0xFFFFFFFF});
  // Guards the dereference in the next check, as the expectation above reports a missing surface
  // but lets the test go on.
  ASSERT_TRUE(surface.has_value());
  // 4.5 to 1 is the WCAG AA minimum contrast for normal-sized text.
  EXPECT_GE(ui::contrastRatio(t.textStyle(find::text("Terms of Use")).color.value(), *surface), 4.5);
  t.tap(find::text("Cancel"));
  t.pumpAndSettle();
}

TEST(ParentHowPnrWorks, LearnMoreOpensTheParentSignInAndSkipTheSlides) {
  struct Case {
    const char* button;
    const char* location;
  };
  for (const Case& c : {Case{"Learn More", "/parent-portal-sign-in-screen"}, Case{"Skip", "/onboarding-slides-screen"}}) {
    SCOPED_TRACE(c.button);
    // Each button gets its own Pages, because the first tap leaves the explainer.
    Pages pages;
    pages.open("/parent-onboarding-how-pnr-works");
    auto& t = pages.tester;
    EXPECT_TRUE(t.any(find::text("How PNR Works")));
    EXPECT_TRUE(t.any(find::textContaining("Plannora is a smart productivity tool")));
    t.tap(find::text(c.button));
    t.pumpAndSettle();
    EXPECT_EQ(pages.router->location(), c.location);
  }
}

// Unlike nameInitials, profileInitials keeps the letter's case: \" ann \" gives \"a\". An empty
// part adds neither an initial nor a stray space, so a last name alone gives \"L\" and \"Lee\".
TEST(ProfileHeader, InitialsAndNameFromTrimmedParts) {
  struct Case {
    const char* first;
    const char* last;
    const char* initials;
    const char* name;
  } cases[] = {{"Ann", "Lee", "AL", "Ann Lee"}, {"   ", "", "", ""}, {" ann ", "", "a", "ann"}, {"", "Lee", "L", "Lee"}};
  for (const Case& c : cases) {
    EXPECT_EQ(profileInitials(c.first, c.last), c.initials) << c.first << "|" << c.last;
    EXPECT_EQ(profileFullName(c.first, c.last), c.name) << c.first << "|" << c.last;
  }
}

}  // namespace
}  // namespace parent_signup_pages_test
}  // namespace plannora
