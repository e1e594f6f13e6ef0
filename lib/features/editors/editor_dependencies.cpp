/*
 * Wires the editor screens to the service locator. For a screen, dependencies() registers a lazy
 * factory for its cubit, and dispose() closes that cubit and removes it again, so the next visit
 * starts with a new one. The factories gather use cases, repositories and notifiers from the
 * locator at the moment the cubit is first requested; what isn't registered by then is passed as
 * null or replaced by a fallback. Screens that upload pictures also register an upload use case
 * under a name of their own. The optional string argument is ignored throughout.
 */
#include "lib/features/editors/editor_dependencies.h"

#include "lib/entries/bottom_sheet_create_use_cases.h"
#include "lib/features/editors/exams_screen_cubit.h"
#include "lib/features/editors/holiday_screen_cubit.h"
#include "lib/features/editors/tasks_screen_cubit.h"
#include "lib/features/editors/update_tasks_screen_cubit.h"
#include "lib/features/editors/xtra_screen_cubit.h"
#include "lib/network/dio_wrapper.h"
#include "lib/services/global_use_cases.h"
#include "platform/core/service_locator.h"

namespace plannora {

namespace {

// The upload use case has one type for several screens, so the name tells the registrations apart.
// With a shared name, one screen's dispose() would remove the use case another still needs.
constexpr const char* kHolidayUploadName = "UpdateHolidayEditScreenDependencies::uploadPictureUseCase";

// The entry service layer over the app's HTTP wrapper: the repository the hub sheet registers
// when it is open, else one of the screen's own.
std::shared_ptr<IBottomSheetCreateRepository> entryRepository() {
  if (auto registered = sl().getIfRegistered<IBottomSheetCreateRepository>()) return registered;
  // The fallback is not put into the locator, so another call builds another repository. Factories
  // that need it for both updating and deleting call entryRepository() once and share the result.
  return std::make_shared<BottomSheetCreateRepositoryImpl>(
      std::make_shared<BottomSheetCreateRemoteDataSourceImpl>(sl().getIfRegistered<IDioWrapper>()));
}

}  // namespace

void UpdateHolidayEditScreenDependencies::dependencies(const std::optional<std::string>&) {
  // Comes before the early return for the cubit, so a missing upload registration is added even
  // when the cubit is already there. Without a global repository nothing is registered and the
  // cubit gets a null uploadPicture. The lambda captures the repository found now, not the one
  // registered when the use case is first built.
  if (auto global = sl().getIfRegistered<IGlobalRepository>(); global && !sl().isRegistered<UploadPictureUsecase>(kHolidayUploadName))
    sl().registerLazySingleton<UploadPictureUsecase>([global] { return std::make_shared<UploadPictureUsecase>(global); },
                                                     kHolidayUploadName);
  // A repeated call keeps the existing cubit, and with it the state of an open screen.
  if (sl().isRegistered<UpdateHolidayEditScreenCubit>()) return;
  sl().registerLazySingleton<UpdateHolidayEditScreenCubit>([] {
    auto repository = entryRepository();
    return std::make_shared<UpdateHolidayEditScreenCubit>(UpdateHolidayEditScreenCubit::Deps{
        .updateHoliday = std::make_shared<UpdateHolidayUseCase>(repository),
        .deleteSchedule = std::make_shared<DeleteScheduleUsecase>(repository),
        .uploadPicture = sl().isRegistered<UploadPictureUsecase>(kHolidayUploadName)
                             ? sl().get<UploadPictureUsecase>(kHolidayUploadName)
                             : nullptr,
        .notifiers = ScheduleChangeNotifiers::registered()});
  });
}

void UpdateHolidayEditScreenDependencies::dispose(const std::optional<std::string>&) {
  if (sl().isRegistered<UpdateHolidayEditScreenCubit>()) {
    // Close first: once unregistered, the cubit can no longer be reached through the locator.
    sl().get<UpdateHolidayEditScreenCubit>()->close();
    sl().unregister<UpdateHolidayEditScreenCubit>();
  }
  // Checked apart from the cubit, since the two are registered independently and either may be
  // present alone.
  if (sl().isRegistered<UploadPictureUsecase>(kHolidayUploadName)) sl().unregister<UploadPictureUsecase>(kHolidayUploadName);
}

void ExamUpdateScreenDependencies::dependencies(const std::optional<std::string>&) {
  if (sl().isRegistered<ExamUpdateScreenCubit>()) return;
  // The lookups sit inside the lambda, so services registered after dependencies() but before the
  // first request for the cubit are still picked up.
  sl().registerLazySingleton<ExamUpdateScreenCubit>([] {
    auto repository = entryRepository();
    auto global = sl().getIfRegistered<IGlobalRepository>();
    // The time format use case needs the global repository, so it is null without one. Settings
    // and subjects are handed over as found, and may be missing too.
    return std::make_shared<ExamUpdateScreenCubit>(ExamUpdateScreenCubit::Deps{
        .updateExams = std::make_shared<UpdateExamsUseCase>(repository),
        .deleteSchedule = std::make_shared<DeleteScheduleUsecase>(repository),
        .getTimeFormat = global ? std::make_shared<GetUserPreferTimeUseCase>(global) : nullptr,
        .settings = sl().getIfRegistered<SettingsDataNotifier>(),
        .subjects = sl().getIfRegistered<UsersSubjectsListNotifier>(),
        .notifiers = ScheduleChangeNotifiers::registered()});
  });
}

void ExamUpdateScreenDependencies::dispose(const std::optional<std::string>&) {
  // Makes a second dispose(), or one without a matching dependencies(), harmless.
  if (!sl().isRegistered<ExamUpdateScreenCubit>()) return;
  sl().get<ExamUpdateScreenCubit>()->close();
  sl().unregister<ExamUpdateScreenCubit>();
}

// Differs from the edit screen's name, so the add and edit holiday screens can be registered side
// by side and torn down in either order.
constexpr const char* kHolidayFormUploadName = "HolidayFormScreenDependencies::UploadPictureUsecase";

void HolidayFormScreenDependencies::dependencies(const std::optional<std::string>&) {
  // Same order as on the edit screen: the named upload is in place before the cubit's factory can
  // look for it.
  if (auto global = sl().getIfRegistered<IGlobalRepository>(); global && !sl().isRegistered<UploadPictureUsecase>(kHolidayFormUploadName))
    sl().registerLazySingleton<UploadPictureUsecase>([global] { return std::make_shared<UploadPictureUsecase>(global); },
                                                     kHolidayFormUploadName);
  if (sl().isRegistered<HolidayScreenCubit>()) return;
  sl().registerLazySingleton<HolidayScreenCubit>([] {
    // Adding needs no delete use case, so the repository goes straight into the single use case
    // that takes it.
    return std::make_shared<HolidayScreenCubit>(HolidayScreenCubit::Deps{
        .addHoliday = std::make_shared<AddHolidayUseCase>(entryRepository()),
        .uploadPicture = sl().isRegistered<UploadPictureUsecase>(kHolidayFormUploadName)
                             ? sl().get<UploadPictureUsecase>(kHolidayFormUploadName)
                             : nullptr,
        .notifiers = ScheduleChangeNotifiers::registered()});
  });
}

void HolidayFormScreenDependencies::dispose(const std::optional<std::string>&) {
  if (sl().isRegistered<HolidayScreenCubit>()) {
    sl().get<HolidayScreenCubit>()->close();
    sl().unregister<HolidayScreenCubit>();
  }
  // Runs even if no cubit was registered, so the named upload doesn't outlast the screen.
  if (sl().isRegistered<UploadPictureUsecase>(kHolidayFormUploadName))
    sl().unregister<UploadPictureUsecase>(kHolidayFormUploadName);
}

void TasksFormScreenDependencies::dependencies(const std::optional<std::string>&) {
  if (sl().isRegistered<TasksScreenCubit>()) return;
  sl().registerLazySingleton<TasksScreenCubit>([] {
    auto global = sl().getIfRegistered<IGlobalRepository>();
    // Takes its three change notifiers one by one instead of through
    // ScheduleChangeNotifiers::registered(), as the task edit screen does. A notifier added to
    // that bundle therefore doesn't reach the task cubits by itself. pendingTitle is passed to
    // this cubit only.
    return std::make_shared<TasksScreenCubit>(TasksScreenCubit::Deps{
        .addTasks = std::make_shared<AddTasksUseCase>(entryRepository()),
        .getTimeFormat = global ? std::make_shared<GetUserPreferTimeUseCase>(global) : nullptr,
        .pendingTitle = sl().getIfRegistered<PendingQuickCaptureTitleNotifier>(),
        .scheduleUpdate = sl().getIfRegistered<ScheduleUpdateNotifier>(),
        .refresh = sl().getIfRegistered<RefreshNotifyModel>(),
        .calendarRefresh = sl().getIfRegistered<CalendarRefreshNotifyModel>()});
  });
}

void TasksFormScreenDependencies::dispose(const std::optional<std::string>&) {
  if (!sl().isRegistered<TasksScreenCubit>()) return;
  // The cubit is the only thing this screen registered, so there is no named upload to remove.
  sl().get<TasksScreenCubit>()->close();
  sl().unregister<TasksScreenCubit>();
}

void ExamsFormScreenDependencies::dependencies(const std::optional<std::string>&) {
  if (sl().isRegistered<ExamsScreenCubit>()) return;
  // Captures nothing: the repositories and notifiers are those present when the cubit is built.
  sl().registerLazySingleton<ExamsScreenCubit>([] {
    auto global = sl().getIfRegistered<IGlobalRepository>();
    return std::make_shared<ExamsScreenCubit>(ExamsScreenCubit::Deps{
        .addExams = std::make_shared<AddExamsUseCase>(entryRepository()),
        .getTimeFormat = global ? std::make_shared<GetUserPreferTimeUseCase>(global) : nullptr,
        .notifiers = ScheduleChangeNotifiers::registered()});
  });
}

void ExamsFormScreenDependencies::dispose(const std::optional<std::string>&) {
  if (!sl().isRegistered<ExamsScreenCubit>()) return;
  sl().get<ExamsScreenCubit>()->close();
  sl().unregister<ExamsScreenCubit>();
}

void UpdateTaskScreenDependencies::dependencies(const std::optional<std::string>&) {
  if (sl().isRegistered<UpdateTasksScreenCubit>()) return;
  sl().registerLazySingleton<UpdateTasksScreenCubit>([] {
    // One repository serves both updating and deleting, so the two use cases go through the same
    // data source.
    auto repository = entryRepository();
    auto global = sl().getIfRegistered<IGlobalRepository>();
    return std::make_shared<UpdateTasksScreenCubit>(UpdateTasksScreenCubit::Deps{
        .updateTasks = std::make_shared<UpdateTasksUseCase>(repository),
        .deleteSchedule = std::make_shared<DeleteScheduleUsecase>(repository),
        .getTimeFormat = global ? std::make_shared<GetUserPreferTimeUseCase>(global) : nullptr,
        .subjects = sl().getIfRegistered<UsersSubjectsListNotifier>(),
        .settings = sl().getIfRegistered<SettingsDataNotifier>(),
        .scheduleUpdate = sl().getIfRegistered<ScheduleUpdateNotifier>(),
        .refresh = sl().getIfRegistered<RefreshNotifyModel>(),
        .calendarRefresh = sl().getIfRegistered<CalendarRefreshNotifyModel>()});
  });
}

void UpdateTaskScreenDependencies::dispose(const std::optional<std::string>&) {
  if (!sl().isRegistered<UpdateTasksScreenCubit>()) return;
  // As on the other screens, the cubit is closed while the locator still holds it.
  sl().get<UpdateTasksScreenCubit>()->close();
  sl().unregister<UpdateTasksScreenCubit>();
}

constexpr const char* kXtraFormUploadName = "XtraScreenDependencies::UploadPictureUsecase";
// The add and edit forms have separate names, so closing one leaves the other's upload use case
// registered.
constexpr const char* kXtraEditUploadName = "UpdateXtraScreenDependencies::UploadPictureUsecase";

namespace {

// Does nothing if the name is taken or there is no global repository, so it can be called on each
// entry to the screen. The first registration under a name stays until closeAndRemove() takes it
// out.
void registerUpload(const char* name) {
  if (auto global = sl().getIfRegistered<IGlobalRepository>(); global && !sl().isRegistered<UploadPictureUsecase>(name))
    sl().registerLazySingleton<UploadPictureUsecase>([global] { return std::make_shared<UploadPictureUsecase>(global); }, name);
}

// Gives null instead of asking the locator for an unregistered name. Call it from the cubit's
// factory, after registerUpload() has run for the same name.
std::shared_ptr<UploadPictureUsecase> uploadNamed(const char* name) {
  return sl().isRegistered<UploadPictureUsecase>(name) ? sl().get<UploadPictureUsecase>(name) : nullptr;
}

// Takes down one screen's pair of registrations. Either may be absent, for example the upload when
// no global repository existed. uploadName must be the name given to registerUpload(), or that use
// case stays behind.
template <class Cubit>
void closeAndRemove(const char* uploadName) {
  if (sl().isRegistered<Cubit>()) {
    sl().get<Cubit>()->close();
    sl().unregister<Cubit>();
  }
  if (sl().isRegistered<UploadPictureUsecase>(uploadName)) sl().unregister<UploadPictureUsecase>(uploadName);
}

}  // namespace

void XtraScreenDependencies::dependencies(const std::optional<std::string>&) {
  // Has to precede the early return, or a registered cubit would keep a missing upload from being
  // added. A cubit already built keeps the uploadPicture it was given.
  registerUpload(kXtraFormUploadName);
  if (sl().isRegistered<XtraScreenCubit>()) return;
  sl().registerLazySingleton<XtraScreenCubit>([] {
    auto global = sl().getIfRegistered<IGlobalRepository>();
    return std::make_shared<XtraScreenCubit>(XtraScreenCubit::Deps{
        .addXtra = std::make_shared<AddXtraUseCase>(entryRepository()),
        .uploadPicture = uploadNamed(kXtraFormUploadName),
        .getTimeFormat = global ? std::make_shared<GetUserPreferTimeUseCase>(global) : nullptr,
        .notifiers = ScheduleChangeNotifiers::registered()});
  });
}

void XtraScreenDependencies::dispose(const std::optional<std::string>&) { closeAndRemove<XtraScreenCubit>(kXtraFormUploadName); }

void UpdateXtraScreenDependencies::dependencies(const std::optional<std::string>&) {
  registerUpload(kXtraEditUploadName);
  if (sl().isRegistered<UpdateXtraScreenCubit>()) return;
  sl().registerLazySingleton<UpdateXtraScreenCubit>([] {
    auto repository = entryRepository();
    auto global = sl().getIfRegistered<IGlobalRepository>();
    // The upload is looked up under the edit form's name; the add form's constant would tie this
    // cubit to a use case that the other screen's dispose() removes.
    return std::make_shared<UpdateXtraScreenCubit>(UpdateXtraScreenCubit::Deps{
        .updateXtra = std::make_shared<UpdateXtraUseCase>(repository),
        .deleteSchedule = std::make_shared<DeleteScheduleUsecase>(repository),
        .uploadPicture = uploadNamed(kXtraEditUploadName),
        .getTimeFormat = global ? std::make_shared<GetUserPreferTimeUseCase>(global) : nullptr,
        .notifiers = ScheduleChangeNotifiers::registered()});
  });
}

void UpdateXtraScreenDependencies::dispose(const std::optional<std::string>&) {
  // The cubit type and the name must belong to the same screen as in dependencies() above.
  closeAndRemove<UpdateXtraScreenCubit>(kXtraEditUploadName);
}

}  // namespace plannora
