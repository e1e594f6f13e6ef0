#pragma once
// DioCustomInterceptorsForBgWorker: the session hook of a client built in the background
// context (widget buttons, refresh tasks, voice shortcuts). Same headers as the foreground;
// on 401 at most one refresh-and-retry per request (marked by the request extra
// "bgRetriedOnRefresh"); no dialogs, no sign-out. It never overwrites a token pair that the
// foreground rotated meanwhile: the stored refresh token is compared before saving. With a
// `refreshLockFile` the refresh runs under that file's lock, which the app's foreground takes
// too, so the processes never send the same refresh token twice (the backend would end the
// session); a lock that cannot be had counts as a failed refresh.
//
// Lifetime: as long as the background client that holds it. Threading: the loop.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "lib/network/dio_client.h"
#include "lib/network/interceptor.h"
#include "lib/network/one_shot.h"
#include "lib/services/global_use_cases.h"
#include "lib/services/shared_preference_service.h"
#include "lib/services/time_zone_service.h"

namespace plannora {

struct RefreshedTokens {
  std::string accessToken;
  std::string refreshToken;
};
// Takes a refresh token; gives the new pair, or nothing when the refresh failed.
using TokenRefresher = std::function<Task<std::optional<RefreshedTokens>>(std::string refreshToken)>;

// True when the failed request may be sent again: another context stored a newer token, or
// this call refreshed and saved a new pair.
Task<bool> refreshAccessTokenInBackground(std::shared_ptr<ISharedPreferenceService> preferences, std::string failedToken,
                                          TokenRefresher refresher);

class DioCustomInterceptorsForBgWorker final : public Interceptor,
                                               public std::enable_shared_from_this<DioCustomInterceptorsForBgWorker> {
 public:
  static constexpr std::string_view kRetriedExtra = "bgRetriedOnRefresh";

  DioCustomInterceptorsForBgWorker(std::weak_ptr<DioClient> client, std::shared_ptr<GetAccessTokenUseCase> getAccessToken,
                                   std::shared_ptr<RefreshTokenApiUseCase> refreshTokenApi,
                                   std::shared_ptr<ITimeZoneService> timeZoneService,
                                   std::shared_ptr<ISharedPreferenceService> preferences,
                                   std::filesystem::path refreshLockFile = {});

  Task<std::optional<HttpResult>> onRequest(ApiRequest& request) override;
  Task<HttpResult> onError(const ApiRequest& request, HttpError error) override;

 private:
  static Task<void> runRefresh(std::shared_ptr<ISharedPreferenceService> preferences,
                               std::shared_ptr<RefreshTokenApiUseCase> refreshApi, std::string failedToken,
                               std::filesystem::path refreshLockFile, std::shared_ptr<OneShot<bool>> shot);

  std::weak_ptr<DioClient> client_;
  std::shared_ptr<GetAccessTokenUseCase> getAccessToken_;
  std::shared_ptr<RefreshTokenApiUseCase> refreshTokenApi_;
  std::shared_ptr<ITimeZoneService> timeZoneService_;
  std::shared_ptr<ISharedPreferenceService> preferences_;
  std::filesystem::path refreshLockFile_;
  std::shared_ptr<OneShot<bool>> refreshInFlight_;
};

}  // namespace plannora
