#pragma once
// The repositories of the account's own changes and of the settings saves. Each operation
// awaits its data source and answers its value, or its failure unchanged; any other error (a
// body of the wrong shape) becomes ServerFailure with that error's text.
//
// Lifetime: held by the screen's dependency scope. Threading: the loop.
//
//   ChangePasswordRepositoryImpl repository(std::make_shared<ChangePasswordRemoteDataSourceImpl>(wrapper));
//   auto answer = co_await repository.changePassword({.oldPassword = "Old1!", .newPassword = "New2@"});
#include <exception>
#include <memory>

#include "lib/features/account/services/account_data_sources.h"

namespace plannora {

// The call's own result, or ServerFailure with the text of what it threw.
template <class T>
Task<Result<T>> resultOrServerFailure(Task<Result<T>> call) {
  std::string thrown;
  try {
    Result<T> result = co_await std::move(call);
    co_return result;
  } catch (const std::exception& error) {
    thrown = error.what();
  }
  co_return std::unexpected(ServerFailure(thrown));
}

class IChangePasswordRepository {
 public:
  virtual ~IChangePasswordRepository() = default;
  virtual Task<Result<ChangePasswordResponseModel>> changePassword(ChangePasswordRequestParams params) = 0;
};

class IChangeEmailRepository {
 public:
  virtual ~IChangeEmailRepository() = default;
  virtual Task<Result<ChangeEmailResponseModel>> changeEmail(ChangeEmailRequestParams params) = 0;
};

class IDeleteAccountRepository {
 public:
  virtual ~IDeleteAccountRepository() = default;
  virtual Task<Result<bool>> deleteUserAccount(DeleteAccountRequestParams params) = 0;
};

class IGeneralScreenRepository {
 public:
  virtual ~IGeneralScreenRepository() = default;
  virtual Task<Result<SettingsScreenResponseModel>> setGeneralScreenData(GeneralScreenRequestParams params) = 0;
  virtual Task<Result<SettingsScreenResponseModel>> setPersonalizeScreenData(PersonalizeScreenRequestParams params) = 0;
};

class ChangePasswordRepositoryImpl final : public IChangePasswordRepository {
 public:
  explicit ChangePasswordRepositoryImpl(std::shared_ptr<IChangePasswordRemoteDataSource> source)
      : source_(std::move(source)) {}
  Task<Result<ChangePasswordResponseModel>> changePassword(ChangePasswordRequestParams params) override {
    return resultOrServerFailure(source_->changePassword(std::move(params)));
  }

 private:
  std::shared_ptr<IChangePasswordRemoteDataSource> source_;
};

class ChangeEmailRepositoryImpl final : public IChangeEmailRepository {
 public:
  explicit ChangeEmailRepositoryImpl(std::shared_ptr<IChangeEmailRemoteDataSource> source)
      : source_(std::move(source)) {}
  Task<Result<ChangeEmailResponseModel>> changeEmail(ChangeEmailRequestParams params) override {
    return resultOrServerFailure(source_->changeEmail(std::move(params)));
  }

 private:
  std::shared_ptr<IChangeEmailRemoteDataSource> source_;
};

class DeleteAccountRepositoryImpl final : public IDeleteAccountRepository {
 public:
  explicit DeleteAccountRepositoryImpl(std::shared_ptr<IDeleteAccountRemoteDataSource> source)
      : source_(std::move(source)) {}
  Task<Result<bool>> deleteUserAccount(DeleteAccountRequestParams params) override {
    return resultOrServerFailure(source_->deleteUserAccount(std::move(params)));
  }

 private:
  std::shared_ptr<IDeleteAccountRemoteDataSource> source_;
};

class GeneralScreenRepositoryImpl final : public IGeneralScreenRepository {
 public:
  explicit GeneralScreenRepositoryImpl(std::shared_ptr<IGeneralScreenRemoteDataSource> source)
      : source_(std::move(source)) {}
  Task<Result<SettingsScreenResponseModel>> setGeneralScreenData(GeneralScreenRequestParams params) override {
    return resultOrServerFailure(source_->setGeneralScreenData(std::move(params)));
  }
  Task<Result<SettingsScreenResponseModel>> setPersonalizeScreenData(PersonalizeScreenRequestParams params) override {
    return resultOrServerFailure(source_->setPersonalizeScreenData(std::move(params)));
  }

 private:
  std::shared_ptr<IGeneralScreenRemoteDataSource> source_;
};

}  // namespace plannora
