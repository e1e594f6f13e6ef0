/*
 * Builds the two connection cubits and decides where their dependencies come from. Each factory
 * makes one local UseCases helper, which takes a use case from the service locator when it is
 * registered there and otherwise constructs it over a repository created on first need. The use
 * cases built this way for one cubit share that repository, while another factory call gets
 * another one.
 */
#include "lib/features/parent/connections/connected_students_factory.h"

#include "lib/features/parent/common/services/parent_remote_data_source.h"
#include "lib/features/parent/common/services/parent_repository.h"
#include "lib/features/parent/common/services/parent_use_cases.h"
#include "lib/managers/analytics_service.h"
#include "lib/network/dio_wrapper.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/service_locator.h"

namespace plannora {

namespace {

// The registered use cases; a screen opened outside the portal's scope (a sign-up step, a
// link) gets its own over one repository of its own.
class UseCases {
 public:
  template <class U>
  std::shared_ptr<U> get() {
    // A registration wins over a use case built here, and the choice is made per type, so one
    // cubit can mix registered and locally built ones.
    if (sl().isRegistered<U>()) return sl().get<U>();
    // Created lazily: when every requested use case is registered, no repository is made and
    // IDioWrapper is not looked up here.
    if (!repository_)
      repository_ = std::make_shared<ParentRepositoryImpl>(std::make_shared<ParentRemoteDataSourceImpl>(sl().get<IDioWrapper>()));
    return std::make_shared<U>(repository_);
  }

 private:
  std::shared_ptr<IParentRepository> repository_;
};

}  // namespace

std::shared_ptr<ConnectedStudentsCubit> makeConnectedStudentsCubit() {
  // One helper for the whole call, so GetJoinCodeUseCase and GetInvitationsUseCase, if both are
  // unregistered, get the same repository.
  UseCases useCases;
  // Dependencies read with getIfRegistered may be missing, and the join-code methods test
  // preferences, childDataChanged and pushNotifier before using them.
  return ConnectedStudentsCubit::create({.getAllChildren = useCases.get<GetAllChildrenUseCase>(),
                                         .removeChild = useCases.get<RemoveChildUseCase>(),
                                         .analytics = sl().get<IAnalyticsService>(),
                                         .childDataChanged = sl().getIfRegistered<ChildDataChangedNotifier>(),
                                         .getJoinCode = useCases.get<GetJoinCodeUseCase>(),
                                         .getJoinCodeStatus = useCases.get<GetJoinCodeStatusUseCase>(),
                                         .sendInvitation = useCases.get<SendInvitationUseCase>(),
                                         .getInvitations = useCases.get<GetInvitationsUseCase>(),
                                         .resendInvitation = useCases.get<ResendInvitationUseCase>(),
                                         .revokeInvitation = useCases.get<RevokeInvitationUseCase>(),
                                         .preferences = sl().getIfRegistered<ISharedPreferenceService>(),
                                         .pushNotifier = sl().getIfRegistered<ParentConnectPushNotifier>()});
}

std::shared_ptr<LinkedAccountTabCubit> makeLinkedAccountTabCubit() {
  UseCases useCases;
  // Designated initializers must follow the declaration order of the struct's fields, so a
  // reordering there has to be repeated here.
  return LinkedAccountTabCubit::create({.analytics = sl().get<IAnalyticsService>(),
                                        .getAllChildren = useCases.get<GetAllChildrenUseCase>(),
                                        .inviteChild = useCases.get<InviteChildUseCase>(),
                                        .removeChild = useCases.get<RemoveChildUseCase>(),
                                        .childDataChanged = sl().getIfRegistered<ChildDataChangedNotifier>(),
                                        .verifyChildOtp = useCases.get<VerifyChildOtpUsecase>()});
}

}  // namespace plannora
