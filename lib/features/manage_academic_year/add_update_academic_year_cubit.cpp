/*
 * Keeps the year form's choices and carries them to the create, update and delete use cases. A
 * submit runs through save, which checks the choices and launches send; didSave then loads the
 * answered year into the state, which makes the form an edit form. Each change emits a copy of the
 * state, and an outcome lasts only until the next copy that names none. Successful requests and
 * term changes are also announced on the notifier.
 */
#include "lib/features/manage_academic_year/add_update_academic_year_cubit.h"

#include <algorithm>

#include "lib/model/enums/enum_table.h"

namespace plannora {

NumberOfDaysModel defaultNumberOfDays() { return {"1", 1}; }
RotationScheduleModel defaultScheduleType() { return {"Fixed", RotationScheduleTypeEnum::fixed}; }
LetteredDayAlphabetsModel defaultStartDay() { return {"A", "A"}; }
// For a week the label and the value differ: "A" is the label and "WEEKA" is what params sends.
// For a day both are "A".
LetteredDayAlphabetsModel defaultStartWeek() { return {"A", "WEEKA"}; }

const std::vector<LetteredDayAlphabetsModel>& startWeekChoices() { return rotationWeekShortList(); }

AddUpdateAcademicYearState AddUpdateAcademicYearState::copyWith(const Changes& c) const {
  // Dropping stateEnum to none keeps a field edit after a failure from reporting that failure
  // again. errorMessage does stay, so it only has meaning beside a failure state. The dates are
  // optionals inside optionals: an empty outer one keeps the old date, an empty inner one clears
  // it.
  return {.stateEnum = c.stateEnum.value_or(AddUpdateAcademicYearStateEnum::none),
          .model = c.model.value_or(model),
          .errorMessage = c.errorMessage.value_or(errorMessage),
          .startYear = c.startYear.value_or(startYear),
          .endYear = c.endYear.value_or(endYear),
          .selectedDays = c.selectedDays.value_or(selectedDays),
          .selectedNoOfDay = c.selectedNoOfDay.value_or(selectedNoOfDay),
          .selectedNumberOfWeek = c.selectedNumberOfWeek.value_or(selectedNumberOfWeek),
          .selectedScheduleType = c.selectedScheduleType.value_or(selectedScheduleType),
          .selectedStartDay = c.selectedStartDay.value_or(selectedStartDay),
          .selectedStartWeek = c.selectedStartWeek.value_or(selectedStartWeek)};
}

void AddUpdateAcademicYearCubit::setAcademicYearModel(const AcademicYearModel& year) {
  // Going on with the empty year would replace the form's defaults with that model's own fields.
  if (year == AcademicYearModel::empty) return;
  emit(state().copyWith({.model = year,
                         .startYear = year.parsedStartYear(),
                         .endYear = year.parsedEndYear(),
                         .selectedDays = year.days,
                         .selectedNoOfDay = year.numberOfDays,
                         .selectedNumberOfWeek = year.noOfWeeks,
                         .selectedScheduleType = year.rotationSchedule,
                         .selectedStartDay = year.startDay,
                         .selectedStartWeek = year.startWeek}));
}

void AddUpdateAcademicYearCubit::submit() {
  ui::FormState* form = formKey.currentState();
  // When the key has no mounted form there is nothing to validate, and the save goes ahead.
  if (form && !form->validate()) return;
  if (state().editMode())
    updateAcademicYear();
  else
    createAcademicYear();
}

void AddUpdateAcademicYearCubit::createAcademicYear() { save(false); }
void AddUpdateAcademicYearCubit::updateAcademicYear() { save(true); }

// Takes a snapshot of the choices for the request, so edits made while it is in flight do not
// alter it. All fields are sent whatever the schedule type, and the days go in the order they were
// picked.
CreateAcademicYearParams AddUpdateAcademicYearCubit::params(std::string id) const {
  const auto& s = state();
  CreateAcademicYearParams p{.id = std::move(id),
                             .startDate = midnightIso(s.startYear),
                             .endDate = midnightIso(s.endYear),
                             .rotationSchedule = std::string(wireString(s.selectedScheduleType.value)),
                             .noOfWeeks = s.selectedNumberOfWeek.value,
                             .numberOfDays = s.selectedNoOfDay.value,
                             .startWeek = s.selectedStartWeek.value,
                             .startDay = s.selectedStartDay.value};
  for (const auto& day : s.selectedDays) p.days.emplace_back(wireString(day.value));
  return p;
}

void AddUpdateAcademicYearCubit::save(bool update) {
  if (isClosed()) return;
  // Emitted before the check, so a second refused attempt moves from failure through inProgress to
  // failure again and listeners see a change.
  emit(state().copyWith({.stateEnum = AddUpdateAcademicYearStateEnum::inProgress}));
  if (state().selectedScheduleType.value == RotationScheduleTypeEnum::lettered && state().selectedDays.empty()) {
    emit(state().copyWith({.stateEnum = AddUpdateAcademicYearStateEnum::failure, .errorMessage = kSelectOneDayMessage}));
    return;
  }
  // Set only once the check has passed, so a refused attempt leaves the flag describing the last
  // save that was really sent.
  lastSaveWasUpdate_ = update;
  launch(update ? "academic year: update" : "academic year: create",
         send(params(update ? state().model.id : std::string()), update));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> AddUpdateAcademicYearCubit::send(CreateAcademicYearParams params, bool update) {
  const auto& useCase = update ? deps_.update : deps_.create;
  auto request = useCase->call(params);
  Result<AcademicYearResponseModel> saved = co_await std::move(request);
  didSave(std::move(saved), update);
}

void AddUpdateAcademicYearCubit::didSave(Result<AcademicYearResponseModel> saved, bool update) {
  if (!saved) {
    emit(state().copyWith({.stateEnum = AddUpdateAcademicYearStateEnum::failure, .errorMessage = saved.error().message()}));
    return;
  }
  announce();
  AcademicYearModel year = saved->data;
  // A body without an id keeps the form on the year it holds.
  if (update && year.id.empty()) year = year.copyWith({.id = state().model.id});
  // An answer holding a year makes editMode true, so the next submit updates instead of creating
  // again. If a create is answered with the empty year, the form stays in create mode although
  // success is still emitted.
  if (!(year == AcademicYearModel::empty)) setAcademicYearModel(year);
  // This has to be the last emit, because setAcademicYearModel emits a state whose stateEnum is
  // none.
  emit(state().copyWith({.stateEnum = AddUpdateAcademicYearStateEnum::success}));
}

void AddUpdateAcademicYearCubit::deleteAcademicYear() {
  if (isClosed() || state().stateEnum == AddUpdateAcademicYearStateEnum::inProgress) return;
  emit(state().copyWith({.stateEnum = AddUpdateAcademicYearStateEnum::deleteInProgress}));
  // The id is copied into the task, so the request does not depend on the model staying the same.
  launch("academic year: delete", sendDelete(state().model.id));
}

Task<void> AddUpdateAcademicYearCubit::sendDelete(std::string id) {
  auto request = deps_.remove->call(id);
  const Result<AcademicYearResponseModel> deleted = co_await std::move(request);
  if (!deleted) {
    // The model is left untouched, so the form still holds the year and the delete can be tried
    // again.
    emit(state().copyWith({.stateEnum = AddUpdateAcademicYearStateEnum::deleteFailed, .errorMessage = deleted.error().message()}));
    co_return;
  }
  announce();
  emit(state().copyWith({.stateEnum = AddUpdateAcademicYearStateEnum::deleteSuccess}));
}

void AddUpdateAcademicYearCubit::setNewTerm(const ManageTermActionModel& result) {
  std::vector<AcademicYearModel> terms = state().model.terms;
  const bool real = !(result.term == AcademicYearModel::empty);
  // Terms are matched by id alone, so an add also serves as an edit. With terms t1 and t2, adding
  // a changed t2 replaces it in place, while adding t3 appends it. Deleting an unknown id, or
  // passing the empty term, leaves the list as it was.
  auto same = std::find_if(terms.begin(), terms.end(), [&](const AcademicYearModel& t) { return t.id == result.term.id; });
  if (real && result.action == ManageTermActionEnum::add) {
    if (same != terms.end())
      *same = result.term;
    else
      terms.push_back(result.term);
  } else if (real && result.action == ManageTermActionEnum::delete_ && same != terms.end()) {
    terms.erase(same);
  }
  announce();
  emit(state().copyWith({.model = state().model.copyWith({.terms = terms})}));
}

void AddUpdateAcademicYearCubit::announce() {
  // The value carries no details and acts as a bare signal. The notifier may be null, since the
  // scope passes whatever the locator has.
  if (deps_.notifier) deps_.notifier->setValue(AcademicYearNotifierModel{});
}

void AddUpdateAcademicYearCubit::onStartTimeChangeListener(const DateTime& date) {
  // The explicit inner optional holds the date, and the outer one that forms around it marks the
  // field as changed.
  emit(state().copyWith({.startYear = std::optional<DateTime>(date)}));
}
void AddUpdateAcademicYearCubit::onEndTimeChangeListener(const DateTime& date) {
  emit(state().copyWith({.endYear = std::optional<DateTime>(date)}));
}
void AddUpdateAcademicYearCubit::onRotationChangeListener(const RotationScheduleModel& model) {
  // Switching the type does not reset the days, weeks or start choices, so they are still there
  // when the user switches back.
  emit(state().copyWith({.selectedScheduleType = model}));
}
void AddUpdateAcademicYearCubit::onNumberOfWeekChanged(const NumberOfDaysModel& model) {
  emit(state().copyWith({.selectedNumberOfWeek = model}));
}
void AddUpdateAcademicYearCubit::onStartWeekChanged(const LetteredDayAlphabetsModel& model) {
  emit(state().copyWith({.selectedStartWeek = model}));
}
void AddUpdateAcademicYearCubit::onNumberOfDaysValueChanged(const NumberOfDaysModel& model) {
  emit(state().copyWith({.selectedNoOfDay = model}));
}
void AddUpdateAcademicYearCubit::onStartDayChanged(const LetteredDayAlphabetsModel& model) {
  emit(state().copyWith({.selectedStartDay = model}));
}
void AddUpdateAcademicYearCubit::onDaysSelected(const DayOfWeekModel& day) {
  std::vector<DayOfWeekModel> days = state().selectedDays;
  // A day picked again after removal goes to the end: Monday, Wednesday, Monday, Monday leaves
  // Wednesday, Monday.
  auto found = std::find(days.begin(), days.end(), day);
  if (found != days.end())
    days.erase(found);
  else
    days.push_back(day);
  emit(state().copyWith({.selectedDays = days}));
}

}  // namespace plannora
