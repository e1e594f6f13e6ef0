// The widget background callback: a to-do tick against a recording backend (patched at once,
// undone when refused, ignored when signed out), the routing of the URIs, and the focus-timer
// button and shortcut on the manual clock.
#include "lib/features/notifications/background/widget_interactivity_callback.h"

#include <gtest/gtest.h>

#include "lib/features/notifications/background/background_global_repository.h"
#include "lib/features/notifications/background/todo_payload_completion.h"
#include "lib/managers/notifications/local_notification_manager_v2.h"
#include "lib/network/network_stack_testing.h"
#include "lib/network/recording_server_testing.h"
#include "lib/shell/shell_stores_testing.h"
#include "platform/core/json.h"

namespace plannora {
namespace widget_interactivity_callback_test {
namespace {

using testing::CannedReply;
using testing::RecordedRequest;

// The counts differ, 0 here and 2 in the next day's snapshot, so a test can tell from a count
// which snapshot was patched.
const char* kToday = R"({"today":[{"id":"t1","completed":false,"trailingText":"17:00","trailingStyle":"time"}],"doneCount":0})";
const char* kNextDay = R"({"tomorrow":[{"id":"t1","completed":false,"trailingText":"Tue","trailingStyle":"time"}],"doneCount":2})";

// A signed-in process with t1 open in both snapshots. The stack uses the server's address and the
// store lies in the stack's folder, so the members must stay in this order.
struct Tick {
  testing::RecordingServer server;
  testing::NetworkStack stack{server.baseUrl()};
  std::shared_ptr<AppGroupStore> store =
      std::move(*AppGroupStore::open(stack.data.path() / "app-groups", "group.com.plannora.app"));
  std::vector<BackgroundClientBundle> bundles;

