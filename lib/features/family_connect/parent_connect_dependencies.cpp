#include "lib/features/family_connect/parent_connect_dependencies.h"

#include "lib/features/family_connect/family_connect_cubit.h"
#include "lib/features/family_connect/parent_connect_invite_cubit.h"
#include "platform/core/service_locator.h"

namespace plannora {

namespace {

enum class Lifetime { lazySingleton, factory };

// Registers T unless it is there, and remembers how to remove it again.
template <class T>
void own(std::vector<std::function<void()>>& undo, Lifetime lifetime, std::function<std::shared_ptr<T>()> make) {
  if (sl().isRegistered<T>()) return;
  if (lifetime == Lifetime::lazySingleton) sl().registerLazySingleton<T>(std::move(make));
  else sl().registerFactory<T>(std::move(make));
  undo.push_back([] {
    if (sl().isRegistered<T>()) sl().unregister<T>();
  });
}

template <class UseCase>
void ownUseCase(std::vector<std::function<void()>>& undo) {
  own<UseCase>(undo, Lifetime::lazySingleton, [] { return std::make_shared<UseCase>(sl().get<IParentConnectRepository>()); });
}

}  // namespace

void ParentConnectDependencies::dependencies(const std::optional<std::string>&) {
  own<IParentConnectRemoteDataSource>(undo_, Lifetime::lazySingleton, [] {
    return std::make_shared<ParentConnectRemoteDataSourceImpl>(sl().getIfRegistered<IDioWrapper>());
  });
  own<IParentConnectRepository>(undo_, Lifetime::lazySingleton, [] {
    return std::make_shared<ParentConnectRepositoryImpl>(sl().get<IParentConnectRemoteDataSource>());
  });
  ownUseCase<GetConnectedParentsUseCase>(undo_);
  ownUseCase<GetIncomingParentInvitesUseCase>(undo_);
  ownUseCase<ResolveParentInviteUseCase>(undo_);
  ownUseCase<AcceptParentInviteUseCase>(undo_);
  ownUseCase<DeclineParentInviteUseCase>(undo_);
  ownUseCase<RemoveConnectedParentUseCase>(undo_);
  own<FamilyConnectCubit>(undo_, Lifetime::factory, [] {
    return std::make_shared<FamilyConnectCubit>(
        FamilyConnectCubit::Deps{.incoming = sl().get<GetIncomingParentInvitesUseCase>(),
                                 .parents = sl().get<GetConnectedParentsUseCase>(),
                                 .remove = sl().get<RemoveConnectedParentUseCase>(),
                                 .decline = sl().get<DeclineParentInviteUseCase>(),
                                 .preferences = sl().getIfRegistered<ISharedPreferenceService>()});
  });
  own<ParentConnectInviteCubit>(undo_, Lifetime::factory, [] {
    return std::make_shared<ParentConnectInviteCubit>(
        ParentConnectInviteCubit::Deps{.resolve = sl().get<ResolveParentInviteUseCase>(),
                                       .accept = sl().get<AcceptParentInviteUseCase>(),
                                       .decline = sl().get<DeclineParentInviteUseCase>()});
  });
}

void ParentConnectDependencies::dispose(const std::optional<std::string>&) {
  // Newest first: the state holders go before the use cases they were built from.
  for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) (*it)();
  undo_.clear();
}

}  // namespace plannora
