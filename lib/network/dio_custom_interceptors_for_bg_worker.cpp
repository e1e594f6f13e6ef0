/*
 * Adds the session headers to background requests and answers a 401 by refreshing the token pair
 * and sending the request once more. Requests that fail together share one refresh through
 * refreshInFlight_, and each then retries or returns its own error by the shared result. The
 * stored preferences are the meeting point with the foreground, so they are read again before and
 * after the refresh call.
 */
#include "lib/network/dio_custom_interceptors_for_bg_worker.h"

#include "lib/network/dio_custom_interceptors.h"
#include "platform/core/log.h"

namespace plannora {

// Returns true when a retry makes sense, not only when this call refreshed. The preferences are
// taken by reference, so the caller must keep them alive until the coroutine ends.
Task<bool> refreshAccessTokenInBackground(ISharedPreferenceService& preferences, std::string failedToken,
                                          TokenRefresher refresher) {
  try {
    const std::string current = co_await preferences.getAccessToken();
    if (current.empty()) co_return false;
    // The stored token differs from the one that failed, so it was replaced already: with a1
    // failed and a2 stored, the retry can go ahead without a refresh call.
    if (current != failedToken) co_return true;
    const std::string refreshToken = co_await preferences.getRefreshToken();
    if (refreshToken.empty()) co_return false;
    auto pair = co_await refresher(refreshToken);
    if (!pair || pair->accessToken.empty() || pair->refreshToken.empty()) co_return false;
    // The foreground may have rotated the pair meanwhile; its pair wins.
    if (co_await preferences.getRefreshToken() != refreshToken) co_return false;
    co_await preferences.setAccessToken(pair->accessToken);
    co_await preferences.setRefreshToken(pair->refreshToken);
    co_return true;
  } catch (const std::exception& e) {
    log::debug("Background token refresh failed: {}", e.what());
    co_return false;
  }
}

DioCustomInterceptorsForBgWorker::DioCustomInterceptorsForBgWorker(
    std::weak_ptr<DioClient> client, std::shared_ptr<GetAccessTokenUseCase> getAccessToken,
    std::shared_ptr<RefreshTokenApiUseCase> refreshTokenApi, std::shared_ptr<ITimeZoneService> timeZoneService,
    std::shared_ptr<ISharedPreferenceService> preferences)
    : client_(std::move(client)),
      getAccessToken_(std::move(getAccessToken)),
      refreshTokenApi_(std::move(refreshTokenApi)),
      timeZoneService_(std::move(timeZoneService)),
      preferences_(std::move(preferences)) {}

Task<std::optional<HttpResult>> DioCustomInterceptorsForBgWorker::onRequest(ApiRequest& request) {
  auto self = shared_from_this();
  auto token = co_await getAccessToken_->call(NoParams{});
  if (!token) log::debug("jwt not found");
  co_await addSessionHeaders(request, token.value_or(""), *timeZoneService_, preferences_->getAppLanguage());
  co_return std::nullopt;
}

Task<HttpResult> DioCustomInterceptorsForBgWorker::onError(const ApiRequest& request, HttpError error) {
  auto self = shared_from_this();
  // Two kinds of 401 are final: one on a request already retried, which would otherwise loop, and
  // one from the refresh endpoint itself.
  const bool mayRefresh = error.response && error.response->status == 401 && !request.extra(kRetriedExtra) &&
                          request.path.find("/auth/refresh-token") == std::string::npos;
  if (!mayRefresh) co_return std::unexpected(std::move(error));

  std::string failedToken = request.headers.get("Authorization").value_or("");
  if (auto at = failedToken.find("Bearer "); at != std::string::npos) failedToken.erase(at, 7);

  // No suspension lies between finding no flight and storing the new one, so two failures on the
  // loop cannot both start a refresh.
  auto flight = refreshInFlight_;
  if (!flight) {
    flight = std::make_shared<OneShot<bool>>();
    refreshInFlight_ = flight;
    auto refreshApi = refreshTokenApi_;
    TokenRefresher refresher = [refreshApi](std::string refreshToken) -> Task<std::optional<TokenPair>> {
      auto answer = co_await refreshApi->call(RefreshTokenRequestParams{std::move(refreshToken)});
      if (!answer) co_return std::nullopt;
      co_return TokenPair{answer->data.accessToken, answer->data.refreshToken};
    };
    // Runs as its own coroutine holding the preferences and the flight, so the refresh does not
    // depend on the request that started it.
    spawn(co_await boost::asio::this_coro::executor,
          [](std::shared_ptr<ISharedPreferenceService> prefs, std::string failed, TokenRefresher refresh,
             std::shared_ptr<OneShot<bool>> shot) -> Task<void> {
            shot->set(co_await refreshAccessTokenInBackground(*prefs, std::move(failed), std::move(refresh)));
          }(preferences_, failedToken, std::move(refresher), flight),
          "background token refresh");
  }
  const bool mayRetry = co_await flight->wait();
  // Several waiters resume from one flight; the comparison keeps a late one from clearing a newer
  // flight.
  if (refreshInFlight_ == flight) refreshInFlight_.reset();
  if (!mayRetry) co_return std::unexpected(std::move(error));

  auto client = client_.lock();
  if (!client) co_return std::unexpected(std::move(error));
  ApiRequest again = request;
  again.extras.insert_or_assign(std::string(kRetriedExtra), true);
  // Going through fetch() runs onRequest() again, which reads the token afresh; the mark set above
  // stops a second refresh.
  co_return co_await client->fetch(std::move(again));
}

}  // namespace plannora
