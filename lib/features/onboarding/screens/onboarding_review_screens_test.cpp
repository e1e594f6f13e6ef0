// The review and the save gates as a student meets them, in the app's real route table: the
// confirm page lists the scanned classes, the editor renames and moves one and the list shows
// it, a delete removes one; a scan that found nothing offers a retake and a class typed in by
// hand; a mailed link opened while signed out (pending, or while the role question shows)
// opens its page; the e-mail button of each gate leaves the flags the first home visit reads.
#include "lib/features/onboarding/screens/onboarding_review_screens.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "lib/app/app_pages.h"
#include "lib/app/app_services_testing.h"
#include "lib/design/design_testing.h"
#include "lib/features/onboarding/screens/onboarding_email_signup_screen.h"
#include "lib/features/onboarding/services/auth_failure_reason.h"
#include "lib/features/onboarding/services/mock_schedule_store.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/service_locator.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/sdk/app_links.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text_field.h"

namespace plannora {
namespace onboarding_review_screens_test {
namespace {

// A local time in Berlin, for a phone whose clock starts there.
struct BerlinTime {
  int year, month, day, hour, minute;
};

struct OnboardingPages {
  ZonePin zone{"Europe/Berlin"};
  ui::WidgetTester tester;
  testing::AppServices services{tester.executor()};
  std::shared_ptr<ui::GoRouter> router;

  OnboardingPages() = default;
  explicit OnboardingPages(BerlinTime t)
      : tester{{393, 852}, DateTime::local(t.year, t.month, t.day, t.hour, t.minute).microsecondsSinceEpoch()} {}

