#pragma once
// The dashboard's data path: GetHomePageDataUseCase -> IHomePageRepository (HomePageRepository)
// -> IHomePageRemoteDataSource (HomePageScreenRemoteDataSource) -> IDioWrapper, GET
// "/user-calendar/dashboard" with the params' query and cancellation handle.
//
// A missing body fails with ServerFailure "Something went wrong"; a cancelled request fails
// with the wrapper's CancelError. The repository never throws: a Failure passes unchanged, any
// other error (a body that does not read) becomes ServerFailure with its text.
//
// Lifetime: owned by the dashboard's dependency scope. Threading: UI loop; calls may overlap.
//
//   GetHomePageDataUseCase useCase(std::make_shared<HomePageRepository>(
//       std::make_shared<HomePageScreenRemoteDataSource>(wrapper)));
//   auto day = co_await useCase.call({.entityType = "", .cancelToken = token});
#include <memory>

#include "lib/features/home/services/home_page_api_params.h"
#include "lib/model/core/use_case.h"
#include "lib/network/dio_wrapper.h"

namespace plannora {

// The dashboard's answer read from its body's text, as readAnswer reads the decoded body (see
// lib/network/api_answer.h): no body, or null, is ServerFailure "Something went wrong"; a body
// that does not read (not JSON included) is ServerFailure with the reader's text.
Result<HomeScreenResponseModel> readHomePageAnswer(const std::string& body);

class IHomePageRemoteDataSource {
 public:
  virtual ~IHomePageRemoteDataSource() = default;
  // Throws JsonTypeError when the body does not read.
  virtual Task<Result<HomeScreenResponseModel>> getHomePageData(HomePageApiParams params) = 0;
};

class HomePageScreenRemoteDataSource final : public IHomePageRemoteDataSource {
 public:
  explicit HomePageScreenRemoteDataSource(std::shared_ptr<IDioWrapper> wrapper) : wrapper_(std::move(wrapper)) {}
  Task<Result<HomeScreenResponseModel>> getHomePageData(HomePageApiParams params) override;

 private:
  std::shared_ptr<IDioWrapper> wrapper_;
};

class IHomePageRepository {
 public:
  virtual ~IHomePageRepository() = default;
  virtual Task<Result<HomeScreenResponseModel>> getHomePageData(HomePageApiParams params) = 0;
};

class HomePageRepository final : public IHomePageRepository {
 public:
  explicit HomePageRepository(std::shared_ptr<IHomePageRemoteDataSource> remote) : remote_(std::move(remote)) {}
  Task<Result<HomeScreenResponseModel>> getHomePageData(HomePageApiParams params) override;

 private:
  std::shared_ptr<IHomePageRemoteDataSource> remote_;
};

class GetHomePageDataUseCase final : public IUseCase<HomeScreenResponseModel, HomePageApiParams> {
 public:
  explicit GetHomePageDataUseCase(std::shared_ptr<IHomePageRepository> repository) : repository_(std::move(repository)) {}
  Task<Result<HomeScreenResponseModel>> call(HomePageApiParams params) override {
    HomePageApiParams copy = params;
    co_return co_await repository_->getHomePageData(std::move(copy));
  }

 private:
  std::shared_ptr<IHomePageRepository> repository_;
};

}  // namespace plannora
