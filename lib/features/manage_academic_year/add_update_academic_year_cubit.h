#pragma once
// AddUpdateAcademicYearCubit: the year form (a new year, or an existing one with its terms).
//
//   setAcademicYearModel(year)  the year's dates, rotation set-up and days into the form (the
//                               empty year changes nothing)
//   on...Changed / on...Listener  one setter per field; onDaysSelected toggles a weekday and
//                               keeps the order of picking
//   submit()                    validates the date pair, then updates (edit mode) or creates
//   createAcademicYear()        a Day Rotation year needs at least one weekday; a saved year
//                               turns the form into the edit form of that year
//   updateAcademicYear()        the same rules with the held year's id
//   deleteAcademicYear()        deletes the held year
//   setNewTerm(result)          merges a term the term sheet saved or deleted into the year
// Every change is announced on AcademicYearNotifier. A Day Rotation year without weekdays is
// refused on update as on create: the server would otherwise hold a rotation that never
// lands on any day.
//
// Lifetime: registered by AddUpdateAcademicScreenDependencies while the form is shown; work in
// flight emits nothing once it is closed. Threading: UI loop only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/features/manage_academic_year/services/academic_year_services.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/records/academic_year_model.h"
#include "platform/core/cubit.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"

namespace plannora {

enum class AddUpdateAcademicYearStateEnum {
  inProgress,
  success,
  failure,
  deleteInProgress,
  deleteFailed,
  deleteSuccess,
  none
};

// The year form's choices before the user touches them.
NumberOfDaysModel defaultNumberOfDays();
RotationScheduleModel defaultScheduleType();
LetteredDayAlphabetsModel defaultStartDay();
LetteredDayAlphabetsModel defaultStartWeek();
// The ten week letters of the rotation set-up: labels "A" .. "J", values "WEEKA" .. "WEEKJ".
const std::vector<LetteredDayAlphabetsModel>& startWeekChoices();

inline constexpr const char* kSelectOneDayMessage = "please select at-lease one day.";

struct AddUpdateAcademicYearState {
  AddUpdateAcademicYearStateEnum stateEnum = AddUpdateAcademicYearStateEnum::none;
  AcademicYearModel model = AcademicYearModel::empty;
  std::string errorMessage;
  std::optional<DateTime> startYear;
  std::optional<DateTime> endYear;
  std::vector<DayOfWeekModel> selectedDays;
  NumberOfDaysModel selectedNoOfDay = defaultNumberOfDays();
  NumberOfDaysModel selectedNumberOfWeek = defaultNumberOfDays();
  RotationScheduleModel selectedScheduleType = defaultScheduleType();
  LetteredDayAlphabetsModel selectedStartDay = defaultStartDay();
  LetteredDayAlphabetsModel selectedStartWeek = defaultStartWeek();

  bool editMode() const { return !(model == AcademicYearModel::empty); }

  // A field left out keeps its value, except stateEnum, which falls back to none.
  struct Changes {
    std::optional<AddUpdateAcademicYearStateEnum> stateEnum;
    std::optional<AcademicYearModel> model;
    std::optional<std::string> errorMessage;
    std::optional<std::optional<DateTime>> startYear;
    std::optional<std::optional<DateTime>> endYear;
    std::optional<std::vector<DayOfWeekModel>> selectedDays;
    std::optional<NumberOfDaysModel> selectedNoOfDay;
    std::optional<NumberOfDaysModel> selectedNumberOfWeek;
    std::optional<RotationScheduleModel> selectedScheduleType;
    std::optional<LetteredDayAlphabetsModel> selectedStartDay;
    std::optional<LetteredDayAlphabetsModel> selectedStartWeek;
  };
  AddUpdateAcademicYearState copyWith(const Changes& c) const;
  bool operator==(const AddUpdateAcademicYearState&) const = default;
};

enum class ManageTermActionEnum { add, delete_ };

struct ManageTermActionModel {
  ManageTermActionEnum action = ManageTermActionEnum::add;
  AcademicYearModel term;
  bool operator==(const ManageTermActionModel&) const = default;
};

class AddUpdateAcademicYearCubit final : public Cubit<AddUpdateAcademicYearState> {
 public:
  struct Deps {
    std::shared_ptr<YearUseCase> create;
    std::shared_ptr<YearUseCase> update;
    std::shared_ptr<YearDeleteUseCase> remove;
    std::shared_ptr<AcademicYearNotifier> notifier;
  };
  explicit AddUpdateAcademicYearCubit(Deps deps) : Cubit(AddUpdateAcademicYearState{}), deps_(std::move(deps)) {}

  ui::GlobalKey<ui::FormState> formKey;

  void setAcademicYearModel(const AcademicYearModel& year);
  void submit();
  void createAcademicYear();
  void updateAcademicYear();
  void deleteAcademicYear();
  void setNewTerm(const ManageTermActionModel& result);

  void onStartTimeChangeListener(const DateTime& date);
  void onEndTimeChangeListener(const DateTime& date);
  void onRotationChangeListener(const RotationScheduleModel& model);
  void onNumberOfWeekChanged(const NumberOfDaysModel& model);
  void onStartWeekChanged(const LetteredDayAlphabetsModel& model);
  void onNumberOfDaysValueChanged(const NumberOfDaysModel& model);
  void onStartDayChanged(const LetteredDayAlphabetsModel& model);
  void onDaysSelected(const DayOfWeekModel& day);

  // Whether the last save was an update (the screen says "Updated." rather than "Created").
  bool lastSaveWasUpdate() const { return lastSaveWasUpdate_; }

 private:
  void save(bool update);
  CreateAcademicYearParams params(std::string id) const;
  Task<void> send(CreateAcademicYearParams params, bool update);
  void didSave(Result<AcademicYearResponseModel> saved, bool update);
  Task<void> sendDelete(std::string id);
  void announce();

  Deps deps_;
  bool lastSaveWasUpdate_ = false;
};

}  // namespace plannora