  void open(const std::string& location, std::any extra = {}) {
    router = AppPages::create(location);
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
    if (extra.has_value()) router->go(location, std::move(extra));
    tester.pumpAndSettle();
  }
};

MockClass scanned(std::string name, std::vector<std::string> days, std::string start, std::string end) {
  return MockClass{.emoji = "📚", .name = std::move(name), .schedule = days.front() + " · " + start,
                   .colour = ui::Color{0xFF2196F3}, .days = std::move(days), .startTime = std::move(start),
                   .endTime = std::move(end)};
}

TEST(OnboardingReviewScreens, TheEditorRenamesAndTheConfirmPageShowsIt) {
  OnboardingPages pages;
  auto& store = MockScheduleStore::instance();
  store.replaceAll({scanned("Maths", {"Mon"}, "9:00 AM", "10:00 AM"), scanned("English", {"Tue"}, "2:00 PM", "3:00 PM")});
  pages.open("/onboarding-confirm-classes-screen");
  auto& t = pages.tester;
  EXPECT_TRUE(t.any(ui::find::text("Done! I scanned your timetable and found 2 classes.")));
  EXPECT_TRUE(t.any(ui::find::text("Here's your week")));

  t.tap(ui::find::text("English"));
  t.pumpAndSettle();
  EXPECT_EQ(pages.router->location(), "/onboarding-class-editor-screen");
  EXPECT_TRUE(t.any(ui::find::text("Edit class")));
  t.enterText(ui::find::byType<ui::TextField>(), "English Literature");
  t.tap(ui::find::text("Wed"));
  t.tap(ui::find::text("Tue"));  // off
  t.tap(ui::find::text("Save changes"));
  t.pumpAndSettle();

  EXPECT_EQ(pages.router->location(), "/onboarding-confirm-classes-screen");
  ASSERT_EQ(store.classes().size(), 2u);
  EXPECT_EQ(store.classes()[1].name, "English Literature");
  EXPECT_EQ(store.classes()[1].days, (std::vector<std::string>{"Wed"}));
  EXPECT_EQ(store.classes()[1].schedule, "Wed · 2:00 PM - 3:00 PM");
  EXPECT_EQ(store.editedIndices(), (std::set<std::size_t>{1}));
  EXPECT_TRUE(t.any(ui::find::text("English Literature")));

  // The other class opens with its own times; deleting it leaves one.
  t.tap(ui::find::text("Maths"));
  t.pumpAndSettle();
  auto& editor = t.state<OnboardingClassEditorScreenState>(ui::find::byType<OnboardingClassEditorScreen>());
  EXPECT_EQ(editor.draft().start, "9:00 AM");
  t.tap(ui::find::text("Delete this class"));
  t.pumpAndSettle();
  ASSERT_EQ(store.classes().size(), 1u);
  EXPECT_EQ(store.classes()[0].name, "English Literature");
  EXPECT_EQ(store.editedIndices(), (std::set<std::size_t>{0})) << "the edited class moved up and stays edited";
  EXPECT_TRUE(t.any(ui::find::text("Done! I scanned your timetable and found 1 classes.")));
  t.pumpAndSettle(std::chrono::milliseconds(500));
}

TEST(OnboardingReviewScreens, AScanThatFoundNothingOffersARetakeAndAClassByHand) {
  OnboardingPages pages;
  auto& store = MockScheduleStore::instance();
  store.replaceAll({});
  pages.open("/onboarding-confirm-classes-screen?onboarding=true");
  auto& t = pages.tester;
  EXPECT_TRUE(t.any(ui::find::text("No classes found in that photo")));

  // By hand: the editor opens on a new class; saving adds it, named as typed, with a source
  // that carries the name as its subject so the reveal sends it.
  t.tap(ui::find::text("Add a class"));
  t.pumpAndSettle();
  EXPECT_EQ(pages.router->location(), "/onboarding-class-editor-screen");
  t.enterText(ui::find::byType<ui::TextField>(), "Biology");
  t.tap(ui::find::text("Tue"));
  t.tap(ui::find::text("Save changes"));
  t.pumpAndSettle();
  EXPECT_EQ(pages.router->location(), "/onboarding-confirm-classes-screen?onboarding=true");
  ASSERT_EQ(store.classes().size(), 1u);
  const MockClass& added = store.classes()[0];
  EXPECT_EQ(added.name, "Biology");
  EXPECT_EQ(added.days, (std::vector<std::string>{"Tue"}));
  EXPECT_EQ(added.schedule, "Tue · 9:00 AM - 10:00 AM");
  ASSERT_TRUE(added.source.has_value());
  EXPECT_EQ(added.source->subjectName(), "Biology");
  EXPECT_EQ(added.source->days, (std::vector<std::string>{"TUE"}));
  EXPECT_EQ(store.editedIndices(), (std::set<std::size_t>{0}));
  EXPECT_FALSE(t.any(ui::find::text("No classes found in that photo")));

  // Retake: the camera again, as the onboarding opened it.
  store.replaceAll({});
  t.pumpAndSettle();
  t.tap(ui::find::text("Retake photo"));
  t.pumpAndSettle();
  EXPECT_EQ(pages.router->location(), "/onboarding-camera-screen?onboarding=true");
  store.replaceAll(MockScheduleStore::sampleClasses());
}

TEST(OnboardingStart, AMailedLinkOpenedWhileSignedOutOpensItsPage) {
  const struct {
    const char* note;
    DeepLinkData link;
    const char* route;
  } cases[] = {
      {"the e-mail verification link", {DeepLinkTypes::verifyEmail, "link-token", ""}, "/email-verified-screen"},
      {"the password-reset link", {DeepLinkTypes::passwordReset, "link-token", ""}, "/forgot-password-reset-screen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    OnboardingPages pages;
    // The splash sends a signed-out phone to the role question; the link waits on the notifier.
    auto links = sl().get<DeepLinkNotifierModel>();
    links->setValue(c.link);
    pages.open("/onboarding-screen-view");
    EXPECT_EQ(pages.router->location(), c.route);
    EXPECT_EQ(links->value(), DeepLinkData::empty) << "taken once";
  }
}

TEST(OnboardingStart, AMailedLinkOpenedWhileTheRoleQuestionShowsOpensItsPage) {
  const struct {
    const char* link;
    const char* route;
  } cases[] = {
      {"pnrprod://open?type=verify_email&token=link-token", "/email-verified-screen"},
      {"pnrprod://open?type=password_reset&token=link-token", "/forgot-password-reset-screen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    OnboardingPages pages;
    // The app opened from its icon onto the role question, never passing the get-started screen.
    pages.open("/onboarding-screen-view");
    ASSERT_EQ(pages.router->location(), "/onboarding-screen-view");
    auto source = std::dynamic_pointer_cast<AppLinkSource>(sl().get<AppLinks>());
    ASSERT_TRUE(source);
    source->deliver(c.link);
    pages.tester.pumpAndSettle();
    EXPECT_EQ(pages.router->location(), c.route);
  }
}

TEST(OnboardingSaveGates, TheEmailButtonLeavesTheFlagsForTheFirstHomeVisit) {
  struct Case {
    const char* note;
    const char* location;
    std::any extra;
    ScanOnboardingAllSetResult expected;
  };
  const Case cases[] = {
      {"after a scan, reminders on", "/onboarding-save-gate-screen", true, {.remindersEnabled = true, .path = "scan"}},
      {"after a scan, no flag given", "/onboarding-save-gate-screen", {}, {.remindersEnabled = false, .path = "scan"}},
      {"extra of another kind", "/onboarding-save-gate-screen", std::string("yes"), {.remindersEnabled = false, .path = "scan"}},
      {"skipped the scan", "/onboarding-save-gate-empty-screen", {}, {.remindersEnabled = false, .path = "empty"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    OnboardingPages pages;
    pages.open(c.location, c.extra);
    auto preferences = sl().get<ISharedPreferenceService>();
    EXPECT_EQ(preferences->consumeScanOnboardingAllSet(), std::nullopt);
    pages.tester.tap(ui::find::text("Sign up with email"));
    pages.tester.pumpAndSettle();
    EXPECT_EQ(pages.router->location(), "/onboarding-email-signup-screen");
    EXPECT_EQ(preferences->consumeScanOnboardingAllSet(), c.expected);
  }
}

// After a scan, the sign-up step's sheet lies over a preview of the student's day: only the
// classes that meet that day, in start order, never the whole week under "Today". A weekend
// without classes previews the next school day.
TEST(OnboardingSaveGates, TheCalendarBehindTheSheetListsOnlyTheDaysClasses) {
  struct Case {
    const char* note;
    BerlinTime now;
    const char* title;
    const char* date;
    std::vector<std::string> shown;  // in this order, top to bottom
  };
  const Case cases[] = {
      {"a Thursday", {2026, 12, 17, 10, 0}, "Today", "Thursday, December 17", {"Biology", "English"}},
      {"a Sunday", {2026, 12, 20, 10, 0}, "Tomorrow", "Monday, December 21", {"Maths"}},
      {"a Saturday", {2026, 12, 19, 10, 0}, "Monday", "Monday, December 21", {"Maths"}},
  };
  const std::vector<std::string> all{"Maths", "English", "Biology", "Art"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    OnboardingPages pages(c.now);
    MockScheduleStore::instance().replaceAll({scanned("Maths", {"Mon"}, "9:00 AM", "10:00 AM"),
                                              scanned("English", {"Thu"}, "2:00 PM", "3:00 PM"),
                                              scanned("Biology", {"Thu"}, "8:30 AM", "9:30 AM"),
                                              scanned("Art", {"Fri"}, "10:00 AM", "11:00 AM")});
    pages.open("/onboarding-save-gate-screen", true);
    auto& t = pages.tester;
    EXPECT_TRUE(t.any(ui::find::text(c.title)));
    EXPECT_TRUE(t.any(ui::find::text(c.date)));
    for (const std::string& name : all) {
      const bool listed = std::ranges::find(c.shown, name) != c.shown.end();
      EXPECT_EQ(t.any(ui::find::text(name)), listed) << name;
    }
    for (std::size_t i = 1; i < c.shown.size(); ++i)
      EXPECT_LT(t.getRect(ui::find::text(c.shown[i - 1])).top, t.getRect(ui::find::text(c.shown[i])).top);
  }
}

}  // namespace
}  // namespace onboarding_review_screens_test
}  // namespace plannora

namespace plannora {
namespace onboarding_review_screens_test {
namespace {

TEST(OnboardingEmailSignup, TheButtonWaitsForANameAValidAddressAndAPassword) {
  OnboardingPages pages;
  pages.open("/onboarding-email-signup-screen");
  auto& t = pages.tester;
  EXPECT_TRUE(t.any(ui::find::text("Create your account")));
  EXPECT_TRUE(t.any(ui::find::textContaining("We'll email you a 4-digit code once"))) << "codes have four digits";
  auto& page = t.state<OnboardingEmailSignupScreenState>(ui::find::byType<OnboardingEmailSignupScreen>());
  auto fields = t.findAll(ui::find::byType<ui::TextField>());
  ASSERT_EQ(fields.size(), 3u);
  struct Step {
    std::size_t field;
    const char* text;
    bool ready;
  };
  const Step steps[] = {{0, "  ", false},          {0, "Ada Lovelace", false}, {1, "ada@", false},
                        {1, "ada@example.com", false}, {2, "Secret#2026", true},  {0, "", false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text);
    t.enterText(ui::find::byType<ui::TextField>().at(s.field), s.text);
    t.pump();
    EXPECT_EQ(page.canSubmit(), s.ready);
  }
  t.pumpAndSettle();
}

TEST(AuthFailureReason, MapsAFailureTextToItsReason) {
  const std::pair<const char*, const char*> cases[] = {
      {"Wrong PASSWORD", "wrong_password"},  {"Email already registered", "email_in_use"},
      {"This e-mail is in use", "email_in_use"}, {"User exists", "email_in_use"},
      {"Sign-in cancelled", "sso_cancelled"}, {"No Internet Connection", "network"},
      {"Server exploded", "Server exploded"}};
  for (auto [text, reason] : cases) EXPECT_EQ(mapAuthFailureReason(text), reason) << text;
}

}  // namespace
}  // namespace onboarding_review_screens_test
}  // namespace plannora
