#include "lib/app/home_screen_dependencies.h"

#include "lib/app/home_screen_cubit.h"
#include "lib/managers/gleap_sdk_manager.h"
#include "lib/managers/notifications/firebase_notification_manager_v2.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/parent_notifiers.h"
#include "lib/services/parent_connect_push_link.h"
#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/device/permission_requester.h"

namespace plannora {

namespace {

// A tapped family-connect invitation opens like an incoming link; a push's other links are
// never followed (see parentInviteLinkFromPush).
void openParentInvite(const boost::json::object& data) {
  auto link = parentInviteLinkFromPush(data);
  auto deepLinks = sl().getIfRegistered<DeepLinkNotifierModel>();
  if (link && deepLinks) deepLinks->setValue(*link);
}

// Once the profile is in and the notification permission is already granted, the push manager
// starts (foreground pushes shown as notifications, taps handled) and the device's token goes to
// the backend, so that pushes for this student reach this device. The permission is read before
// anything acts on it; without it nothing starts (the reminders screen asks for it).
Task<void> initializeNotifications() {
  auto permissions = sl().getIfRegistered<PermissionRequester>();
  auto push = sl().getIfRegistered<FirebaseNotificationManagerV2>();
  if (!permissions || !push || push->initialized()) co_return;
  auto reading = permissions->status(AppPermission::notification);
  const PermissionStatus status = co_await std::move(reading);
  if (status != PermissionStatus::granted || push->initialized()) co_return;
  if (auto local = sl().getIfRegistered<LocalNotificationManagerV2>())
    if (auto preferences = sl().getIfRegistered<ISharedPreferenceService>())
      local->updateNotificationPreferences(preferences->getReminderNotificationSound(),
                                           preferences->getReminderNotificationVibrate());
  auto parentConnect = sl().getIfRegistered<ParentConnectPushNotifier>();
  std::string token;  // handed over during initialize(), before it returns
  push->initialize(
      [parentConnect](const boost::json::object& data) { return parentConnect && parentConnect->offer(data); },
      [](const CustomNotificationModel& tapped) {
        log::debug("onNotificationTap :: [{}]", tapped.toString());
        openParentInvite(tapped.data);
      },
      [&token](const std::string& received) { token = received; });
  auto update = sl().getIfRegistered<UpdateUserFCMTokenUseCase>();
  if (token.empty() || !update) co_return;
  const UpdateUserFCMTokenParams params{.fcmToken = token};  // lives across the await
  auto sending = update->call(params);
  const auto answer = co_await std::move(sending);
  if (answer) log::debug("HomeScreenCubit :: FCM token update SUCCESS");
  else log::debug("HomeScreenCubit :: FCM token update FAILED: {}", answer.error().message());
}

// After each profile load: the feedback tool learns who the user is (an update when it already
// knows a contact), then the push set-up.
Task<void> afterProfileLoaded(UserModel user) {
  co_await identifyOrUpdateGleapUser(sl().getIfRegistered<IGleapSdkManager>(), user);
  co_await initializeNotifications();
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
                                      .setUserInfo = sl().getIfRegistered<SetUserInfoUseCase>(),
                                      .setTimezone = sl().getIfRegistered<SetTimezoneUseCase>(),
                                      .refreshNotifyModel = sl().getIfRegistered<RefreshNotifyModel>(),
                                      .userDataModelNotifier = sl().getIfRegistered<UserDataModelNotifier>(),
                                      .calendarTabActivatedNotifier = sl().getIfRegistered<CalendarTabActivatedNotifier>(),
                                      .onProfileLoaded = [](const UserModel& user) { return afterProfileLoaded(user); }});
    });
}

void HomeScreenDependencies::dispose(const std::optional<std::string>&) {
  ServiceLocator& locator = sl();
  if (ownsCubit_ && locator.isRegistered<HomeScreenCubit>()) locator.unregister<HomeScreenCubit>();
  if (ownsProfileInfo_ && locator.isRegistered<ProfileInfoUseCase>()) locator.unregister<ProfileInfoUseCase>();
  ownsCubit_ = ownsProfileInfo_ = false;
}

}  // namespace plannora
