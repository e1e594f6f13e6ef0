#pragma once
// ManageAcademicYearCubit: the list of academic years.
//
//   getAcademicYearsList()  fetches every year (with its terms) in the server's order; a failed
//                           load keeps the list and records the failure (the screen stays quiet)
//   onRefresh()             the same, for pull-to-refresh and the notifier
//   listenToAcademicYearNotifier() / removeAcademicYearNotifierListener()
//                           reload whenever a year or term changes anywhere in the app
//
// Lifetime: registered by ManageAcademicScreenDependencies while the list route is shown; work
// in flight emits nothing once it is closed. Threading: UI loop only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/records/academic_year_model.h"
#include "platform/core/cubit.h"
#include "platform/core/listenable.h"

namespace plannora {

enum class ManageAcademicYearStateEnum { none, failure };

struct ManageAcademicYearState {
  std::vector<AcademicYearModel> items;
  ManageAcademicYearStateEnum stateEnum = ManageAcademicYearStateEnum::none;
  std::string errorMessage;
  bool operator==(const ManageAcademicYearState&) const = default;
};

class ManageAcademicYearCubit final : public Cubit<ManageAcademicYearState> {
 public:
  ManageAcademicYearCubit(std::shared_ptr<IUseCase<AcademicYearListingResponseModel, NoParams>> getAll,
                          std::shared_ptr<AcademicYearNotifier> notifier)
      : Cubit(ManageAcademicYearState{}), getAll_(std::move(getAll)), notifier_(std::move(notifier)) {}
  ~ManageAcademicYearCubit() override { removeAcademicYearNotifierListener(); }

  void getAcademicYearsList();
  void onRefresh() { getAcademicYearsList(); }
  void listenToAcademicYearNotifier();
  void removeAcademicYearNotifierListener();

 private:
  Task<void> load();

  std::shared_ptr<IUseCase<AcademicYearListingResponseModel, NoParams>> getAll_;
  std::shared_ptr<AcademicYearNotifier> notifier_;
  std::optional<ListenerId> listener_;
};

}  // namespace plannora
