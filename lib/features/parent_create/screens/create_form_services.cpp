/*
 * Collects the services a create form uses from the service locator, leaving a null pointer for
 * each one that is not registered.
 */
#include "lib/features/parent_create/screens/create_form_services.h"

#include "lib/entries/bottom_sheet_create_use_cases.h"
#include "lib/managers/analytics_service.h"
#include "lib/services/global_use_cases.h"
#include "platform/core/service_locator.h"

namespace plannora {

namespace {

// Asks before getting, so an unregistered type yields null and not a failed lookup.
template <class T>
std::shared_ptr<T> maybe() {
  return sl().isRegistered<T>() ? sl().get<T>() : nullptr;
}

}  // namespace

// Each field may be null independently of the others, so test a service before using it.
CreateFormServices createFormServices() {
  return {.getSubjects = maybe<GetChildSubjectListUseCase>(),
          .getSettings = maybe<GetChildSettingDataUseCase>(),
          .getAcademicYears = maybe<GetChildAcademicYearsUseCase>(),
          .addTasks = maybe<AddTasksUseCase>(),
          .addXtra = maybe<AddXtraUseCase>(),
          .addClass = maybe<AddCustomClassUseCase>(),
          .analytics = maybe<IAnalyticsService>(),
          .scheduleChanged = maybe<ParentScheduleChangedNotifier>()};
}

}  // namespace plannora
