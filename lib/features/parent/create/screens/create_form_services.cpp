/*
 * Gathers the create forms' dependencies from the service locator into one struct, looking them up
 * afresh on each call.
 */
#include "lib/features/parent/create/screens/create_form_services.h"

#include "lib/entries/bottom_sheet_create_use_cases.h"
#include "lib/managers/analytics_service.h"
#include "lib/services/global_use_cases.h"
#include "platform/core/service_locator.h"

namespace plannora {

// A lookup that finds nothing leaves its pointer null instead of failing here, so whoever receives
// the struct must allow for null members.
CreateFormServices createFormServices() {
  return {.getSubjects = sl().getIfRegistered<GetChildSubjectListUseCase>(),
          .getSettings = sl().getIfRegistered<GetChildSettingDataUseCase>(),
          .getAcademicYears = sl().getIfRegistered<GetChildAcademicYearsUseCase>(),
          .addTasks = sl().getIfRegistered<AddTasksUseCase>(),
          .addXtra = sl().getIfRegistered<AddXtraUseCase>(),
          .addClass = sl().getIfRegistered<AddCustomClassUseCase>(),
          .analytics = sl().getIfRegistered<IAnalyticsService>(),
          .scheduleChanged = sl().getIfRegistered<ParentScheduleChangedNotifier>()};
}

}  // namespace plannora
