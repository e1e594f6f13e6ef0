/*
 * Looks up the stored session's bearer token in a data folder's keychain; an empty string means
 * none was found.
 */
#include "lib/app/session_bearer_token.h"

#include <string_view>

#include "lib/services/storage_keys.h"
#include "platform/device/keychain_store.h"

namespace plannora {

std::string sessionBearerToken(const std::filesystem::path& dataDir) {
  const std::filesystem::path keychainFile = dataDir / "keychain.sqlite";
  if (!std::filesystem::exists(keychainFile)) return "";
  auto keychain = KeychainStore::open(keychainFile);
  if (!keychain) return "";
  // The access token comes before the guest one; a failed, absent or empty value moves on.
  for (std::string_view key : {storage_keys::kAccessToken, storage_keys::kGuestAccessToken}) {
    auto value = (*keychain)->read(key);
    if (value && *value && !(*value)->empty()) return **value;
  }
  return "";
}

}  // namespace plannora
