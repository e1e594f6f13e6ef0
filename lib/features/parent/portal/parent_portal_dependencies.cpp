/*
 * Registers what the parent portal needs in the service locator on entry and takes most of it out
 * again on leaving. ParentPortalDependencies builds one repository, registers the use cases and
 * notifiers around it, and then calls the nested scopes, among them ParentHomeDependencies, which
 * registers the tab host's cubit. What goes through registered_ is undone by dispose(), while what
 * goes through keepUnlessRegistered() stays for the next visit. Factories look up many of their
 * services only when they run, so those have to be registered by the first use.
 */
#include "lib/features/parent/portal/parent_portal_dependencies.h"

#include "lib/entries/bottom_sheet_create_use_cases.h"
#include "lib/features/parent/common/services/parent_use_cases.h"
#include "lib/features/parent/connections/connected_students_factory.h"
#include "lib/features/parent/connections/linked_account_tab_cubit.h"
#include "lib/features/parent/portal/parent_home_cubit.h"
#include "lib/managers/analytics_service.h"
#include "lib/managers/notifications/firebase_notification_manager_v2.h"
#include "lib/managers/notifications/local_notification_manager_v2.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/parent_notifiers.h"
#include "lib/network/dio_wrapper.h"
#include "lib/services/global_use_cases.h"
#include "lib/services/shared_preference_service.h"
#include "lib/ui_common/student_color_changed_notifier.h"
#include "platform/core/service_locator.h"
#include "platform/device/permission_requester.h"
#include "platform/device/preferences_store.h"
#include "platform/ui/go_router.h"

