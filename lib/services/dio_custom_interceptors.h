#pragma once
// DioCustomInterceptors: the session hook of the foreground client.
//
// Every request is signed: "Authorization: Bearer <token>" (the user's access token, else the
// guest's; none when both are empty), "X-Platform: ios", "Time-Zone" and "Accept-Language".
//
// A 401 (except on the sign-in, refresh and sign-out paths, and while the user signs out) is
// mended once: when another request stored a newer token meanwhile the request is simply sent
// again with it; otherwise one refresh runs for all requests that wait on it (single flight),
// and each retries with the new token. A request is retried at most once: a retry that meets
// 401 again is passed on. A rejected refresh (DioUnAuthorized) forces the logout: the
// session-expired dialog, and after "OK" the full local clear and the sign-out steps (widgets,
// theme, sign-in route); with no screen shown the clear and the sign-out steps run at once
// without the dialog (a handler that cannot navigate skips the route). Other refresh failures
// keep the session. The caller always gets the retried response or the error of its first attempt.
//
// Background processes refresh with the same stored pair: with `refreshLockFile` set, a refresh
// runs under that file's lock (FileLock, shared through the data directory), and once it holds
// the lock it first looks whether another process stored a new access token meanwhile; if so it
// takes that one and spends nothing. A lock that cannot be had fails the refresh (the session stays).
//
// A guest that meets 403 is asked (once at a time) to create an account.
//
// Lifetime: created with the foreground client and living for the run; holds the client weakly
// (the client owns it). Threading: the loop.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "lib/model/core/failure.h"
#include "lib/network/dio_client.h"
#include "lib/network/interceptor.h"
#include "lib/network/one_shot.h"
#include "lib/network/session_ui_handler.h"
#include "lib/services/global_use_cases.h"
#include "lib/services/shared_preference_service.h"
#include "lib/services/time_zone_service.h"

namespace plannora {

struct SessionInterceptorDeps {
  std::shared_ptr<RefreshTokenApiUseCase> refreshTokenApi;
  std::shared_ptr<GetAccessTokenUseCase> getAccessToken;
  std::shared_ptr<GetRefreshTokenUseCase> getRefreshToken;
  std::shared_ptr<SaveAccessToken> saveAccessToken;
  std::shared_ptr<SaveRefreshToken> saveRefreshToken;
  std::shared_ptr<ClearUserAccessTokensUseCase> clearUserAccessTokens;
  std::shared_ptr<ITimeZoneService> timeZoneService;
  std::shared_ptr<ISharedPreferenceService> preferences;
  // The lock the app and its background processes take turns with; empty: this process only.
  std::filesystem::path refreshLockFile;
  // The screens' side, looked up when needed (the shell registers it later); may give null.
  std::function<std::shared_ptr<SessionUiHandler>()> ui;
};

class DioCustomInterceptors final : public Interceptor,
                                    public std::enable_shared_from_this<DioCustomInterceptors> {
 public:
  // The request extra that marks a request sent again after a 401.
  static constexpr std::string_view kRetriedExtra = "retriedAfterRefresh";

  DioCustomInterceptors(std::weak_ptr<DioClient> client, SessionInterceptorDeps deps);

  Task<std::optional<HttpResult>> onRequest(ApiRequest& request) override;
  Task<HttpResult> onError(const ApiRequest& request, HttpError error) override;

  bool isRefreshInFlight() const { return refreshInFlight_ != nullptr; }
  bool isSessionDialogShown() const { return sessionDialogShown_; }

 private:
  using RefreshResult = Result<std::string>;

  // `failedToken`: the access token the request that meets 401 first was sent with.
  std::shared_ptr<OneShot<RefreshResult>> joinOrStartRefresh(const Executor& executor, std::string failedToken);
  static Task<void> runRefresh(std::shared_ptr<DioCustomInterceptors> owner,
                               std::shared_ptr<OneShot<RefreshResult>> shot, std::string failedToken);
  Task<RefreshResult> refresh(std::string failedToken);
  Task<RefreshResult> refreshUnlocked();
  Task<HttpResult> retry(ApiRequest request, std::string token, HttpError firstError);
  Task<void> forceLogout(std::string reason);
  Task<void> promptForAccount();
  std::shared_ptr<SessionUiHandler> ui() const;

  std::weak_ptr<DioClient> client_;
  SessionInterceptorDeps deps_;
  std::shared_ptr<OneShot<RefreshResult>> refreshInFlight_;
  bool sessionDialogShown_ = false;
  bool accountDialogShown_ = false;
};

// Adds the headers both interceptors send; `languageCode` is the current screen's language or
// the stored app language.
Task<void> addSessionHeaders(ApiRequest& request, std::string accessToken, ITimeZoneService& timeZones,
                             std::string languageCode);

}  // namespace plannora
