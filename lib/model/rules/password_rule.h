#pragma once
// The password rule of the screens that ask for a new password (the student's sign-up, reset,
// change; the parent's sign-up asks only for 8 characters): ValidationUtils::isPasswordValid
// checks it and kPasswordRuleText says it in the words every password hint uses.
#include "lib/model/rules/validation_utils.h"

namespace plannora {

inline constexpr const char* kPasswordRuleText =
    "Use 6 to 20 characters with an upper-case and a lower-case letter, a number and a symbol.";

}  // namespace plannora
