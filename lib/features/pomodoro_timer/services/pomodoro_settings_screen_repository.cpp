/*
 * Runs each data source call inside guarded, which turns what it throws into a Result. The methods
 * are coroutines without a co_await, so a storage call, once started, runs through without
 * suspending.
 */
#include "lib/features/pomodoro_timer/services/pomodoro_settings_screen_repository.h"

namespace plannora {
namespace {

// Returns what f returns, or the caught exception as the error. Void needs its own branch, because
// there is no value from f() to return, and {} then stands for success.
template <class F>
auto guarded(F&& f) -> Result<decltype(f())> {
  try {
    if constexpr (std::is_void_v<decltype(f())>) {
      f();
      return {};
    } else {
      return f();
    }
  } catch (const Failure& failure) {
    return std::unexpected(failure);
  } catch (const std::exception& e) {
    return std::unexpected(ServerFailure(e.what()));
  }
}

}  // namespace

Task<Result<PomodoroSettingsScreenModel>> PomodoroSettingsScreenRepositoryImpl::getSettingScreenValues() {
  co_return guarded([&] { return local_->getSettingScreenValues(); });
}

Task<Result<void>> PomodoroSettingsScreenRepositoryImpl::setSettingScreenValues(PomodoroSettingScreenParams params) {
  co_return guarded([&] { local_->setSettingScreenValues(params); });
}

Task<Result<std::optional<PomodoroSessionModel>>> PomodoroSettingsScreenRepositoryImpl::getSession() {
  co_return guarded([&] { return local_->getSession(); });
}

Task<Result<void>> PomodoroSettingsScreenRepositoryImpl::setSession(std::optional<PomodoroSessionModel> session) {
  co_return guarded([&] { local_->setSession(session); });
}

}  // namespace plannora
