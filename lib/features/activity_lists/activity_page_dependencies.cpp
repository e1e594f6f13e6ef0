/*
 * Ties each activity page's cubit to the lifetime of that page's scope in the service locator. The
 * base class sets up the activity-list scope and then hands its registration record to the
 * subclass's registerPage(); disposal walks back the other way. The factories look up their
 * collaborators only when they run, and they take notifiers through getIfRegistered, so a page can
 * be built in an app that has not registered one.
 */
#include "lib/features/activity_lists/activity_page_dependencies.h"

#include "lib/features/activity_lists/class_page_cubit.h"
#include "lib/features/activity_lists/exams_page_cubit.h"
#include "lib/features/activity_lists/holiday_page_cubit.h"
#include "lib/features/activity_lists/tasks_page_cubit.h"
#include "lib/features/activity_lists/xtra_page_cubit.h"

namespace plannora {

namespace {

// Handed to each cubit registration as its clean-up step. The notifiers are app-wide and outlast
// the page, so a cubit dropped without close() would miss its regular point for detaching from
// them.
template <class T>
void closeCubit(T& cubit) {
  cubit.close();
}

}  // namespace

// The tag reaches only the activity-list scope; registerPage() gets none.
void ActivityPageDependencies::dependencies(const std::optional<std::string>& tag) {
  activities_.dependencies(tag);
  registerPage(registered_);
}

// The page's registrations go first, so the cubit is closed while the use cases and the repository
// beneath it are still registered.
void ActivityPageDependencies::dispose(const std::optional<std::string>& tag) {
  registered_.undoAll();
  activities_.dispose(tag);
}

// The only page that passes settings, because its title follows the class word kept there.
void ClassPageDependencies::registerPage(ScopeRegistrations& registered) {
  registered.add<ClassPageCubit>([] {
    return ClassPageCubit::create({.useCase = sl().get<GetClassActivitiesListUseCase>(),
                                   .scheduleUpdates = sl().getIfRegistered<ScheduleUpdateNotifier>(),
                                   .subjects = sl().getIfRegistered<UsersSubjectsListNotifier>(),
                                   .settings = sl().getIfRegistered<SettingsDataNotifier>()});
  }, {}, closeCubit<ClassPageCubit>);
}

void ExamsPageDependencies::registerPage(ScopeRegistrations& registered) {
  registered.add<ExamsPageCubit>([] {
    return ExamsPageCubit::create({.useCase = sl().get<GetExamsActivitiesListUseCase>(),
                                   .scheduleUpdates = sl().getIfRegistered<ScheduleUpdateNotifier>(),
                                   .subjects = sl().getIfRegistered<UsersSubjectsListNotifier>()});
  }, {}, closeCubit<ExamsPageCubit>);
}

// The cubit's factory resolves the three task actions with get, so they must be registered by the
// time the cubit is first requested. All three are built over the same repository interface.
void TasksPageDependencies::registerPage(ScopeRegistrations& registered) {
  registered.add<MarkAllCompleted>(
      [] { return std::make_shared<MarkAllCompleted>(sl().get<IActivitiesScreenRepository>()); });
  registered.add<CompleteTask>([] { return std::make_shared<CompleteTask>(sl().get<IActivitiesScreenRepository>()); });
  registered.add<InCompleteTask>(
      [] { return std::make_shared<InCompleteTask>(sl().get<IActivitiesScreenRepository>()); });
  registered.add<TasksPageCubit>([] {
    return TasksPageCubit::create({.useCase = sl().get<GetTasksActivitiesListUseCase>(),
                                   .completeTask = sl().get<CompleteTask>(),
                                   .inCompleteTask = sl().get<InCompleteTask>(),
                                   .markAllCompleted = sl().get<MarkAllCompleted>(),
                                   .scheduleUpdates = sl().getIfRegistered<ScheduleUpdateNotifier>(),
                                   .subjects = sl().getIfRegistered<UsersSubjectsListNotifier>()});
  }, {}, closeCubit<TasksPageCubit>);
}

// No subjects notifier is passed, which leaves this list without a subject filter.
void HolidayPageDependencies::registerPage(ScopeRegistrations& registered) {
  registered.add<HolidayPageCubit>([] {
    return HolidayPageCubit::create({.useCase = sl().get<GetHolidayActivitiesListUseCase>(),
                                     .scheduleUpdates = sl().getIfRegistered<ScheduleUpdateNotifier>()});
  }, {}, closeCubit<HolidayPageCubit>);
}

// Like the holiday page, it leaves out the subjects notifier and so has no subject filter.
void XtraPageDependencies::registerPage(ScopeRegistrations& registered) {
  registered.add<XtraPageCubit>([] {
    return XtraPageCubit::create({.useCase = sl().get<GetXtraActivitiesListUseCase>(),
                                  .scheduleUpdates = sl().getIfRegistered<ScheduleUpdateNotifier>()});
  }, {}, closeCubit<XtraPageCubit>);
}

}  // namespace plannora
