#pragma once
// Test fixtures of the dashboard's state holder: a widget bridge that records every write and
// can fail chosen keys, and a fixture that builds the cubit on a manual clock over use cases
// whose answers the test gives one by one, in any order (ScriptedUseCase).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "lib/features/calendar/calendar_answers_testing.h"
#include "lib/features/common/testing/scripted_use_case_testing.h"
#include "lib/features/home/home_page_cubit.h"
#include "lib/model/core/fixed_now_testing.h"
#include "lib/network/one_shot.h"
#include "lib/shell/shell_stores_testing.h"
#include "platform/core/service_locator.h"

namespace plannora::testing {

class RecordingWidgetBridge final : public HomeWidgetBridge {
 public:
  StoreResult<void> saveWidgetData(std::string_view key, std::string_view value) override {
    if (failingKeys.contains(std::string(key)))
      return std::unexpected(StoreError{StoreError::Kind::Io, "disk full"});
    log.push_back("save " + std::string(key));
    values[std::string(key)] = std::string(value);
    return {};
  }
  StoreResult<void> updateWidget(const WidgetReloadRequest& request) override {
    log.push_back("reload " + request.iOSName);
    return {};
  }

  std::vector<std::string> log;
  std::map<std::string, std::string> values;
  std::set<std::string> failingKeys;
};

struct DashboardFixture {
  // Tuesday 10 March 2026, 09:00 in Berlin.
  FixedNow now{"Europe/Berlin", 2026, 3, 10, 9, 0};
  DeviceStores stores;
  std::shared_ptr<ScriptedUseCase<HomeScreenResponseModel, HomePageApiParams>> dashboard =
      std::make_shared<ScriptedUseCase<HomeScreenResponseModel, HomePageApiParams>>();
  std::shared_ptr<ScriptedUseCase<CalendarEventsDataModel, CalendarPageParam>> calendar =
      std::make_shared<ScriptedUseCase<CalendarEventsDataModel, CalendarPageParam>>();
  std::shared_ptr<ScriptedUseCase<ActivitiesModel, GetActivitiesTasksListParams>> overdueTasks =
      std::make_shared<ScriptedUseCase<ActivitiesModel, GetActivitiesTasksListParams>>();
  std::shared_ptr<ScriptedUseCase<bool, std::string>> complete = std::make_shared<ScriptedUseCase<bool, std::string>>();
  std::shared_ptr<ScriptedUseCase<bool, std::string>> incomplete = std::make_shared<ScriptedUseCase<bool, std::string>>();
  std::shared_ptr<ScriptedUseCase<std::string, NoParams>> accessToken =
      std::make_shared<ScriptedUseCase<std::string, NoParams>>();
  std::shared_ptr<SettingsDataNotifier> settings = std::make_shared<SettingsDataNotifier>();
  std::shared_ptr<RefreshNotifyModel> refresh = std::make_shared<RefreshNotifyModel>();
  std::shared_ptr<PersonalizedSettingsNotifier> personalised = std::make_shared<PersonalizedSettingsNotifier>();
  std::shared_ptr<HomeFilterNotifier> filter = std::make_shared<HomeFilterNotifier>();
  std::shared_ptr<UserDataModelNotifier> user = std::make_shared<UserDataModelNotifier>();
  std::shared_ptr<RecordingWidgetBridge> bridge = std::make_shared<RecordingWidgetBridge>();

  DashboardFixture() { accessToken->immediate = Result<std::string>("signed-in-token"); }
  ~DashboardFixture() {
    dashboard->releaseAll();
    calendar->releaseAll();
    overdueTasks->releaseAll();
    complete->releaseAll();
    incomplete->releaseAll();
    settle();
  }

  HomePageCubit::Collaborators collaborators() {
    return {.getHomePageData = dashboard,
            .getCalendarData = calendar,
            .getTasksActivitiesList = overdueTasks,
            .settingsDataNotifier = settings,
            .refreshNotifyModel = refresh,
            .personalizedSettingsNotifier = personalised,
            .homeFilterNotifier = filter,
            .userDataModelNotifier = user,
            .completeTask = complete,
            .inCompleteTask = incomplete,
            .getAccessToken = accessToken,
            .preferences = stores.preferences,
            .widgetBridge = bridge,
            .baseUrl = "http://127.0.0.1:8080"};
  }
  std::shared_ptr<HomePageCubit> make() { return HomePageCubit::create(collaborators()); }
  void settle() { now.clock().runUntilIdle(); }

  // The dashboard calls that the screen's loads made (they carry a cancellation handle).
  std::vector<std::size_t> screenLoads() const {
    std::vector<std::size_t> loads;
    for (std::size_t i = 0; i < dashboard->calls.size(); ++i)
      if (dashboard->calls[i].params.cancelToken) loads.push_back(i);
    return loads;
  }
  // The widget-day reloads (no handle).
  std::vector<std::size_t> widgetDayLoads() const {
    std::vector<std::size_t> loads;
    for (std::size_t i = 0; i < dashboard->calls.size(); ++i)
      if (!dashboard->calls[i].params.cancelToken) loads.push_back(i);
    return loads;
  }
};

inline HomeScreenResponseModel dayOf(std::vector<ScheduleItem> entries, std::vector<ICalData> ical = {}) {
  HomeScreenResponseModel response;
  response.success = true;
  response.data.schedule = std::move(entries);
  response.data.ical = std::move(ical);
  return response;
}

// A dashboard state holder that answers an empty day at once, registered for the fixture's life,
// for tests that show the tab host without the app's services (the dashboard's scope uses a
// registered holder instead of building its own over the network).
struct RegisteredEmptyDashboard {
  std::shared_ptr<HomePageCubit> cubit;
  RegisteredEmptyDashboard() {
    auto day = std::make_shared<ScriptedUseCase<HomeScreenResponseModel, HomePageApiParams>>();
    day->immediate = Result<HomeScreenResponseModel>(dayOf({}));
    auto week = std::make_shared<ScriptedUseCase<CalendarEventsDataModel, CalendarPageParam>>();
    week->immediate = Result<CalendarEventsDataModel>(weekOf({}));
    auto token = std::make_shared<ScriptedUseCase<std::string, NoParams>>();
    token->immediate = Result<std::string>(std::string());
    cubit = HomePageCubit::create({.getHomePageData = day, .getCalendarData = week, .getAccessToken = token});
    sl().registerSingleton<HomePageCubit>(cubit);
  }
  ~RegisteredEmptyDashboard() {
    cubit->close();
    sl().unregister<HomePageCubit>();
  }
  RegisteredEmptyDashboard(const RegisteredEmptyDashboard&) = delete;
  RegisteredEmptyDashboard& operator=(const RegisteredEmptyDashboard&) = delete;
};

}  // namespace plannora::testing
