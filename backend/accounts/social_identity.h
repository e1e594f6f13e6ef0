#pragma once
// Reading the identity tokens that the app's Google and Apple sign-in stand-ins produce.
// Accepted forms: a JWT-shaped token whose payload (base64url JSON) carries "email" (and
// optionally "given_name", "family_name" or "name"), or the plain "standin:<provider>:<email>".
// The stand-in trusts the token as the real providers' SDKs would after verifying it; it
// checks only that the provider named inside matches, when one is named.
#include <optional>
#include <string>

namespace plannora {

struct StandInIdentity {
  std::string email, firstName, lastName;
};

std::optional<StandInIdentity> readStandInIdentity(const std::string& token, const std::string& provider);

}  // namespace plannora
