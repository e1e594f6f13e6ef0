// The apps tab: the greeting by the hour, where each row leads, and the assistant intro that
// shows once per installation, placed above or below the assistant's row.
#include "lib/app/apps_tab_screen.h"
#include "lib/features/scan_schedule/scan_schedule_screen.h"

#include <gtest/gtest.h>

#include "lib/app/app_pages.h"
#include "lib/app/navigator_impl.h"
#include "lib/app/navigator_registration_testing.h"
#include "lib/app/vexa_intro_popup.h"
#include "lib/design/design_testing.h"
#include "lib/features/activity_lists/screens/list_screens_fakes_testing.h"
#include "lib/features/home/screens/home_page_testing.h"
#include "lib/shell/shell_stores_testing.h"
#include "platform/core/service_locator.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace apps_tab_screen_test {
namespace {

namespace find = ui::find;

TEST(AppsTab, GreetingFollowsTheLocalHour) {
  struct Case {
    int hour;
    const char* greeting;
  };
  // Each bound is tried from both sides, 11 and 12, then 16 and 17, along with the first and last
  // hour of the day.
  const Case cases[] = {{0, "Good morning"},   {11, "Good morning"},   {12, "Good afternoon"},
                        {16, "Good afternoon"}, {17, "Good evening"}, {23, "Good evening"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    EXPECT_EQ(getGreeting(c.hour), c.greeting);
  }
}

// In the expected fit the first field is true for above, and the second is an offset from the
// row's top that includes a gap of 12: below is 60 + 12 = 72 or 52 + 12 = 64, above is -(300 + 12)
// = -312.
TEST(VexaIntroFit, OpensOnTheSideWithMoreRoomAndStaysOnScreen) {
  struct Case {
    const char* note;
    double rowTop, rowHeight, cardHeight, screenHeight, safeTop, safeBottom;
    VexaIntroFit expected;
  };
  // In the equal case both sides have 400: above the row, and 852 - 452 below it. The last two
  // rows use the band from 47 + 12 = 59 to 852 - 34 - 12 = 806. The 500 card would start at 300 +
  // 72 = 372 and end at 872, so its top moves up to 306, an offset of 6. The 900 card exceeds the
  // band's 747, so its top stays at 59, an offset of -241.
  const Case cases[] = {
      {"row near the top: below", 100, 60, 300, 852, 47, 34, {false, 72}},
      {"row near the bottom of a short screen: above", 500, 60, 300, 667, 20, 0, {true, -312}},
      {"equal room on both sides: below", 400, 52, 100, 852, 0, 0, {false, 64}},
      {"below but too tall for the room: clamped up", 300, 60, 500, 852, 47, 34, {false, 806 - 500 - 300}},
      {"taller than the band: pinned to its top", 300, 60, 900, 852, 47, 34, {false, 59 - 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(resolveVexaIntroFit(c.rowTop, c.rowHeight, c.cardHeight, c.screenHeight, c.safeTop, c.safeBottom),
              c.expected);
  }
}

// Runs the app's route table over scripted repositories. The navigation service and the tester are
// declared before the router, so they exist before it and are destroyed after it.
struct App {
  testing::ScopedNavigatorService navigation;
  ui::WidgetTester tester;
  testing::DeviceStores stores;
  // The lists the rows open read these (empty pages).
  std::shared_ptr<testing::ScriptedActivitiesRepository> activities = std::make_shared<testing::ScriptedActivitiesRepository>();
  std::shared_ptr<testing::ScriptedTaskPages> tasks = std::make_shared<testing::ScriptedTaskPages>();
  std::shared_ptr<testing::ScriptedChatRepository> chat = std::make_shared<testing::ScriptedChatRepository>();
  std::shared_ptr<ui::GoRouter> router = AppPages::create("/activities-screen");

  // The flag and the registrations come before pumpWidget, since the tab reads its preferences
  // right after its first frame. The intro counts as seen by default, so its scrim does not catch
  // taps meant for the rows.
  explicit App(bool introSeen = true, PlannoraThemeEnum theme = PlannoraThemeEnum::light) {
    stores.preferences->setVexaIntroSeen(introSeen);
    sl().registerSingleton<ISharedPreferenceService>(stores.preferences);
    sl().registerSingleton<IActivitiesScreenRepository>(activities);
    sl().registerSingleton<IGlobalRepository>(tasks);
    sl().registerSingleton<IChatRepository>(chat);
    tester.pumpWidget(testing::themed(theme, ui::GoRouterView{.router = router}));
    tester.pump();
  }
  ~App() {
    // Leaving the tab first lets its pages go while their services are still registered. The
    // registrations are then undone, so the next App can register the same types again.
    router->go("/connect-student-explainer-screen");
    tester.pumpAndSettle();
    sl().unregister<ISharedPreferenceService>();
    sl().unregister<IActivitiesScreenRepository>();
    sl().unregister<IGlobalRepository>();
    sl().unregister<IChatRepository>();
  }
};

TEST(AppsTab, EachRowLeadsToItsScreen) {
  struct Case {
    const char* row;
    const char* location;
  };
  const Case cases[] = {
      {"Tasks", "/activities-screen/tasks-screen"},
      {"Exams", "/activities-screen/exam-screen"},
      {"Schedule", "/activities-screen/schedule-screen"},
      {"Manage subjects", "/activities-screen/settings-screen/manage-subject-screen"},
      {"Activities & clubs", "/activities-screen/xtra-screen"},
      {"Focus timer", "/pomodoro-timer-screen"},
      {"Schedule Scan", "/scan-schedule"},
      {"Calendar Sync", "/i-cal-screen"},
      {"Widgets", "/widget-settings-screen"},
      {"Settings", "/activities-screen/settings-screen"},
      {"Profile", "/profile-screen"},
  };
  // A new App for each row, so every tap starts from the menu and no earlier page is left on the
  // stack.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    App app;
    app.tester.tap(find::bySemanticsLabel(c.row));
    app.tester.pumpAndSettle();
    EXPECT_EQ(app.router->location(), c.location);
  }
  // The location does not show the arguments, so the scan page is opened once more and its widget
  // read: the menu's `false` must arrive as isFromOnboarding.
  App app;
  app.tester.tap(find::bySemanticsLabel("Schedule Scan"));
  app.tester.pump();
  ASSERT_TRUE(app.tester.any(find::byType<ScanScheduleScreen>()));
  EXPECT_FALSE(app.tester.widget<ScanScheduleScreen>(find::byType<ScanScheduleScreen>()).isFromOnboarding);
  app.router->pop();
  app.tester.pump();
  // The sheet is not part of the expected locations above, so it is recognised by a label inside
  // it.
  app.tester.tap(find::bySemanticsLabel("Vexa"));
  app.tester.pumpAndSettle();
  EXPECT_TRUE(app.tester.any(find::bySemanticsLabel("Chat history"))) << "the assistant's sheet is open";
}

TEST(AppsTab, TheMenuShowsItsSectionsAndTheNewBadge) {
  // Dark here, while the other tests use the light default, so the menu is built in both themes.
  App app(true, PlannoraThemeEnum::dark);
  for (const char* text : {"Your studies", "Tools", "Vexa", "Your AI study partner", "New"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(app.tester.any(find::text(text)));
  }
  // The greeting's words change with the hour of the run, so only its tail is matched.
  EXPECT_TRUE(app.tester.any(find::textContaining(" 👋")));
}

TEST(AppsTab, TheAssistantIntroShowsOnceAndSetsItsFlagAsItAppears) {
  App app(false);
  // The card is inserted after a frame has been built, so a later frame has to draw it.
  app.tester.pump();
  EXPECT_TRUE(app.tester.any(find::text("Meet Vexa")));
  // Checked before any button is tapped: appearing must set the flag, not dismissing.
  EXPECT_TRUE(app.stores.preferences->getVexaIntroSeen());

  app.tester.tap(find::text("Not Now"));
  app.tester.pump();
  EXPECT_FALSE(app.tester.any(find::text("Meet Vexa")));

  // Away and back: the tab is created again, the intro stays seen.
  app.router->go("/connect-student-explainer-screen");
  app.tester.pump();
  app.router->go("/activities-screen");
  // The first pump builds the tab and runs its check, the second would draw a card it had
  // inserted. After one pump alone the absence would prove little.
  app.tester.pump();
  app.tester.pump();
  EXPECT_FALSE(app.tester.any(find::text("Meet Vexa")));
}

// A tab switch keeps the tab's state, unlike the trip to the explainer screen in the test above,
// so the same card comes back: one, not two and not none.
TEST(AppsTab, SwitchingTabsWhileTheIntroShowsDoesNotShowASecondCard) {
  App app(false);
  app.tester.pump();
  ASSERT_EQ(app.tester.count(find::text("Meet Vexa")), 1u);
  app.router->go("/calendar-screen");
  app.tester.pump();
  EXPECT_EQ(app.tester.count(find::text("Meet Vexa")), 0u);  // kept with its tab, out of sight
  app.router->go("/activities-screen");
  app.tester.pump();
  app.tester.pump();
  EXPECT_EQ(app.tester.count(find::text("Meet Vexa")), 1u);
}

// A list reached straight away (a link to it, or a later start on it) builds the tab under it:
// the intro does not cover the list, whose first tap must reach its rows. It shows the next
// time the tab itself is on screen.
TEST(AppsTab, TheIntroWaitsWhileAPageCoversTheTab) {
  App app(false);
  app.router->go("/connect-student-explainer-screen");
  app.tester.pumpAndSettle();
  // App starts on the tab, so the intro has already been shown and its flag set. With that tab
  // gone, clearing the flag restores the first-run condition.
  app.stores.preferences->setVexaIntroSeen(false);
  app.router->go("/activities-screen/schedule-screen");
  app.tester.pump();
  app.tester.pump();
  EXPECT_FALSE(app.tester.any(find::text("Meet Vexa")));
  EXPECT_FALSE(app.stores.preferences->getVexaIntroSeen()) << "still to be shown";

  // The check runs once per state, from initState(), so the tab has to be left and created again
  // before the intro can show.
  app.router->go("/connect-student-explainer-screen");
  app.tester.pumpAndSettle();
  app.router->go("/activities-screen");
  app.tester.pump();
  app.tester.pump();
  EXPECT_TRUE(app.tester.any(find::text("Meet Vexa")));
  EXPECT_TRUE(app.stores.preferences->getVexaIntroSeen());
}

TEST(AppsTab, TryVexaClosesTheIntroAndOpensTheChat) {
  App app(false);
  app.tester.pump();
  app.tester.tap(find::text("Try Vexa"));
  // Settling covers both steps of the button's callback, the card's removal and the sheet's
  // opening.
  app.tester.pumpAndSettle();
  EXPECT_FALSE(app.tester.any(find::text("Meet Vexa")));
  EXPECT_TRUE(app.tester.any(find::bySemanticsLabel("Chat history"))) << "the assistant's sheet is open";
}

}  // namespace
}  // namespace apps_tab_screen_test
}  // namespace plannora
