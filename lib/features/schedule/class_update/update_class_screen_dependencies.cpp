/*
 * Registers factories that build on one another through the locator: the use cases take the entry
 * repository, and the cubit's factory then takes the use cases. What is fetched with get must be
 * resolvable once the cubit is built, while everything fetched with registeredOrNone may be
 * absent. The closing callback ties the cubit's end to the scope's.
 */
#include "lib/features/schedule/class_update/update_class_screen_dependencies.h"

#include "lib/features/schedule/class_update/update_class_cubit.h"

namespace plannora {

void UpdateClassScreenDependencies::registerEditor(ScopeRegistrations& registered) {
  registered.add<UpdateClassUseCase>(
      [] { return std::make_shared<UpdateClassUseCase>(sl().get<IBottomSheetCreateRepository>()); });
  registered.add<DeleteScheduleUsecase>(
      [] { return std::make_shared<DeleteScheduleUsecase>(sl().get<IBottomSheetCreateRepository>()); });
  if (sl().isRegistered<IGlobalRepository>())
    registered.add<GetAcademicYearUseCase>(
        [] { return std::make_shared<GetAcademicYearUseCase>(sl().get<IGlobalRepository>()); });
  registered.add<UpdateClassCubit>(
      [] {
        // The global repository is optional, so the preferred-time use case is null without it. It
        // is built here for the cubit alone and never enters the locator.
        auto global = registeredOrNone<IGlobalRepository>();
        return std::make_shared<UpdateClassCubit>(UpdateClassCubit::Dependencies{
            .updateClass = sl().get<UpdateClassUseCase>(),
            .deleteSchedule = sl().get<DeleteScheduleUsecase>(),
            .getUserPreferTime = global ? std::make_shared<GetUserPreferTimeUseCase>(global) : nullptr,
            .getAcademicYear = registeredOrNone<GetAcademicYearUseCase>(),
            .settings = registeredOrNone<SettingsDataNotifier>(),
            .subjects = registeredOrNone<UsersSubjectsListNotifier>(),
            .refresh = registeredOrNone<RefreshNotifyModel>(),
            .calendarRefresh = registeredOrNone<CalendarRefreshNotifyModel>(),
            .scheduleUpdate = registeredOrNone<ScheduleUpdateNotifier>()});
      },
      {}, [](UpdateClassCubit& cubit) { cubit.close(); });
}

}  // namespace plannora
