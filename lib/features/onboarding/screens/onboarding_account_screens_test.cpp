// The last onboarding steps as a student meets them, in the app's real route table: the code
// page (its wait on the loop's clock, the button that waits for four digits), the sign-in page's
// role card, and the one-time dialog of the first home visit, chosen by the save gate's flags
// and consumed once.
#include <algorithm>

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

#include "lib/app/app_pages.h"
#include "lib/app/app_services_testing.h"
#include "lib/design/design_testing.h"
#include "lib/features/onboarding/screens/onboarding_settings_screen.h"
#include "lib/features/onboarding/widgets/onboarding_all_set_dialogs.h"
#include "lib/services/shared_preference_service.h"
#include "lib/shell/app_cubit.h"
#include "lib/shell/navigator_key.h"
#include "platform/core/service_locator.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace onboarding_account_screens_test {
namespace {

using namespace std::chrono_literals;
namespace find = ui::find;
namespace json = boost::json;

// One fixture per test or per table case, so event counts start from zero each time. Members are
// built in declaration order and the order matters: the time zone is pinned first, and `services`
// takes the tester's executor, so the tester has to exist before it. `router` stays null until
// open() runs.
struct Pages {
  ZonePin zone{"Europe/Berlin"};
  ui::WidgetTester tester;
  testing::AppServices services{tester.executor()};
  std::shared_ptr<ui::GoRouter> router;

