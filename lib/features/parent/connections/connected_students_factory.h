#pragma once
// The connection state holders over the portal's registered use cases, notifiers and
// preferences (the portal's dependency scope registers them; outside it, over use cases of
// their own on a repository of their own):
//   makeConnectedStudentsCubit  for a screen opened without a caller's cubit
//   makeLinkedAccountTabCubit   the portal's shared one, registered by its scope
// Threading: UI loop only.
#include <memory>

#include "lib/features/parent/connections/connected_students_cubit.h"
#include "lib/features/parent/connections/linked_account_tab_cubit.h"

namespace plannora {

std::shared_ptr<ConnectedStudentsCubit> makeConnectedStudentsCubit();
std::shared_ptr<LinkedAccountTabCubit> makeLinkedAccountTabCubit();

}  // namespace plannora
