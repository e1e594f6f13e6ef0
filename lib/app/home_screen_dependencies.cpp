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
  // The profile comes through the app-wide repository. Without it there is nothing to load the
  // profile from, and a holder whose factory throws would fail the tab host's first build, so
  // nothing is registered and the tab host shows its tabs without a profile.
  if (!locator.isRegistered<IGlobalRepository>()) return;
  ownsProfileInfo_ = !locator.isRegistered<ProfileInfoUseCase>();
  if (ownsProfileInfo_)
    locator.registerLazySingleton<ProfileInfoUseCase>(
        [] { return std::make_shared<ProfileInfoUseCase>(sl().get<IGlobalRepository>()); });
  ownsCubit_ = !locator.isRegistered<HomeScreenCubit>();
  if (ownsCubit_)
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
  if (ownsCubit_ && locator.isRegistered<HomeScreenCubit>()) locator.unregister<HomeScreenCubit>();
  if (ownsProfileInfo_ && locator.isRegistered<ProfileInfoUseCase>()) locator.unregister<ProfileInfoUseCase>();
  ownsCubit_ = ownsProfileInfo_ = false;
}

}  // namespace plannora
