/*
 * Wires one background context's network stack from the bottom up: the HTTP client, then the
 * wrapper over it, then the repository over both. The interceptor goes on last because its token
 * use cases need that finished repository. The parts share ownership through shared pointers, and
 * the caller gets them as one bundle.
 */
#include "lib/features/notifications/background/background_global_repository.h"

#include "lib/services/client_setup.h"
#include "lib/network/dio_error_handler.h"
#include "lib/services/global_local_data_source.h"
#include "lib/services/global_remote_datasource.h"
#include "lib/services/global_use_cases.h"

namespace plannora {

BackgroundClientBundle buildBackgroundGlobalRepository(std::shared_ptr<ISharedPreferenceService> preferences,
                                                       const BackgroundNetwork& network) {
  auto client = makeBackgroundClient(network.http, network.baseUrl);
  auto wrapper = std::make_shared<DioWrapperImpl>(client, std::make_shared<DioErrorHandlerImpl>(), network.networkInfo,
                                                  nullptr, WrapperFolders{});
  auto repository = std::make_shared<GlobalRepositoryImpl>(
      std::make_shared<GlobalLocalDataSourceImpl>(preferences),
      std::make_shared<GlobalRemoteDatasourceImpl>(wrapper, network.timeZones));
  // This step moves `preferences` away, so the local data source above has to take its copy first.
  installBackgroundInterceptor(*client, client, std::make_shared<GetAccessTokenUseCase>(repository),
                               std::make_shared<RefreshTokenApiUseCase>(repository), network.timeZones,
                               std::move(preferences), network.refreshLockFile);
  return {.client = std::move(client), .wrapper = std::move(wrapper), .repository = std::move(repository)};
}

}  // namespace plannora
