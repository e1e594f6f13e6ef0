#pragma once
// The app's HTTP clients and the response cache's set-up.
//
// Foreground: base URL from the environment, 30-second connect/send/receive time-outs, the
// cache interceptor, then DioCustomInterceptors. Background: the same base URL, 60 seconds,
// only DioCustomInterceptorsForBgWorker, and no response cache.
//
// getCacheOptions(): the one app-wide CacheOptions over the store in the temporary directory,
// keyed by the identity that `identity` tells (see cache_options.h).
// clearCacheIfVersionChanged(): empties the store when the app version differs from the one
// under "__api_cache_version__", then records the version.
//
// Assembly at start-up (the stores, the connectivity monitor and the HttpClient exist):
//   auto cacheOptions = getCacheOptions(tempDir, [keychain] { return sessionIdentity(*keychain); });
//   clearCacheIfVersionChanged(*prefs, *cacheOptions->store, appVersion);
//   auto preferences = make_shared<SharedPreferenceServiceImpl>(prefs, keychain, appCache, cacheOptions->store);
//   auto client = makeForegroundClient(http, baseUrl);
//   auto wrapper = make_shared<DioWrapperImpl>(client, errorHandler, networkInfo, cacheOptions, folders,
//                                              makeImageCompressor(tempDir));   // lib/design/compress_image.h
//   repository over GlobalLocalDataSourceImpl(preferences) and GlobalRemoteDatasourceImpl(wrapper, timeZones);
//   installSessionInterceptor(*client, client, {use cases over the repository, timeZones, preferences,
//                                               .ui = registeredSessionUi});
//
// Threading: the loop (set-up at start-up).
#include <filesystem>
#include <memory>

#include "lib/network/cache_options.h"
#include "lib/network/dio_client.h"
#include "lib/services/dio_custom_interceptors.h"
#include "lib/services/dio_custom_interceptors_for_bg_worker.h"
#include "platform/device/preferences_store.h"

namespace plannora {

inline constexpr std::string_view kResponseCacheFile = "api_response_cache.sqlite";
// In the data directory: the lock the app and its background processes refresh tokens under.
inline constexpr std::string_view kTokenRefreshLockFile = "token_refresh.lock";

std::shared_ptr<CacheOptions> getCacheOptions(const std::filesystem::path& temporaryDirectory,
                                              std::function<std::string()> identity);

void clearCacheIfVersionChanged(PreferencesStore& preferences, ResponseCacheStore& store,
                                const std::string& currentVersion);

// The foreground client with the cache interceptor. The session interceptor is installed
// afterwards (installSessionInterceptor), because its use cases reach the backend through a
// wrapper over this very client.
std::shared_ptr<DioClient> makeForegroundClient(std::shared_ptr<HttpClient> http, std::string baseUrl);
std::shared_ptr<DioCustomInterceptors> installSessionInterceptor(DioClient& client,
                                                                 std::weak_ptr<DioClient> self,
                                                                 SessionInterceptorDeps deps);

// The background client (60-second time-outs, no cache); install its interceptor likewise.
std::shared_ptr<DioClient> makeBackgroundClient(std::shared_ptr<HttpClient> http, std::string baseUrl);
std::shared_ptr<DioCustomInterceptorsForBgWorker> installBackgroundInterceptor(
    DioClient& client, std::weak_ptr<DioClient> self, std::shared_ptr<GetAccessTokenUseCase> getAccessToken,
    std::shared_ptr<RefreshTokenApiUseCase> refreshTokenApi, std::shared_ptr<ITimeZoneService> timeZoneService,
    std::shared_ptr<ISharedPreferenceService> preferences, std::filesystem::path refreshLockFile = {});

// Who the stored session belongs to: "user:<id>" while a user token is stored (the id of the
// cached user record, empty until it is stored), "guest:<session id>" while only guest tokens
// are, "" when signed out. Read from the keychain every time.
std::string sessionIdentity(KeychainStore& keychain);

}  // namespace plannora
