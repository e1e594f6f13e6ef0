#include "lib/app/home_screen_dependencies.h"

#include "lib/app/home_screen_cubit.h"
#include "platform/core/service_locator.h"

namespace plannora {

namespace {

template <class T>
std::shared_ptr<T> optional() {
  return sl().isRegistered<T>() ? sl().get<T>() : nullptr;
}

}  // namespace

void HomeScreenDependencies::dependencies(const std::optional<std::string>&) {
  ServiceLocator& locator = sl();
  if (!locator.isRegistered<ProfileInfoUseCase>())
    locator.registerLazySingleton<ProfileInfoUseCase>(
        [] { return std::make_shared<ProfileInfoUseCase>(sl().get<IGlobalRepository>()); });
  if (!locator.isRegistered<HomeScreenCubit>())
    locator.registerLazySingleton<HomeScreenCubit>([] {
      return HomeScreenCubit::create({.profileInfo = sl().get<ProfileInfoUseCase>(),
                                      .setUserInfo = optional<SetUserInfoUseCase>(),
                                      .setTimezone = optional<SetTimezoneUseCase>(),
                                      .refreshNotifyModel = optional<RefreshNotifyModel>(),
                                      .userDataModelNotifier = optional<UserDataModelNotifier>(),
                                      .calendarTabActivatedNotifier = optional<CalendarTabActivatedNotifier>()});
    });
}

void HomeScreenDependencies::dispose(const std::optional<std::string>&) {
  ServiceLocator& locator = sl();
  if (locator.isRegistered<HomeScreenCubit>()) locator.unregister<HomeScreenCubit>();
  if (locator.isRegistered<ProfileInfoUseCase>()) locator.unregister<ProfileInfoUseCase>();
}

}  // namespace plannora
