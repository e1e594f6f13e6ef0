#pragma once
// IWorkManagerService: the app's door to the phone's background-task scheduler; WorkManagerService
// keeps the registrations in the BackgroundTaskScheduler registry. The use cases over it:
// RegisterPeriodicTaskUseCase (a periodic task with its input, every hour) and
// CancelAllTasksUseCase. A task's input is JSON and never holds a token: background work reads
// the session from the keychain.
//
// Lifetime: app-wide. Threading: UI loop (the registry itself is thread-safe).
//
//   RegisterPeriodicTaskUseCase registerTask(service);
//   co_await registerTask.call({.uniqueName = "com.plannora.app.WidgetRefresh",
//                               .taskName = "com.plannora.app.WidgetRefresh", .inputData = {{"baseUrl", url}}});
#include <chrono>
#include <memory>
#include <string>

#include <boost/json.hpp>

#include "lib/model/core/failure.h"
#include "lib/model/core/use_case.h"
#include "platform/core/task.h"
#include "platform/device/background_task_scheduler.h"

namespace plannora {

struct RegisterPeriodicTaskParams {
  std::string uniqueName;
  std::string taskName;
  boost::json::object inputData;
  bool operator==(const RegisterPeriodicTaskParams&) const = default;
};

class IWorkManagerService {
 public:
  virtual ~IWorkManagerService() = default;
  virtual Task<Result<void>> registerPeriodicTask(std::string uniqueName, std::string taskName,
                                                  std::chrono::seconds frequency, boost::json::object inputData) = 0;
  virtual Task<Result<void>> cancelAll() = 0;
};

class WorkManagerService final : public IWorkManagerService {
 public:
  explicit WorkManagerService(std::shared_ptr<BackgroundTaskScheduler> scheduler) : scheduler_(std::move(scheduler)) {}
  Task<Result<void>> registerPeriodicTask(std::string uniqueName, std::string taskName, std::chrono::seconds frequency,
                                          boost::json::object inputData) override;
  Task<Result<void>> cancelAll() override;

 private:
  std::shared_ptr<BackgroundTaskScheduler> scheduler_;
};

class RegisterPeriodicTaskUseCase final : public IUseCase<void, RegisterPeriodicTaskParams> {
 public:
  static constexpr std::chrono::hours kFrequency{1};
  explicit RegisterPeriodicTaskUseCase(std::shared_ptr<IWorkManagerService> service) : service_(std::move(service)) {}
  Task<Result<void>> call(RegisterPeriodicTaskParams params) override {
    RegisterPeriodicTaskParams p = params;
    co_return co_await service_->registerPeriodicTask(std::move(p.uniqueName), std::move(p.taskName), kFrequency,
                                                      std::move(p.inputData));
  }

 private:
  std::shared_ptr<IWorkManagerService> service_;
};

class CancelAllTasksUseCase final : public IUseCase<void, NoParams> {
 public:
  explicit CancelAllTasksUseCase(std::shared_ptr<IWorkManagerService> service) : service_(std::move(service)) {}
  Task<Result<void>> call(NoParams) override { co_return co_await service_->cancelAll(); }

 private:
  std::shared_ptr<IWorkManagerService> service_;
};

}  // namespace plannora