  Tick() {
    stack.run(stack.preferences->setAccessToken("a1"));
    (void)store->setString(kTodoSnapshotKey, kToday);
    (void)store->setString(kTodoSnapshotNextDayKey, kNextDay);
  }
  ~Tick() {
    // Closed here, before the members the clients were built on are destroyed.
    for (const auto& b : bundles) b.close();
  }
  WidgetCallbackContext context() {
    return {.appGroup = store,
            .dataDir = stack.data.path(),
            .preferences = [this] { return std::static_pointer_cast<ISharedPreferenceService>(stack.preferences); },
            .backgroundWrapper = [this](std::shared_ptr<ISharedPreferenceService> preferences) {
              // Kept so that the destructor can close it; the callback receives only the wrapper.
              bundles.push_back(buildBackgroundGlobalRepository(
                  preferences, {.http = stack.http,
                                .networkInfo = stack.networkInfo,
                                .baseUrl = stack.baseUrl,
                                .timeZones = std::make_shared<testing::FixedTimeZoneService>()}));
              return bundles.back().wrapper;
            }};
  }
  void run(const char* uri) { stack.run(widgetInteractivityCallback(std::string(uri), context())); }
  // Dereferences both the store's result and the optional inside it, so the key must exist.
  boost::json::value stored(std::string_view key) { return json::decode(**store->getString(key)); }
  // The number goes up with each reload, so tests compare it with a value taken beforehand.
  std::int64_t reloads() { return *store->reloadGeneration("DueTaskWidget"); }
};

// Both snapshots list t1, so one tick moves their counts separately: 0 to 1 and 2 to 3. One reload
// covers both.
TEST(WidgetInteractivityCallback, ATickIsShownAtOnceAndSentWithTheSession) {
  Tick t;
  const auto before = t.reloads();
  t.run("plnr://widget/complete-task?id=t1");
  EXPECT_EQ(t.server.authorizations("GET", "/user-calendar/task-completed/t1"), std::vector<std::string>{"Bearer a1"});
  const auto today = t.stored(kTodoSnapshotKey);
  EXPECT_EQ(today.at("today").at(0).at("completed"), true);
  EXPECT_EQ(today.at("today").at(0).at("trailingText"), "Done");
  EXPECT_EQ(today.at("doneCount"), 1);
  EXPECT_EQ(t.stored(kTodoSnapshotNextDayKey).at("doneCount"), 3);
  EXPECT_EQ(t.reloads(), before + 1);
}

// The URI is in capitals apart from its path, which is matched exactly. Comparing the whole
// documents shows that the counts are back at 0 and 2 and that no kept trailing values remain.
TEST(WidgetInteractivityCallback, ARefusedTickIsUndoneOnBothDays) {
  Tick t;
  t.server.setAnswer([](const RecordedRequest&) { return CannedReply{.status = 500, .body = "{}"}; });
  const auto before = t.reloads();
  t.run("PLNR://WIDGET/complete-task?id=t1");
  EXPECT_EQ(t.server.count("GET", "/user-calendar/task-completed/t1"), 1);
  EXPECT_EQ(t.stored(kTodoSnapshotKey), json::decode(kToday));
  EXPECT_EQ(t.stored(kTodoSnapshotNextDayKey), json::decode(kNextDay));
  EXPECT_EQ(t.reloads(), before + 2) << "shown ticked, then shown open again";
}

TEST(WidgetInteractivityCallback, ARefusedTickSeenOnlyTomorrowStays) {
  Tick t;
  (void)t.store->setString(kTodoSnapshotKey, "");
  t.server.setAnswer([](const RecordedRequest&) { return CannedReply{.status = 404, .body = "{}"}; });
  t.run("plnr://widget/complete-task?id=t1");
  EXPECT_EQ(t.stored(kTodoSnapshotNextDayKey).at("tomorrow").at(0).at("completed"), true);
}

// An unchanged reload count shows that these URIs stop before the patch, not merely that a patch
// was reverted.
TEST(WidgetInteractivityCallback, URIsThatAskNothingOfTheBackend) {
  struct Case {
    const char* note;
    const char* uri;
    bool signedIn;
  };
  // "::::" does not parse as a URI. The assistant's row is routed, but a text of one space is
  // empty once trimmed, so nothing is asked.
  const Case cases[] = {
      {"signed out", "plnr://widget/complete-task?id=t1", false},
      {"no id", "plnr://widget/complete-task", true},
      {"empty id", "plnr://widget/complete-task?id=", true},
      {"another path", "plnr://widget/open-task?id=t1", true},
      {"another host", "plnr://app/complete-task?id=t1", true},
      {"not a URI", "::::", true},
      {"the assistant by voice, nothing said", "pnrsiri://vexa?text=%20", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A fresh fixture for each row, so that one row's requests and reloads cannot hide in the
    // next.
    Tick t;
    if (!c.signedIn) t.stack.run(t.stack.preferences->setAccessToken(""));
    const auto before = t.reloads();
    t.run(c.uri);
    EXPECT_TRUE(t.server.requests().empty());
    EXPECT_EQ(t.stored(kTodoSnapshotKey), json::decode(kToday));
    EXPECT_EQ(t.reloads(), before);
  }
  // No URI at all is different from one that does not parse, and is turned away earlier.
  Tick t;
  t.stack.run(widgetInteractivityCallback(std::nullopt, t.context()));
  EXPECT_TRUE(t.server.requests().empty());
}

// Today's row is already ticked, so the patch reports no change. The 500 then undoes nothing: the
// count stays at 1 and there is one reload, not two. An undo here would have un-ticked a task
// completed earlier.
TEST(WidgetInteractivityCallback, AnAlreadyTickedTaskIsStillSentAndNothingIsUndone) {
  Tick t;
  (void)t.store->setString(kTodoSnapshotKey, R"({"today":[{"id":"t1","completed":true,"trailingText":"Done"}],"doneCount":1})");
  t.server.setAnswer([](const RecordedRequest&) { return CannedReply{.status = 500, .body = "{}"}; });
  const auto before = t.reloads();
  t.run("plnr://widget/complete-task?id=t1");
  EXPECT_EQ(t.server.count("GET", "/user-calendar/task-completed/t1"), 1);
  EXPECT_EQ(t.stored(kTodoSnapshotKey).at("doneCount"), 1);
  EXPECT_EQ(t.reloads(), before + 1);
}

// The focus timer on the manual clock (no backend involved).
struct Timer {
  // The store's folder lies in this member's data folder, so it has to be built first. Its manual
  // clock is what DateTime::now() follows, so time passes only when a test advances it.
  testing::ShellStores stores;
  std::shared_ptr<AppGroupStore> store =
      std::move(*AppGroupStore::open(stores.data.path() / "app-groups", "group.com.plannora.app"));

  WidgetCallbackContext context() {
    return {.appGroup = store,
            .dataDir = stores.data.path(),
            .preferences = [this] { return std::static_pointer_cast<ISharedPreferenceService>(stores.preferences); },
            .backgroundWrapper = {},
            .notifications = [this]() -> std::shared_ptr<LocalNotifications> {
              // A new object over the same file for every call, as a separate process would open
              // it.
              return std::make_shared<HeadlessLocalNotifications>(notificationsFile());
            }};
  }
  std::filesystem::path notificationsFile() const { return stores.data.path() / "local_notifications.json"; }
  // The pending list as the app finds it in the shared file.
  std::vector<LocalNotification> pendingNotifications() const {
    // Reads through its own object, so a notification is seen only if it really reached the file.
    return HeadlessLocalNotifications(notificationsFile()).pending();
  }
  void run(const char* uri) { stores.run(widgetInteractivityCallback(std::string(uri), context())); }
  void store_(const PomodoroSessionModel& s) { stores.preferences->setPomodoroSession(json::encode(s.toJson())); }
  std::optional<PomodoroSessionModel> session() { return readPomodoroSession(*stores.preferences); }
  DateTime now() { return DateTime::now(); }
};

// 900 seconds less 839 leaves 61. The pause stores that number and drops the end; the resume turns
// it back into an end 61 000 ms from now. The differing letter case also checks the routing.
TEST(WidgetInteractivityCallback, TheTimerButtonStartsPausesAndResumes) {
  Timer t;
  t.run("PomodoroTimerWidgetView://timerClicked");
  auto s = t.session();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->isRunning);
  EXPECT_EQ(s->totalSeconds, 900) << "the default focus length";
  EXPECT_EQ(s->remainingSecondsAt(t.now()), 900);
  EXPECT_EQ(s->pomodoroMode, PomodoroMode::focus);

  t.stores.manual->advance(std::chrono::seconds(839));
  t.run("pomodorotimerwidgetview://TIMERCLICKED");
  s = t.session();
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->isRunning);
  EXPECT_EQ(s->remainingSeconds, 61);
  EXPECT_FALSE(s->endAt);

