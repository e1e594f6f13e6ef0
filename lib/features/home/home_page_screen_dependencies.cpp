/*
 * Wires the dashboard's object graph into the service locator and takes it down again.
 * dependencies() stores factories, and the first request for the cubit runs makeCubit(), which
 * pulls in the use cases registered beside it and whichever optional app services are present. The
 * factory leaves a weak reference in made_, which dispose() reads together with ownsCubit_ to
 * choose the cubit to detach and whether to close it.
 */
#include "lib/features/home/home_page_screen_dependencies.h"

#include "lib/features/activity_lists/services/activities_use_cases.h"
#include "lib/features/calendar/services/get_calendar_data_use_case.h"
#include "lib/features/home/home_page_cubit.h"
#include "lib/features/home/services/home_page_repository.h"
#include "lib/features/home/services/class_live_activity_service.h"
#include "lib/services/global_use_cases.h"
#include "lib/shell/flavor.h"
#include "platform/device/home_widget_bridge.h"

namespace plannora {

namespace {

std::shared_ptr<IActivitiesScreenRepository> tickRepository() {
  return std::make_shared<ActivitiesScreenRepositoryImpl>(
      std::make_shared<ActivitiesScreenRemoteDataSourceImpl>(sl().get<IDioWrapper>()));
}

// The address background tasks are given; none when the flavour's environment is not loaded.
std::string backgroundBaseUrl() {
  // Catching here lets makeCubit() carry on with an empty address instead of failing the first
  // request for the cubit.
  try {
    return F::baseUrl();
  } catch (const std::exception&) {
    return {};
  }
}

// Each widget rewrite tells the class Live Activity what is in progress now.
std::function<Task<void>(CurrentClassSnapshot)> liveActivitySync() {
  // Without the service the returned function is empty, so it has to be tested before a call.
  // Otherwise the lambda's shared pointer keeps the service alive as long as the function exists.
  auto service = sl().getIfRegistered<ClassLiveActivityService>();
  if (!service) return {};
  return [service](CurrentClassSnapshot today) { return service->sync(std::move(today)); };
}

// Looks everything up when it runs, not when the scope is set up, so the scope's own registrations
// and IDioWrapper must still be there at that moment.
std::shared_ptr<HomePageCubit> makeCubit() {
  auto wrapper = sl().get<IDioWrapper>();
  auto calendar = std::make_shared<GetCalendarDataUseCase>(
      std::make_shared<CalendarRepositoryImpl>(std::make_shared<CalendarPageRemoteDataSourceImpl>(wrapper)));
  // When this is null, both background-task use cases are passed as null too.
  auto work = sl().getIfRegistered<IWorkManagerService>();
  auto appGroup = sl().getIfRegistered<AppGroupStore>();
  return HomePageCubit::create(
      {.getHomePageData = sl().get<GetHomePageDataUseCase>(),
       .getCalendarData = calendar,
       .getTasksActivitiesList = std::make_shared<GetTasksActivitiesListUseCase>(sl().get<IGlobalRepository>()),
       .settingsDataNotifier = sl().getIfRegistered<SettingsDataNotifier>(),
       .refreshNotifyModel = sl().getIfRegistered<RefreshNotifyModel>(),
       .personalizedSettingsNotifier = sl().getIfRegistered<PersonalizedSettingsNotifier>(),
       .homeFilterNotifier = sl().getIfRegistered<HomeFilterNotifier>(),
       .userDataModelNotifier = sl().getIfRegistered<UserDataModelNotifier>(),
       .completeTask = sl().get<CompleteTask>(kHomeCompleteTaskName),
       .inCompleteTask = sl().get<InCompleteTask>(kHomeInCompleteTaskName),
       .getAccessToken = sl().getIfRegistered<GetAccessTokenUseCase>(),
       .cancelAllTasks = work ? std::make_shared<CancelAllTasksUseCase>(work) : nullptr,
       .registerPeriodicTask = work ? std::make_shared<RegisterPeriodicTaskUseCase>(work) : nullptr,
       .preferences = sl().getIfRegistered<ISharedPreferenceService>(),
       .widgetBridge = appGroup ? std::make_shared<AppGroupWidgetBridge>(appGroup) : nullptr,
       .baseUrl = backgroundBaseUrl(),
       .syncLiveActivity = liveActivitySync()});
}

}  // namespace

void HomePageScreenDependencies::dependencies(const std::optional<std::string>&) {
  registered_.add<IHomePageRemoteDataSource>(
      [] { return std::make_shared<HomePageScreenRemoteDataSource>(sl().get<IDioWrapper>()); });
  registered_.add<IHomePageRepository>(
      [] { return std::make_shared<HomePageRepository>(sl().get<IHomePageRemoteDataSource>()); });
  registered_.add<GetHomePageDataUseCase>(
      [] { return std::make_shared<GetHomePageDataUseCase>(sl().get<IHomePageRepository>()); });
  registered_.add<CompleteTask>([] { return std::make_shared<CompleteTask>(tickRepository()); }, kHomeCompleteTaskName);
  registered_.add<InCompleteTask>([] { return std::make_shared<InCompleteTask>(tickRepository()); },
                                  kHomeInCompleteTaskName);
  // Must be read before the cubit is added below, after which the answer would be true either way.
  // False means the cubit was registered elsewhere, so dispose() leaves it open.
  ownsCubit_ = !sl().isRegistered<HomePageCubit>();
  *made_ = {};
  registered_.add<HomePageCubit>([made = made_] {
    // The lambda holds its own copy of the made_ pointer and does not depend on this object. The
    // slot is weak, so it does not prolong the cubit's life.
    auto cubit = makeCubit();
    *made = cubit;
    return cubit;
  });
}

void HomePageScreenDependencies::dispose(const std::optional<std::string>&) {
  std::shared_ptr<HomePageCubit> cubit;
  // lock() gives null if the factory never ran or the cubit is already gone, so this path builds
  // nothing.
  if (ownsCubit_) cubit = made_->lock();
  else if (sl().isRegistered<HomePageCubit>()) cubit = sl().get<HomePageCubit>();
  if (cubit) cubit->removeRefreshStreamListener();
  registered_.undoAll();
  // The local shared pointer has kept the cubit alive while undoAll() dropped the registrations.
  if (ownsCubit_ && cubit) cubit->close();
  ownsCubit_ = false;
}

}  // namespace plannora
