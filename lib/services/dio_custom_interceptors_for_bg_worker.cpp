/*
 * Signs the requests of a background client and mends a 401 by one token refresh followed by one
 * retry. onRequest adds the session headers; onError takes the refused token out of the request,
 * then starts a refresh or joins the one that runs. runRefresh takes the file lock if a path is
 * set, lets refreshAccessTokenInBackground compare, refresh and save, and hands the verdict to all
 * waiters through a OneShot. Only after a true verdict does a marked copy of the request go out
 * again. A false verdict gives each waiter its own first error.
 */
#include "lib/services/dio_custom_interceptors_for_bg_worker.h"

#include "lib/services/dio_custom_interceptors.h"
#include "platform/core/guarded_executor.h"
#include "platform/core/log.h"
#include "platform/device/file_lock.h"

namespace plannora {

// Compares the stored access token with the refused one before it spends the refresh token. With
// "a1" refused and "a2" stored, it returns true without calling the refresher.
Task<bool> refreshAccessTokenInBackground(std::shared_ptr<ISharedPreferenceService> preferences, std::string failedToken,
                                          TokenRefresher refresher) {
  try {
    const std::string current = co_await preferences->getAccessToken();
    if (current.empty()) co_return false;
    if (current != failedToken) co_return true;
    const std::string refreshToken = co_await preferences->getRefreshToken();
    if (refreshToken.empty()) co_return false;
    auto pair = co_await refresher(refreshToken);
    // Half a pair counts as a failure. Saving "a2" with an empty refresh token would make the next
    // refresh stop at the empty check above.
    if (!pair || pair->accessToken.empty() || pair->refreshToken.empty()) co_return false;
    // The foreground may have rotated the pair meanwhile; its pair wins.
    if (co_await preferences->getRefreshToken() != refreshToken) co_return false;
    // Both tokens are stored before true is returned, because the retry is signed from the store
    // and not from this result.
    co_await preferences->setAccessToken(pair->accessToken);
    co_await preferences->setRefreshToken(pair->refreshToken);
    co_return true;
  } catch (const std::exception& e) {
    // A failure in the store or the refresher becomes false, so runRefresh still reaches shot->set
    // and the waiting requests wake.
    log::debug("Background token refresh failed: {}", e.what());
    co_return false;
  }
}

DioCustomInterceptorsForBgWorker::DioCustomInterceptorsForBgWorker(
    std::weak_ptr<DioClient> client, std::shared_ptr<GetAccessTokenUseCase> getAccessToken,
    std::shared_ptr<RefreshTokenApiUseCase> refreshTokenApi, std::shared_ptr<ITimeZoneService> timeZoneService,
    std::shared_ptr<ISharedPreferenceService> preferences, std::filesystem::path refreshLockFile)
    : client_(std::move(client)),
      getAccessToken_(std::move(getAccessToken)),
      refreshTokenApi_(std::move(refreshTokenApi)),
      timeZoneService_(std::move(timeZoneService)),
      preferences_(std::move(preferences)),
      refreshLockFile_(std::move(refreshLockFile)) {}

// Static, with each dependency passed in, so the refresh can finish even if the interceptor is
// gone.
Task<void> DioCustomInterceptorsForBgWorker::runRefresh(std::shared_ptr<ISharedPreferenceService> preferences,
                                                        std::shared_ptr<RefreshTokenApiUseCase> refreshApi,
                                                        std::string failedToken, std::filesystem::path refreshLockFile,
                                                        std::shared_ptr<OneShot<bool>> shot) {
  // The inner lambda captures nothing and gets its values as parameters, which live in the
  // coroutine frame; captures would end with the temporary closure.
  TokenRefresher refresher = [refreshApi](std::string refreshToken) {
    return [](std::shared_ptr<RefreshTokenApiUseCase> refreshApi,
              std::string refreshToken) -> Task<std::optional<RefreshedTokens>> {
      const RefreshTokenRequestParams params{std::move(refreshToken)};
      auto answer = co_await refreshApi->call(params);
      if (!answer) co_return std::nullopt;
      co_return RefreshedTokens{answer->data.accessToken, answer->data.refreshToken};
    }(refreshApi, std::move(refreshToken));
  };
  // Held until the new pair is saved; refreshAccessTokenInBackground then sees a token another
  // process stored while this one waited, and spends nothing.
  std::optional<FileLock> held;
  if (!refreshLockFile.empty()) {
    Task<StoreResult<FileLock>> locking = FileLock::acquire(std::move(refreshLockFile));
    StoreResult<FileLock> lock = co_await std::move(locking);
    if (!lock) {
      log::debug("Background token refresh skipped: {}", lock.error().message);
      // The waiters need a verdict on this path too, or they would stay suspended.
      shot->set(false);
      co_return;
    }
    held.emplace(std::move(*lock));
  }
  const bool mayRetry = co_await refreshAccessTokenInBackground(preferences, std::move(failedToken), std::move(refresher));
  shot->set(mayRetry);
}

// The client's request, awaited at once (interceptor.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<std::optional<HttpResult>> DioCustomInterceptorsForBgWorker::onRequest(ApiRequest& request) {
  auto self = shared_from_this();
  auto token = co_await getAccessToken_->call(NoParams{});
  if (!token) log::debug("jwt not found");
  co_await addSessionHeaders(request, token.value_or(""), *timeZoneService_, preferences_->getAppLanguage());
  co_return std::nullopt;
}

// The client's request, awaited at once (interceptor.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<HttpResult> DioCustomInterceptorsForBgWorker::onError(const ApiRequest& request, HttpError error) {
  auto self = shared_from_this();
  // The marked retry is let through to bound the attempts to two. The refresh path is left out
  // because a refused refresh sent through this same client would wait for the flight it belongs
  // to.
  const bool mayRefresh = error.response && error.response->status == 401 && !request.extra(kRetriedExtra) &&
                          request.path.find("/auth/refresh-token") == std::string::npos;
  if (!mayRefresh) co_return std::unexpected(std::move(error));

  // The bare token is needed for the comparison with the store: "Bearer a1" becomes "a1".
  std::string failedToken = request.headers.get("Authorization").value_or("");
  if (auto at = failedToken.find("Bearer "); at != std::string::npos) failedToken.erase(at, 7);

  const Executor current = co_await boost::asio::this_coro::executor;
  // Shared by every request that meets 401: it must not end with this request's owner.
  const Executor executor = unguarded(current);
  // There is no co_await between this check and the assignment, so on the loop two requests cannot
  // both start a refresh.
  if (!refreshInFlight_) {
    refreshInFlight_ = std::make_shared<OneShot<bool>>();
    spawn(executor, runRefresh(preferences_, refreshTokenApi_, failedToken, refreshLockFile_, refreshInFlight_), "background token refresh");
  }
  const std::shared_ptr<OneShot<bool>> flight = refreshInFlight_;
  Task<bool> waiting = flight->wait();
  const bool mayRetry = co_await std::move(waiting);
  // Several waiters wake from one flight. The comparison keeps a late one from dropping a newer
  // flight that has begun since.
  if (refreshInFlight_ == flight) refreshInFlight_.reset();
  if (!mayRetry) co_return std::unexpected(std::move(error));

  auto client = client_.lock();
  if (!client) co_return std::unexpected(std::move(error));
  // The copy still carries the old Authorization header; fetch passes it through onRequest, which
  // signs it with the stored token.
  ApiRequest again = request;
  again.extras.insert_or_assign(std::string(kRetriedExtra), true);
  co_return co_await client->fetch(std::move(again));
}

}  // namespace plannora
