#pragma once
// The use cases of the account's own changes and of the settings saves; each call() hands its
// parameters to the repository operation of the same row and answers its Result unchanged.
//
// Lifetime: held by the screen's dependency scope. Threading: the loop.
//
//   ChangeEmailUseCase useCase(repository);
//   auto answer = co_await useCase.call({.email = "new@school.edu", .password = "Pw1!"});
#include <memory>

#include "lib/features/account/services/account_repositories.h"
#include "lib/model/core/use_case.h"

namespace plannora {

class ChangePasswordUseCase final : public IUseCase<ChangePasswordResponseModel, ChangePasswordRequestParams> {
 public:
  explicit ChangePasswordUseCase(std::shared_ptr<IChangePasswordRepository> r) : repository_(std::move(r)) {}
  Task<Result<ChangePasswordResponseModel>> call(ChangePasswordRequestParams params) override {
    return repository_->changePassword(params);
  }

 private:
  std::shared_ptr<IChangePasswordRepository> repository_;
};

class ChangeEmailUseCase final : public IUseCase<ChangeEmailResponseModel, ChangeEmailRequestParams> {
 public:
  explicit ChangeEmailUseCase(std::shared_ptr<IChangeEmailRepository> r) : repository_(std::move(r)) {}
  Task<Result<ChangeEmailResponseModel>> call(ChangeEmailRequestParams params) override {
    return repository_->changeEmail(params);
  }

 private:
  std::shared_ptr<IChangeEmailRepository> repository_;
};

class DeleteAccountUseCase final : public IUseCase<bool, DeleteAccountRequestParams> {
 public:
  explicit DeleteAccountUseCase(std::shared_ptr<IDeleteAccountRepository> r) : repository_(std::move(r)) {}
  Task<Result<bool>> call(DeleteAccountRequestParams params) override {
    return repository_->deleteUserAccount(params);
  }

 private:
  std::shared_ptr<IDeleteAccountRepository> repository_;
};

class SetGeneralDataUseCase final : public IUseCase<SettingsScreenResponseModel, GeneralScreenRequestParams> {
 public:
  explicit SetGeneralDataUseCase(std::shared_ptr<IGeneralScreenRepository> r) : repository_(std::move(r)) {}
  Task<Result<SettingsScreenResponseModel>> call(GeneralScreenRequestParams params) override {
    return repository_->setGeneralScreenData(params);
  }

 private:
  std::shared_ptr<IGeneralScreenRepository> repository_;
};

class SetPersonalizeDataUseCase final : public IUseCase<SettingsScreenResponseModel, PersonalizeScreenRequestParams> {
 public:
  explicit SetPersonalizeDataUseCase(std::shared_ptr<IGeneralScreenRepository> r) : repository_(std::move(r)) {}
  Task<Result<SettingsScreenResponseModel>> call(PersonalizeScreenRequestParams params) override {
    return repository_->setPersonalizeScreenData(params);
  }

 private:
  std::shared_ptr<IGeneralScreenRepository> repository_;
};

}  // namespace plannora
