#include "lib/features/editors/holiday_screen_cubit.h"

#include "lib/model/rules/validation_utils.h"

namespace plannora {

namespace {

std::optional<DateTime> localDate(const std::string& text) {
  if (text.empty()) return std::nullopt;
  auto parsed = DateTime::tryParse(text);
  if (!parsed) return std::nullopt;
  return parsed->toLocal();
}

bool isWebAddress(const std::string& text) {
  return (text.starts_with("http://") || text.starts_with("https://")) && URLValidationUtil::validate(text);
}

}  // namespace

std::string getDaysOffName(const GlobalSettingsData& settings) {
  switch (settings.daysOffName.value) {
    case DaysOffEnum::holidays: return "Holiday";
    case DaysOffEnum::vacations: return "Vacation";
    case DaysOffEnum::daysOff: return "Day Off";
  }
  return {};
}

void HolidayNotifiers::announce() const {
  if (scheduleUpdate) scheduleUpdate->setValue(ScheduleNotifierModel{ScheduleUpdateNotifierEnum::holiday});
  if (refresh) refresh->setValue(RefreshModes::dashboard);
  if (calendarRefresh) calendarRefresh->setValue(DateTime::now());
}

DateTime holidayStart(const std::optional<DateTime>& startDate) {
  const DateTime d = startDate.value_or(DateTime::now()).toLocal();
  return DateTime::local(d.year(), d.month(), d.day());
}

DateTime holidayEnd(const std::optional<DateTime>& endDate) {
  const DateTime d = endDate.value_or(DateTime::now()).toLocal();
  return DateTime::local(d.year(), d.month(), d.day(), 23, 59, 59);
}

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
void HolidayScreenCubit::onStartDateChangeListener(const DateTime& date) {
  emit(state().copyWith({.startDate = std::optional<DateTime>(date)}));
}
void HolidayScreenCubit::onEndDateChangeListener(const DateTime& date) {
  emit(state().copyWith({.endDate = std::optional<DateTime>(date)}));
}
void HolidayScreenCubit::onImagePickListener(const std::string& path) { emit(state().copyWith({.selectedPhoto = path})); }

bool HolidayScreenCubit::validateForm(ui::GlobalKey<ui::FormState>& formKey) {
  emit(state().copyWith({.hasAttemptedSubmit = true}));
  ui::FormState* form = formKey.currentState();
  return form && form->validate();
}

bool HolidayScreenCubit::busy() const {
  return state().stateEnum == CreateHolidayStateEnum::submitting ||
         state().stateEnum == CreateHolidayStateEnum::uploadingInProgress ||
         state().stateEnum == CreateHolidayStateEnum::uploadSuccess ||
         state().stateEnum == CreateHolidayStateEnum::uploadFailed;
}

void HolidayScreenCubit::onSubmit(ui::GlobalKey<ui::FormState>& formKey) {
  if (isClosed() || busy()) return;
  if (!validateForm(formKey)) return;
  emit(state().copyWith({.stateEnum = CreateHolidayStateEnum::submitting}));
  formKey.currentState()->save();
  launch("holiday form: create", save(state().selectedPhoto));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> HolidayScreenCubit::save(std::string photoPath) {
  std::string url;
  if (!photoPath.empty() && deps_.uploadPicture) {
    emit(state().copyWith({.stateEnum = CreateHolidayStateEnum::uploadingInProgress}));
    const UploadPictureParams picture{.imagePath = photoPath};  // read by the call after it suspends
    auto upload = deps_.uploadPicture->call(picture);
    Result<std::string> uploaded = co_await std::move(upload);
    if (uploaded) {
      url = *uploaded;
      emit(state().copyWith({.stateEnum = CreateHolidayStateEnum::uploadSuccess}));
    } else {
      emit(state().copyWith({.errorMessage = uploaded.error().message(), .stateEnum = CreateHolidayStateEnum::uploadFailed}));
    }
  }
  HolidayParams params{.metaData = {.name = nameController.text(), .photo = url, .details = notesController.text()},
                       .startTime = holidayStart(state().startDate),
                       .endTime = holidayEnd(state().endDate)};
  auto request = deps_.addHoliday->call(params);
  Result<ScheduleItem> created = co_await std::move(request);
  if (!created) {
    emit(state().copyWith({.errorMessage = created.error().message(), .stateEnum = CreateHolidayStateEnum::failed}));
    co_return;
  }
  deps_.notifiers.announce();
  emit(state().copyWith({.stateEnum = CreateHolidayStateEnum::success, .savedItem = std::optional<ScheduleItem>(*created)}));
}

void HolidayScreenCubit::reset() {
  nameController.clear();
  notesController.clear();
  emit(HolidayScreenState{});
}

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

void UpdateHolidayEditScreenCubit::onSetData(const UpdateHolidayArguments& args) {
  const ScheduleItem& e = args.item;
  if (!(e == ScheduleItem::empty)) {
    nameController.setText(e.metaData.name);
    notesController.setText(e.metaData.details);
  }
  emit(state().copyWith({.item = e,
                         .startDate = localDate(e.startTime),
                         .endDate = localDate(e.endTime),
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

bool UpdateHolidayEditScreenCubit::busy() const {
  switch (state().stateEnum) {
    case UpdateHolidayEditScreenEnum::uploadingInProgress:
    case UpdateHolidayEditScreenEnum::uploadSuccess:
    case UpdateHolidayEditScreenEnum::uploadFailed:
    case UpdateHolidayEditScreenEnum::submitting:
    case UpdateHolidayEditScreenEnum::deleteInProgress:
      return true;
    default:
      return false;
  }
}

void UpdateHolidayEditScreenCubit::onSubmit(ui::GlobalKey<ui::FormState>& formKey) {
  if (isClosed() || busy()) return;
  ui::FormState* form = formKey.currentState();
  if (!form || !form->validate()) return;
  emit(state().copyWith({.message = "", .stateEnum = UpdateHolidayEditScreenEnum::submitting}));
  form->save();
  const std::string photo = state().selectedPhoto;
  launch("holiday edit: update", save(photo, !photo.empty() && !isWebAddress(photo)));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> UpdateHolidayEditScreenCubit::save(std::string photo, bool upload) {
  if (upload && !deps_.uploadPicture) photo.clear();  // nowhere to upload: saved without the picture
  if (upload && deps_.uploadPicture) {
    emit(state().copyWith({.stateEnum = UpdateHolidayEditScreenEnum::uploadingInProgress}));
    const UploadPictureParams picture{.imagePath = photo};  // read by the call after it suspends
    auto request = deps_.uploadPicture->call(picture);
    Result<std::string> uploaded = co_await std::move(request);
    if (uploaded) {
      photo = *uploaded;
      emit(state().copyWith({.stateEnum = UpdateHolidayEditScreenEnum::uploadSuccess}));
    } else {
      photo.clear();
      emit(state().copyWith({.message = uploaded.error().message(), .stateEnum = UpdateHolidayEditScreenEnum::uploadFailed}));
    }
  }
  const UpdateHolidayEditScreenState& s = state();
  UpdateHolidayParams params{
      .id = s.item.id,
      .metaData = {.name = nameController.text(), .photo = photo, .details = notesController.text()},
      .startTime = holidayStart(s.startDate),
      .endTime = holidayEnd(s.endDate),
      .childId = s.childId.empty() ? std::nullopt : std::optional<std::string>(s.childId)};
  auto request = deps_.updateHoliday->call(params);
  Result<HolidayUpdateResponseModel> updated = co_await std::move(request);
  if (!updated) {
    emit(state().copyWith({.message = updated.error().message(), .stateEnum = UpdateHolidayEditScreenEnum::failed}));
    co_return;
  }
  if (deps_.notifiers.scheduleUpdate)
    deps_.notifiers.scheduleUpdate->setValue(ScheduleNotifierModel{ScheduleUpdateNotifierEnum::holiday});
  nameController.clear();
  notesController.clear();
  emit(UpdateHolidayEditScreenState{});
  if (deps_.notifiers.refresh) deps_.notifiers.refresh->setValue(RefreshModes::dashboard);
  if (deps_.notifiers.calendarRefresh) deps_.notifiers.calendarRefresh->setValue(DateTime::now());
  emit(state().copyWith({.stateEnum = UpdateHolidayEditScreenEnum::success}));
}

void UpdateHolidayEditScreenCubit::onDeleteSchedule() {
  if (isClosed() || busy()) return;
  emit(state().copyWith({.stateEnum = UpdateHolidayEditScreenEnum::deleteInProgress}));
  launch("holiday edit: delete", sendDelete(DeleteScheduleParams{.id = state().item.id, .onlyThisEvent = true}));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> UpdateHolidayEditScreenCubit::sendDelete(DeleteScheduleParams params) {
  auto request = deps_.deleteSchedule->call(params);
  Result<bool> deleted = co_await std::move(request);
  if (!deleted) {
    emit(state().copyWith({.stateEnum = UpdateHolidayEditScreenEnum::deleteFailed}));
    co_return;
  }
  deps_.notifiers.announce();
  emit(state().copyWith({.stateEnum = UpdateHolidayEditScreenEnum::deleted}));
}

void UpdateHolidayEditScreenCubit::reset() {
  emit(UpdateHolidayEditScreenState{});
}

}  // namespace plannora
