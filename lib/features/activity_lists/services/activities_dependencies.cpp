/*
 * Registers the activity lists' services and, separately, the see-all page's two named tick use
 * cases. The factories look up their own dependencies only when they run, so the order of
 * registration does not matter, but whatever they ask for must be there at first use. Each scope
 * remembers what it added, so that leaving it does not remove registrations made elsewhere.
 */
#include "lib/features/activity_lists/services/activities_dependencies.h"

#include "lib/features/activity_lists/services/activities_use_cases.h"
#include "lib/services/global_use_cases.h"

namespace plannora {

// The first request for the class use case, for instance, builds the repository, which builds the
// data source, which needs an IDioWrapper.
void ActivitiesDependencies::dependencies(const std::optional<std::string>&) {
  registered_.add<IActivitiesScreenRemoteDataSource>(
      [] { return std::make_shared<ActivitiesScreenRemoteDataSourceImpl>(sl().get<IDioWrapper>()); });
  registered_.add<IActivitiesScreenRepository>([] {
    return std::make_shared<ActivitiesScreenRepositoryImpl>(sl().get<IActivitiesScreenRemoteDataSource>());
  });
  registered_.add<GetClassActivitiesListUseCase>(
      [] { return std::make_shared<GetClassActivitiesListUseCase>(sl().get<IActivitiesScreenRepository>()); });
  registered_.add<GetExamsActivitiesListUseCase>(
      [] { return std::make_shared<GetExamsActivitiesListUseCase>(sl().get<IActivitiesScreenRepository>()); });
  registered_.add<GetHolidayActivitiesListUseCase>(
      [] { return std::make_shared<GetHolidayActivitiesListUseCase>(sl().get<IActivitiesScreenRepository>()); });
  registered_.add<GetXtraActivitiesListUseCase>(
      [] { return std::make_shared<GetXtraActivitiesListUseCase>(sl().get<IActivitiesScreenRepository>()); });
  // Unlike the others, this one is built over IGlobalRepository, which this scope does not
  // register.
  registered_.add<GetTasksActivitiesListUseCase>(
      [] { return std::make_shared<GetTasksActivitiesListUseCase>(sl().get<IGlobalRepository>()); });
}

void ActivitiesDependencies::dispose(const std::optional<std::string>&) { registered_.undoAll(); }

namespace {

// The repository the named tick use cases were built over, kept by them.
std::shared_ptr<IActivitiesScreenRepository> seeAllRepository() {
  // Decided when a tick use case is first created: the lists' shared repository is used if
  // registered at that moment, otherwise a private one is built. The choice then stays with that
  // use case.
  if (sl().isRegistered<IActivitiesScreenRepository>()) return sl().get<IActivitiesScreenRepository>();
  auto remote = std::make_shared<ActivitiesScreenRemoteDataSourceImpl>(sl().get<IDioWrapper>());
  return std::make_shared<ActivitiesScreenRepositoryImpl>(std::move(remote));
}

}  // namespace

void registerSeeAllTaskUseCases() {
  // The two names are checked separately, so calling this again adds only what is absent.
  if (!sl().isRegistered<CompleteTask>(kSeeAllCompleteTaskName))
    sl().registerLazySingleton<CompleteTask>([] { return std::make_shared<CompleteTask>(seeAllRepository()); },
                                             kSeeAllCompleteTaskName);
  if (!sl().isRegistered<InCompleteTask>(kSeeAllInCompleteTaskName))
    sl().registerLazySingleton<InCompleteTask>([] { return std::make_shared<InCompleteTask>(seeAllRepository()); },
                                               kSeeAllInCompleteTaskName);
}

void disposeSeeAllTaskUseCases() {
  if (sl().isRegistered<CompleteTask>(kSeeAllCompleteTaskName)) sl().unregister<CompleteTask>(kSeeAllCompleteTaskName);
  if (sl().isRegistered<InCompleteTask>(kSeeAllInCompleteTaskName))
    sl().unregister<InCompleteTask>(kSeeAllInCompleteTaskName);
}

void SeeAllScreenDependencies::dependencies(const std::optional<std::string>&) {
  // Leaves registered_ false when the use case already exists, so dispose() will not remove a
  // registration that belongs to the session.
  if (sl().isRegistered<CompleteTask>(kSeeAllCompleteTaskName)) return;
  registerSeeAllTaskUseCases();
  registered_ = true;
}

void SeeAllScreenDependencies::dispose(const std::optional<std::string>&) {
  if (registered_) disposeSeeAllTaskUseCases();
  // Reset so that a repeated dispose() does nothing.
  registered_ = false;
}

}  // namespace plannora
