#pragma once
// ClearAccountDataCubit: empties the account's planner data on the backend (the account, the
// tokens and the settings stay) and asks the dashboard and the calendar to reload.
//
//   clearAccountData()  loading; DELETE "/user/user-data"; failure -> error; success ->
//                       RefreshNotifyModel = dashboard, CalendarRefreshNotifyModel = now,
//                       then success
//
// Lifetime: registered by ClearAccountDataDependencies while its route is shown.
// Threading: UI loop only.
#include <memory>

#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/use_case.h"
#include "platform/core/cubit.h"

namespace plannora {

// The Part's state family (initial, loading, success, error) as one value.
enum class ClearAccountDataState { initial, loading, success, error };

class ClearAccountDataCubit final : public Cubit<ClearAccountDataState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<bool, NoParams>> clearAccountData;
    std::shared_ptr<RefreshNotifyModel> refreshNotifyModel;
    std::shared_ptr<CalendarRefreshNotifyModel> calendarRefresh;
  };
  explicit ClearAccountDataCubit(Deps deps) : Cubit(ClearAccountDataState::initial), deps_(std::move(deps)) {}

  void clearAccountData();

 private:
  Task<void> clear();
  Deps deps_;
};

}  // namespace plannora
