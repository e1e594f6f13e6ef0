/*
 * Puts the reminder data source, its repository and the get and set use cases into the service
 * locator, and builds the alerts cubit from them. Each factory looks up the layer below through
 * sl() when it runs, so IDioWrapper has to be registered by then. dependencies() must come before
 * makeAlertsRemindersCubit(), which resolves both use cases at once.
 */
#include "lib/features/parent/alerts/alerts_reminders_dependencies.h"

#include "lib/features/notifications/services/reminder_notification_services.h"
#include "platform/core/service_locator.h"

namespace plannora {

void AlertsRemindersDependencies::dependencies(const std::optional<std::string>&) {
  registered_.add<IReminderNotificationRemoteDataSource>(
      [] { return std::make_shared<ReminderNotificationRemoteDataSourceImpl>(sl().get<IDioWrapper>()); });
  registered_.add<IReminderNotificationRepository>([] {
    return std::make_shared<ReminderNotificationRepositoryImpl>(sl().get<IReminderNotificationRemoteDataSource>());
  });
  registered_.add<GetReminderNotificationUseCase>(
      [] { return std::make_shared<GetReminderNotificationUseCase>(sl().get<IReminderNotificationRepository>()); });
  registered_.add<SetReminderNotificationUseCase>(
      [] { return std::make_shared<SetReminderNotificationUseCase>(sl().get<IReminderNotificationRepository>()); });
}

// Going through registered_ limits the removal to what this object added.
void AlertsRemindersDependencies::dispose(const std::optional<std::string>&) { registered_.undoAll(); }

std::shared_ptr<AlertsRemindersCubit> makeAlertsRemindersCubit() {
  return std::make_shared<AlertsRemindersCubit>(AlertsRemindersCubit::Deps{
      .getReminder = sl().get<GetReminderNotificationUseCase>(), .setReminder = sl().get<SetReminderNotificationUseCase>()});
}

}  // namespace plannora
