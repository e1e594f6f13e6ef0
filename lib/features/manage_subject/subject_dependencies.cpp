/*
 * Registers the objects behind the subject list and the subject sheet in the service locator, and
 * removes them again. The list's objects are registered lazily and without names, and whatever is
 * already registered is reused. The sheet's chain is built at once, and the scope remembers
 * whether it was the one to register it, so a later scope neither replaces nor removes it.
 * Teardown runs from the cubit down to the data source, closing the cubit before it leaves the
 * locator.
 */
#include "lib/features/manage_subject/subject_dependencies.h"

#include "lib/features/manage_subject/manage_subject_screen_cubit.h"
#include "lib/features/manage_subject/subject_add_form_screen_cubit.h"
#include "lib/services/global_use_cases.h"
#include "lib/shell/flavor.h"
#include "platform/core/service_locator.h"

namespace plannora {

namespace {

constexpr const char* kSheetSource = "__ADD_SUB_REMOTE_DS__";
constexpr const char* kSheetRepository = "__ADD_SUB_REPO__";

// Gives null for a type that is not registered, so a screen can be built where some services are
// absent; the receiver has to cope with the null.
template <class T>
std::shared_ptr<T> maybe(std::string_view name = {}) {
  return sl().isRegistered<T>(name) ? sl().get<T>(name) : nullptr;
}

// The first registration wins: a second scope asking for the same type and name changes nothing.
template <class T>
void lazy(std::function<std::shared_ptr<T>()> make, std::string name = {}) {
  if (!sl().isRegistered<T>(name)) sl().registerLazySingleton<T>(std::move(make), std::move(name));
}

template <class T>
void removeIfRegistered(std::string_view name = {}) {
  if (sl().isRegistered<T>(name)) sl().unregister<T>(name);
}

// Closing has to come first, because after unregister the locator can no longer hand out the
// cubit.
template <class C>
void closeAndRemove() {
  if (!sl().isRegistered<C>()) return;
  sl().get<C>()->close();
  sl().unregister<C>();
}

std::string defaultImageUrl() {
  try {
    return F::imagesBaseDefaultUrl();
  } catch (const std::exception&) {
    return "";  // no images base in this environment: the subject goes without a photo
  }
}

}  // namespace

void ManageSubjectScreenDependencies::dependencies(const std::optional<std::string>&) {
  lazy<IManageSubjectRemoteDataSource>(
      [] { return std::make_shared<ManageSubjectRemoteDataSourceImpl>(maybe<IDioWrapper>()); });
  lazy<IManageSubjectRepository>(
      [] { return std::make_shared<ManageSubjectRepositoryImpl>(sl().get<IManageSubjectRemoteDataSource>()); });
  // Looks the repository up when the cubit is built, not when the scope is set up, so both use
  // cases below share the registered instance.
  auto repository = [] { return sl().get<IManageSubjectRepository>(); };
  lazy<ManageSubjectScreenCubit>([repository] {
    // Without a global repository the subject and year use cases are null, while the usage and
    // update ones are still made from the list's own repository.
    auto global = maybe<IGlobalRepository>();
    return std::make_shared<ManageSubjectScreenCubit>(ManageSubjectScreenCubit::Deps{
        .getSubjects = global ? std::make_shared<GetSubjectListUseCase>(global) : nullptr,
        .subjects = maybe<UsersSubjectsListNotifier>(),
        .getAllYears = global ? std::make_shared<GetAllAcademicYearUseCase>(global) : nullptr,
        .usage = std::make_shared<GetSubjectUsageUseCase>(repository()),
        .update = std::make_shared<UpdateSubjectUseCase>(repository()),
        .preferences = maybe<ISharedPreferenceService>(),
        .analytics = maybe<IAnalyticsService>()});
  });
}

void ManageSubjectScreenDependencies::dispose(const std::optional<std::string>&) {
  closeAndRemove<ManageSubjectScreenCubit>();
  removeIfRegistered<IManageSubjectRepository>();
  removeIfRegistered<IManageSubjectRemoteDataSource>();
}

void SubjectAddFormScreenDependencies::dependencies(const std::optional<std::string>&) {
  // One sheet at a time: a second opening above the first leaves the first one's objects alone.
  owner_ = !sl().isRegistered<SubjectAddFormScreenCubit>();
  if (!owner_) return;
  auto source = std::make_shared<ManageSubjectRemoteDataSourceImpl>(maybe<IDioWrapper>());
  auto repository = std::make_shared<ManageSubjectRepositoryImpl>(source);
  sl().registerSingleton<IManageSubjectRemoteDataSource>(source, kSheetSource);
  sl().registerSingleton<IManageSubjectRepository>(repository, kSheetRepository);
  // The image address is passed as a function, so it is read when the cubit asks for it and not
  // while the scope is being set up.
  SubjectAddFormScreenCubit::Deps deps{.add = std::make_shared<AddNewSubjectUseCase>(repository),
                                       .update = std::make_shared<UpdateSubjectUseCase>(repository),
                                       .remove = std::make_shared<DeleteSubjectUseCase>(repository),
                                       .usage = std::make_shared<GetSubjectUsageUseCase>(repository),
                                       .subjects = maybe<UsersSubjectsListNotifier>(),
                                       .refresh = maybe<RefreshNotifyModel>(),
                                       .calendarRefresh = maybe<CalendarRefreshNotifyModel>(),
                                       .scheduleUpdate = maybe<ScheduleUpdateNotifier>(),
                                       .preferences = maybe<ISharedPreferenceService>(),
                                       .analytics = maybe<IAnalyticsService>(),
                                       .defaultImageUrl = defaultImageUrl};
  // This registration carries no name, and it is the one that the ownership test of the next scope
  // looks for.
  sl().registerSingleton<SubjectAddFormScreenCubit>(std::make_shared<SubjectAddFormScreenCubit>(std::move(deps)));
}

void SubjectAddFormScreenDependencies::dispose(const std::optional<std::string>&) {
  // A scope that registered nothing must remove nothing, or it would take the objects from the
  // sheet still open beneath it.
  if (!owner_) return;
  // Runs while the cubit is still registered and open; the next line closes and removes it.
  if (sl().isRegistered<SubjectAddFormScreenCubit>()) sl().get<SubjectAddFormScreenCubit>()->stateDispose();
  closeAndRemove<SubjectAddFormScreenCubit>();
  removeIfRegistered<IManageSubjectRepository>(kSheetRepository);
  removeIfRegistered<IManageSubjectRemoteDataSource>(kSheetSource);
}

}  // namespace plannora
