/*
 * Registers with the service locator what each entry detail page needs, from the calendar read
 * chain and the update use cases up to the page's cubit. Every dependencies() call adds the shared
 * unnamed chain first, then the page's own objects under names ending in the tag, and the page's
 * cubit last, whose factory finds the earlier objects by those same names. What the scope
 * registers itself is fetched with sl().get, while objects the app may not have registered go
 * through maybe and arrive as null. All registrations pass through registered_, which dispose()
 * undoes as a whole.
 */
#include "lib/features/details/details_dependencies.h"

#include <iostream>

#include "lib/entries/bottom_sheet_create_use_cases.h"
#include "lib/features/activity_lists/services/activities_use_cases.h"
#include "lib/features/calendar/services/get_calendar_data_use_case.h"
#include "lib/features/details/picture_details_cubits.h"
#include "lib/features/details/subject_details_screen_cubit.h"
#include "lib/features/details/task_details_screen_cubit.h"
#include "lib/features/details/subtask_screen_cubit.h"
#include "lib/network/dio_wrapper.h"
#include "lib/services/global_use_cases.h"
#include "platform/core/service_locator.h"

namespace plannora {

namespace {

// Asks isRegistered first, so an absent registration becomes a null pointer. Whoever receives the
// result has to accept null. An empty name means the unnamed registration.
template <class T>
std::shared_ptr<T> maybe(const std::string& name = {}) {
  return sl().isRegistered<T>(name) ? sl().get<T>(name) : nullptr;
}

// Joins with "-": "X" and tag "a" give "X-a". A missing tag gives "X-", the same name as an empty
// tag, so two untagged pages of one kind would share names.
std::string named(const char* scopeAndName, const std::optional<std::string>& tag) {
  return std::string(scopeAndName) + "-" + tag.value_or("");
}

// Prefers the registered repository and otherwise builds a private one on the app's wrapper, which
// may itself be null. The fallback is not registered, so each call that reaches it makes a new
// object.
std::shared_ptr<IBottomSheetCreateRepository> entryRepository() {
  if (auto registered = maybe<IBottomSheetCreateRepository>()) return registered;
  return std::make_shared<BottomSheetCreateRepositoryImpl>(
      std::make_shared<BottomSheetCreateRemoteDataSourceImpl>(maybe<IDioWrapper>()));
}

// Unlike entryRepository(), this looks for no registered repository first: each call builds a new
// repository and data source, so CompleteTask and InCompleteTask do not share one.
std::shared_ptr<IActivitiesScreenRepository> tickRepository() {
  return std::make_shared<ActivitiesScreenRepositoryImpl>(
      std::make_shared<ActivitiesScreenRemoteDataSourceImpl>(maybe<IDioWrapper>()));
}

}  // namespace

// Each link fetches the one before it by type alone: data source, repository, use case. The names
// carry no tag, so stacked detail pages resolve the same chain.
void DetailsDependenciesBase::registerCalendarChain() {
  registered_.add<ICalendarPageRemoteDataSource>(
      [] { return std::make_shared<CalendarPageRemoteDataSourceImpl>(maybe<IDioWrapper>()); });
  registered_.add<ICalendarRepository>(
      [] { return std::make_shared<CalendarRepositoryImpl>(sl().get<ICalendarPageRemoteDataSource>()); });
  registered_.add<GetCalendarDataUseCase>(
      [] { return std::make_shared<GetCalendarDataUseCase>(sl().get<ICalendarRepository>()); });
}

// The tag is ignored because registered_ already holds what this object added, whatever the names
// were.
void DetailsDependenciesBase::dispose(const std::optional<std::string>&) { registered_.undoAll(); }

void TaskDetailsScreenDependencies::dependencies(const std::optional<std::string>& tag) {
  registerCalendarChain();
  // Same "-" + tag form as named(), here for the subtask chain: tag "a" gives
  // "SubtaskDatasource-a" and "SubtaskRepository-a".
  const std::string suffix = "-" + tag.value_or("");
  const std::string subtaskSource = "SubtaskDatasource" + suffix;
  const std::string subtaskRepository = "SubtaskRepository" + suffix;
  const std::string editName = "EditSubtaskUsecase" + suffix;
  registered_.add<ISubtaskDatasource>([] { return std::make_shared<SubtaskDatasourceImp>(maybe<IDioWrapper>()); },
                                      subtaskSource);
  // The factory captures its source's name by value, so it does not depend on this method's local
  // variables. The same holds for the factories below.
  registered_.add<ISubtaskRepository>(
      [subtaskSource] { return std::make_shared<SubtaskRepositoryImp>(sl().get<ISubtaskDatasource>(subtaskSource)); },
      subtaskRepository);
  registered_.add<CreateSubtaskUsecase>(
      [subtaskRepository] { return std::make_shared<CreateSubtaskUsecase>(sl().get<ISubtaskRepository>(subtaskRepository)); },
      "CreateSubtaskUsecase" + suffix);
  registered_.add<EditSubtaskUsecase>(
      [subtaskRepository] { return std::make_shared<EditSubtaskUsecase>(sl().get<ISubtaskRepository>(subtaskRepository)); },
      editName);
  registered_.add<DeleteSubtaskUsecase>(
      [subtaskRepository] { return std::make_shared<DeleteSubtaskUsecase>(sl().get<ISubtaskRepository>(subtaskRepository)); },
      "DeleteSubtaskUsecase" + suffix);
  // The subtask form has its own cubit beside the page's. The last argument closes it on disposal,
  // just as for the page's cubit.
  registered_.add<SubtaskScreenCubit>(
      [suffix, editName] {
        // The three use cases must be looked up under exactly the names used above, suffix
        // included; a changed string in one place has to change in the other. The notifier is
        // unnamed and may be null.
        return std::make_shared<SubtaskScreenCubit>(SubtaskScreenCubit::Deps{
            .createSubtask = sl().get<CreateSubtaskUsecase>("CreateSubtaskUsecase" + suffix),
            .editSubtask = sl().get<EditSubtaskUsecase>(editName),
            .deleteSubtask = sl().get<DeleteSubtaskUsecase>("DeleteSubtaskUsecase" + suffix),
            .scheduleUpdate = maybe<ScheduleUpdateNotifier>()});
      },
      named(kSubtaskFormCubitName, tag), [](SubtaskScreenCubit& cubit) { cubit.close(); });
  // Registration and lookup both go through these variables, so the texts matter only as keys that
  // are distinct for each type and tag.
  const std::string updateName = named("TaskDetailsScreenDependencies::uploadPictureUseCase", tag);
  const std::string completeName = named("TaskDetailsScreenDependencies::CompleteTask", tag);
  const std::string reopenName = named("TaskDetailsScreenDependencies::InCompleteTask", tag);
  registered_.add<UpdateTasksUseCase>([] { return std::make_shared<UpdateTasksUseCase>(entryRepository()); }, updateName);
  registered_.add<CompleteTask>([] { return std::make_shared<CompleteTask>(tickRepository()); }, completeName);
  registered_.add<InCompleteTask>([] { return std::make_shared<InCompleteTask>(tickRepository()); }, reopenName);
  registered_.add<TaskDetailsScreenCubit>(
      [=] {
        // editSubtask is resolved under the same name as in the subtask form's cubit, so both edit
        // through the one registration. The notifiers and settings are optional and may be null.
        return std::make_shared<TaskDetailsScreenCubit>(TaskDetailsScreenCubit::Deps{
            .getCalendarData = sl().get<GetCalendarDataUseCase>(),
            .updateTasks = sl().get<UpdateTasksUseCase>(updateName),
            .completeTask = sl().get<CompleteTask>(completeName),
            .inCompleteTask = sl().get<InCompleteTask>(reopenName),
            .editSubtask = sl().get<EditSubtaskUsecase>(editName),
            .refresh = maybe<RefreshNotifyModel>(),
            .scheduleUpdate = maybe<ScheduleUpdateNotifier>(),
            .calendarRefresh = maybe<CalendarRefreshNotifyModel>(),
            .refreshProfile = maybe<RefreshProfileNotifier>(),
            .settings = maybe<SettingsDataNotifier>()});
      },
      named(kTaskDetailsCubitName, tag), [](TaskDetailsScreenCubit& cubit) { cubit.close(); });
}

// The exam and class use cases each call entryRepository() in their own factory, so they share a
// repository only when one is registered.
void SubjectDetailsScreenDependencies::dependencies(const std::optional<std::string>& tag) {
  registerCalendarChain();
  const std::string examsName = named("SubjectDetailsScreenDependencies::UpdateExamsUseCase", tag);
  const std::string className = named("SubjectDetailsScreenDependencies::UpdateClassUseCase", tag);
  registered_.add<UpdateExamsUseCase>([] { return std::make_shared<UpdateExamsUseCase>(entryRepository()); }, examsName);
  registered_.add<UpdateClassUseCase>([] { return std::make_shared<UpdateClassUseCase>(entryRepository()); }, className);
  registered_.add<SubjectDetailsScreenCubit>(
      [=] {
        // Looked up when the factory runs, not when the scope is set up. Without a global
        // repository getTasks is null, and the cubit is still created.
        auto global = maybe<IGlobalRepository>();
        return std::make_shared<SubjectDetailsScreenCubit>(SubjectDetailsScreenCubit::Deps{
            .getCalendarData = sl().get<GetCalendarDataUseCase>(),
            .getTasks = global ? std::make_shared<GetTasksActivitiesListUseCase>(global) : nullptr,
            .updateExams = sl().get<UpdateExamsUseCase>(examsName),
            .scheduleUpdate = maybe<ScheduleUpdateNotifier>(),
            .refresh = maybe<RefreshNotifyModel>(),
            .calendarRefresh = maybe<CalendarRefreshNotifyModel>(),
            .settings = maybe<SettingsDataNotifier>()});
      },
      named(kSubjectDetailsCubitName, tag), [](SubjectDetailsScreenCubit& cubit) { cubit.close(); });
}

namespace {

// Shared by the holiday and extra pages. The calendar use case comes from registerCalendarChain(),
// so that must have run; the upload use case is looked up under the page's own name and is null if
// it was not registered.
PictureDetailsDeps pictureDeps(const std::string& uploadName) {
  return {.getCalendarData = sl().get<GetCalendarDataUseCase>(),
          .uploadPicture = maybe<UploadPictureUsecase>(uploadName),
          .refresh = maybe<RefreshNotifyModel>(),
          .calendarRefresh = maybe<CalendarRefreshNotifyModel>(),
          .scheduleUpdate = maybe<ScheduleUpdateNotifier>()};
}

}  // namespace

// The global repository is looked up here, at registration, and captured by the upload factory,
// which thereby shares its ownership.
void HolidayDetailsScreenDependencies::dependencies(const std::optional<std::string>& tag) {
  registerCalendarChain();
  // Both use cases under one name: they differ by type.
  const std::string name = named("HolidayDetailsScreenDependencies::uploadPictureUseCase", tag);
  registered_.add<UpdateHolidayUseCase>([] { return std::make_shared<UpdateHolidayUseCase>(entryRepository()); }, name);
  if (auto global = maybe<IGlobalRepository>())
    registered_.add<UploadPictureUsecase>([global] { return std::make_shared<UploadPictureUsecase>(global); }, name);
  // If there was no global repository above, no upload use case was added under this name, and
  // pictureDeps() passes null for it.
  registered_.add<HolidayDetailsScreenCubit>(
      [=] {
        return std::make_shared<HolidayDetailsScreenCubit>(pictureDeps(name), sl().get<UpdateHolidayUseCase>(name),
                                                           maybe<PersonalizedSettingsNotifier>());
      },
      named(kHolidayDetailsCubitName, tag), [](HolidayDetailsScreenCubit& cubit) { cubit.close(); });
}

// Same scheme as the holiday page, but the upload and update use cases have separate names, so the
// cubit's factory needs both.
void ExtraDetailsScreenDependencies::dependencies(const std::optional<std::string>& tag) {
  registerCalendarChain();
  const std::string uploadName = named("ExtraDetailsScreenDependencies::UploadPictureUsecase", tag);
  const std::string updateName = named("ExtraDetailsScreenDependencies::UpdateXtraUseCase", tag);
  if (auto global = maybe<IGlobalRepository>())
    registered_.add<UploadPictureUsecase>([global] { return std::make_shared<UploadPictureUsecase>(global); }, uploadName);
  registered_.add<UpdateXtraUseCase>([] { return std::make_shared<UpdateXtraUseCase>(entryRepository()); }, updateName);
  registered_.add<ExtraDetailsScreenCubit>(
      [=] { return std::make_shared<ExtraDetailsScreenCubit>(pictureDeps(uploadName), sl().get<UpdateXtraUseCase>(updateName)); },
      named(kExtraDetailsCubitName, tag), [](ExtraDetailsScreenCubit& cubit) { cubit.close(); });
}

}  // namespace plannora
