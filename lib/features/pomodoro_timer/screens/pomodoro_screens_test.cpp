// The focus timer's screens as a student uses them: start a short focus interval, watch it run
// out into a break with the celebration, the alert and a study-break prompt (and turn the
// prompts off), pause and reset; change a duration on the settings screen; keep a checklist.
#include "lib/features/pomodoro_timer/screens/pomodoro_counter_screen.h"

#include <gtest/gtest.h>

#include "lib/app/app_pages.h"
#include "lib/app/navigator_registration_testing.h"
#include "lib/design/design_testing.h"
#include "lib/features/pomodoro_timer/pomodoro_settings_screen_model.h"
#include "lib/shell/shell_stores_testing.h"
#include "platform/core/json.h"
#include "platform/core/service_locator.h"
#include "platform/device/audio_player.h"
#include "platform/device/local_notifications.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text_field.h"

namespace plannora {
namespace pomodoro_screens_test {
namespace {

namespace find = ui::find;
using std::chrono::seconds;

// A running app at one route, with headless services in place of the device's. Members are built
// in the order written, and notifications takes its file path from stores, so stores has to be
// declared before it.
struct Phone {
  testing::ScopedNavigatorService navigation;
  ui::WidgetTester tester;
  testing::DeviceStores stores;
  std::shared_ptr<HeadlessLocalNotifications> notifications =
      std::make_shared<HeadlessLocalNotifications>(stores.data.path() / "local_notifications.json");
  std::shared_ptr<HeadlessAudioPlayer> player = std::make_shared<HeadlessAudioPlayer>();
  std::shared_ptr<ui::GoRouter> router;

