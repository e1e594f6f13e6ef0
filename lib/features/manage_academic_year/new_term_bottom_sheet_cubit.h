#pragma once
// NewTermBottomSheetCubit: the term sheet of the year form (one cubit serves every opening of
// the sheet while the year form is shown; reset() after each).
//
//   setTermModelData(term, accId)  the term's name and dates into the sheet (none: a new term)
//   onSubmit()                     validates the name, then updates (edit mode) or creates
//   onDelete()                     deletes the held term (the sheet asks first)
//
// Lifetime: registered by the year form's dependency scope; work in flight emits nothing once
// it is closed. Threading: UI loop only.
#include <memory>
#include <optional>
#include <string>

#include "lib/features/manage_academic_year/add_update_academic_year_cubit.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

using NewTermBottomSheetStateEnum = AddUpdateAcademicYearStateEnum;

struct NewTermBottomSheetState {
  NewTermBottomSheetStateEnum stateEnum = NewTermBottomSheetStateEnum::none;
  std::string errorMessage;
  std::string accId;
  AcademicYearModel model = AcademicYearModel::empty;
  std::optional<DateTime> startDate;
  std::optional<DateTime> endDate;

  bool editMode() const { return !(model == AcademicYearModel::empty); }

  // A field left out keeps its value, except stateEnum, which falls back to none.
  struct Changes {
    std::optional<NewTermBottomSheetStateEnum> stateEnum;
    std::optional<std::string> errorMessage;
    std::optional<std::string> accId;
    std::optional<AcademicYearModel> model;
    std::optional<std::optional<DateTime>> startDate;
    std::optional<std::optional<DateTime>> endDate;
  };
  NewTermBottomSheetState copyWith(const Changes& c) const;
  bool operator==(const NewTermBottomSheetState&) const = default;
};

class NewTermBottomSheetCubit final : public Cubit<NewTermBottomSheetState> {
 public:
  struct Deps {
    std::shared_ptr<TermUseCase> create;
    std::shared_ptr<TermUseCase> update;
    std::shared_ptr<TermDeleteUseCase> remove;
  };
  explicit NewTermBottomSheetCubit(Deps deps) : Cubit(NewTermBottomSheetState{}), deps_(std::move(deps)) {}

  ui::GlobalKey<ui::FormState> formKey;
  ui::TextEditingController nameController;

  void setTermModelData(const std::optional<AcademicYearModel>& term, const std::string& accId);
  void onSubmit();
  void onCreate();
  void onUpdate();
  void onDelete();
  void onStartTimeChangeListener(const DateTime& date);
  void onEndTimeChangeListener(const DateTime& date);
  void reset();

 private:
  CreateTermParams params(std::string termId) const;
  Task<void> send(CreateTermParams params, bool update, std::string heldId);
  // heldId: the updated term's own id (an update's answer keeps it)
  void didSave(Result<AcademicYearResponseModel> saved, std::optional<std::string> heldId);
  Task<void> sendDelete(DeleteTermParams params);

  Deps deps_;
};

}  // namespace plannora
