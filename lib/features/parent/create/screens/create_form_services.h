#pragma once
// The services the three create pages build their state holders from, taken from the service
// locator (the parent portal's scope registers the create use cases; the student-data use
// cases are app-wide). Any that is not registered is none.
//
// Threading: UI loop only.
#include <memory>

#include "lib/entries/class_params.h"
#include "lib/entries/task_params.h"
#include "lib/entries/xtra_params.h"
#include "lib/features/parent/create/subject_choice.h"
#include "lib/model/core/parent_notifiers.h"
#include "lib/model/records/academic_year_model.h"
#include "lib/model/records/global_settings_data.h"
#include "lib/model/records/schedule_item.h"

namespace plannora {

class IAnalyticsService;

struct CreateFormServices {
  std::shared_ptr<GetStudentSubjects> getSubjects;
  std::shared_ptr<IUseCase<SettingsScreenResponseModel, std::string>> getSettings;
  std::shared_ptr<IUseCase<AcademicYearListingResponseModel, std::string>> getAcademicYears;
  std::shared_ptr<IUseCase<ScheduleItem, TasksParams>> addTasks;
  std::shared_ptr<IUseCase<ScheduleItem, XtraParams>> addXtra;
  std::shared_ptr<IUseCase<ScheduleItem, CustomClassParams>> addClass;
  std::shared_ptr<IAnalyticsService> analytics;
  std::shared_ptr<ParentScheduleChangedNotifier> scheduleChanged;
};

CreateFormServices createFormServices();

}  // namespace plannora