  // The settings are stored and the services registered before the router is created and the first
  // frame pumped, so the opening screen already finds them. The one-minute focus time lets a test
  // run a whole interval in 60 pumped seconds.
  explicit Phone(const char* location, PlannoraThemeEnum theme = PlannoraThemeEnum::light) {
    PomodoroSettingsScreenModel settings;
    settings.pomodoroTimer = {"1 Minute", "1"};
    settings.shortBreakTimer = {"2 Minutes", "2"};
    settings.isStudyBreakPrompts = true;
    stores.preferences->setPomodoroSettingScreen(json::encode(settings.toJson()));
    sl().registerSingleton<ISharedPreferenceService>(stores.preferences);
    sl().registerSingleton<LocalNotificationManagerV2>(std::make_shared<LocalNotificationManagerV2>(notifications));
    sl().registerSingleton<AudioPlayer>(player);
    router = AppPages::create(location);
    tester.pumpWidget(testing::themed(theme, ui::GoRouterView{.router = router}));
    tester.pumpAndSettle();
  }
  // Leaves the tested screen first, so that it is torn down while its services are still
  // registered, and only then removes them for the next test. The settings notifier is not
  // registered by Phone, so it is removed only if it is there.
  ~Phone() {
    router->go("/connect-student-explainer-screen");
    tester.pumpAndSettle();
    sl().unregister<AudioPlayer>();
    sl().unregister<LocalNotificationManagerV2>();
    sl().unregister<ISharedPreferenceService>();
    if (sl().isRegistered<PomodoroSettingsNotifier>()) sl().unregister<PomodoroSettingsNotifier>();
  }
  // Reads back from the store and not from a cubit, so a test sees what was really saved. The
  // dereference relies on the constructor having written a value.
  PomodoroSettingsScreenModel storedSettings() {
    return PomodoroSettingsScreenModel::fromJson(json::decode(*stores.preferences->getPomodoroSettingScreen()));
  }
};

TEST(PomodoroCounterScreen, AFocusIntervalRunsIntoABreakWithItsCelebration) {
  Phone phone(kPomodoroTimerRoute);
  auto& t = phone.tester;
  for (const char* text : {"Timer", "Make it happen", "1:00", "Focus", "Checklist"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(t.any(find::text(text)));
  }
  EXPECT_TRUE(t.any(find::textContaining("five times")));
  t.tap(find::bySemanticsLabel("Start timer"));
  t.pump();
  EXPECT_TRUE(t.any(find::bySemanticsLabel("Pause timer")));
  // Starting the timer schedules exactly one notification; pausing later in this test has to
  // remove it again.
  ASSERT_EQ(phone.notifications->pending().size(), 1u);
  t.pump(seconds(30));
  EXPECT_TRUE(t.any(find::text("0:30")));

  // With the 30 seconds above this makes up the full minute. The extra pump without a duration
  // gives the tree one more frame before the break is checked.
  t.pump(seconds(30));
  t.pump();
  EXPECT_TRUE(t.any(find::text("Take a break")));
  EXPECT_TRUE(t.any(find::text("Short Break")));
  EXPECT_TRUE(t.any(find::bySemanticsLabel("Celebration")));
  // Phone does not set the alert sound, so this also relies on it being on by default. The
  // comparison with a one-element list proves that it played once.
  EXPECT_EQ(phone.player->played(), std::vector<std::string>{kPomodoroAlertSound});
  EXPECT_TRUE(t.any(find::text("You\u2019re on a break.")));
  t.tap(find::text("Turn off study break prompts."));
  t.pump();
  EXPECT_FALSE(t.any(find::text("You\u2019re on a break.")));
  // Turning the prompts off must reach the store and not just close the dialog.
  EXPECT_FALSE(phone.storedSettings().isStudyBreakPrompts);
  EXPECT_TRUE(t.any(find::bySemanticsLabel("Pause timer"))) << "the break runs on";

  // The screen under the confetti stays the same screen when it goes: a finger already on the
  // button (or on the page sent for it) still finds it.
  const ui::Element* pauseDuringCelebration = &t.element(find::bySemanticsLabel("Pause timer"));
  // One second is the length of the confetti timer.
  t.pump(seconds(1));
  EXPECT_FALSE(t.any(find::bySemanticsLabel("Celebration")));
  // The same address means the element was kept and not replaced when the confetti went.
  EXPECT_EQ(&t.element(find::bySemanticsLabel("Pause timer")), pauseDuringCelebration);
  t.tap(find::bySemanticsLabel("Pause timer"));
  t.pump();
  EXPECT_TRUE(t.any(find::bySemanticsLabel("Start timer")));
  EXPECT_TRUE(phone.notifications->pending().empty());
  // Resetting during a paused break leads back to a full focus interval, not to the start of the
  // break.
  t.tap(find::bySemanticsLabel("Reset timer"));
  t.pump();
  EXPECT_TRUE(t.any(find::text("Make it happen")));
  EXPECT_TRUE(t.any(find::text("1:00")));
}

// Each event's keys in the order they are sent, with the values the test knows.
struct SentEvent {
  std::string name;
  std::vector<std::pair<std::string, std::string>> own;  // between "description" and "timestamp"
};

// Checks names, values and key order of each event. A failed ASSERT here leaves only this helper,
// so the calling test goes on.
void expectSent(const testing::RecordingAnalyticsService& analytics, const std::vector<SentEvent>& expected) {
  // The sizes must match first, because the loop indexes the recorded events by the expected
  // count.
  ASSERT_EQ(analytics.events.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name + " #" + std::to_string(i));
    EXPECT_EQ(analytics.events[i], expected[i].name);
    std::vector<std::string> keys, wantKeys{"description"};
    for (const auto& property : analytics.properties[i]) keys.emplace_back(property.key());
    for (const auto& [key, value] : expected[i].own) {
      wantKeys.push_back(key);
      const auto* sent = analytics.properties[i].if_contains(key);
      // Stops before as_string is called on a property that is absent or not a string.
      ASSERT_TRUE(sent && sent->is_string()) << key;
      EXPECT_EQ(sent->as_string(), value) << key;
    }
    wantKeys.emplace_back("timestamp");
    // Comparing the whole lists also catches an extra key or a wrong order. For the start event
    // the list is description, session_id, duration, task_id, break_intervals, timestamp.
    EXPECT_EQ(keys, wantKeys);
    EXPECT_FALSE(analytics.properties[i].at("description").as_string().empty());
  }
}

// A session starts on the tap that sets it running (not on a pause), and each focus interval's
// end reports the completed focus and the break it runs into, as the analytics catalogue names them.
TEST(PomodoroCounterScreen, TheFocusEventsGoOutAsTheCatalogueNamesThem) {
  Phone phone(kPomodoroTimerRoute);
  auto analytics = phone.navigation.analytics;
  // Phone does not register analytics itself, so this test adds it after the screen is open and
  // has to remove it at the end.
  sl().registerSingleton<IAnalyticsService>(analytics);
  auto& t = phone.tester;
  const SentEvent started{"pomodoro_timer_started",
                          {{"session_id", ""}, {"duration", "1 Minute"}, {"task_id", ""}, {"break_intervals", "focus"}}};
  t.tap(find::bySemanticsLabel("Start timer"));
  t.pump();
  t.tap(find::bySemanticsLabel("Pause timer"));
  t.pump();
  // One event after two taps shows that the pause sent nothing.
  expectSent(*analytics, {started});
  t.tap(find::bySemanticsLabel("Start timer"));
  t.pump();
  // Both lists are cleared together because expectSent reads them by the same index. This also
  // drops the start event of the second start.
  analytics->events.clear();
  analytics->properties.clear();
  // No time was pumped while the timer ran before the pause, so the full 60 seconds are still to
  // go.
  t.pump(seconds(60));
  t.pump();
  // Both events carry the focus length: the second names the short break, which Phone sets to two
  // minutes, yet its duration is "1 Minute".
  expectSent(*analytics,
             {{"pomodoro_timer_completed", {{"session_id", ""}, {"duration", "1 Minute"}, {"task_id", "focus"}, {"notes_taken", ""}}},
              {"pomodoro_timer_completed",
               {{"session_id", ""}, {"duration", "1 Minute"}, {"task_id", "shortBreak"}, {"notes_taken", ""}}}});
  EXPECT_NE(analytics->properties[0].at("description"), "A focus session was completed");
  sl().unregister<IAnalyticsService>();
}

TEST(PomodoroSettingsScreen, AChoiceIsStoredAtOnce) {
  Phone phone(kPomodoroSettingsRoute, PlannoraThemeEnum::dark);
  auto& t = phone.tester;
  // The first two durations come from Phone's stored settings; "25 Minutes" and "2 intervals" are
  // not set there and so come from the defaults.
  for (const char* text : {"Pomodoro Settings ", "Focus Time", "Short Break", "Long Break", "Long Break Interval",
                           "1 Minute", "2 Minutes", "25 Minutes", "2 intervals", "Alert Sound"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(t.any(find::text(text)));
  }
  t.tap(find::text("1 Minute"));
  t.pumpAndSettle();
  // The text can be found more than once, and last() takes the final match.
  t.tap(find::text("5 Minutes").last());
  t.pumpAndSettle();
  // Compares the label and the key together, so storing only one of them would fail.
  EXPECT_EQ(phone.storedSettings().pomodoroTimer, (PomodoroTimer{"5 Minutes", "5"}));
  EXPECT_TRUE(sl().get<PomodoroSettingsNotifier>()->value()) << "an open timer would reload and reset";
}

TEST(PomodoroCounterScreen, TheChecklistKeepsItemsWhileTheScreenIsOpen) {
  Phone phone(kPomodoroTimerRoute);
  auto& t = phone.tester;
  t.tap(find::bySemanticsLabel("Add List"));
  t.pumpAndSettle();
  ASSERT_TRUE(t.any(find::text("Add CheckList")));
  t.tap(find::text("Save"));
  t.pumpAndSettle();
  EXPECT_TRUE(t.any(find::text("Add CheckList"))) << "an empty title does not save";
  t.enterText(find::byType<ui::TextField>(), "Read chapter 3");
  t.tap(find::text("Save"));
  t.pumpAndSettle();
  EXPECT_FALSE(t.any(find::text("Add CheckList")));
  EXPECT_TRUE(t.any(find::text("Read chapter 3")));

  // The edit button's label contains the item's title, which ties the tap to this one item.
  t.tap(find::bySemanticsLabel("Edit Read chapter 3"));
  t.pumpAndSettle();
  t.tap(find::text("Delete CheckList"));
  t.pumpAndSettle();
  EXPECT_FALSE(t.any(find::text("Read chapter 3")));
}

}  // namespace
}  // namespace pomodoro_screens_test
}  // namespace plannora