  t.run("PomodoroTimerWidgetView://timerClicked");
  s = t.session();
  // `endAt` is dereferenced below, so its presence is part of the assertion.
  ASSERT_TRUE(s && s->endAt);
  EXPECT_TRUE(s->isRunning);
  EXPECT_EQ(s->endAt->millisecondsSinceEpoch() - t.now().millisecondsSinceEpoch(), 61'000);
  EXPECT_EQ(*t.store->reloadGeneration("PomodoroTimerWidgetView"), 3) << "the timer widget redrew each time";
}

// Follows one pending list through start, pause and resume. The size of 1 after the last start
// also shows that no earlier notification was left behind.
TEST(WidgetInteractivityCallback, ASessionStartedWhileTheAppIsClosedGetsItsEndNotification) {
  Timer t;
  t.run("PomodoroTimerWidgetView://timerClicked");
  auto pending = t.pendingNotifications();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, kFocusTimerNotificationId);
  EXPECT_EQ(pending[0].title, "Focus session complete");
  EXPECT_EQ(pending[0].fireAtMs, t.session()->endAt->millisecondsSinceEpoch());

  // Time has to be left when the button is pressed, so that the press is a pause of a running
  // interval.
  t.stores.manual->advance(std::chrono::seconds(60));
  t.run("PomodoroTimerWidgetView://timerClicked");
  EXPECT_TRUE(t.pendingNotifications().empty()) << "a paused session has no end to announce";

