#include "lib/features/schedule/class_form/custom_class_form_dependencies.h"

#include "lib/features/schedule/class_form/custom_class_screen_cubit.h"
#include "lib/features/schedule/form_bottom_sheet_dependencies.h"

namespace plannora {

namespace {
template <class T>
std::shared_ptr<T> optional() {
  return sl().isRegistered<T>() ? sl().get<T>() : nullptr;
}
}  // namespace

void CustomClassFormScreenDependencies::dependencies(const std::optional<std::string>&) {
  registerEntryServiceLayer(registered_);
  registered_.add<AddCustomClassUseCase>(
      [] { return std::make_shared<AddCustomClassUseCase>(sl().get<IBottomSheetCreateRepository>()); });
  registered_.add<CustomClassScreenCubit>(
      [] {
        return std::make_shared<CustomClassScreenCubit>(CustomClassScreenCubit::Dependencies{
            .addCustomClass = sl().get<AddCustomClassUseCase>(),
            .getUserPreferTime = optional<GetUserPreferTimeUseCase>(),
            .refresh = optional<RefreshNotifyModel>(),
            .calendarRefresh = optional<CalendarRefreshNotifyModel>(),
            .scheduleUpdate = optional<ScheduleUpdateNotifier>()});
      },
      {}, [](CustomClassScreenCubit& cubit) { cubit.close(); });
  picker_.dependencies();
}

void CustomClassFormScreenDependencies::dispose(const std::optional<std::string>&) {
  picker_.dispose();
  registered_.undoAll();
}

}  // namespace plannora
