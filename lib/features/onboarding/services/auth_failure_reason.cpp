#include "lib/features/onboarding/services/auth_failure_reason.h"

#include <algorithm>
#include <cctype>

namespace plannora {

std::string mapAuthFailureReason(const std::string& message) {
  std::string lower = message;
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto has = [&](const char* part) { return lower.find(part) != std::string::npos; };
  if (has("password")) return "wrong_password";
  if (has("already") || has("in use") || has("exists")) return "email_in_use";
  if (has("cancel")) return "sso_cancelled";
  if (has("network") || has("connection")) return "network";
  return message;
}

}  // namespace plannora
