#pragma once
// The reminder settings' chain to the backend:
//   ReminderNotificationRemoteDataSourceImpl  GET / PATCH "/notification-setting" through the
//       HTTP wrapper, read as ReminderNotificationResponseModel; an answer without a body is
//       ServerFailure "Something went wrong"; a body of the wrong shape throws JsonTypeError.
//   ReminderNotificationRepositoryImpl  the data source's result; a thrown error becomes
//       ServerFailure with its text.
//   GetReminderNotificationUseCase, SetReminderNotificationUseCase  forward to the repository.
// The parent portal's alerts screen uses the same chain.
//
// Lifetime: held by the screen's dependency scope. Threading: the loop.
//
//   auto answer = co_await GetReminderNotificationUseCase(repository).call(NoParams{});
#include <memory>

#include "lib/features/notifications/services/reminder_notification_models.h"
#include "lib/model/core/failure.h"
#include "lib/model/core/use_case.h"
#include "lib/network/dio_wrapper.h"
#include "platform/core/task.h"

namespace plannora {

class IReminderNotificationRemoteDataSource {
 public:
  virtual ~IReminderNotificationRemoteDataSource() = default;
  virtual Task<Result<ReminderNotificationResponseModel>> getReminderNotificationDefaultData() = 0;
  virtual Task<Result<ReminderNotificationResponseModel>> setReminderNotificationDefaultData(
      SetReminderNotificationParams params) = 0;
};

class ReminderNotificationRemoteDataSourceImpl final : public IReminderNotificationRemoteDataSource {
 public:
  explicit ReminderNotificationRemoteDataSourceImpl(std::shared_ptr<IDioWrapper> wrapper) : wrapper_(std::move(wrapper)) {}
  Task<Result<ReminderNotificationResponseModel>> getReminderNotificationDefaultData() override;
  Task<Result<ReminderNotificationResponseModel>> setReminderNotificationDefaultData(
      SetReminderNotificationParams params) override;

 private:
  std::shared_ptr<IDioWrapper> wrapper_;
};

class IReminderNotificationRepository {
 public:
  virtual ~IReminderNotificationRepository() = default;
  virtual Task<Result<ReminderNotificationResponseModel>> getReminderNotificationDefaultData() = 0;
  virtual Task<Result<ReminderNotificationResponseModel>> setReminderNotificationDefaultData(
      SetReminderNotificationParams params) = 0;
};

class ReminderNotificationRepositoryImpl final : public IReminderNotificationRepository {
 public:
  explicit ReminderNotificationRepositoryImpl(std::shared_ptr<IReminderNotificationRemoteDataSource> source)
      : source_(std::move(source)) {}
  Task<Result<ReminderNotificationResponseModel>> getReminderNotificationDefaultData() override;
  Task<Result<ReminderNotificationResponseModel>> setReminderNotificationDefaultData(
      SetReminderNotificationParams params) override;

 private:
  std::shared_ptr<IReminderNotificationRemoteDataSource> source_;
};

class GetReminderNotificationUseCase final : public IUseCase<ReminderNotificationResponseModel, NoParams> {
 public:
  explicit GetReminderNotificationUseCase(std::shared_ptr<IReminderNotificationRepository> r)
      : repository_(std::move(r)) {}
  Task<Result<ReminderNotificationResponseModel>> call(NoParams) override {
    return repository_->getReminderNotificationDefaultData();
  }

 private:
  std::shared_ptr<IReminderNotificationRepository> repository_;
};

class SetReminderNotificationUseCase final
    : public IUseCase<ReminderNotificationResponseModel, SetReminderNotificationParams> {
 public:
  explicit SetReminderNotificationUseCase(std::shared_ptr<IReminderNotificationRepository> r)
      : repository_(std::move(r)) {}
  Task<Result<ReminderNotificationResponseModel>> call(SetReminderNotificationParams params) override {
    return repository_->setReminderNotificationDefaultData(params);
  }

 private:
  std::shared_ptr<IReminderNotificationRepository> repository_;
};

}  // namespace plannora
