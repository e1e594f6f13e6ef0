#pragma once
// What the linked step of the parent sign-up (and of inviting a child from the portal) is opened
// with: the student who accepted and where the invite flow started.
//
//   GoRouter::of(context).push("/parent-signup-linked-screen",
//                              ParentSignupLinkedArgs{.studentName = "Mia Lopez", .source = source});
#include <string>

#include "lib/model/enums/user_types.h"

namespace plannora {

struct ParentSignupLinkedArgs {
  std::string studentName;
  InviteEntrySource source = InviteEntrySource::onboarding;
  bool operator==(const ParentSignupLinkedArgs&) const = default;
};

}  // namespace plannora
