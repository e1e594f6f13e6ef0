/*
 * Drives the editing of an existing class, from loading its entry to saving or deleting it.
 * setArguments fills the text controllers and the state, then starts loading the entry's year,
 * whose result is laid over that state later. The change handlers each emit a new state, and
 * several return early when a single occurrence is edited. Submit and delete exclude each other
 * through stateEnum, which also carries progress and outcome to the screen. The request bodies and
 * the slot rules come from class_update_rules.
 */
#include "lib/features/schedule/class_update/update_class_cubit.h"

#include <algorithm>

#include "lib/model/rules/study_item_method_extension.h"

namespace plannora {

void UpdateClassCubit::setArguments(const UpdateScheduleScreenRouteArguments& args) {
  const ScheduleItem& entry = args.scheduleItem;
  moduleController.setText(resolvedModule(entry));
  roomController.setText(entry.metaData.room);
  buildingController.setText(entry.metaData.building);
  noteController.setText(entry.metaData.note);
  teacherEmailController.setText(entry.metaData.teacherEmail);
  teacherController.setText(entry.metaData.teacher);
  onlineController.setText(entry.metaData.onlineUrl);

  UpdateClassState next = UpdateClassState::initial();
  // Only the edit part of the state is replaced here. It arrives with empty settings, so the
  // current settings must be copied back after this line, not before.
  static_cast<UpdateClassEdit&>(next) = updateClassEditFrom(entry, args.thisOccurrenceOnly, args.childId);
  next.settingsScreenData = state().settingsScreenData;
  next.timeFormat = state().timeFormat;
  next.allSubjects = state().allSubjects;
  next.taughtSessionName = args.text;
  emit(std::move(next));
  // The load has to start after the emit above, which would otherwise overwrite its progress mark.
  if (!entry.academicYearId.empty()) getAcademicYear(entry.academicYearId, entry.termId);
  if (deps_.subjects) setSubjectsList(deps_.subjects->value());
}

void UpdateClassCubit::getSettingsScreenData() {
  emitWith([](auto& s) { s.stateEnum = UpdateClassStateEnum::gettingSettings; });
  // Without a notifier the settings already in the state are kept, and the success mark is still
  // set.
  const GlobalSettingsData settings = deps_.settings ? deps_.settings->value() : state().settingsScreenData;
  emitWith([&](auto& s) {
    s.settingsScreenData = settings;
    s.stateEnum = UpdateClassStateEnum::getSettingsSuccess;
  });
}

void UpdateClassCubit::getAcademicYear(std::string yearId, std::string termId) {
  emitWith([](auto& s) { s.stateEnum = UpdateClassStateEnum::getAccYear; });
  // With no use case the step still ends in getAccYearDone, so a screen waiting for that mark is
  // not left hanging.
  if (!deps_.getAcademicYear) {
    emitWith([](auto& s) { s.stateEnum = UpdateClassStateEnum::getAccYearDone; });
    return;
  }
  launch("UpdateClassCubit::getAcademicYear", loadYear(std::move(yearId), std::move(termId)));
}

// The ids are taken by value because the coroutine may still need them after the caller's strings
// are gone.
Task<void> UpdateClassCubit::loadYear(std::string yearId, std::string termId) {
  // A local owner keeps the use case alive across the wait.
  std::shared_ptr<GetAcademicYearUseCase> useCase = deps_.getAcademicYear;
  Result<AcademicYearResponseModel> year = co_await useCase->call(yearId);
  if (!year) {
    // The range stays as loaded from the entry ("Manual" or "None").
    emitWith([](auto& s) { s.stateEnum = UpdateClassStateEnum::getAccYearDone; });
    co_return;
  }
  // The whole year is the starting choice and a matching term replaces it. An id that matches no
  // term leaves the year selected.
  AcademicYearOrTerm chosen = year->data;
  if (!termId.empty())
    for (const auto& term : year->data.terms)
      if (term.id == termId) chosen = TermModel::fromAccYearModel(term, year->data);
  // Choice and date option change in one emit. From here on the academic year replaces the manual
  // option loaded from the entry, so a save includes the year's ids.
  emitWith([&](auto& s) {
    s.academicYearModel = chosen;
    s.datesSelectionModel = DatesSelectionModel::academicYear();
    s.stateEnum = UpdateClassStateEnum::getAccYearDone;
  });
}

void UpdateClassCubit::onSubjectChangeListener(const CustomSubjectModel& subject) {
  // One occurrence of a series keeps the series' subject.
  if (single() && state().scheduleItem.occurrenceModel.value != GeneralOccurrenceListEnum::once) return;
  emitWith([&](auto& s) { s.selectedSubject = subject; });
}

void UpdateClassCubit::onStartTimeChangeListener(const DateTime& time) {
  emitWith([&](auto& s) { s.startTime = time; });
}

void UpdateClassCubit::onDaySelectedListener(const DayOfWeekModel& day) {
  if (single()) return;
  emitWith([&](auto& s) {
    std::vector<DayOfWeekModel> days = s.selectedDays;
    // Days match by their enum value alone. A new day goes to the end, so the list keeps the order
    // of ticking.
    auto it = std::find_if(days.begin(), days.end(), [&](const DayOfWeekModel& d) { return d.value == day.value; });
    if (it == days.end()) days.push_back(day);
    else days.erase(it);
    s.selectedDays = std::move(days);
  });
}

void UpdateClassCubit::onDateSelectionChangeListener(const DatesSelectionModel& option) {
  if (single()) return;
  emitWith([&](auto& s) { s.datesSelectionModel = option; });
}

void UpdateClassCubit::onReocurranceStartChanged(const DateTime& date) {
  if (single()) return;
  emitWith([&](auto& s) { s.reocurranceStart = date; });
}

void UpdateClassCubit::onReocurranceEndChanged(const DateTime& date) {
  if (single()) return;
  emitWith([&](auto& s) { s.reocurranceEnd = date; });
}

void UpdateClassCubit::onAcademicYearSelection(const AcademicYearOrTerm& yearOrTerm) {
  if (single()) return;
  // The old rotation must be read before the emit, since getSettingsData() derives it from the
  // year about to be replaced. Going from a lettered to a weekly year empties the slots; going
  // between two lettered years keeps them.
  const auto before = getSettingsData().rotationSchedule.value;
  emitWith([&](auto& s) {
    s.academicYearModel = yearOrTerm;
    // Slots of one rotation kind mean nothing in another.
    if (updateClassSettings(s).rotationSchedule.value != before) {
      s.newTimes.clear();
      s.rotationalDayType.clear();
    }
  });
}

void UpdateClassCubit::addWeeklyTimeSlot() {
  // The new slot starts with the form's own times, which may be unset, and with no day picked.
  emitWith([](auto& s) { s.newTimes.push_back(RotationalDate{.startTime = s.startTime, .endTime = s.endTime}); });
}

void UpdateClassCubit::updateWeeklySlotDay(std::size_t index, const DayOfWeekModel& day) {
  if (single()) return;  // one occurrence keeps the series' days
  toggleSlotDay(index, std::string(wireString(day.value)));
}

void UpdateClassCubit::showError(std::string message) {
  // The same message twice in a row is still shown twice.
  if (state().stateEnum == UpdateClassStateEnum::wrongDayTypeSelectionError)
    emitWith([](auto& s) { s.stateEnum = UpdateClassStateEnum::none; });
  emitWith([&](auto& s) {
    s.stateEnum = UpdateClassStateEnum::wrongDayTypeSelectionError;
    s.errorMessage = std::move(message);
  });
}

void UpdateClassCubit::appendSlot(const RotationalNewTimeSelectedModelWithType& result) {
  // The day kind is remembered for a lettered rotation only. For the others it is cleared, so a
  // value from an earlier slot cannot linger.
  const bool dayRotation = getSettingsData().rotationSchedule.value == RotationScheduleTypeEnum::lettered;
  emitWith([&](auto& s) {
    s.newTimes.push_back(result.slot);
    s.rotationalDayType = dayRotation ? result.type : std::string();
  });
}

void UpdateClassCubit::onRotationalNewTimeSaved(const RotationalNewTimeSelectedModelWithType& result) {
  // The check comes before the append, so a refused slot never enters the list.
  if (auto clash = dayKindClash(state().newTimes, result.slot.type, getSettingsData().rotationSchedule.value)) {
    showError(*clash);
    return;
  }
  appendSlot(result);
}

void UpdateClassCubit::onNewTimeUpdated(const RotationalDate& oldSlot, const RotationalNewTimeSelectedModelWithType& result) {
  // The check runs on a copy without the old slot. A lone ROTATION_DAY slot can therefore become a
  // DAY_OF_WEEK one, whereas with a second ROTATION_DAY slot present it is refused.
  std::vector<RotationalDate> others = state().newTimes;
  auto it = std::find(others.begin(), others.end(), oldSlot);
  if (it != others.end()) others.erase(it);
  // A replacement whose day kind clashes with the other slots is refused and the slot being
  // edited stays where it was: the user loses nothing by a refused edit.
  if (auto clash = dayKindClash(others, result.slot.type, getSettingsData().rotationSchedule.value)) {
    showError(*clash);
    return;
  }
  // The replacement goes to the end of the list, not to the old slot's place. If the old slot was
  // not found, the result is simply added.
  emitWith([&](auto& s) { s.newTimes = std::move(others); });
  appendSlot(result);
}

void UpdateClassCubit::removeRotationalNewTime(const RotationalDate& slot) {
  emitWith([&](auto& s) {
    // Slots have no id and are compared by value: of two equal slots only the first goes, and an
    // unknown one changes nothing.
    auto it = std::find(s.newTimes.begin(), s.newTimes.end(), slot);
    if (it != s.newTimes.end()) s.newTimes.erase(it);
  });
}

void UpdateClassCubit::onSubmit(bool formValidates) {
  if (!formValidates) return;
  const auto now = state().stateEnum;
  if (now == UpdateClassStateEnum::inProgress || now == UpdateClassStateEnum::deleteInProgress) return;  // one at a time
  // The body is built before the progress mark is set, so a refusal shows its message without
  // leaving the form locked as busy.
  auto built = buildUpdateClassParams(state(), input(), DateTime::now());
  if (auto* refused = std::get_if<std::string>(&built)) {
    showError(*refused);
    return;
  }
  emitWith([](auto& s) { s.stateEnum = UpdateClassStateEnum::inProgress; });
  // The refusal has already returned, so the variant must hold the parameters here and can be
  // moved from.
  launch("UpdateClassCubit::save", save(std::get<UpdateClassParams>(std::move(built))));
}

Task<void> UpdateClassCubit::save(UpdateClassParams params) {
  // The cubit's task scope keeps it alive for this task and cancels it on close().
  auto request = saveThenAnnounce(deps_.updateClass, std::move(params), announcing());
  Result<CreateResponseModel> updated = co_await std::move(request);
  if (!updated) {
    // On failure the controllers and the edit stay as they are, so the user can submit again
    // without retyping.
    emitFailure(UpdateClassStateEnum::failure, updated.error());
    co_return;
  }
  // Clearing happens only after a successful answer. The state then starts afresh, with the
  // success mark as its one difference from the initial state.
  clearControllers();
  UpdateClassState done = UpdateClassState::initial();
  done.stateEnum = UpdateClassStateEnum::success;
  emit(std::move(done));
}

void UpdateClassCubit::onDeleteSchedule() {
  const auto now = state().stateEnum;
  if (now == UpdateClassStateEnum::inProgress || now == UpdateClassStateEnum::deleteInProgress) return;
  emitWith([](auto& s) { s.stateEnum = UpdateClassStateEnum::deleteInProgress; });
  // Id and scope are read from the state now and passed by value, so later edits cannot change
  // what this request deletes.
  launch("UpdateClassCubit::delete", remove(deleteClassParams(state())));
}

Task<void> UpdateClassCubit::remove(DeleteScheduleParams params) {
  std::shared_ptr<DeleteScheduleUsecase> useCase = deps_.deleteSchedule;
  Result<bool> deleted = co_await useCase->call(params);
  if (!deleted) {
    // This mark also lifts the busy guard, so a failed delete can be tried again.
    emitWith([](auto& s) { s.stateEnum = UpdateClassStateEnum::deleteFailed; });
    co_return;
  }
  // The other parts of the app are told only once the delete has succeeded, and before the screen
  // sees the deleted mark.
  announcing()();
  emitWith([](auto& s) { s.stateEnum = UpdateClassStateEnum::deleted; });
}

std::function<void()> UpdateClassCubit::announcing() const {
  const ScheduleChangeNotifiers notifiers{deps_.scheduleUpdate, deps_.refresh, deps_.calendarRefresh};
  return notifiers.announcing(ScheduleUpdateNotifierEnum::classes);
}

// Only the state is replaced: the text controllers keep their content, and running work ends with
// close() instead.
void UpdateClassCubit::reset() { emit(UpdateClassState::initial()); }

}  // namespace plannora
