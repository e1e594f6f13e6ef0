#include "lib/services/dio_custom_interceptors.h"

#include "lib/network/session_state.h"
#include "lib/services/session_logger.h"
#include "platform/core/co_try.h"
#include "platform/core/guarded_executor.h"
#include "platform/core/log.h"
#include "platform/device/file_lock.h"

namespace plannora {

namespace {

bool isSessionPath(std::string_view path) {
  return path.find("/auth/login") != std::string_view::npos ||
         path.find("/auth/refresh-token") != std::string_view::npos ||
         path.find("/auth/logout") != std::string_view::npos;
}

}  // namespace

// The request is the client's and the time-zone service outlives it (interceptor.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<void> addSessionHeaders(ApiRequest& request, std::string accessToken, ITimeZoneService& timeZones,
                             std::string languageCode) {
  if (!accessToken.empty()) {
    request.headers.set("Authorization", "Bearer " + accessToken);
  } else {
    request.headers.remove("Authorization");
  }
  request.headers.set("X-Platform", "ios");
  const std::string zone = co_await timeZones.getCurrentTimeZoneAwaitingRefresh();
  if (!zone.empty()) request.headers.set("Time-Zone", zone);
  if (!languageCode.empty()) request.headers.set("Accept-Language", languageCode);
}

DioCustomInterceptors::DioCustomInterceptors(std::weak_ptr<DioClient> client, SessionInterceptorDeps deps)
    : client_(std::move(client)), deps_(std::move(deps)) {}

std::shared_ptr<SessionUiHandler> DioCustomInterceptors::ui() const { return deps_.ui ? deps_.ui() : nullptr; }

// The client's request, awaited at once (interceptor.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<std::optional<HttpResult>> DioCustomInterceptors::onRequest(ApiRequest& request) {
  auto self = shared_from_this();
  auto token = co_await deps_.getAccessToken->call(NoParams{});
  std::string language;
  auto handler = ui();
  if (handler && handler->hasCurrentScreen()) language = handler->currentLanguageCode().value_or("");
  if (language.empty()) language = deps_.preferences->getAppLanguage();
  if (token) {
    co_await addSessionHeaders(request, *token, *deps_.timeZoneService, language);
  } else {
    // The token could not be read: the request goes without changing its Authorization.
    const auto existing = request.headers.get("Authorization");
    co_await addSessionHeaders(request, "", *deps_.timeZoneService, language);
    if (existing) request.headers.set("Authorization", *existing);
  }
  co_return std::nullopt;
}

// The client's request, awaited at once (interceptor.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<HttpResult> DioCustomInterceptors::onError(const ApiRequest& request, HttpError error) {
  auto self = shared_from_this();
  const std::string& path = request.path;
  const std::optional<int> status = error.response ? std::optional<int>(error.response->status) : std::nullopt;

  if (status == 403) {
    std::optional<std::string> sessionId;
    try {
      sessionId = co_await deps_.preferences->getGuestSessionId();
    } catch (const std::exception&) {
      // An unreadable keychain asks nobody for an account.
    }
    if (sessionId && !sessionId->empty()) {
      const Executor current = co_await boost::asio::this_coro::executor;
      // The prompt outlives this request: it runs on the loop itself, not under the request's owner.
      spawn(unguarded(current), promptForAccount(), "account prompt");
    }
    co_return std::unexpected(std::move(error));
  }
  if (isSessionPath(path) || status != 401 || isLoggingOut()) co_return std::unexpected(std::move(error));
  // A 401 that arrives while a forced logout is underway joins it: the refresh token was just
  // refused, so another refresh would only be refused again (and a second dialog could follow).
  if (sessionDialogShown_) co_return std::unexpected(std::move(error));
  // One retry per request: a retry that meets 401 again is passed on, so a server that keeps
  // refusing fresh tokens cannot keep a request refreshing forever.
  if (request.extra(kRetriedExtra)) co_return std::unexpected(std::move(error));

  auto stored = co_await deps_.getAccessToken->call(NoParams{});
  const std::string storedToken = stored ? *stored : std::string();
  if (!storedToken.empty() && request.headers.get("Authorization") != "Bearer " + storedToken) {
    co_return co_await retry(request, storedToken, std::move(error));
  }

  const Executor current = co_await boost::asio::this_coro::executor;
  // Every request that meets 401 waits on this refresh: it must not end with this request's owner.
  const std::shared_ptr<OneShot<RefreshResult>> flight = joinOrStartRefresh(unguarded(current), storedToken);
  Task<RefreshResult> waiting = flight->wait();
  RefreshResult result = co_await std::move(waiting);
  if (refreshInFlight_ == flight) refreshInFlight_.reset();

  if (result) co_return co_await retry(request, *result, std::move(error));
  const Failure& failure = result.error();
  if (failure.kind() == FailureKind::dioUnAuthorized) {
    co_await forceLogout("refresh rejected: " + failure.message());
  } else {
    SessionLogger::kept(fmt::format("refresh failed on {} ({}: {})", path, failure.className(), failure.message()));
  }
  co_return std::unexpected(std::move(error));
}

