/*
 * Fills the service locator with what the calendar route needs and empties it again when the route
 * goes. The factories look up their own dependencies through sl() when they run, so a missing HTTP
 * client or preference service matters when the cubit is built, not at registration. The cubit's
 * factory collects the use cases, passing null for those whose service is absent, and leaves a
 * weak reference in made_, through which dispose() finds the cubit to close.
 */
#include "lib/features/calendar/calendar_page_dependency.h"

#include "lib/entries/bottom_sheet_create_use_cases.h"
#include "lib/features/activity_lists/services/activities_use_cases.h"
#include "lib/features/calendar/calendar_page_cubit.h"
#include "lib/services/global_use_cases.h"

namespace plannora {

namespace {

// Builds a new repository and data source on each call, so the update use cases share only the
// IDioWrapper, which must be registered by then.
std::shared_ptr<IBottomSheetCreateRepository> entryRepository() {
  return std::make_shared<BottomSheetCreateRepositoryImpl>(
      std::make_shared<BottomSheetCreateRemoteDataSourceImpl>(sl().get<IDioWrapper>()));
}

// The name is part of the registration, so a lookup must give both U and the same name to find
// this one.
template <class U>
void addUpdate(ScopeRegistrations& registered, const char* name) {
  registered.add<U>([] { return std::make_shared<U>(entryRepository()); }, name);
}

std::shared_ptr<CalendarPageCubit> makeCubit() {
  auto global = sl().getIfRegistered<IGlobalRepository>();
  // Without the app's HTTP client (a shell shown without the network, in tests) the calendar
  // shows its empty state and asks for nothing.
  const bool online = sl().isRegistered<IDioWrapper>();
  // U cannot be deduced from the argument, hence the explicit operator() calls below. Offline, the
  // lookup is skipped altogether, so no factory that needs IDioWrapper runs.
  auto named = [online]<class U>(const char* name) { return online ? sl().get<U>(name) : nullptr; };
  // The filter use cases depend on the preferences and not on online, so filters still load and
  // save without a network. The two iCal use cases are built here over the one global repository
  // instead of being looked up.
  return CalendarPageCubit::create(
      {.getCalendarData = online ? sl().get<GetCalendarDataUseCase>() : nullptr,
       .calendarRefreshNotifier = sl().getIfRegistered<CalendarRefreshNotifyModel>(),
       .refreshNotifyModel = sl().getIfRegistered<RefreshNotifyModel>(),
       .settingsDataNotifier = sl().getIfRegistered<SettingsDataNotifier>(),
       .scheduleUpdateNotifier = sl().getIfRegistered<ScheduleUpdateNotifier>(),
       .getIcalData = global ? std::make_shared<GetIcalDataUsecase>(global) : nullptr,
       .getIcalUrls = global ? std::make_shared<GetIcalUrlsUsecase>(global) : nullptr,
       .preferences = sl().getIfRegistered<ISharedPreferenceService>(),
       .getDataFilters = sl().isRegistered<ISharedPreferenceService>() ? sl().get<GetDataFiltersUseCase>() : nullptr,
       .setDataFilters = sl().isRegistered<ISharedPreferenceService>() ? sl().get<SetDataFiltersUseCase>() : nullptr,
       .updateClass = named.template operator()<UpdateClassUseCase>(kCalendarUpdateClassUseCase),
       .updateExams = named.template operator()<UpdateExamsUseCase>(kCalendarUpdateExamsUseCase),
       .updateTasks = named.template operator()<UpdateTasksUseCase>(kCalendarUpdateTasksUseCase),
       .updateHoliday = named.template operator()<UpdateHolidayUseCase>(kCalendarUpdateHolidayUseCase),
       .updateXtra = named.template operator()<UpdateXtraUseCase>(kCalendarUpdateXtraUseCase),
       .completeTask = named.template operator()<CompleteTask>(kCalendarMarkAsCompleteUseCase)});
}

}  // namespace

void CalendarPageDependency::dependencies(const std::optional<std::string>&) {
  registered_.add<ICalendarPageRemoteDataSource>(
      [] { return std::make_shared<CalendarPageRemoteDataSourceImpl>(sl().get<IDioWrapper>()); });
  registered_.add<ICalendarLocalDatasource>(
      [] { return std::make_shared<CalendarLocalDatasourceImpl>(sl().get<ISharedPreferenceService>()); });
  // Either source may be null. With preferences but no HTTP client, the filter use cases still get
  // a repository, one with a local source only.
  registered_.add<ICalendarRepository>([] {
    return std::make_shared<CalendarRepositoryImpl>(
        sl().isRegistered<IDioWrapper>() ? sl().get<ICalendarPageRemoteDataSource>() : nullptr,
        sl().isRegistered<ISharedPreferenceService>() ? sl().get<ICalendarLocalDatasource>() : nullptr);
  });
  registered_.add<GetCalendarDataUseCase>(
      [] { return std::make_shared<GetCalendarDataUseCase>(sl().get<ICalendarRepository>()); });
  registered_.add<SetDataFiltersUseCase>(
      [] { return std::make_shared<SetDataFiltersUseCase>(sl().get<ICalendarRepository>()); });
  registered_.add<GetDataFiltersUseCase>(
      [] { return std::make_shared<GetDataFiltersUseCase>(sl().get<ICalendarRepository>()); });
  addUpdate<UpdateClassUseCase>(registered_, kCalendarUpdateClassUseCase);
  addUpdate<UpdateExamsUseCase>(registered_, kCalendarUpdateExamsUseCase);
  addUpdate<UpdateTasksUseCase>(registered_, kCalendarUpdateTasksUseCase);
  addUpdate<UpdateHolidayUseCase>(registered_, kCalendarUpdateHolidayUseCase);
  addUpdate<UpdateXtraUseCase>(registered_, kCalendarUpdateXtraUseCase);
  registered_.add<CompleteTask>(
      [] {
        return std::make_shared<CompleteTask>(std::make_shared<ActivitiesScreenRepositoryImpl>(
            std::make_shared<ActivitiesScreenRemoteDataSourceImpl>(sl().get<IDioWrapper>())));
      },
      kCalendarMarkAsCompleteUseCase);
  *made_ = {};
  // The factory captures the shared holder and not this, so it stays valid independently of this
  // object. The holder's weak_ptr records the cubit without keeping it alive.
  registered_.add<CalendarPageCubit>([made = made_] {
    auto cubit = makeCubit();
    *made = cubit;
    return cubit;
  });
}

void CalendarPageDependency::dispose(const std::optional<std::string>&) {
  // Lock before undoAll(): unregistering may drop the last other reference, and the weak_ptr would
  // then be empty and close() skipped. The local pointer keeps the cubit alive until it is closed.
  auto cubit = made_->lock();
  registered_.undoAll();
  if (cubit) cubit->close();
}

}  // namespace plannora
