#pragma once
// TermSelectionBottomSheet: the sheet the class editors open to bind a class to an academic
// year or term. "Select Term" and "Cancel" (closes without an answer); while the list loads a
// spinner, with no years "No academic years found", else each group's title and one row per
// year or term: its name, its range ("Sep 2025 – Jun 2026") and a check mark on the chosen one.
// Tapping a row closes the sheet with that item. The footer link "Manage academic years &
// terms" runs onManage.
//
//   auto chosen = co_await openTermSelectionBottomSheet(context, current, onManage);
//
// Lifetime: listens to the academic-year notifier through the picker's state holder (registered
// by the editor's scope) from creation to disposal. Threading: UI loop only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/model/records/academic_year_model.h"
#include "platform/core/task.h"
#include "platform/ui/state.h"

namespace plannora {

class SelectAcademicYearScreenCubit;

// "MMM yyyy" of the start and the end joined by " – "; empty when either date is missing.
std::string termDateRange(const AcademicYearModel& item);

class TermSelectionBottomSheetState;
struct TermSelectionBottomSheet {
  ui::Key key;
  std::function<void()> onManage;
  AcademicYearOrTerm selected = AcademicYearModel::empty;
  using State = TermSelectionBottomSheetState;
};

class TermSelectionBottomSheetState : public ui::State<TermSelectionBottomSheet> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  std::shared_ptr<SelectAcademicYearScreenCubit> cubit_;
};

// Opens the sheet over the root navigator; completes with the tapped item, or none.
Task<std::optional<AcademicYearOrTerm>> openTermSelectionBottomSheet(ui::BuildContext& context, AcademicYearOrTerm selected,
                                                                    std::function<void()> onManage);

}  // namespace plannora