std::shared_ptr<OneShot<DioCustomInterceptors::RefreshResult>> DioCustomInterceptors::joinOrStartRefresh(
    const Executor& executor, std::string failedToken) {
  if (refreshInFlight_) return refreshInFlight_;
  auto flight = std::make_shared<OneShot<RefreshResult>>();
  refreshInFlight_ = flight;
  spawn(executor, runRefresh(shared_from_this(), flight, std::move(failedToken)), "token refresh");
  return flight;
}

Task<void> DioCustomInterceptors::runRefresh(std::shared_ptr<DioCustomInterceptors> owner,
                                             std::shared_ptr<OneShot<RefreshResult>> shot, std::string failedToken) {
  RefreshResult result = std::unexpected(CacheFailure("refresh did not finish"));
  try {
    result = co_await owner->refresh(std::move(failedToken));
  } catch (const std::exception& e) {
    result = std::unexpected(CacheFailure(e.what()));
  }
  shot->set(std::move(result));
}

Task<DioCustomInterceptors::RefreshResult> DioCustomInterceptors::refresh(std::string failedToken) {
  auto self = shared_from_this();
  if (deps_.refreshLockFile.empty()) co_return co_await refreshUnlocked();
  // A background process may hold the same refresh token: spending it twice would make the
  // backend end the whole session. The processes take turns under the data directory's lock.
  Task<StoreResult<FileLock>> locking = FileLock::acquire(deps_.refreshLockFile);
  StoreResult<FileLock> held = co_await std::move(locking);
  if (!held) co_return std::unexpected(CacheFailure("token refresh lock: " + held.error().message));
  // Whoever had the lock before may have refreshed already: its new token is ours too.
  auto stored = co_await deps_.getAccessToken->call(NoParams{});
  if (stored && !stored->empty() && *stored != failedToken) co_return *stored;
  co_return co_await refreshUnlocked();
}

Task<DioCustomInterceptors::RefreshResult> DioCustomInterceptors::refreshUnlocked() {
  auto self = shared_from_this();
  const bool isGuest = (co_await deps_.preferences->getAccessToken()).empty();
  CO_TRY_ASSIGN(auto refreshToken, co_await deps_.getRefreshToken->call(NoParams{}));
  if (refreshToken.empty()) co_return std::unexpected(DioUnAuthorized("No refresh token stored"));

  const RefreshTokenRequestParams params{refreshToken};
  CO_TRY_ASSIGN(auto answer, co_await deps_.refreshTokenApi->call(params));
  if (isLoggingOut()) co_return std::unexpected(CancelError("Logging out"));
  const auto& tokens = answer.data;
  if (tokens.accessToken.empty() || tokens.refreshToken.empty()) {
    co_return std::unexpected(ServerFailure("Refresh response had no tokens"));
  }
  try {
    if (isGuest) {
      co_await deps_.preferences->setGuestAccessToken(tokens.accessToken);
      co_await deps_.preferences->setGuestRefreshToken(tokens.refreshToken);
    } else {
      CO_TRY(co_await deps_.saveAccessToken->call(tokens.accessToken));
      CO_TRY(co_await deps_.saveRefreshToken->call(tokens.refreshToken));
    }
  } catch (const std::exception& e) {
    co_return std::unexpected(CacheFailure(e.what()));
  }
  co_return tokens.accessToken;
}

Task<HttpResult> DioCustomInterceptors::retry(ApiRequest request, std::string token, HttpError firstError) {
  auto client = client_.lock();
  if (!client) co_return std::unexpected(std::move(firstError));
  request.headers.set("Authorization", "Bearer " + token);
  request.extras.insert_or_assign(std::string(kRetriedExtra), true);
  co_return co_await client->fetch(std::move(request));
}

Task<void> DioCustomInterceptors::forceLogout(std::string reason) {
  auto self = shared_from_this();
  refreshInFlight_.reset();
  if (isLoggingOut()) co_return;
  // Several requests can fail on one rejected refresh: the first one runs the logout.
  if (sessionDialogShown_) co_return;
  sessionDialogShown_ = true;
  SessionLogger::cleared(reason);

  auto handler = ui();
  const bool screenShown = handler && handler->hasCurrentScreen();
  if (screenShown) co_await handler->showSessionExpiredDialog();  // the tokens stay until "OK"

  auto cleared = co_await deps_.clearUserAccessTokens->call(NoParams{});
  if (!cleared) log::error("Session clear failed: {}", cleared.error().message());
  sessionDialogShown_ = false;
  // The sign-out steps run even with no screen shown: the home-screen widgets and the theme
  // would otherwise keep showing the account that was just cleared.
  if (handler) co_await handler->goToSignIn();
}

Task<void> DioCustomInterceptors::promptForAccount() {
  auto self = shared_from_this();
  auto handler = ui();
  if (!handler || !handler->hasCurrentScreen() || accountDialogShown_) co_return;
  accountDialogShown_ = true;
  const AccountPromptAnswer answer = co_await handler->showAccountRequiredPrompt();
  accountDialogShown_ = false;
  if (answer == AccountPromptAnswer::createAccount && handler->hasCurrentScreen()) handler->goToRegister();
}

}  // namespace plannora