  // AppPages::create() takes only a location, so a page that needs an argument is reached in two
  // steps: the app is mounted at the location, then go() visits the same location again with
  // `extra`. Without an argument the second step is left out. Either way the animations have
  // settled on return.
  void open(const std::string& location, std::any extra = {}) {
    router = AppPages::create(location);
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
    if (extra.has_value()) router->go(location, std::move(extra));
    tester.pumpAndSettle();
  }
  bool logged(const std::string& event) const { return count(event) > 0; }
  // The delivered events that are `event`: "<name>" or "<name> <JSON object>", the object
  // holding properties the event carried among others (the pipeline adds the app-wide ones).
  int count(const std::string& event) const {
    // With "settings_edited {"field":"week_start"}" the head becomes "event settings_edited" and
    // `wanted` holds the one property. Without a space, find() gives npos, substr() takes the
    // whole name and `wanted` is empty, so every event of that name counts whatever it carries.
    const std::size_t space = event.find(' ');
    const std::string head = "event " + event.substr(0, space);
    const json::object wanted = space == std::string::npos ? json::object{} : json::parse(event.substr(space + 1)).as_object();
    int n = 0;
    for (const auto& call : services.analytics->calls()) {
      // The space after the head keeps an event whose name merely begins with the wanted one from
      // being counted.
      if (call != head && !call.starts_with(head + " ")) continue;
      // A call equal to the head carries no JSON. It gets an empty object, because
      // substr(head.size() + 1) would start past its end and throw.
      const json::value carried = call == head ? json::value(json::object{}) : json::parse(call.substr(head.size() + 1));
      // A subset test: each wanted property must be there with an equal value, and properties
      // beyond those are ignored. The bool adds 1 or 0 to the count.
      n += std::ranges::all_of(wanted, [&](const auto& entry) {
        const json::value* value = carried.as_object().if_contains(entry.key());
        return value && *value == entry.value();
      });
    }
    return n;
  }
};

TEST(OnboardingOtpScreen, TheCodeWaitsForFourDigitsAndTheResendForItsWait) {
  Pages pages;
  // The address travels as the route's extra, and the page repeats it in the sentence checked
  // below.
  pages.open("/onboarding-otp-screen", std::string("kim@example.com"));
  auto& t = pages.tester;
  EXPECT_TRUE(t.any(find::text("Enter your code")));
  EXPECT_TRUE(t.any(find::text(
      "We sent a 4-digit code to kim@example.com — pop it in to finish saving your week.")));
  EXPECT_TRUE(t.any(find::text("(0:30)")));
  EXPECT_FALSE(t.any(find::text("Resend code")));

  // Three characters, one of them a letter, fall short of the four digits, so the tap has to leave
  // the route as it was.
  t.enterText(find::byKey(ui::ValueKey("pinCodeInput")), "12a");
  t.pump();
  t.tap(find::text("Verify & continue"));  // three digits: the button does nothing yet
  t.pump();
  EXPECT_EQ(pages.router->location(), "/onboarding-otp-screen");

  // The countdown started at 0:30: after 29 seconds it reads 0:01, and one more second swaps it
  // for the resend link. The two pumps are separate so that both sides of the boundary are seen.
  t.pump(29s);
  EXPECT_TRUE(t.any(find::text("(0:01)")));
  t.pump(1s);
  EXPECT_TRUE(t.any(find::text("Resend code"))) << "on the 30th second";

  t.tap(find::text("Change email address"));  // back to the form it came from (none here: stays)
  t.pumpAndSettle(3s);
}

TEST(OnboardingSignInScreen, TheRoleCardLeadsToTheOtherRolesWayIn) {
  Pages pages;
  pages.open("/onboarding-sign-in-screen");
  auto& t = pages.tester;
  EXPECT_TRUE(t.any(find::text("Welcome back!")));
  EXPECT_TRUE(t.any(find::text("Student account")));
  EXPECT_TRUE(t.any(find::text("Create a parent account")));

  // The role changes from outside the page, through the app-wide cubit. The card must follow
  // without any navigation.
  auto app = sl().get<AppCubit>();
  app->onSetUserType(UserTypes::parent);
  t.pumpAndSettle();
  EXPECT_TRUE(t.any(find::text("Parent account")));
  t.tap(find::text("Switch to student login"));
  t.pumpAndSettle();
  // The tap has to write the role back to the same cubit, not just redraw the card, so the state
  // and the text are both checked.
  EXPECT_EQ(app->state().userType, UserTypes::student);
  EXPECT_TRUE(t.any(find::text("Create a parent account")));
}

// Each case stores the flags, shows the page once and then looks at three things: that the flags
// are gone, which title appeared, and whether the reminders row is there.
TEST(ScanOnboardingAllSetHelper, TheFlagsChooseTheDialogAndAreConsumedOnce) {
  struct Case {
    const char* note;
    std::optional<std::pair<std::string, bool>> flags;  // path, reminders; none: nothing pending
    const char* shown;                                  // nullptr: no dialog
    bool remindersRow;
  };
  const Case cases[] = {
      {"after a scan with reminders", std::pair<std::string, bool>{"scan", true}, "You're all set!", true},
      {"after a scan without reminders", std::pair<std::string, bool>{"scan", false}, "You're all set!", false},
      {"after the setup was skipped", std::pair<std::string, bool>{"empty", false}, "Let's sort your week", false},
      {"nothing pending", std::nullopt, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A fresh app for each case, so that neither a dialog nor a stored flag carries over from the
    // case before.
    Pages pages;
    pages.open("/connect-student-explainer-screen");
    auto preferences = sl().get<ISharedPreferenceService>();
    // The flags have to be stored before checkAndShow(), which reads them. The case without flags
    // stores nothing at all, which differs from storing false.
    if (c.flags) preferences->setScanOnboardingAllSet(c.flags->first, c.flags->second);
    auto& t = pages.tester;
    // open() has to come first: the navigator key has a context to dereference only once the app
    // is mounted.
    ScanOnboardingAllSetHelper::checkAndShow(*navigatorKey().currentContext());
    t.pumpAndSettle();
    // Asking consumes as well, so this call must find nothing left. It also holds for the case in
    // which nothing was stored.
    EXPECT_FALSE(preferences->consumeScanOnboardingAllSet().has_value()) << "consumed by the first visit";
    // No title is expected here, so both possible ones are ruled out by name.
    if (!c.shown) {
      EXPECT_FALSE(t.any(find::text("You're all set!")));
      EXPECT_FALSE(t.any(find::text("Let's sort your week")));
      continue;
    }
    EXPECT_TRUE(t.any(find::text(c.shown)));
    // Comparing with the flag checks the absence of the row too, for the scan without reminders
    // and for the skipped setup.
    EXPECT_EQ(t.any(find::text("Reminders switched on")), c.remindersRow);
  }
}

// Opens the dialog directly, without going through the stored flags, to look at its events alone.
TEST(OnboardingAllSetDialog, TheChipsLogTheirSourceAndTheButtonClosesTheOnboarding) {
  Pages pages;
  pages.open("/connect-student-explainer-screen");
  auto& t = pages.tester;
  showOnboardingAllSetDialog(*navigatorKey().currentContext(), "scan", false);
  t.pumpAndSettle();
  t.tap(find::text("TikTok"));
  t.pump();
  t.tap(find::text("A friend"));  // a second answer is logged too
  t.pump();
  // Counted by name only, so both answers are included. The next check picks out the second by its
  // source.
  EXPECT_EQ(pages.count("attribution_answered"), 2);
  EXPECT_TRUE(pages.logged("attribution_answered {\"source\":\"all_set_attribution_friend\"}"))
      << pages.services.analytics->calls().back();
  t.tap(find::text("Take me to my week"));
  t.pumpAndSettle();
  EXPECT_FALSE(t.any(find::text("You're all set!")));
  EXPECT_EQ(pages.count("onboarding_completed"), 1);
}

// Both buttons close the popup, and closing it is what logs "dismiss". That event is therefore
// expected once in either case, next to whatever the button logs itself.
TEST(OnboardingSkipPopup, EveryWayOutLogsTheDismissAndTheScanOpensTheCamera) {
  struct Case {
    const char* note;
    const char* tap;
    const char* location;  // afterwards
    bool manual;
  };
  const Case cases[] = {
      {"scan", "📸 Scan my timetable", "/onboarding-camera-screen?onboarding=false", false},
      {"manual", "I'll add my classes myself", "/connect-student-explainer-screen", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    Pages pages;
    pages.open("/connect-student-explainer-screen");
    auto& t = pages.tester;
    // Called on a settled page, so the popup lies over the explainer page, and that page is what
    // remains when the manual way closes it.
    showOnboardingSkipPopupDialog(*navigatorKey().currentContext());
    t.pumpAndSettle();
    EXPECT_EQ(pages.count("skip_popup_shown"), 1);
    t.tap(find::text(c.tap));
    t.pumpAndSettle();
    EXPECT_FALSE(t.any(find::text("Let's sort your week")));
    EXPECT_EQ(pages.router->location(), c.location);
    // The manual way logs two choices, "manual" and then-or-before it "dismiss"; the scan way logs
    // no "manual", so the expected counts are 1 and 1 against 0 and 1.
    EXPECT_EQ(pages.count("skip_popup_choice {\"choice\":\"manual\"}"), c.manual ? 1 : 0);
    EXPECT_EQ(pages.count("skip_popup_choice {\"choice\":\"dismiss\"}"), 1);
  }
}

}  // namespace
}  // namespace onboarding_account_screens_test
}  // namespace plannora