  // The title depends on the mode of the session, so resuming a break announces the break's end.
  // It has no stored end; the time of firing comes from its 120 seconds left.
  const PomodoroSessionModel pausedBreak{.pomodoroMode = PomodoroMode::shortBreak, .remainingSeconds = 120,
                                         .totalSeconds = 300, .focusIntervals = 1};
  t.store_(pausedBreak);
  t.run("pnrsiri://focus-start");
  pending = t.pendingNotifications();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].title, "Break's over");
  EXPECT_EQ(pending[0].fireAtMs, t.now().millisecondsSinceEpoch() + 120'000);
}

// Equality over the whole session shows that the press neither restarted the interval nor replaced
// it with a fresh one.
TEST(WidgetInteractivityCallback, TheTimerButtonLeavesAFinishedIntervalAlone) {
  Timer t;
  const PomodoroSessionModel finished{.pomodoroMode = PomodoroMode::shortBreak, .isRunning = false,
                                      .remainingSeconds = 0, .totalSeconds = 300, .focusIntervals = 2};
  t.store_(finished);
  t.run("PomodoroTimerWidgetView://timerClicked");
  EXPECT_EQ(t.session(), finished);
}

// The shortcut resumes whatever still has time left and otherwise starts a focus interval of the
// default 900 seconds.
TEST(WidgetInteractivityCallback, TheFocusShortcut) {
  struct Case {
    const char* note;
    std::optional<PomodoroSessionModel> stored;
    PomodoroMode mode;
    int remaining;
  };
  Timer clockHolder;  // the fixtures' common start, for the rows
  const DateTime now = clockHolder.now();
  // Rows without `isRunning` are paused sessions. The running row carries an end 100 seconds after
  // `now`, so it works only if each fixture's clock starts at that same moment.
  const Case cases[] = {
      {"nothing stored: a fresh focus interval", std::nullopt, PomodoroMode::focus, 900},
      {"a paused break with time left resumes",
       PomodoroSessionModel{.pomodoroMode = PomodoroMode::shortBreak, .remainingSeconds = 120, .totalSeconds = 300},
       PomodoroMode::shortBreak, 120},
      {"a finished break gives a fresh focus interval",
       PomodoroSessionModel{.pomodoroMode = PomodoroMode::shortBreak, .remainingSeconds = 0, .totalSeconds = 300},
       PomodoroMode::focus, 900},
      {"a running interval is left alone",
       PomodoroSessionModel{.pomodoroMode = PomodoroMode::longBreak, .isRunning = true,
                            .endAt = now.add(std::chrono::seconds(100)), .remainingSeconds = 100, .totalSeconds = 600},
       PomodoroMode::longBreak, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    Timer t;
    // Were the clocks to differ, the running row's end would no longer be 100 seconds away and its
    // result would mean nothing.
    ASSERT_EQ(t.now(), now) << "every fixture starts at the same moment";
    if (c.stored) t.store_(*c.stored);
    t.run("pnrsiri://focus-start");
    auto s = t.session();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isRunning);
    EXPECT_EQ(s->pomodoroMode, c.mode);
    // Measured from the new end, not read from `remainingSeconds`, so it also proves that the end
    // was set correctly.
    EXPECT_EQ(s->remainingSecondsAt(t.now()), c.remaining);
  }
}

}  // namespace
}  // namespace widget_interactivity_callback_test
}  // namespace plannora
