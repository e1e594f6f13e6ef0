/*
 * Runs one clear request at a time, with the loading state as the lock, and asks for reloads only
 * once the backend has agreed.
 */
#include "lib/features/account/clear_account_data_cubit.h"

#include "lib/entries/entry_save.h"
#include "platform/core/date_time.h"
#include "platform/core/log.h"

namespace plannora {

void ClearAccountDataCubit::clearAccountData() {
  // Both ends of clear() leave loading, so a failure can be followed by another call.
  if (state() == ClearAccountDataState::loading) return;
  log::debug("ClearAccountDataCubit: clearAccountData");
  emit(ClearAccountDataState::loading);
  launch("clear account data", clear());
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> ClearAccountDataCubit::clear() {
  const NoParams none;
  auto request = deps_.clearAccountData->call(none);
  const auto answer = co_await std::move(request);
  if (!answer) {
    emit(ClearAccountDataState::error);
    co_return;
  }
  // Announced before success, so the reload is already requested when a listener sees that state.
  ScheduleChangeNotifiers{nullptr, deps_.refreshNotifyModel, deps_.calendarRefresh}.announce(
      ScheduleUpdateNotifierEnum::all);
  emit(ClearAccountDataState::success);
}

}  // namespace plannora
