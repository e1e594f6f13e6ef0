#pragma once
// SelectAcademicYearScreenCubit: the academic-year picker's list (the picker screen and the
// class editors' term sheet share it). It lists each year followed by its terms (each term
// naming its year) and groups them under their year's range label; a newer request supersedes
// an older one still on its way, and it reloads whenever years or terms change in the app.
//
// Lifecycle:
//   1. registered by SelectAcademicYearScreenDependencies (the class editors' scopes run it);
//   2. the screen or sheet calls listenToAcademicYearNotifier() when it is created and
//      removeAcademicYearNotifier() when it goes, and getAcademicYearsList() after its first
//      frame;
//   3. close() cancels the load in flight.
//
// Threading: UI loop only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/records/academic_year_model.h"
#include "lib/model/rules/activity_model_extension.h"
#include "platform/core/cubit.h"
#include "platform/core/listenable.h"

namespace plannora {

enum class SelectAcademicYearScreenStateEnum { inProgress, success, failure };

struct SelectAcademicYearScreenState {
  SelectAcademicYearScreenStateEnum stateEnum = SelectAcademicYearScreenStateEnum::inProgress;
  std::string errorMessage;
  std::vector<AcademicYearModel> academicYears;  // as the backend returned them
  GroupedMap<AcademicYearOrTerm> groupedAY;
  bool operator==(const SelectAcademicYearScreenState&) const = default;
};

// Each year followed by its terms, each term carrying its year's id.
std::vector<AcademicYearOrTerm> yearsWithTerms(const std::vector<AcademicYearModel>& years);

class SelectAcademicYearScreenCubit final : public Cubit<SelectAcademicYearScreenState> {
 public:
  SelectAcademicYearScreenCubit(std::shared_ptr<AcademicYearNotifier> notifier,
                                std::shared_ptr<IUseCase<AcademicYearListingResponseModel, NoParams>> getAll)
      : Cubit(SelectAcademicYearScreenState{}), notifier_(std::move(notifier)), getAll_(std::move(getAll)) {}
  ~SelectAcademicYearScreenCubit() override { removeAcademicYearNotifier(); }

  void getAcademicYearsList();
  void onRefresh() { getAcademicYearsList(); }
  void listenToAcademicYearNotifier();
  void removeAcademicYearNotifier();
  void close() override;

 private:
  Task<void> load(int request);

  std::shared_ptr<AcademicYearNotifier> notifier_;
  std::shared_ptr<IUseCase<AcademicYearListingResponseModel, NoParams>> getAll_;
  int requests_ = 0;
  int listeners_ = 0;  // the screen and a sheet may listen at once
  std::optional<ListenerId> listener_;
};

}  // namespace plannora
