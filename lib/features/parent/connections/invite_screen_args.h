#pragma once
// ParentInviteScreenArgs: the route arguments of the join-code (QR) and e-mail invite
// screens: where they were opened from, and the caller's ConnectedStudentsCubit (none: the
// screen makes its own from the registered use cases).
// Lifetime: plain values. Threading: UI loop only.
#include <memory>

#include "lib/model/enums/user_types.h"

namespace plannora {

class ConnectedStudentsCubit;

struct ParentInviteScreenArgs {
  InviteEntrySource source = InviteEntrySource::profileAdd;
  std::shared_ptr<ConnectedStudentsCubit> cubit;
};

}  // namespace plannora
