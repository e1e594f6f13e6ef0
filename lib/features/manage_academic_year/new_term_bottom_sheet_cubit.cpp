/*
 * Creates, updates or deletes one term. The dates, the held model and the owning year's id live in
 * the emitted state, while the name lives in nameController and is read only when params() builds
 * a request. setTermModelData() has to come first: it supplies the year id, and the model it
 * stores decides whether onSubmit() creates or updates. Each request emits a progress state,
 * launches a coroutine and ends in a success or failure state that keeps the year id and dates.
 */
#include "lib/features/manage_academic_year/new_term_bottom_sheet_cubit.h"

namespace plannora {

// The date changes are nested optionals: an empty outer one keeps the current date, while one
// holding an empty inner value clears it. errorMessage survives later changes, so it means
// something only beside a failed stateEnum.
NewTermBottomSheetState NewTermBottomSheetState::copyWith(const Changes& c) const {
  return {.stateEnum = c.stateEnum.value_or(NewTermBottomSheetStateEnum::none),
          .errorMessage = c.errorMessage.value_or(errorMessage),
          .accId = c.accId.value_or(accId),
          .model = c.model.value_or(model),
          .startDate = c.startDate.value_or(startDate),
          .endDate = c.endDate.value_or(endDate)};
}

void NewTermBottomSheetCubit::setTermModelData(const std::optional<AcademicYearModel>& term, const std::string& accId) {
  const AcademicYearModel held = term.value_or(AcademicYearModel::empty);
  nameController.setText(held.title);
  emit(state().copyWith({.accId = accId,
                         .model = held,
                         .startDate = held.parsedStartYear(),
                         .endDate = held.parsedEndYear()}));
}

void NewTermBottomSheetCubit::onSubmit() {
  // With no form mounted there is nothing to validate and the submit goes ahead, which is how the
  // cubit's own tests submit without widgets.
  ui::FormState* form = formKey.currentState();
  if (form && !form->validate()) return;
  if (state().editMode())
    onUpdate();
  else
    onCreate();
}

CreateTermParams NewTermBottomSheetCubit::params(std::string termId) const {
  return {.accId = state().accId,
          .termId = std::move(termId),
          .startDate = midnightIso(state().startDate),
          .endDate = midnightIso(state().endDate),
          .name = nameController.text()};
}

void NewTermBottomSheetCubit::onCreate() {
  if (isClosed()) return;
  emit(state().copyWith({.stateEnum = NewTermBottomSheetStateEnum::inProgress}));
  launch("term: create", send(params(""), false, ""));
}

void NewTermBottomSheetCubit::onUpdate() {
  if (isClosed()) return;
  emit(state().copyWith({.stateEnum = NewTermBottomSheetStateEnum::inProgress}));
  // The id is copied into the coroutine now, so a reset() before the answer arrives cannot change
  // which id didSave() puts back.
  launch("term: update", send(params(state().model.id), true, state().model.id));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> NewTermBottomSheetCubit::send(CreateTermParams params, bool update, std::string heldId) {
  const auto& useCase = update ? deps_.update : deps_.create;
  auto request = useCase->call(params);
  Result<AcademicYearResponseModel> saved = co_await std::move(request);
  didSave(std::move(saved), update ? std::optional<std::string>(std::move(heldId)) : std::nullopt);
}

void NewTermBottomSheetCubit::didSave(Result<AcademicYearResponseModel> saved, std::optional<std::string> heldId) {
  if (!saved) {
    emit(state().copyWith({.stateEnum = NewTermBottomSheetStateEnum::failure, .errorMessage = saved.error().message()}));
    return;
  }
  AcademicYearModel term = saved->data;
  // An update's answer may lack the id. With "t1" held, an answer of id "" and title "Autumn" is
  // stored as "t1" and "Autumn"; without this the next submit would send an empty term id.
  if (heldId) term = term.copyWith({.id = *heldId});
  emit(state().copyWith({.stateEnum = NewTermBottomSheetStateEnum::success, .model = term}));
}

void NewTermBottomSheetCubit::onDelete() {
  if (isClosed()) return;
  emit(state().copyWith({.stateEnum = NewTermBottomSheetStateEnum::deleteInProgress}));
  launch("term: delete", sendDelete({.accId = state().accId, .termId = state().model.id}));
}

Task<void> NewTermBottomSheetCubit::sendDelete(DeleteTermParams params) {
  auto request = deps_.remove->call(params);
  const Result<AcademicYearResponseModel> deleted = co_await std::move(request);
  if (!deleted) {
    emit(state().copyWith({.stateEnum = NewTermBottomSheetStateEnum::deleteFailed, .errorMessage = deleted.error().message()}));
    co_return;
  }
  // The model stays in the state, so whoever reacts to deleteSuccess can still read which term
  // went.
  emit(state().copyWith({.stateEnum = NewTermBottomSheetStateEnum::deleteSuccess}));
}

void NewTermBottomSheetCubit::onStartTimeChangeListener(const DateTime& date) {
  emit(state().copyWith({.startDate = std::optional<DateTime>(date)}));
}
void NewTermBottomSheetCubit::onEndTimeChangeListener(const DateTime& date) {
  emit(state().copyWith({.endDate = std::optional<DateTime>(date)}));
}

void NewTermBottomSheetCubit::reset() {
  nameController.clear();
  // The text is cleared even after close, but a closed cubit must not emit.
  if (!isClosed()) emit(NewTermBottomSheetState{});
}

}  // namespace plannora