namespace plannora {

namespace {

// Registered when absent and kept when the portal is left.
template <class T>
void keepUnlessRegistered(std::function<std::shared_ptr<T>()> make) {
  // Bypasses registered_, so undoAll() does not touch it. On a second entry the check finds the
  // first registration and `make` is dropped unused.
  if (!sl().isRegistered<T>()) sl().registerLazySingleton<T>(std::move(make));
}

template <class UseCase>
void addUseCase(ScopeRegistrations& registered, const std::shared_ptr<IParentRepository>& repository) {
  // The factory holds a share of the repository, which therefore lives as long as any use case or
  // factory that refers to it.
  registered.add<UseCase>([repository] { return std::make_shared<UseCase>(repository); });
}

}  // namespace

void ParentHomeDependencies::dependencies(const std::optional<std::string>&) {
  // The saved reminder sound and vibration are applied on each entry, provided both the manager
  // and the preferences are registered.
  if (auto local = sl().getIfRegistered<LocalNotificationManagerV2>())
    if (auto preferences = sl().getIfRegistered<ISharedPreferenceService>())
      local->updateNotificationPreferences(preferences->getReminderNotificationSound(),
                                           preferences->getReminderNotificationVibrate());
  // Without a global repository this scope adds no profile use case; if none is registered
  // elsewhere, the cubit gets null and works with the empty profile.
  if (sl().isRegistered<IGlobalRepository>())
    registered_.add<ProfileInfoUseCase>([] { return std::make_shared<ProfileInfoUseCase>(sl().get<IGlobalRepository>()); });
  RootContextProvider rootContext = rootContext_;
  // Shared between the factory, which fills it, and dispose(), which reads it. The pointer inside
  // is weak, so remembering the cubit does not prolong its life. Copying both members into locals
  // also spares the factory from capturing `this`.
  std::shared_ptr<std::weak_ptr<ParentHomeCubit>> made = made_;
  registered_.add<ParentHomeCubit>([rootContext, made] {
        auto cubit = ParentHomeCubit::create(
            {.analytics = sl().getIfRegistered<IAnalyticsService>(),
             .profileInfo = sl().getIfRegistered<ProfileInfoUseCase>(),
             .setUserInfo = sl().getIfRegistered<SetUserInfoUseCase>(),
             .push = sl().getIfRegistered<FirebaseNotificationManagerV2>(),
             .permissions = sl().getIfRegistered<PermissionRequester>(),
             .updateFcmToken = sl().getIfRegistered<UpdateUserFCMTokenUseCase>(),
             .refreshProfile = sl().getIfRegistered<RefreshProfileNotifier>(),
             .followUpBadge = sl().getIfRegistered<FollowUpBadgeNotifier>(),
             .parentConnectPush = sl().getIfRegistered<ParentConnectPushNotifier>(),
             .go = [rootContext](const std::string& location, std::any extra) {
               // The context is asked for at the moment of the tap, not kept from the set-up. With
               // no provider, or none to give, the tap leads nowhere.
               if (ui::BuildContext* context = rootContext ? rootContext() : nullptr)
                 ui::GoRouter::of(*context).go(location, std::move(extra));
             }});
        *made = cubit;
        return cubit;
      });
  profileScreen_.dependencies();
}

void ParentHomeDependencies::dispose(const std::optional<std::string>&) {
  // A cubit never asked for is not made just to be closed.
  if (auto cubit = made_->lock()) cubit->close();
  // Runs after the cubit is closed, so the cubit has detached its listeners before its
  // registration goes.
  registered_.undoAll();
  profileScreen_.dispose();
}

void ParentPortalDependencies::dependencies(const std::optional<std::string>&) {
  // The network wrapper is fetched right here, not in a factory, so it has to be registered before
  // the portal is entered.
  auto repository =
      std::make_shared<ParentRepositoryImpl>(std::make_shared<ParentRemoteDataSourceImpl>(sl().get<IDioWrapper>()));
  addUseCase<InviteChildUseCase>(registered_, repository);
  addUseCase<GetAllChildrenUseCase>(registered_, repository);
  addUseCase<RemoveChildUseCase>(registered_, repository);
  addUseCase<GetChildScheduleUseCase>(registered_, repository);
  addUseCase<GetDashboardUseCase>(registered_, repository);
  addUseCase<GetParentScheduleUseCase>(registered_, repository);
  addUseCase<GetParentFollowUpsUseCase>(registered_, repository);
  addUseCase<VerifyChildOtpUsecase>(registered_, repository);
  addUseCase<UpdateParentMetadataUseCase>(registered_, repository);
  // Kept after leaving, so on a later visit this use case and the next still hold the first
  // visit's repository, while the others get the new one.
  keepUnlessRegistered<SetFollowUpUsecase>([repository] { return std::make_shared<SetFollowUpUsecase>(repository); });
  keepUnlessRegistered<GetFollowUpCountUsecase>(
      [repository] { return std::make_shared<GetFollowUpCountUsecase>(repository); });
  addUseCase<GetCalendarUseCase>(registered_, repository);
  addUseCase<GetJoinCodeUseCase>(registered_, repository);
  addUseCase<GetJoinCodeStatusUseCase>(registered_, repository);
  addUseCase<SendInvitationUseCase>(registered_, repository);
  addUseCase<GetInvitationsUseCase>(registered_, repository);
  addUseCase<ResendInvitationUseCase>(registered_, repository);
  addUseCase<RevokeInvitationUseCase>(registered_, repository);

  registered_.add<ChildDataChangedNotifier>([] { return std::make_shared<ChildDataChangedNotifier>(); });
  registered_.add<ParentMetadataChangedNotifier>([] { return std::make_shared<ParentMetadataChangedNotifier>(); });
  // Because this notifier is kept, its last count survives leaving the portal, and the next
  // ParentHomeCubit starts with it until its profile is loaded.
  keepUnlessRegistered<FollowUpBadgeNotifier>([] { return std::make_shared<FollowUpBadgeNotifier>(); });
  keepUnlessRegistered<ParentScheduleChangedNotifier>([] { return std::make_shared<ParentScheduleChangedNotifier>(); });
  registered_.add<StudentColorChangedNotifier>(
      [] { return std::make_shared<StudentColorChangedNotifier>(sl().getIfRegistered<PreferencesStore>()); });
  // The last argument closes this cubit, so dispose() has no line for it; ParentHomeDependencies
  // instead closes its own cubit by hand.
  registered_.add<LinkedAccountTabCubit>(makeLinkedAccountTabCubit, {}, [](LinkedAccountTabCubit& cubit) { cubit.close(); });

  home_.dependencies();
  // The alert settings' scope stays registered when the portal is left.
  alerts_.dependencies();
  newEntrySheet_.dependencies();
  calendar_.dependencies();
  activityLists_.dependencies();
  registerEntryServiceLayer(registered_);
  // The repository is looked up when the use case is made, so it needs to be registered by then
  // and not yet at this point.
  registered_.add<AddTasksUseCase>(
      [] { return std::make_shared<AddTasksUseCase>(sl().get<IBottomSheetCreateRepository>()); });
  registered_.add<AddCustomClassUseCase>(
      [] { return std::make_shared<AddCustomClassUseCase>(sl().get<IBottomSheetCreateRepository>()); });
  registered_.add<AddXtraUseCase>([] { return std::make_shared<AddXtraUseCase>(sl().get<IBottomSheetCreateRepository>()); });
}

void ParentPortalDependencies::dispose(const std::optional<std::string>&) {
  registered_.undoAll();
  home_.dispose();
  newEntrySheet_.dispose();
  calendar_.dispose();
  activityLists_.dispose();
}

std::shared_ptr<ParentPortalDependencies> parentPortalDependencies(RootContextProvider rootContext) {
  // Created once, with the provider from the first call; a provider passed later is ignored. Every
  // caller shares this scope, so dependencies() and dispose() act on the same registrations.
  static std::shared_ptr<ParentPortalDependencies> scope =
      std::make_shared<ParentPortalDependencies>(std::move(rootContext));
  return scope;
}

}  // namespace plannora
