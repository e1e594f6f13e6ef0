// Saving the widget settings: what one save leaves in the preferences and the app group, what it
// tells the Live Activity, the dashboard and the widgets; a failing step; and the cubit's saves,
// one at a time with the last change left stored, from the stored document it started with.
#include "lib/features/notifications/widget_settings/widget_settings_cubit.h"

#include <gtest/gtest.h>

#include "lib/shell/shell_stores_testing.h"
#include "platform/core/json.h"

namespace plannora {
namespace widget_settings_cubit_test {
namespace {

// The save path from the cubit's use cases down to the stores, with only the two outermost ends
// replaced: the Live Activity channel and the dashboard refresh just record their calls. Those
// lambdas capture this, so a Saving must stay where it was built.
struct Saving {
  testing::ShellStores stores;
  std::shared_ptr<AppGroupStore> appGroup = std::shared_ptr<AppGroupStore>(
      std::move(*AppGroupStore::open(stores.data.path() / "app-groups", "group.com.plannora.app")));
  std::vector<std::string> channel;
  int dashboardRefreshes = 0;
  std::shared_ptr<WidgetSettingsLocalDataSourceImpl> source;
  std::shared_ptr<WidgetSettingsRepositoryImpl> repository;

  Saving() {
    auto live = std::make_shared<ClassLiveActivityService>(ClassLiveActivityService::Deps{
        .channel = [this](std::string, std::string method, boost::json::value args) -> Task<boost::json::value> {
          // Each call becomes one string, the method name, a space and the arguments as JSON, so a
          // test can compare the full list of calls.
          channel.push_back(method + " " + boost::json::serialize(args));
          co_return nullptr;
        },
        .appGroup = appGroup});
    source = std::make_shared<WidgetSettingsLocalDataSourceImpl>(WidgetSettingsLocalDataSourceImpl::Deps{
        .preferences = stores.preferences,
        .bridge = std::make_shared<AppGroupWidgetBridge>(appGroup),
        .liveActivity = live,
        .refreshDashboardWidgets = [this]() -> Task<void> {
          ++dashboardRefreshes;
          co_return;
        }});
    repository = std::make_shared<WidgetSettingsRepositoryImpl>(source);
  }
  // Starts the cubit from the stored document, or from the defaults if that cannot be read.
  // onInit() is not called, so whatever the cubit knows comes from this one read.
  std::shared_ptr<WidgetSettingsCubit> cubit() {
    WidgetSettingsModel stored = WidgetSettingsModel::initial;
    try {
      stored = source->readStored();
    } catch (const Failure&) {
    }
    return std::make_shared<WidgetSettingsCubit>(std::make_shared<GetWidgetSettingsUseCase>(repository),
                                                 std::make_shared<SetWidgetSettingsUseCase>(repository), stored);
  }
  // Falls back to the defaults where the repository reports a failure, so a result equal to the
  // defaults does not prove that a document was stored.
  WidgetSettingsModel stored() { return loadWidgetSettings(stores.preferences->getWidgetSettings()); }
  // The generation of the kind's latest reload, or 0 for a kind that was never reloaded.
  std::int64_t reloads(const char* kind) { return *appGroup->reloadGeneration(kind); }
};

TEST(WidgetSettingsSave, WritesThePreferencesTheWidgetsCopiesAndTellsEveryone) {
  Saving s;
  WidgetSettingsModel settings = WidgetSettingsModel::initial;
  settings.shared.liveActivityDuringClass = true;
  settings.currentClass.headerLabel = "time_range";
  // The parameters are a temporary that lives to the end of this full expression, and so until
  // run() has finished the task.
  auto saved = s.stores.run(s.repository->setSettings({.settings = settings}));
  ASSERT_TRUE(saved);
  EXPECT_EQ(s.stored(), settings);
  // Compares decoded values, so spacing and key order do not matter. The first star unwraps the
  // store's result, the second the optional value.
  EXPECT_EQ(json::decode(**s.appGroup->getString("_widgetSettingsJson")), boost::json::value(settings.toJson()));
  EXPECT_EQ(json::decode(**s.appGroup->getString("_currentClassSettingsJson")),
            boost::json::value(settings.currentClass.toJson()))
      << "the current-class part alone, without its wrapper";
  // Comparing the whole list also shows that one save makes exactly one call.
  EXPECT_EQ(s.channel,
            std::vector<std::string>{R"(applySettings {"enabled":true,"hideDetails":false,"isDark":false})"});
  EXPECT_EQ(s.dashboardRefreshes, 1);
  // Each reload takes the store's next generation: they came in this order.
  EXPECT_EQ(s.reloads("UpNextClassWidgetV2"), 1);
  // The counter is shared by all kinds; one counter per kind would give 1 for each of these three.
  EXPECT_EQ(s.reloads("DueTaskWidget"), 2);
  EXPECT_EQ(s.reloads("GlanceWidget"), 3);
  // A save must leave these two kinds alone.
  EXPECT_EQ(s.reloads("PomodoroTimerWidgetView"), 0);
  EXPECT_EQ(s.reloads("UpNextWidget"), 0);
}

TEST(WidgetSettingsSave, AnUnreadableStoredDocumentIsAFailureForTheScreensOnly) {
  // In the second text size is a number where the model holds a string: valid JSON, but not a
  // valid document.
  for (const char* text : {"", "{\"currentClass\":{\"size\":2}}"}) {
    SCOPED_TRACE(text);
    Saving s;
    s.stores.preferences->setWidgetSettings(text);
    auto read = s.stores.run(s.repository->getSettings());
    ASSERT_FALSE(read);
    // The screens get a general message, not the parser's own. stored() turns the same text into
    // the defaults.
    EXPECT_EQ(read.error().message(), "Something went wrong");
    EXPECT_EQ(s.stored(), WidgetSettingsModel::initial);
  }
  Saving s;
  auto read = s.stores.run(s.repository->getSettings());
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, WidgetSettingsModel::initial) << "nothing stored: the defaults";
  EXPECT_FALSE(s.appGroup->getString("_widgetSettingsJson").value()) << "the widgets' copy waits for a first save";
}

TEST(WidgetSettingsCubit, QuickChangesAreAllKeptAndTheLastOneIsStored) {
  Saving s;
  auto cubit = s.cubit();
  cubit->onLiveActivityChanged(true);
  cubit->onTodoListSortByChanged("priority");
  cubit->onAppearanceChanged("dark");
  // Checked before the loop is advanced, so the new state cannot depend on a finished save.
  EXPECT_EQ(cubit->state().settings.shared.appearance, "dark") << "shown at once";
  // Moving the clock by zero is enough for the launched saves to finish.
  s.stores.manual->advance(std::chrono::milliseconds(0));
  const WidgetSettingsModel stored = s.stored();
  EXPECT_TRUE(stored.shared.liveActivityDuringClass);
  EXPECT_EQ(stored.todoList.sortBy, "priority");
  EXPECT_EQ(stored.shared.appearance, "dark");
  // Each save refreshes the dashboard once, so this counts saves; three separate ones would give
  // 3. One is possible too: if save() first runs after all three changes, it clears the flag and
  // stores the final document in a single round.
  EXPECT_LE(s.dashboardRefreshes, 2) << "changes made during a save go out together";
  cubit->close();
}

TEST(WidgetSettingsCubit, StartsFromTheStoredDocumentSoAChangeNeverSavesDefaults) {
  Saving s;
  WidgetSettingsModel earlier = WidgetSettingsModel::initial;
  earlier.currentClass.showTeacher = false;
  earlier.shared.timeFormat = "12h";
  s.stores.preferences->setWidgetSettings(json::encode(earlier.toJson()));
  auto cubit = s.cubit();  // a detail screen opened on its own: no load of its own
  // Edits a field other than the two stored above. The save carries the whole document, so a cubit
  // started from the defaults would put showTeacher and timeFormat back.
  cubit->onCurrentClassShowRoomChanged(false);
  s.stores.manual->advance(std::chrono::milliseconds(0));
  const WidgetSettingsModel stored = s.stored();
  EXPECT_FALSE(stored.currentClass.showRoom);
  EXPECT_FALSE(stored.currentClass.showTeacher);
  EXPECT_EQ(stored.shared.timeFormat, "12h");
  cubit->close();
}

TEST(WidgetSettingsCubit, PinningIsUnavailableHere) {
  Saving s;
  EXPECT_EQ(s.cubit()->pinCurrentClassWidget(), PinWidgetResult::unavailable);
}

}  // namespace
}  // namespace widget_settings_cubit_test
}  // namespace plannora
