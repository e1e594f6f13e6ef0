/*
 * Wires the parent use cases and two cubits for the step that links a child during sign-up.
 * dependencies() builds one repository on the app-wide IDioWrapper and records a factory under a
 * fixed name for each object. The cubit factories look up the use cases and the notifier by those
 * same names, so both cubits work on shared instances. registered_ keeps the record that dispose()
 * later undoes.
 */
#include "lib/features/parent/signup/parent_signup_child_link_dependencies.h"

#include "lib/features/parent/common/services/parent_use_cases.h"
#include "lib/features/parent/connections/connected_students_cubit.h"
#include "lib/features/parent/connections/linked_account_tab_cubit.h"
#include "lib/managers/analytics_service.h"
#include "lib/model/core/parent_notifiers.h"
#include "lib/network/dio_wrapper.h"
#include "lib/services/shared_preference_service.h"

namespace plannora {

namespace {

constexpr const char* kInvite = "parent-signup-child-link-invite";
constexpr const char* kGetChildren = "parent-signup-child-link-get-children";
constexpr const char* kRemove = "parent-signup-child-link-remove";
constexpr const char* kVerify = "parent-signup-child-link-verify";
constexpr const char* kNotifier = "parent-signup-child-link-notifier";

}  // namespace

// The tag parameter is unnamed because it plays no part: the names are constants, so they are the
// same whatever tag the route passes.
void ParentSignupChildLinkDependencies::dependencies(const std::optional<std::string>&) {
  // Each factory that needs the repository captures this shared_ptr by value, which keeps it alive
  // after this method returns and gives every use case the same data source.
  auto repository =
      std::make_shared<ParentRepositoryImpl>(std::make_shared<ParentRemoteDataSourceImpl>(sl().get<IDioWrapper>()));
  registered_.add<InviteChildUseCase>([repository] { return std::make_shared<InviteChildUseCase>(repository); }, kInvite);
  registered_.add<GetAllChildrenUseCase>([repository] { return std::make_shared<GetAllChildrenUseCase>(repository); },
                                         kGetChildren);
  registered_.add<RemoveChildUseCase>([repository] { return std::make_shared<RemoveChildUseCase>(repository); }, kRemove);
  registered_.add<VerifyChildOtpUsecase>([repository] { return std::make_shared<VerifyChildOtpUsecase>(repository); },
                                         kVerify);
  registered_.add<ChildDataChangedNotifier>([] { return std::make_shared<ChildDataChangedNotifier>(); }, kNotifier);
  // The lookups run when the cubit is first asked for, not here, and they need the names
  // registered above. Analytics goes through getIfRegistered, so the cubit can be created without
  // it. The last argument closes the cubit when the registration is undone.
  registered_.add<LinkedAccountTabCubit>(
      [] {
        return LinkedAccountTabCubit::create({.analytics = sl().getIfRegistered<IAnalyticsService>(),
                                              .getAllChildren = sl().get<GetAllChildrenUseCase>(kGetChildren),
                                              .inviteChild = sl().get<InviteChildUseCase>(kInvite),
                                              .removeChild = sl().get<RemoveChildUseCase>(kRemove),
                                              .childDataChanged = sl().get<ChildDataChangedNotifier>(kNotifier),
                                              .verifyChildOtp = sl().get<VerifyChildOtpUsecase>(kVerify)});
      },
      kChildLinkCubitName, [](LinkedAccountTabCubit& cubit) { cubit.close(); });
  // Shares the get-children and remove use cases and the notifier with the cubit above. The
  // join-code and invitation use cases are built in place, because nothing else here looks them up
  // by name.
  registered_.add<ConnectedStudentsCubit>(
      [repository] {
        return ConnectedStudentsCubit::create(
            {.getAllChildren = sl().get<GetAllChildrenUseCase>(kGetChildren),
             .removeChild = sl().get<RemoveChildUseCase>(kRemove),
             .analytics = sl().getIfRegistered<IAnalyticsService>(),
             .childDataChanged = sl().get<ChildDataChangedNotifier>(kNotifier),
             .getJoinCode = std::make_shared<GetJoinCodeUseCase>(repository),
             .getJoinCodeStatus = std::make_shared<GetJoinCodeStatusUseCase>(repository),
             .sendInvitation = std::make_shared<SendInvitationUseCase>(repository),
             .getInvitations = std::make_shared<GetInvitationsUseCase>(repository),
             .resendInvitation = std::make_shared<ResendInvitationUseCase>(repository),
             .revokeInvitation = std::make_shared<RevokeInvitationUseCase>(repository),
             .preferences = sl().getIfRegistered<ISharedPreferenceService>(),
             .pushNotifier = sl().getIfRegistered<ParentConnectPushNotifier>()});
      },
      kChildLinkStudentsCubitName, [](ConnectedStudentsCubit& cubit) { cubit.close(); });
}

// Undoing in reverse takes the cubits down first, while the use cases and notifier they hold are
// still registered.
void ParentSignupChildLinkDependencies::dispose(const std::optional<std::string>&) { registered_.undoAll(); }

}  // namespace plannora
