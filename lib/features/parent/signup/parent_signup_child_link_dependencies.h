#pragma once
// ParentSignupChildLinkDependencies: the connect-child step's own parent service layer, so a
// parent still signing up never shares state with an open portal. It makes one parent data
// source and repository and registers, as lazy singletons and each only when the name is free:
// "parent-signup-child-link-invite" (InviteChildUseCase), "-get-children" (GetAllChildrenUseCase),
// "-remove" (RemoveChildUseCase), "-verify" (VerifyChildOtpUsecase), "-notifier" (a
// ChildDataChangedNotifier of its own), "-cubit" (LinkedAccountTabCubit over these) and
// "-students-cubit" (ConnectedStudentsCubit). dispose() removes them in the reverse order,
// closing the state holders.
//
//   GoRouteWrapper{.dependencies = std::make_shared<ParentSignupChildLinkDependencies>(), ...}
//
// Lifetime: one per connect-child page. Threading: UI loop only.
#include <optional>
#include <string>

#include "lib/model/core/dependencies.h"
#include "lib/model/core/scope_registrations.h"

namespace plannora {

inline constexpr const char* kChildLinkCubitName = "parent-signup-child-link-cubit";
inline constexpr const char* kChildLinkStudentsCubitName = "parent-signup-child-link-students-cubit";

class ParentSignupChildLinkDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  ScopeRegistrations registered_;
};

}  // namespace plannora
