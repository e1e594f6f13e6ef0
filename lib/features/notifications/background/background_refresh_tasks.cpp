#include "lib/features/notifications/background/background_refresh_tasks.h"

#include "lib/features/calendar/services/get_calendar_data_use_case.h"
#include "lib/features/home/services/home_page_repository.h"
#include "lib/features/home/services/home_widget_writer.h"
#include "lib/features/home/services/widget_snapshot_format.h"
#include "lib/services/global_use_cases.h"
#include "platform/core/log.h"
#include "platform/device/home_widget_bridge.h"

namespace plannora {

namespace {

// What one run loaded: the day (its entries and holiday flag), the overdue tasks and the week
// ahead; none when the dashboard request failed.
struct LoadedDay {
  PNRScheduleData day;
  std::vector<ScheduleItem> overdue;
  std::vector<ScheduleItem> weekAhead;
};

Task<std::optional<LoadedDay>> loadDay(BackgroundClientBundle network) {
  GetHomePageDataUseCase dashboard(
      std::make_shared<HomePageRepository>(std::make_shared<HomePageScreenRemoteDataSource>(network.wrapper)));
  log::info("Fetching fresh data from API...");
  // The use cases take their parameters by reference and read them when first resumed: the
  // records live in this frame.
  const HomePageApiParams everyKind{};
  auto loading = dashboard.call(everyKind);
  Result<HomeScreenResponseModel> answer = co_await std::move(loading);
  if (!answer) {
    log::info("❌ Failed to fetch data: {}", answer.error().message());
    co_return std::nullopt;
  }
  LoadedDay loaded{.day = answer->data};

  // A failed side request only leaves its part out.
  GetCalendarDataUseCase calendar(
      std::make_shared<CalendarRepositoryImpl>(std::make_shared<CalendarPageRemoteDataSourceImpl>(network.wrapper)));
  GetTasksActivitiesListUseCase overdueTasks(network.repository);
  const CalendarPageParam weekParams = widgetWeekAheadParam();
  const GetActivitiesTasksListParams overdueParams = widgetOverdueTasksParam();
  auto week = calendar.call(weekParams);
  auto overdue = overdueTasks.call(overdueParams);
  Result<ActivitiesModel> overdueAnswer = co_await std::move(overdue);
  Result<CalendarEventsDataModel> weekAnswer = co_await std::move(week);
  if (overdueAnswer) loaded.overdue = std::move(overdueAnswer->data);
  if (weekAnswer) loaded.weekAhead = std::move(weekAnswer->data);
  co_return loaded;
}

Task<bool> signedIn(std::shared_ptr<ISharedPreferenceService> preferences) {
  auto reading = preferences->getAccessToken();
  const std::string token = co_await std::move(reading);
  co_return !token.empty();
}

HomeWidgetWriter writerFor(const BackgroundRefreshContext& context,
                           std::shared_ptr<ISharedPreferenceService> preferences) {
  // No Live Activity from a background process: it belongs to the app that shows it.
  return HomeWidgetWriter({.bridge = std::make_shared<AppGroupWidgetBridge>(context.appGroup),
                           .preferences = std::move(preferences)});
}

}  // namespace

HomePageWorkerData HomePageWorkerData::fromJson(const boost::json::object& json) {
  // A stored registration is not ours to trust: a value that is not text reads as empty.
  auto text = [&json](std::string_view key) {
    const boost::json::value* v = json.if_contains(key);
    return v && v->is_string() ? std::string(v->as_string()) : std::string();
  };
  return {.accessToken = text("accessToken"), .refreshToken = text("refreshToken"), .baseUrl = text("baseUrl")};
}

Task<bool> handleWidgetRefreshTask(BackgroundRefreshContext context) {
  log::info("========================================================\n🔄 Widget Refresh Task started.");
  std::optional<BackgroundClientBundle> network;
  bool done = false;
  try {
    auto preferences = context.preferences();
    auto checking = signedIn(preferences);
    if (!co_await std::move(checking)) {
      log::info("❌ No access token found, cannot refresh widget");
      co_return false;
    }
    network = context.network(preferences, context.environmentBaseUrl);
    auto loading = loadDay(*network);
    std::optional<LoadedDay> loaded = co_await std::move(loading);
    if (loaded) {
      const std::vector<ScheduleItem> items = mergeWidgetSchedule(loaded->day.schedule, loaded->overdue, loaded->weekAhead);
      log::info("✅ Data fetched successfully, updating widgets...");
      HomeWidgetWriter writer = writerFor(context, preferences);
      // An empty list leaves the to-do documents as they were; the class and glance documents
      // are rewritten as empty days.
      if (!items.empty()) {
        auto todo = writer.updateDueTasksWidget(items);
        co_await std::move(todo);
      }
      auto currentClass = writer.updateUpNextClassWidget(items, loaded->day.isHoliday);
      co_await std::move(currentClass);
      auto glance = writer.updateGlanceWidget(items);
      co_await std::move(glance);
      log::info("✅ Widget refresh completed successfully");
      done = true;
    }
  } catch (const std::exception& e) {
    log::warn("❌ Widget refresh error: {}", e.what());
  }
  if (network) network->close();
  co_return done;
}

Task<bool> handleUpdateUserScheduleTask(std::optional<boost::json::object> input, BackgroundRefreshContext context) {
  log::info("========================================================\nWork Manager started.");
  const HomePageWorkerData data = input ? HomePageWorkerData::fromJson(*input) : HomePageWorkerData::empty();
  // The record is logged by its address only: it must never carry a token, and if an old
  // registration did, the log does not repeat it.
  log::info("Work manager data received from main thread: \nData::baseUrl={}", data.baseUrl);
  std::optional<BackgroundClientBundle> network;
  bool done = false;
  try {
    auto preferences = context.preferences();
    auto checking = signedIn(preferences);
    if (co_await std::move(checking)) {
      log::info("Work manager starting the timer.");
      network = context.network(preferences, data.baseUrl);
      auto loading = loadDay(*network);
      std::optional<LoadedDay> loaded = co_await std::move(loading);
      if (loaded) {
        HomeWidgetWriter writer = writerFor(context, preferences);
        auto write = writer.writeDay(std::move(loaded->day), std::move(loaded->overdue), std::move(loaded->weekAhead));
        co_await std::move(write);
      }
    }
    done = true;
  } catch (const std::exception& e) {
    log::warn("the background app refresh failed: {}", e.what());
  }
  if (network) network->close();
  co_return done;
}

Task<void> commonDispatcher(std::string taskName, std::optional<boost::json::object> input,
                            BackgroundRefreshContext context) {
  if (taskName == kBackgroundAppRefreshTask) {
    auto run = handleUpdateUserScheduleTask(std::move(input), std::move(context));
    co_await std::move(run);
  } else if (taskName == kWidgetRefreshTask) {
    auto run = handleWidgetRefreshTask(std::move(context));
    co_await std::move(run);
  } else {
    log::error("Unknown task: {}", taskName);
  }
}

}  // namespace plannora
