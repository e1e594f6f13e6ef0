/*
 * Fills and empties the service locator for the year list and the year form, which share one data
 * source, repository and set of use cases. Whichever scope comes first registers those services
 * and remembers it in ownsServices_; a scope that finds them present only adds its own cubits. On
 * dispose a scope closes its cubits first and then removes the services if it owns them. For this
 * to work, dependencies must run before dispose on the same scope object.
 */
#include "lib/features/manage_academic_year/academic_year_dependencies.h"

#include "lib/features/manage_academic_year/add_update_academic_year_cubit.h"
#include "lib/features/manage_academic_year/manage_academic_year_cubit.h"
#include "lib/features/manage_academic_year/new_term_bottom_sheet_cubit.h"
#include "lib/services/global_use_cases.h"
#include "platform/core/service_locator.h"

namespace plannora {

namespace {

template <class T>
void lazy(std::function<std::shared_ptr<T>()> make) {
  // An existing registration wins and the new factory is dropped. Registering is lazy, so the
  // object is built when it is first asked for.
  if (!sl().isRegistered<T>()) sl().registerLazySingleton<T>(std::move(make));
}

template <class T>
void removeIfRegistered() {
  if (sl().isRegistered<T>()) sl().unregister<T>();
}

template <class C>
void closeAndRemove() {
  if (!sl().isRegistered<C>()) return;
  // Closing comes before unregistering because a widget may still hold the cubit; removing the
  // registration alone would not stop its work.
  sl().get<C>()->close();
  sl().unregister<C>();
}

template <class UseCase>
void registerUseCase() {
  // The repository is looked up when the use case is built, not when it is registered.
  lazy<UseCase>([] { return std::make_shared<UseCase>(sl().get<IAcademicYearScreenRepository>()); });
}

// The data source, repository and six use cases, when not yet registered; true when this
// call registered them.
bool registerServices() {
  // The data source stands for the whole set. With the list open below the form, the form gets
  // false here and so leaves the services alone when it is disposed.
  if (sl().isRegistered<IAcademicYearScreenRemoteDataSource>()) return false;
  lazy<IAcademicYearScreenRemoteDataSource>(
      [] { return std::make_shared<AcademicYearScreenRemoteDataSourceImpl>(sl().getIfRegistered<IDioWrapper>()); });
  lazy<IAcademicYearScreenRepository>([] {
    return std::make_shared<AcademicYearScreenRepositoryImpl>(sl().get<IAcademicYearScreenRemoteDataSource>());
  });
  registerUseCase<CreateAcademicYearUsecase>();
  registerUseCase<UpdateAcademicYearUsecase>();
  registerUseCase<DeleteAcademicYearUsecase>();
  registerUseCase<CreateTermUsecase>();
  registerUseCase<UpdateTermUsecase>();
  registerUseCase<DeleteTermUsecase>();
  return true;
}

// Runs in the reverse order of registration, so users go before what they use.
void removeServices() {
  removeIfRegistered<DeleteTermUsecase>();
  removeIfRegistered<UpdateTermUsecase>();
  removeIfRegistered<CreateTermUsecase>();
  removeIfRegistered<DeleteAcademicYearUsecase>();
  removeIfRegistered<UpdateAcademicYearUsecase>();
  removeIfRegistered<CreateAcademicYearUsecase>();
  removeIfRegistered<IAcademicYearScreenRepository>();
  removeIfRegistered<IAcademicYearScreenRemoteDataSource>();
}

// Prefers the registered use case, otherwise builds an unregistered one over the global
// repository. The result is null when neither is registered.
std::shared_ptr<GetAllAcademicYearUseCase> getAllYears() {
  if (auto registered = sl().getIfRegistered<GetAllAcademicYearUseCase>()) return registered;
  auto global = sl().getIfRegistered<IGlobalRepository>();
  return global ? std::make_shared<GetAllAcademicYearUseCase>(global) : nullptr;
}

}  // namespace

void ManageAcademicScreenDependencies::dependencies(const std::optional<std::string>&) {
  ownsServices_ = registerServices();
  lazy<ManageAcademicYearCubit>(
      [] { return std::make_shared<ManageAcademicYearCubit>(getAllYears(), sl().getIfRegistered<AcademicYearNotifier>()); });
}

void ManageAcademicScreenDependencies::dispose(const std::optional<std::string>&) {
  closeAndRemove<ManageAcademicYearCubit>();
  if (ownsServices_) removeServices();
}

void AddUpdateAcademicScreenDependencies::dependencies(const std::optional<std::string>&) {
  ownsServices_ = registerServices();
  // The use cases are taken now: the list below may leave (and remove its registrations)
  // while this form is still shown.
  AddUpdateAcademicYearCubit::Deps year{.create = sl().get<CreateAcademicYearUsecase>(),
                                        .update = sl().get<UpdateAcademicYearUsecase>(),
                                        .remove = sl().get<DeleteAcademicYearUsecase>(),
                                        .notifier = sl().getIfRegistered<AcademicYearNotifier>()};
  NewTermBottomSheetCubit::Deps term{.create = sl().get<CreateTermUsecase>(),
                                     .update = sl().get<UpdateTermUsecase>(),
                                     .remove = sl().get<DeleteTermUsecase>()};
  // Both factories capture their Deps by value, so the shared pointers keep the use cases alive
  // even after the locator has dropped them.
  lazy<AddUpdateAcademicYearCubit>([year] { return std::make_shared<AddUpdateAcademicYearCubit>(year); });
  lazy<NewTermBottomSheetCubit>([term] { return std::make_shared<NewTermBottomSheetCubit>(term); });
}

void AddUpdateAcademicScreenDependencies::dispose(const std::optional<std::string>&) {
  closeAndRemove<NewTermBottomSheetCubit>();
  closeAndRemove<AddUpdateAcademicYearCubit>();
  if (ownsServices_) removeServices();
}

}  // namespace plannora
