// Passwords around the edges of the password rule, for tests of every screen that asks for a new
// password: each screen must refuse exactly what ValidationUtils::isPasswordValid refuses.
#pragma once

#include <array>

namespace plannora::testing {

struct PasswordRuleCase {
  const char* note;
  const char* password;
};

inline constexpr std::array<PasswordRuleCase, 8> kPasswordRuleCases{{
    {"five characters of every kind", "aB3$x"},
    {"six characters of every kind", "aB3$xy"},
    {"twenty characters", "aB3$xyzzzzzzzzzzzzzz"},
    {"twenty-one characters", "aB3$xyzzzzzzzzzzzzzzz"},
    {"eight characters with a number and a symbol, no upper-case letter", "abcdef1!"},
    {"no lower-case letter", "ABCDEF1!"},
    {"no number", "Abcdefg!"},
    {"no symbol", "Abcdefg1"},
}};

}  // namespace plannora::testing
