#include "lib/features/schedule/class_update/update_class_screen_dependencies.h"

#include "lib/features/schedule/class_update/update_class_cubit.h"
#include "lib/features/schedule/form_bottom_sheet_dependencies.h"

namespace plannora {

namespace {
template <class T>
std::shared_ptr<T> optional() {
  return sl().isRegistered<T>() ? sl().get<T>() : nullptr;
}
}  // namespace

void UpdateClassScreenDependencies::dependencies(const std::optional<std::string>&) {
  registerEntryServiceLayer(registered_);
  registered_.add<UpdateClassUseCase>(
      [] { return std::make_shared<UpdateClassUseCase>(sl().get<IBottomSheetCreateRepository>()); });
  registered_.add<DeleteScheduleUsecase>(
      [] { return std::make_shared<DeleteScheduleUsecase>(sl().get<IBottomSheetCreateRepository>()); });
  if (sl().isRegistered<IGlobalRepository>())
    registered_.add<GetAcademicYearUseCase>(
        [] { return std::make_shared<GetAcademicYearUseCase>(sl().get<IGlobalRepository>()); });
  registered_.add<UpdateClassCubit>(
      [] {
        auto global = optional<IGlobalRepository>();
        return std::make_shared<UpdateClassCubit>(UpdateClassCubit::Dependencies{
            .updateClass = sl().get<UpdateClassUseCase>(),
            .deleteSchedule = sl().get<DeleteScheduleUsecase>(),
            .getUserPreferTime = global ? std::make_shared<GetUserPreferTimeUseCase>(global) : nullptr,
            .getAcademicYear = optional<GetAcademicYearUseCase>(),
            .settings = optional<SettingsDataNotifier>(),
            .subjects = optional<UsersSubjectsListNotifier>(),
            .refresh = optional<RefreshNotifyModel>(),
            .calendarRefresh = optional<CalendarRefreshNotifyModel>(),
            .scheduleUpdate = optional<ScheduleUpdateNotifier>()});
      },
      {}, [](UpdateClassCubit& cubit) { cubit.close(); });
  picker_.dependencies();
}

void UpdateClassScreenDependencies::dispose(const std::optional<std::string>&) {
  picker_.dispose();
  registered_.undoAll();
}

}  // namespace plannora
