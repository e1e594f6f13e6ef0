/*
 * Wires the HTTP clients to their interceptors, opens the response cache and works out whose
 * session is stored. Interceptors are handed to the client as shared pointers and get only a weak
 * pointer back, since a strong one would form a cycle that keeps both alive. The cache options
 * store the identity as a function and do not call it here, so a later sign-in or sign-out can
 * change the answer.
 */
#include "lib/services/client_setup.h"

#include <boost/json/parse.hpp>

#include "lib/network/cache_interceptor.h"
#include "lib/services/storage_keys.h"
#include "platform/core/log.h"

namespace plannora {

std::shared_ptr<CacheOptions> getCacheOptions(const std::filesystem::path& temporaryDirectory,
                                              std::function<std::string()> identity) {
  auto options = std::make_shared<CacheOptions>();
  auto store = ResponseCacheStore::open(temporaryDirectory / kResponseCacheFile);
  // A store that cannot be opened is logged, not reported to the caller: the options come back
  // with `store` as it was constructed.
  if (store) {
    options->store = *store;
  } else {
    log::error("Response cache unavailable: {}", store.error().message);
  }
  options->identity = std::move(identity);
  return options;
}

void clearCacheIfVersionChanged(PreferencesStore& preferences, ResponseCacheStore& store,
                                const std::string& currentVersion) {
  // Only equality counts, so a downgrade empties the store just as an upgrade does.
  if (preferences.getString(storage_keys::kApiCacheVersion) == currentVersion) return;
  if (auto cleared = store.clear(); !cleared) log::warn("Response cache clear failed: {}", cleared.error().message);
  (void)preferences.setString(storage_keys::kApiCacheVersion, currentVersion);
}

std::shared_ptr<DioClient> makeForegroundClient(std::shared_ptr<HttpClient> http, std::string baseUrl) {
  auto client = std::make_shared<DioClient>(std::move(http), BaseOptions{.baseUrl = std::move(baseUrl)});
  std::weak_ptr<DioClient> weak = client;
  client->addInterceptor(std::make_shared<CacheInterceptor>([weak](std::string_view path) {
    auto alive = weak.lock();
    // Once the client is gone there is no base URL to resolve against, so the path is returned as
    // it came.
    return alive ? alive->urlFor(path) : std::string(path);
  }));
  return client;
}

// `client` and `self` must name the same client: the first takes the interceptor, the second is
// what its retry sends through. If `self` has expired by then, the request ends with its first
// error.
std::shared_ptr<DioCustomInterceptors> installSessionInterceptor(DioClient& client, std::weak_ptr<DioClient> self,
                                                                 SessionInterceptorDeps deps) {
  auto interceptor = std::make_shared<DioCustomInterceptors>(std::move(self), std::move(deps));
  client.addInterceptor(interceptor);
  return interceptor;
}

std::shared_ptr<DioClient> makeBackgroundClient(std::shared_ptr<HttpClient> http, std::string baseUrl) {
  return std::make_shared<DioClient>(std::move(http), BaseOptions{.baseUrl = std::move(baseUrl),
                                                                  .connectTimeout = std::chrono::seconds(60),
                                                                  .sendTimeout = std::chrono::seconds(60),
                                                                  .receiveTimeout = std::chrono::seconds(60)});
}

std::shared_ptr<DioCustomInterceptorsForBgWorker> installBackgroundInterceptor(
    DioClient& client, std::weak_ptr<DioClient> self, std::shared_ptr<GetAccessTokenUseCase> getAccessToken,
    std::shared_ptr<RefreshTokenApiUseCase> refreshTokenApi, std::shared_ptr<ITimeZoneService> timeZoneService,
    std::shared_ptr<ISharedPreferenceService> preferences, std::filesystem::path refreshLockFile) {
  auto interceptor = std::make_shared<DioCustomInterceptorsForBgWorker>(
      std::move(self), std::move(getAccessToken), std::move(refreshTokenApi), std::move(timeZoneService),
      std::move(preferences), std::move(refreshLockFile));
  client.addInterceptor(interceptor);
  return interceptor;
}

std::string sessionIdentity(KeychainStore& keychain) {
  namespace k = storage_keys;
  // The first value_or covers a failed read, the second a key with no value. Both become "", so an
  // unreadable keychain looks the same as being signed out.
  auto read = [&](std::string_view key) { return keychain.read(key).value_or(std::nullopt).value_or(""); };
  // The user token is tested first, so guest tokens still stored beside it do not change the
  // result.
  if (!read(k::kAccessToken).empty()) {
    std::string id;
    const std::string user = read(k::kUserInformation);
    boost::system::error_code ec;
    // Passing ec makes malformed or empty text an error code instead of an exception; id then
    // stays empty.
    auto json = boost::json::parse(user, ec);
    if (!ec && json.is_object()) {
      // Only a string id counts: {"id":"42"} gives "user:42", while {"id":42} or a record without
      // an id gives "user:".
      if (const auto* value = json.as_object().if_contains("id"); value && value->is_string()) {
        id = std::string(value->as_string());
      }
    }
    return "user:" + id;
  }
  if (!read(k::kGuestAccessToken).empty()) return "guest:" + read(k::kGuestSessionId);
  return "";
}

}  // namespace plannora
