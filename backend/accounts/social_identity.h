#pragma once
// Reading the identity tokens of the app's Google and Apple sign-in. The stand-in identity
// provider (the host's account chooser) signs what it asserts with the key it shares with this
// backend (platform/identity/identity_assertion.h); only such a token, still good and naming
// the provider the app names, is an identity. An address alone, or a token without a good
// signature, is none, and without a key no token is.
#include "platform/identity/identity_assertion.h"

#include <cstdint>
#include <optional>
#include <string>

namespace plannora {

struct StandInIdentity {
  std::string email, firstName, lastName;
};

std::optional<StandInIdentity> readStandInIdentity(const std::string& token, const std::string& provider,
                                                   const std::optional<IdentityKey>& key, std::int64_t nowSeconds);

}  // namespace plannora
