// Clearing the widgets when the user goes away, also past a failing step, and the theme push.
#include "lib/features/notifications/services/home_widget_clearing.h"

#include <gtest/gtest.h>

#include "lib/shell/shell_stores_testing.h"

namespace plannora {
namespace home_widget_clearing_test {
namespace {

// Records every call; fails the saves of `failing` and the reloads of `failingKind`.
class RecordingBridge final : public HomeWidgetBridge {
 public:
  // Saves and reloads share one list, so a test can check the order between them as well as within
  // them.
  std::vector<std::string> calls;
  // Left empty, these match none of the keys or kinds sent by the code under test, so every call
  // succeeds.
  std::string failing, failingKind;
  StoreResult<void> saveWidgetData(std::string_view key, std::string_view value) override {
    // Recorded before the failure check, so a call that fails is counted too.
    calls.push_back("save " + std::string(key) + "=" + std::string(value));
    if (key == failing) return std::unexpected(StoreError{.message = "disk full"});
    return {};
  }
  StoreResult<void> updateWidget(const WidgetReloadRequest& request) override {
    calls.push_back("reload " + request.iOSName);
    if (request.iOSName == failingKind) return std::unexpected(StoreError{.message = "busy"});
    return {};
  }
};

// A real Live Activity service on a fake channel, beside the recording bridge. The lambdas capture
// this, so an instance must stay where it was built.
struct Clearing {
  testing::ShellStores stores;
  std::shared_ptr<RecordingBridge> bridge = std::make_shared<RecordingBridge>();
  std::vector<std::string> channel;
  WidgetSettingsModel settings = WidgetSettingsModel::initial;
  std::shared_ptr<ClassLiveActivityService> live = std::make_shared<ClassLiveActivityService>(ClassLiveActivityService::Deps{
      .channel = [this](std::string, std::string method, boost::json::value args) -> Task<boost::json::value> {
        // One entry is the method name, a space and the serialized arguments; a call with null
        // arguments to "end" gives "end null".
        channel.push_back(method + " " + boost::json::serialize(args));
        co_return nullptr;
      }});
  HomeWidgetTargets targets() {
    // The loader reads the field when it is called, so a test may change the settings after the
    // fixture is built.
    return {.bridge = bridge, .liveActivity = live, .loadSettings = [this] { return settings; }};
  }
};

// Written out instead of taken from homeWidgetKinds(), so a change to that list or its order shows
// up as a failure.
const std::vector<std::string> kReloads{"reload UpNextClassWidgetV2", "reload UpNextWidget", "reload DueTaskWidget",
                                        "reload GlanceWidget", "reload PomodoroTimerWidgetView"};

TEST(ClearHomeWidgets, BlanksTheTenKeysEndsTheActivityAndReloadsEveryKind) {
  Clearing c;
  c.stores.run(clearHomeWidgets(c.targets()));
  std::vector<std::string> expected{"save _upnextTitle=", "save _upnextTime=", "save _upnextClassJson=",
                                    "save dueTasksTimelineJson=", "save _currentClassScheduleJson=",
                                    "save _todoSnapshotJson=", "save _glanceSnapshotJson=",
                                    "save _currentClassScheduleNextDayJson=", "save _todoSnapshotNextDayJson=",
                                    "save _glanceSnapshotNextDayJson="};
  expected.insert(expected.end(), kReloads.begin(), kReloads.end());
  // Compares the whole list: ten saves, then five reloads, with nothing before, between or after.
  EXPECT_EQ(c.bridge->calls, expected);
  EXPECT_EQ(c.channel, std::vector<std::string>{"end null"}) << "sent even with no activity running";
}

TEST(ClearHomeWidgets, CarriesOnPastAFailingStep) {
  Clearing c;
  // The sixth of the ten keys fails, and the second of the five kinds; the checks below look at
  // what comes after each.
  c.bridge->failing = "_todoSnapshotJson";
  c.bridge->failingKind = "UpNextWidget";
  c.stores.run(clearHomeWidgets(c.targets()));
  EXPECT_EQ(c.channel, std::vector<std::string>{"end null"}) << "the Live Activity ends whatever failed before";
  EXPECT_EQ(std::count(c.bridge->calls.begin(), c.bridge->calls.end(), "save _glanceSnapshotNextDayJson="), 1);
  // The failing "UpNextWidget" also counts once: it was asked, and it was not retried.
  for (const auto& reload : kReloads)
    EXPECT_EQ(std::count(c.bridge->calls.begin(), c.bridge->calls.end(), reload), 1) << reload;
}

TEST(PushWidgetTheme, SavesTheThemeReloadsEverythingAndRestylesTheActivity) {
  Clearing c;
  // The appearance stays "system" for both pushes, so the change of isDark from false to true can
  // only come from the theme name.
  c.settings.shared.appearance = "system";
  c.stores.run(pushWidgetTheme("fire", c.targets()));
  std::vector<std::string> expected{"save _theme=fire"};
  expected.insert(expected.end(), kReloads.begin(), kReloads.end());
  EXPECT_EQ(c.bridge->calls, expected);
  EXPECT_EQ(c.channel,
            std::vector<std::string>{R"(applySettings {"enabled":false,"hideDetails":false,"isDark":false})"});
  // Emptied so that the next check sees the second push alone.
  c.channel.clear();
  c.stores.run(pushWidgetTheme("dark", c.targets()));
  EXPECT_EQ(c.channel, std::vector<std::string>{R"(applySettings {"enabled":false,"hideDetails":false,"isDark":true})"});
}

}  // namespace
}  // namespace home_widget_clearing_test
}  // namespace plannora