namespace plannora {
namespace onboarding_account_screens_test {
namespace {

// The defaults are Monday, 60 minutes, 9:00 AM and the same every week, which give an empty
// string. Fields that differ are joined by commas without spaces, in a fixed order: week start,
// class length, day start, schedule type. The last case changes all four and so shows the whole
// order.
TEST(OnboardingSettings, TheConfirmEventListsTheFieldsThatDifferFromTheDefaults) {
  using T = OnboardingScheduleType;
  struct Case {
    DayOfWeekEnum weekStart;
    const char* classLength;
    const char* dayStart;
    OnboardingScheduleType type;
    const char* expected;
  };
  const Case cases[] = {
      {DayOfWeekEnum::mon, "60 minutes", "9:00 AM", T::sameEveryWeek, ""},
      {DayOfWeekEnum::sun, "60 minutes", "9:00 AM", T::weekAB, "week_starts_on,schedule_type"},
      {DayOfWeekEnum::mon, "45 minutes", "8:30 AM", T::sameEveryWeek, "class_length,day_starts_at"},
      {DayOfWeekEnum::tue, "90 minutes", "7:00 AM", T::dayRotation, "week_starts_on,class_length,day_starts_at,schedule_type"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(onboardingSettingsChangedFields(c.weekStart, c.classLength, c.dayStart, c.type), c.expected);
}

TEST(OnboardingSettings, PickingLogsOnlyChangesAndLooksRightOpensTheReveal) {
  Pages pages;
  pages.open("/onboarding-settings-screen");
  auto& t = pages.tester;
  EXPECT_TRUE(t.any(find::text("Check these settings")));

  // The row carries the arrow after its value and the option in the picker does not, so the two
  // texts tell them apart.
  t.tap(find::text("60 minutes  ›"));  // the current value again: nothing logged
  t.pumpAndSettle();
  t.tap(find::text("60 minutes"));
  t.pumpAndSettle();
  EXPECT_EQ(pages.count("settings_edited"), 0);

  t.tap(find::text("Monday  ›"));
  t.pumpAndSettle();
  t.tap(find::text("Sunday"));
  t.pumpAndSettle();
  EXPECT_TRUE(t.any(find::text("Sunday  ›")));
  EXPECT_EQ(pages.count("settings_edited {\"field\":\"week_start\"}"), 1);

  t.tap(find::text("Same every week"));  // already the type: nothing logged
  t.pump();
  // The count is taken before "Week A/B" is tapped, so the single event found later can only come
  // from that change.
  EXPECT_EQ(pages.count("settings_edited {\"field\":\"schedule_type\"}"), 0);
  t.tap(find::text("Week A/B"));
  t.pumpAndSettle();
  EXPECT_TRUE(t.any(find::text("Set up your week rotation")));
  // The settings page below has a button with the same text, so the last match is taken to reach
  // the one in the rotation step on top. Once that step has closed, the plain lookup further down
  // finds the page's own button.
  t.tap(find::text("Looks right").last());  // confirmed unchanged: still logged
  t.pumpAndSettle();
  EXPECT_EQ(pages.count("settings_edited {\"field\":\"schedule_type\"}"), 1);

  t.tap(find::text("Looks right"));
  t.pumpAndSettle();
  // Monday became Sunday and the schedule became Week A/B. Class length and day start still have
  // their defaults, so they are missing from the list.
  EXPECT_EQ(pages.count("settings_confirmed {\"changed_fields\":\"week_starts_on,schedule_type\"}"), 1);
  EXPECT_EQ(pages.router->location(), "/onboarding-reveal-screen");
}

}  // namespace
}  // namespace onboarding_account_screens_test
}  // namespace plannora
