#include "lib/features/home/services/home_page_repository.h"

#include "lib/network/api_paths.h"

namespace plannora {

Task<Result<HomeScreenResponseModel>> HomePageScreenRemoteDataSource::getHomePageData(HomePageApiParams params) {
  QueryParameters query = queryFromJson(params.toJson());
  APIModel endpoint = APIPaths::getHomePage();
  auto request = wrapper_->onGet(std::move(endpoint), std::move(query), params.cancelToken);
  Result<ApiResponse> response = co_await std::move(request);
  if (!response) co_return std::unexpected(response.error());
  if (!response->data || response->data->is_null()) co_return std::unexpected(Failure(ServerFailure("Something went wrong")));
  co_return HomeScreenResponseModel::fromJson(*response->data);
}

Task<Result<HomeScreenResponseModel>> HomePageRepository::getHomePageData(HomePageApiParams params) {
  try {
    auto call = remote_->getHomePageData(std::move(params));
    co_return co_await std::move(call);
  } catch (const std::exception& e) {
    co_return std::unexpected(Failure(ServerFailure(e.what())));
  }
}

}  // namespace plannora
