#pragma once
// CacheOptions: how the response cache treats a GET request.
//
// The app's options (getCacheOptions): every request goes to the network and a successful
// answer is stored unless its Cache-Control says "no-store"; a stored answer replaces an error
// answer with status 408, 429, 500, 502, 503 or 504; a network failure is not answered from
// the store (the wrapper's offline path does that with a copy whose policy is cacheOnly); an
// answer is served for at most 7 days; the key is the method and the full URL with its query;
// answers to anything but GET are never stored.
//
// Never cached at all: GETs that change state on the server (completing or reopening a task)
// and the session endpoints below "/auth/" (sign-out, verification mails). Answering them from
// the store would report a success that never happened.
//
// Lifetime: shared, immutable; one app-wide instance. Threading: any.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lib/network/response_cache_store.h"
#include "platform/core/duration.h"

namespace plannora {

enum class CachePolicy {
  refresh,    // send; store what may be stored
  cacheOnly,  // answer from the store only, whatever its freshness within maxStale
};

enum class CachePriority { low, normal, high };

struct CacheOptions {
  std::shared_ptr<ResponseCacheStore> store;
  CachePolicy policy = CachePolicy::refresh;
  std::vector<int> hitCacheOnErrorCodes = {408, 429, 500, 502, 503, 504};
  bool hitCacheOnNetworkFailure = false;
  Duration maxStale = std::chrono::hours(24 * 7);
  CachePriority priority = CachePriority::normal;
  // Whose answers are stored and served: the signed-in user, the guest session or nobody.
  std::function<std::string()> identity;

  CacheOptions withPolicy(CachePolicy newPolicy) const {
    CacheOptions copy = *this;
    copy.policy = newPolicy;
    return copy;
  }
};

// False for the GET paths whose answers must never be stored or served from the store.
bool isCacheablePath(std::string_view path);

// The store key of a request: the method and the full URL with its query.
std::string cacheKeyFor(std::string_view method, std::string_view fullUrlWithQuery);

}  // namespace plannora
