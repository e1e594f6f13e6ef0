/*
 * Wires up one route's object graph in the service locator and builds the page that owns it. The
 * factories form a chain from HTTP wrapper to data source, repository, use cases and finally the
 * cubit, each fetching its predecessor through sl() when it runs. One ScopeRegistrations member
 * records what was added, so disposal undoes exactly that.
 */
#include "lib/features/notifications/reminder_notification_dependencies.h"

#include "lib/features/notifications/reminder_notification_screen_cubit.h"
#include "lib/features/notifications/screens/reminder_notification_screen.h"
#include "lib/services/global_use_cases.h"
#include "lib/shell/go_route_wrapper.h"
#include "platform/core/service_locator.h"

namespace plannora {
void ReminderNotificationScreenDependencies::dependencies(const std::optional<std::string>&) {
  registered_.add<IReminderNotificationRemoteDataSource>(
      [] { return std::make_shared<ReminderNotificationRemoteDataSourceImpl>(sl().get<IDioWrapper>()); });
  registered_.add<IReminderNotificationRepository>([] {
    return std::make_shared<ReminderNotificationRepositoryImpl>(sl().get<IReminderNotificationRemoteDataSource>());
  });
  registered_.add<GetReminderNotificationUseCase>(
      [] { return std::make_shared<GetReminderNotificationUseCase>(sl().get<IReminderNotificationRepository>()); });
  registered_.add<SetReminderNotificationUseCase>(
      [] { return std::make_shared<SetReminderNotificationUseCase>(sl().get<IReminderNotificationRepository>()); });
  // The last argument runs when the registration is undone: closing the cubit there stops its
  // timer and tasks and hands an unsent change to the outbox.
  registered_.add<ReminderNotificationScreenCubit>(
      [] {
        // An instance already registered elsewhere is reused; otherwise one is built for this
        // cubit alone and not registered.
        auto updateToken = sl().getIfRegistered<UpdateUserFCMTokenUseCase>();
        if (!updateToken) updateToken = std::make_shared<UpdateUserFCMTokenUseCase>(sl().get<IGlobalRepository>());
        // Entries fetched with getIfRegistered may be null, and the cubit tests each before use.
        // Those fetched with get are called without a null check, so they have to be registered.
        return std::make_shared<ReminderNotificationScreenCubit>(ReminderNotificationScreenCubit::Deps{
            .getReminder = sl().get<GetReminderNotificationUseCase>(),
            .setReminder = sl().get<SetReminderNotificationUseCase>(),
            .preferences = sl().getIfRegistered<ISharedPreferenceService>(),
            .updateFcmToken = std::move(updateToken),
            .push = sl().getIfRegistered<FirebaseNotificationManagerV2>(),
            .localNotifications = sl().getIfRegistered<LocalNotificationManagerV2>(),
            .permissions = sl().get<PermissionRequester>(),
            .outbox = sl().getIfRegistered<SaveOutbox>()});
      },
      {}, [](ReminderNotificationScreenCubit& cubit) { cubit.close(); });
}

void ReminderNotificationScreenDependencies::dispose(const std::optional<std::string>&) { registered_.undoAll(); }

ui::GoRouterWidgetBuilder reminderNotificationScreenPage() {
  return [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    // The page key serves as the tag, and every build creates a fresh dependencies object.
    return GoRouteWrapper{.routeName = "ReminderNotificationScreen",
                          .dependencies = std::make_shared<ReminderNotificationScreenDependencies>(),
                          .tag = state.pageKey,
                          .child = ReminderNotificationScreen{}};
  };
}

}  // namespace plannora
