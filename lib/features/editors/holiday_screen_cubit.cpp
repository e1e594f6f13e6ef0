/*
 * Two forms turn into requests here: one creates a holiday, the other updates or deletes a stored
 * one. The setters emit a copy of the state with one part changed, while name and notes live in
 * the text controllers and are read when a request is built. On submit, beginSave decides whether
 * a save may start, and the launched work then settles the picture before it sends the request.
 * Both saves pass their dates through holidayStart and holidayEnd. The state's enum doubles as the
 * guard against overlapping work, so a handler that starts work has to check busy() first.
 */
#include "lib/features/editors/holiday_screen_cubit.h"

#include "lib/features/editors/editor_save_flow.h"
#include "lib/features/editors/editor_stored_values.h"

namespace plannora {

// The switch has no default, so a value outside the three cases falls through to the empty string
// at the end.
std::string getDaysOffName(const GlobalSettingsData& settings) {
  switch (settings.daysOffName.value) {
    case DaysOffEnum::holidays: return "Holiday";
    case DaysOffEnum::vacations: return "Vacation";
    case DaysOffEnum::daysOff: return "Day Off";
  }
  return {};
}

// Converting to local time comes before the date is taken apart, so an instant held in UTC lands
// on the day the user sees. Rebuilding from year, month and day drops the time: 2025-04-14 15:30
// local becomes 2025-04-14 00:00:00.
DateTime holidayStart(const std::optional<DateTime>& startDate) {
  const DateTime d = startDate.value_or(DateTime::now()).toLocal();
  return DateTime::local(d.year(), d.month(), d.day());
}

// The last day is included in full, so equal start and end dates still give a span from 00:00:00
// to 23:59:59 of that day.
DateTime holidayEnd(const std::optional<DateTime>& endDate) {
  const DateTime d = endDate.value_or(DateTime::now()).toLocal();
  return DateTime::local(d.year(), d.month(), d.day(), 23, 59, 59);
}

// The dates and savedItem are optionals inside optionals: an unset outer one keeps the old value,
// while a set outer one holding nothing clears it. Since errorMessage is not carried over, a
// message lasts only until the next copy.
HolidayScreenState HolidayScreenState::copyWith(const Changes& c) const {
  return {.startDate = c.startDate.value_or(startDate),
          .endDate = c.endDate.value_or(endDate),
          .selectedPhoto = c.selectedPhoto.value_or(selectedPhoto),
          .errorMessage = c.errorMessage.value_or(std::string()),
          .stateEnum = c.stateEnum.value_or(stateEnum),
          .settingsScreenData = c.settingsScreenData.value_or(settingsScreenData),
          .savedItem = c.savedItem.value_or(savedItem),
          .hasAttemptedSubmit = c.hasAttemptedSubmit.value_or(hasAttemptedSubmit)};
}

void HolidayScreenCubit::setSettingsData(const GlobalSettingsData& data) {
  emit(state().copyWith({.settingsScreenData = data}));
}
// The date is kept as given and is cut to a whole day only when onSubmit builds the request. The
// explicit optional marks the field as changed.
void HolidayScreenCubit::onStartDateChangeListener(const DateTime& date) {
  emit(state().copyWith({.startDate = std::optional<DateTime>(date)}));
}
void HolidayScreenCubit::onEndDateChangeListener(const DateTime& date) {
  emit(state().copyWith({.endDate = std::optional<DateTime>(date)}));
}
void HolidayScreenCubit::onImagePickListener(const std::string& path) { emit(state().copyWith({.selectedPhoto = path})); }

// The attempt is recorded before the check, so hasAttemptedSubmit stays true after a failed
// validation too. A key with no current form state counts as invalid.
bool HolidayScreenCubit::validateForm(ui::GlobalKey<ui::FormState>& formKey) {
  emit(state().copyWith({.hasAttemptedSubmit = true}));
  ui::FormState* form = formKey.currentState();
  return form && form->validate();
}

bool HolidayScreenCubit::busy() const { return saveUnderWay(state().stateEnum); }

void HolidayScreenCubit::onSubmit(ui::GlobalKey<ui::FormState>& formKey) {
  auto valid = [&] { return validateForm(formKey); };
  // The check goes through validateForm, so that the attempt is recorded in the state. When
  // beginSave refuses, nothing is launched.
  if (!beginSave(*this, busy(), formKey, valid, CreateHolidayStateEnum::submitting)) return;
  // Text and dates are read through this when the callback runs, not copied when it is created.
  // The photo comes in as an argument because its address is known only after the upload.
  auto params = [this](const std::string& url) {
    return HolidayParams{.metaData = {.name = nameController.text(), .photo = url, .details = notesController.text()},
                         .startTime = holidayStart(state().startDate),
                         .endTime = holidayEnd(state().endDate)};
  };
  auto save =
      newEntrySave(this, deps_.addHoliday, params, deps_.notifiers.announcing(ScheduleUpdateNotifierEnum::holiday));
  launch("holiday form: create", uploadThenSave(std::move(save), deps_.uploadPicture, state().selectedPhoto));
}

// The controllers sit outside the state and need their own clearing. The blank state also drops
// the settings, so daysOffName() needs a new setSettingsData call to follow them again.
void HolidayScreenCubit::reset() {
  nameController.clear();
  notesController.clear();
  emit(HolidayScreenState{});
}

// Unlike in the create form, a message here survives later copies until another one replaces it.
UpdateHolidayEditScreenState UpdateHolidayEditScreenState::copyWith(const Changes& c) const {
  return {.item = c.item.value_or(item),
          .startDate = c.startDate.value_or(startDate),
          .endDate = c.endDate.value_or(endDate),
          .selectedPhoto = c.selectedPhoto.value_or(selectedPhoto),
          .message = c.message.value_or(message),
          .dayOffName = c.dayOffName.value_or(dayOffName),
          .childId = c.childId.value_or(childId),
          .stateEnum = c.stateEnum.value_or(stateEnum)};
}

// An empty item leaves the text controllers as they are, but the state is still filled from the
// arguments. The item's stored times go through entryLocalTime before they become the editable
// dates.
void UpdateHolidayEditScreenCubit::onSetData(const UpdateHolidayArguments& args) {
  const ScheduleItem& e = args.item;
  if (!(e == ScheduleItem::empty)) {
    nameController.setText(e.metaData.name);
    notesController.setText(e.metaData.details);
  }
  emit(state().copyWith({.item = e,
                         .startDate = entryLocalTime(e.startTime),
                         .endDate = entryLocalTime(e.endTime),
                         .selectedPhoto = e.metaData.photo,
                         .dayOffName = args.dayOffName,
                         .childId = args.childId}));
}

void UpdateHolidayEditScreenCubit::onStartDateChangeListener(const DateTime& date) {
  emit(state().copyWith({.startDate = std::optional<DateTime>(date)}));
}
void UpdateHolidayEditScreenCubit::onEndDateChangeListener(const DateTime& date) {
  emit(state().copyWith({.endDate = std::optional<DateTime>(date)}));
}
void UpdateHolidayEditScreenCubit::onImagePickListener(const std::string& path) {
  emit(state().copyWith({.selectedPhoto = path}));
}
bool UpdateHolidayEditScreenCubit::isFileImage() const { return isWebAddress(state().selectedPhoto); }

bool UpdateHolidayEditScreenCubit::busy() const { return saveUnderWay(state().stateEnum); }

void UpdateHolidayEditScreenCubit::onSubmit(ui::GlobalKey<ui::FormState>& formKey) {
  using E = UpdateHolidayEditScreenEnum;
  // This state has no record of submit attempts, so the form is checked directly.
  if (!beginSave(*this, busy(), formKey, [&] { return formIsValid(formKey); }, E::submitting)) return;
  EntrySave<UpdateHolidayEditScreenCubit, HolidayUpdateResponseModel, UpdateHolidayParams> save{
      .editor = this,
      .useCase = deps_.updateHoliday,
      .failed = E::failed,
      .params = [this](const std::string& photo) { return buildParams(photo); },
      .saved = [this](const HolidayUpdateResponseModel&) { onUpdated(); },
      .announce = deps_.notifiers.announcing(ScheduleUpdateNotifierEnum::holiday)};
  const std::string photo = state().selectedPhoto;
  // Only a non-empty value that is not a web address is a new pick. The path /photos/new.jpg gives
  // true and is uploaded, while a stored web address gives false and goes back unchanged.
  const bool picked = !photo.empty() && !isWebAddress(photo);
  launch("holiday edit: update", saveEdit(std::move(save), deps_.uploadPicture, photo, picked));
}

// An empty childId becomes an absent one, which keeps a bare child_id out of the query.
UpdateHolidayParams UpdateHolidayEditScreenCubit::buildParams(const std::string& photo) const {
  const UpdateHolidayEditScreenState& s = state();
  return {.id = s.item.id,
          .metaData = {.name = nameController.text(), .photo = photo, .details = notesController.text()},
          .startTime = holidayStart(s.startDate),
          .endTime = holidayEnd(s.endDate),
          .childId = s.childId.empty() ? std::nullopt : std::optional<std::string>(s.childId)};
}

// The rest of the app has heard of the change (the save announced it); the form clears.
void UpdateHolidayEditScreenCubit::onUpdated() {
  nameController.clear();
  notesController.clear();
  emit(UpdateHolidayEditScreenState{});
  // Success is emitted second, on top of the blank state. In the other order the blank state would
  // replace it, and its enum value none would be the final one.
  emit(state().copyWith({.stateEnum = UpdateHolidayEditScreenEnum::success}));
}

// Deleting skips form validation, since only the loaded item's id is sent. busy() reads the same
// enum as a save, so the two share one guard.
void UpdateHolidayEditScreenCubit::onDeleteSchedule() {
  if (isClosed() || busy()) return;
  DeleteScheduleParams params{.id = state().item.id, .onlyThisEvent = true};
  launch("holiday edit: delete", startDelete(this, deps_.deleteSchedule, std::move(params),
                                             deps_.notifiers.announcing(ScheduleUpdateNotifierEnum::holiday)));
}

void UpdateHolidayEditScreenCubit::reset() {
  emit(UpdateHolidayEditScreenState{});
}

}  // namespace plannora
