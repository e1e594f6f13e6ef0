#pragma once
// The remote data sources of the account's own changes and of the settings saves. Each sends
// its one request through the HTTP wrapper and reads the answer:
//   ChangePasswordRemoteDataSourceImpl  POST "/auth/reset-password"  -> ChangePasswordResponseModel
//   ChangeEmailRemoteDataSourceImpl     POST "/auth/update-email"    -> ChangeEmailResponseModel
//   DeleteAccountRemoteDataSourceImpl   DELETE "/auth/delete-user"   -> true
//   GeneralScreenRemoteDataSourceImpl   PATCH "/setting" (schedule set-up or personalize body)
//                                                                    -> SettingsScreenResponseModel
// A failed call answers the wrapper's failure; an answer without a body answers ServerFailure
// "Something went wrong". A body of the wrong shape throws JsonTypeError (the repositories
// turn it into a failure).
//
// Lifetime: held by the screen's dependency scope. Threading: the loop.
//
//   auto source = std::make_shared<ChangeEmailRemoteDataSourceImpl>(sl().get<IDioWrapper>());
//   auto answer = co_await source->changeEmail({.email = "new@school.edu", .password = "Pw1!"});
#include <memory>

#include "lib/features/account/services/account_request_params.h"
#include "lib/features/account/services/account_response_models.h"
#include "lib/model/core/failure.h"
#include "lib/network/dio_wrapper.h"
#include "platform/core/task.h"

namespace plannora {

class IChangePasswordRemoteDataSource {
 public:
  virtual ~IChangePasswordRemoteDataSource() = default;
  virtual Task<Result<ChangePasswordResponseModel>> changePassword(ChangePasswordRequestParams params) = 0;
};

class IChangeEmailRemoteDataSource {
 public:
  virtual ~IChangeEmailRemoteDataSource() = default;
  virtual Task<Result<ChangeEmailResponseModel>> changeEmail(ChangeEmailRequestParams params) = 0;
};

class IDeleteAccountRemoteDataSource {
 public:
  virtual ~IDeleteAccountRemoteDataSource() = default;
  virtual Task<Result<bool>> deleteUserAccount(DeleteAccountRequestParams params) = 0;
};

class IGeneralScreenRemoteDataSource {
 public:
  virtual ~IGeneralScreenRemoteDataSource() = default;
  virtual Task<Result<SettingsScreenResponseModel>> setGeneralScreenData(GeneralScreenRequestParams params) = 0;
  virtual Task<Result<SettingsScreenResponseModel>> setPersonalizeScreenData(PersonalizeScreenRequestParams params) = 0;
};

class ChangePasswordRemoteDataSourceImpl final : public IChangePasswordRemoteDataSource {
 public:
  explicit ChangePasswordRemoteDataSourceImpl(std::shared_ptr<IDioWrapper> wrapper) : wrapper_(std::move(wrapper)) {}
  Task<Result<ChangePasswordResponseModel>> changePassword(ChangePasswordRequestParams params) override;

 private:
  std::shared_ptr<IDioWrapper> wrapper_;
};

class ChangeEmailRemoteDataSourceImpl final : public IChangeEmailRemoteDataSource {
 public:
  explicit ChangeEmailRemoteDataSourceImpl(std::shared_ptr<IDioWrapper> wrapper) : wrapper_(std::move(wrapper)) {}
  Task<Result<ChangeEmailResponseModel>> changeEmail(ChangeEmailRequestParams params) override;

 private:
  std::shared_ptr<IDioWrapper> wrapper_;
};

class DeleteAccountRemoteDataSourceImpl final : public IDeleteAccountRemoteDataSource {
 public:
  explicit DeleteAccountRemoteDataSourceImpl(std::shared_ptr<IDioWrapper> wrapper) : wrapper_(std::move(wrapper)) {}
  Task<Result<bool>> deleteUserAccount(DeleteAccountRequestParams params) override;

 private:
  std::shared_ptr<IDioWrapper> wrapper_;
};

class GeneralScreenRemoteDataSourceImpl final : public IGeneralScreenRemoteDataSource {
 public:
  explicit GeneralScreenRemoteDataSourceImpl(std::shared_ptr<IDioWrapper> wrapper) : wrapper_(std::move(wrapper)) {}
  Task<Result<SettingsScreenResponseModel>> setGeneralScreenData(GeneralScreenRequestParams params) override;
  Task<Result<SettingsScreenResponseModel>> setPersonalizeScreenData(PersonalizeScreenRequestParams params) override;

 private:
  std::shared_ptr<IDioWrapper> wrapper_;
};

}  // namespace plannora
