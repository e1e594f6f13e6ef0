/*
 * Turns a signed sign-in token into a normalised identity, or into nothing if any check fails.
 */
#include "backend/accounts/social_identity.h"

#include "backend/store/account_store.h"

namespace plannora {

std::optional<StandInIdentity> readStandInIdentity(const std::string& token, const std::string& provider,
                                                   const std::optional<IdentityKey>& key, std::int64_t nowSeconds) {
  if (!key) return std::nullopt;
  const auto asserted = verifyIdentity(token, *key, nowSeconds);
  if (!asserted || asserted->provider != provider) return std::nullopt;
  // Without a given name the full name serves as first name, so "Ada Lovelace" lands there whole.
  StandInIdentity id{.email = normaliseEmail(asserted->email),
                     .firstName = asserted->givenName.empty() ? asserted->name : asserted->givenName,
                     .lastName = asserted->familyName};
  // Checked after normalising, on the exact address the caller receives.
  if (!looksLikeEmail(id.email)) return std::nullopt;
  return id;
}

}  // namespace plannora
