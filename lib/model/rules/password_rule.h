#pragma once
// The one password rule of every screen that asks for a new password (student or parent sign-up,
// reset, change): ValidationUtils::isPasswordValid checks it and kPasswordRuleText says it in the
// words every password hint uses.
#include "lib/model/rules/validation_utils.h"

namespace plannora {

inline constexpr const char* kPasswordRuleText =
    "Use 6 to 20 characters with an upper-case and a lower-case letter, a number and a symbol.";

}  // namespace plannora
