#pragma once
// HomePageCubit: the state holder of the student's Today dashboard. It loads the day
// (GET "/user-calendar/dashboard", narrowed by the filter chip), merges the day's iCal events
// into it, derives every list and count the screen shows, loads the week ahead, ticks tasks
// done or not done, follows the app-wide notifiers, keeps the home-screen widgets' documents
// current and registers the periodic background refresh.
//
// Lifecycle:
//   create()                 copies the user, listens to the user and settings notifiers, reads
//                            the first-task card flag
//   listenTo...()            the screen attaches the refresh, dashboard-filter and personalised-
//                            settings listeners (remove...() detaches them)
//   getHomePageData()        loads the day; a newer load cancels the one in flight, which then
//                            ends silently and shows nothing (not even an answer that arrived
//                            before the cancel); its side loads (week ahead, widget overdue tasks,
//                            widget day) keep generation counters and drop answers that are no
//                            longer the newest
//   (each minute)            once a day has been shown, the timeline follows the clock: what is
//                            on now or up next and the countdowns are derived again from the
//                            shown day; after midnight the new day is loaded instead
//   pushWidgets()            queues a rewrite of the widget documents after the previous one; a
//                            failed write never stops the next; nothing is written while no user
//                            is signed in
//   close()                  cancels the request in flight ("cubit closed") and all work, stops the
//                            minute tick, detaches the user and settings listeners
//
// The widgets always show the unfiltered day: a filtered load reloads the widget day; the day
// handed to the widget writer is a copy that the iCal merge of the screen's day never touches.
//
// Threading: UI loop only.
//
//   auto cubit = HomePageCubit::create({.getHomePageData = ..., ...});
//   cubit->listenToRefreshStream();
//   cubit->getHomePageData();
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/features/calendar/services/calendar_page_param.h"
#include "lib/features/home/home_page_state.h"
#include "lib/features/home/services/home_page_api_params.h"
#include "lib/features/home/services/home_widget_writer.h"
#include "lib/managers/work_manager_service.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/records/activities_model.h"
#include "lib/network/one_shot.h"
#include "lib/services/get_activities_tasks_list_params.h"
#include "platform/core/cancel_token.h"
#include "platform/core/cubit.h"
#include "platform/core/timer.h"

namespace plannora {

class HomePageCubit final : public Cubit<HomePageState> {
 public:
  static constexpr const char* kBackgroundAppRefresh = "com.plannora.app.BackgroundAppRefresh";
  static constexpr const char* kWidgetRefresh = "com.plannora.app.WidgetRefresh";

  struct Collaborators {
    std::shared_ptr<IUseCase<HomeScreenResponseModel, HomePageApiParams>> getHomePageData;
    std::shared_ptr<IUseCase<CalendarEventsDataModel, CalendarPageParam>> getCalendarData;
    std::shared_ptr<IUseCase<ActivitiesModel, GetActivitiesTasksListParams>> getTasksActivitiesList;
    std::shared_ptr<SettingsDataNotifier> settingsDataNotifier;
    std::shared_ptr<RefreshNotifyModel> refreshNotifyModel;
    std::shared_ptr<PersonalizedSettingsNotifier> personalizedSettingsNotifier;
    std::shared_ptr<HomeFilterNotifier> homeFilterNotifier;
    std::shared_ptr<UserDataModelNotifier> userDataModelNotifier;
    // GET "/user-calendar/task-completed/{id}" and ".../task-incompleted/{id}".
    std::shared_ptr<IUseCase<bool, std::string>> completeTask;
    std::shared_ptr<IUseCase<bool, std::string>> inCompleteTask;
    std::shared_ptr<IUseCase<std::string, NoParams>> getAccessToken;
    std::shared_ptr<IUseCase<void, NoParams>> cancelAllTasks;
    std::shared_ptr<IUseCase<void, RegisterPeriodicTaskParams>> registerPeriodicTask;
    std::shared_ptr<ISharedPreferenceService> preferences;
    std::shared_ptr<HomeWidgetBridge> widgetBridge;
    // The environment's "BASE_URL", the one value a background task gets as input.
    std::string baseUrl;
    std::function<Task<void>(CurrentClassSnapshot)> syncLiveActivity;
  };

  static std::shared_ptr<HomePageCubit> create(Collaborators collaborators);
  explicit HomePageCubit(Collaborators collaborators);

  // Loads the day (see the header). onRefresh completes when that load has ended.
  void getHomePageData();
  Task<void> onRefresh();
  void onStudyItemTypeSelected(DashboardScreenFiltersEnum filter);
  void onIcalSelected();
  // Ticks (or unticks a completed) task; the veil (isTogglingComplete) stays until the
  // reloaded day is shown; a failed tick only lifts it.
  void onToggleTaskComplete(const ScheduleItem& task);
  void dismissFirstTaskCard();
  void onTutorialSectionChange(AppTutorialSectionEnum section);

  void listenToRefreshStream();
  void removeRefreshStreamListener();
  void listenToTheHomeWidgetStateChange();
  void removeToTheHomeWidgetStateChange();
  void listenToPersonaliseNameSettingsNotifier();
  void removeToPersonaliseNameSettingsNotifier();

  // Cancels every background task, then registers the app refresh and the widget refresh.
  void manageWorkManager();
  Task<void> manageWorkManagerTask();
  // The background tasks' input: {"baseUrl"} while a user is signed in, else empty (nothing is
  // registered). Tokens never go into it.
  Task<boost::json::object> getWorkManagerData();

  Task<void> pushWidgets();

  void close() override;

 private:
  Task<void> loadHomePageData();
  Task<void> showIcalView();
  Task<void> loadWeekAhead();
  Task<void> loadWidgetDay();
  Task<void> loadWidgetOverdueTasks();
  Task<void> writeWidgets();
  Task<void> toggleTask(ScheduleItem task);
  Task<void> refreshFromNotifier();
  Task<void> registerPeriodic(std::string name);
  // Runs `work` owned by this cubit; the returned task completes when it has ended.
  Task<void> runOwned(std::string name, Task<void> work);

  // The minute tick: the shown day again at the clock's time, or the new day after midnight.
  void followTheClock();
  void startFollowingTheClock(DateTime day);

  std::pair<DateTime, DateTime> weekAheadRange() const;
  void applyWeekAhead(Shared<std::vector<ScheduleItem>> items);
  HomePageState::Changes dashboardFields(DashboardScreenFiltersEnum filter, const PNRScheduleData& day,
                                         const std::vector<ScheduleItem>& iCalItems) const;

  Collaborators c_;
  HomeWidgetWriter writer_;
  std::optional<CancelToken> dashboardRequest_;
  std::optional<PNRScheduleData> widgetDay_;
  std::vector<ScheduleItem> widgetOverdueTasks_;
  int weekAheadGeneration_ = 0;
  int widgetOverdueGeneration_ = 0;
  int widgetDayGeneration_ = 0;
  std::shared_ptr<OneShot<bool>> writeChain_;
  Timer minuteTick_;
  std::optional<DateTime> shownDay_;  // the local date the shown day was asked for
  std::optional<ListenerId> userListener_, settingsListener_, refreshListener_, filterListener_,
      personalisedListener_;
};

}  // namespace plannora
