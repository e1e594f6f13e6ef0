#pragma once
// buildBackgroundGlobalRepository: the backend client of a background context (widget buttons,
// refresh tasks, voice shortcuts), built afresh over that context's preference service: the
// HTTP client (the environment's base URL, 60-second time-outs, no response cache) with the
// background session interceptor (bearer token from the keychain, one token refresh per
// request, never a dialog), the wrapper over it and the global repository over both.
//
// Lifetime: the bundle owns the client; close() it before the loop goes.
// Threading: the background context's loop.
//
//   auto bundle = buildBackgroundGlobalRepository(preferences, {.http = http, .networkInfo = info,
//                                                 .baseUrl = url});
//   co_await bundle.wrapper->onGet(APIPaths::completeTask(id));
#include <filesystem>
#include <memory>
#include <string>

#include "lib/network/dio_client.h"
#include "lib/network/dio_wrapper.h"
#include "lib/network/network_info.h"
#include "lib/services/global_repository.h"
#include "lib/services/shared_preference_service.h"
#include "lib/services/time_zone_service.h"
#include "platform/device/http_client.h"

namespace plannora {

struct BackgroundNetwork {
  std::shared_ptr<HttpClient> http;
  std::shared_ptr<INetworkInfo> networkInfo;
  std::string baseUrl;
  std::shared_ptr<ITimeZoneService> timeZones;
  // The token refresh lock shared with the app (kTokenRefreshLockFile in the data directory);
  // empty: refreshes are serialised inside this process only.
  std::filesystem::path refreshLockFile;
};

struct BackgroundClientBundle {
  std::shared_ptr<DioClient> client;
  std::shared_ptr<IDioWrapper> wrapper;
  std::shared_ptr<IGlobalRepository> repository;
  void close() const {
    if (client) client->close();
  }
};

BackgroundClientBundle buildBackgroundGlobalRepository(std::shared_ptr<ISharedPreferenceService> preferences,
                                                       const BackgroundNetwork& network);

}  // namespace plannora
