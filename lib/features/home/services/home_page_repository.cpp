#include "lib/features/home/services/home_page_repository.h"

#include "lib/network/api_answer.h"
#include "lib/network/api_paths.h"

namespace plannora {

Task<Result<HomeScreenResponseModel>> HomePageScreenRemoteDataSource::getHomePageData(HomePageApiParams params) {
  QueryParameters query = queryFromJson(params.toJson());
  APIModel endpoint = APIPaths::getHomePage();
  auto request = wrapper_->onGet(std::move(endpoint), std::move(query), params.cancelToken);
  Result<ApiResponse> response = co_await std::move(request);
  co_return readAnswer<HomeScreenResponseModel>(response);
}

Task<Result<HomeScreenResponseModel>> HomePageRepository::getHomePageData(HomePageApiParams params) {
  return remote_->getHomePageData(std::move(params));
}

}  // namespace plannora
