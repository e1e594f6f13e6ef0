/*
 * Supplies the class creation form's scope with its save use case and its cubit. The cubit's
 * collaborators are looked up when its factory runs, not here, so the order of the two
 * registrations does not matter.
 */
#include "lib/features/schedule/class_form/custom_class_form_dependencies.h"

#include "lib/features/schedule/class_form/custom_class_screen_cubit.h"

namespace plannora {

void CustomClassFormScreenDependencies::registerEditor(ScopeRegistrations& registered) {
  registered.add<AddCustomClassUseCase>(
      [] { return std::make_shared<AddCustomClassUseCase>(sl().get<IBottomSheetCreateRepository>()); });
  // The last argument closes the cubit when the scope lets it go.
  registered.add<CustomClassScreenCubit>(
      [] {
        return std::make_shared<CustomClassScreenCubit>(CustomClassScreenCubit::Dependencies{
            .addCustomClass = sl().get<AddCustomClassUseCase>(),
            .getUserPreferTime = registeredOrNone<GetUserPreferTimeUseCase>(),
            .refresh = registeredOrNone<RefreshNotifyModel>(),
            .calendarRefresh = registeredOrNone<CalendarRefreshNotifyModel>(),
            .scheduleUpdate = registeredOrNone<ScheduleUpdateNotifier>()});
      },
      {}, [](CustomClassScreenCubit& cubit) { cubit.close(); });
}

}  // namespace plannora
