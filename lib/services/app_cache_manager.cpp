/*
 * Backs the cache with an ordered map whose transparent comparator lets a string_view find an
 * entry without building a string.
 */
#include "lib/services/app_cache_manager.h"

namespace plannora {

std::optional<std::string> AppCacheManager::getString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool AppCacheManager::setString(std::string_view key, std::string value) {
  values_.insert_or_assign(std::string(key), std::move(value));
  return true;
}

}  // namespace plannora
