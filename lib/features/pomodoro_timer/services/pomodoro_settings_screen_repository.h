/*
 * Puts one use case in front of each repository operation. A call goes from the use case to the
 * repository and on to the data source, and the Result comes back the same way. None of these
 * classes keeps data of its own, so use cases built on one repository work on the same stored
 * settings and session.
 */
#pragma once
// The focus timer's repository and use cases over its local data source: each call answers the
// value or a failure (a thrown Failure as it is, any other error as a ServerFailure with the
// error's text).
//
// Lifetime: owned by the screens' dependency scopes. Threading: the loop.
#include <memory>
#include <optional>

#include "lib/features/pomodoro_timer/services/pomodoro_settings_screen_local_data_source.h"
#include "lib/model/core/use_case.h"

namespace plannora {

// Parameters are taken by value because the implementation's methods are coroutines: a reference
// could dangle if the body ran after the caller's argument was gone.
class IPomodoroSettingsScreenRepository {
 public:
  virtual ~IPomodoroSettingsScreenRepository() = default;
  virtual Task<Result<PomodoroSettingsScreenModel>> getSettingScreenValues() = 0;
  virtual Task<Result<void>> setSettingScreenValues(PomodoroSettingScreenParams params) = 0;
  // Two layers to check: the Result tells whether the read worked, the optional whether there is a
  // session. An unreadable session therefore arrives as a success holding nullopt.
  virtual Task<Result<std::optional<PomodoroSessionModel>>> getSession() = 0;
  virtual Task<Result<void>> setSession(std::optional<PomodoroSessionModel> session) = 0;
};

class PomodoroSettingsScreenRepositoryImpl final : public IPomodoroSettingsScreenRepository {
 public:
  explicit PomodoroSettingsScreenRepositoryImpl(std::shared_ptr<IPomodoroSettingsScreenLocalDataSource> local)
      : local_(std::move(local)) {}
  Task<Result<PomodoroSettingsScreenModel>> getSettingScreenValues() override;
  Task<Result<void>> setSettingScreenValues(PomodoroSettingScreenParams params) override;
  Task<Result<std::optional<PomodoroSessionModel>>> getSession() override;
  Task<Result<void>> setSession(std::optional<PomodoroSessionModel> session) override;

 private:
  std::shared_ptr<IPomodoroSettingsScreenLocalDataSource> local_;
};

class GetPomodoroSettingScreenUseCase final : public IUseCase<PomodoroSettingsScreenModel, NoParams> {
 public:
  explicit GetPomodoroSettingScreenUseCase(std::shared_ptr<IPomodoroSettingsScreenRepository> r) : repo_(std::move(r)) {}
  // Catches nothing itself, since the repository already returns the errors of the data source as
  // values.
  Task<Result<PomodoroSettingsScreenModel>> call(NoParams) override { co_return co_await repo_->getSettingScreenValues(); }

 private:
  std::shared_ptr<IPomodoroSettingsScreenRepository> repo_;
};

class SetPomodoroSettingScreenUseCase final : public IUseCase<void, PomodoroSettingScreenParams> {
 public:
  explicit SetPomodoroSettingScreenUseCase(std::shared_ptr<IPomodoroSettingsScreenRepository> r) : repo_(std::move(r)) {}
  Task<Result<void>> call(PomodoroSettingScreenParams params) override {
    // The repository receives a value of its own, moved from this local, while params stays
    // intact.
    PomodoroSettingScreenParams copy = params;
    co_return co_await repo_->setSettingScreenValues(std::move(copy));
  }

 private:
  std::shared_ptr<IPomodoroSettingsScreenRepository> repo_;
};

class GetPomodoroSessionUseCase final : public IUseCase<std::optional<PomodoroSessionModel>, NoParams> {
 public:
  explicit GetPomodoroSessionUseCase(std::shared_ptr<IPomodoroSettingsScreenRepository> r) : repo_(std::move(r)) {}
  Task<Result<std::optional<PomodoroSessionModel>>> call(NoParams) override { co_return co_await repo_->getSession(); }

 private:
  std::shared_ptr<IPomodoroSettingsScreenRepository> repo_;
};

// Given nothing, clears the stored session.
class SetPomodoroSessionUseCase final : public IUseCase<void, std::optional<PomodoroSessionModel>> {
 public:
  explicit SetPomodoroSessionUseCase(std::shared_ptr<IPomodoroSettingsScreenRepository> r) : repo_(std::move(r)) {}
  Task<Result<void>> call(std::optional<PomodoroSessionModel> session) override {
    // An empty optional is passed on like any other value; the choice between storing and clearing
    // falls in the data source.
    std::optional<PomodoroSessionModel> copy = session;
    co_return co_await repo_->setSession(std::move(copy));
  }

 private:
  std::shared_ptr<IPomodoroSettingsScreenRepository> repo_;
};

}  // namespace plannora
