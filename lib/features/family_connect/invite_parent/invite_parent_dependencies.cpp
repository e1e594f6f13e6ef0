#include "lib/features/family_connect/invite_parent/invite_parent_dependencies.h"

#include "lib/features/family_connect/invite_parent/invite_parent_cubit.h"
#include "lib/features/family_connect/invite_parent/parent_portal_intro_cubit.h"
#include "platform/core/service_locator.h"

namespace plannora {

namespace {

template <class C>
bool registerCubit() {
  if (sl().isRegistered<C>()) return false;
  sl().registerLazySingleton<C>([] { return std::make_shared<C>(); });
  return true;
}

template <class C>
void removeCubit(bool& owner) {
  if (!owner || !sl().isRegistered<C>()) return;
  owner = false;
  sl().get<C>()->close();
  sl().unregister<C>();
}

}  // namespace

void InviteParentDependencies::dependencies(const std::optional<std::string>&) { owner_ = registerCubit<InviteParentCubit>(); }
void InviteParentDependencies::dispose(const std::optional<std::string>&) { removeCubit<InviteParentCubit>(owner_); }

void ParentPortalIntroDependencies::dependencies(const std::optional<std::string>&) {
  owner_ = registerCubit<ParentPortalIntroCubit>();
}
void ParentPortalIntroDependencies::dispose(const std::optional<std::string>&) {
  removeCubit<ParentPortalIntroCubit>(owner_);
}

}  // namespace plannora
