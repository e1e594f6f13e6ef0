#pragma once
// PasswordStrengthCard: the strength of a new password as the user types it: four segments,
// "STRENGTH · " with the label, and a checklist of "8+ characters", "Number included" and
// "Symbol included", each marked when it holds.
//
// passwordStrength(text): the filled segments (of 4) — 0 for an empty text, 4 when all three
// criteria hold, otherwise the number that hold plus 1 — and the label: 2 "FAIR", 3 "GOOD",
// 4 "STRONG", anything else "WEAK".
//
//   PasswordStrengthCard{.password = newPassword.text()}
//
// Threading: UI loop only.
#include <string>

#include "platform/ui/widget.h"

namespace plannora {

struct PasswordStrength {
  int segments = 0;
  std::string label;
  bool longEnough = false, hasNumber = false, hasSymbol = false;
  bool operator==(const PasswordStrength&) const = default;
};

PasswordStrength passwordStrength(const std::string& password);

struct PasswordStrengthCard {
  ui::Key key;
  std::string password;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
