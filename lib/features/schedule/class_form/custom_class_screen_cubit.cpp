#include "lib/features/schedule/class_form/custom_class_screen_cubit.h"

#include <algorithm>

namespace plannora {

void CustomClassScreenCubit::emitWith(const std::function<void(CustomClassScreenState&)>& change) {
  CustomClassScreenState next = state();
  next.errorMessage.clear();
  change(next);
  emit(std::move(next));
}

void CustomClassScreenCubit::onInit() {
  if (!deps_.getUserPreferTime) return;
  launch("CustomClassScreenCubit::onInit", [](std::shared_ptr<GetUserPreferTimeUseCase> useCase,
                                              CustomClassScreenCubit* self) -> Task<void> {
    Result<TimeFormatEnum> format = co_await useCase->call(NoParams{});
    if (format) self->emitWith([&](auto& s) { s.timeFormat = *format; });
  }(deps_.getUserPreferTime, this));
}

void CustomClassScreenCubit::setSettingsData(const GlobalSettingsData& settings) {
  emitWith([&](auto& s) { s.settingsData = settings; });
  setStartTimeAndEndTimeFromSettings();
}

void CustomClassScreenCubit::setSubjectsList(const std::vector<SubjectModel>& subjects) {
  std::vector<CustomSubjectModel> all;
  for (const auto& subject : subjects) all.push_back(CustomSubjectModel::fromSubject(subject));
  emitWith([&](auto& s) { s.allSubjects = std::move(all); });
}

void CustomClassScreenCubit::setStartTimeAndEndTimeFromSettings() {
  // A time the user picked is never overwritten.
  if (state().startTime || !state().settingsData.defaultTime) return;
  const std::optional<DateTime> start = state().settingsData.defaultTime->toLocal();
  const std::optional<DateTime> end = plusClassLength(start, state().settingsData);
  emitWith([&](auto& s) {
    s.startTime = start;
    s.endTime = end;
    if (!s.timeSlots.empty()) {
      s.timeSlots.front().startTime = start;
      s.timeSlots.front().endTime = end;
    }
  });
}

void CustomClassScreenCubit::onSubjectChangeListener(const CustomSubjectModel& subject) {
  emitWith([&](auto& s) { s.selectedSubject = subject; });
}

void CustomClassScreenCubit::onOccurChangeListener(const GeneralOccurrenceModel& option) {
  emitWith([&](auto& s) {
    s.selectedOccurs = option;
    s.stateEnum = CreateClassStateEnum::none;
  });
}

void CustomClassScreenCubit::onModeTypeChangeListener(const ModeTypeModel& option) {
  emitWith([&](auto& s) { s.selectedModeType = option; });
}

void CustomClassScreenCubit::onDateChangedListener(const DateTime& date) {
  emitWith([&](auto& s) { s.selectedDate = date; });
}

void CustomClassScreenCubit::onStartTimeChangeListener(const DateTime& time) {
  emitWith([&](auto& s) {
    s.startTime = time;
    s.endTime = plusClassLength(time, s.settingsData);
  });
}

void CustomClassScreenCubit::onEndTimeChangeListener(const DateTime& time) {
  emitWith([&](auto& s) { s.endTime = time; });
}

void CustomClassScreenCubit::onDateSelectionChangeListener(const DatesSelectionModel& option) {
  emitWith([&](auto& s) {
    s.datesSelectionModel = option;
    if (option.value != DatesSelectionEnum::academicYear) s.academicYearModel = AcademicYearModel::empty;
  });
}

void CustomClassScreenCubit::onAcademicYearSelection(const AcademicYearOrTerm& yearOrTerm) {
  emitWith([&](auto& s) { s.academicYearModel = yearOrTerm; });
}

void CustomClassScreenCubit::onReocurranceStartChanged(const DateTime& date) {
  emitWith([&](auto& s) { s.reocurranceStart = date; });
}

void CustomClassScreenCubit::onReocurranceEndChanged(const DateTime& date) {
  emitWith([&](auto& s) { s.reocurranceEnd = date; });
}

void CustomClassScreenCubit::onTutorialSectionChange(ClassTutorialSection section) {
  emitWith([&](auto& s) { s.selectedSection = section; });
}

void CustomClassScreenCubit::addTimeSlot() {
  emitWith([&](auto& s) {
    const int id = s.timeSlots.empty() ? 1 : s.timeSlots.back().id + 1;
    s.timeSlots.push_back(ClassTimeSlot{.id = id, .startTime = s.startTime, .endTime = s.endTime});
  });
}

void CustomClassScreenCubit::removeTimeSlot(int id) {
  if (state().timeSlots.size() <= 1) return;
  emitWith([&](auto& s) {
    std::erase_if(s.timeSlots, [&](const ClassTimeSlot& slot) { return slot.id == id; });
    s.selectedDays = daysOfSlots(s.timeSlots);
    if (!s.timeSlots.empty()) {
      s.startTime = s.timeSlots.front().startTime;
      s.endTime = s.timeSlots.front().endTime;
    }
  });
}

void CustomClassScreenCubit::onSlotStartTimeChanged(int id, const DateTime& time) {
  emitWith([&](auto& s) {
    for (std::size_t i = 0; i < s.timeSlots.size(); ++i) {
      ClassTimeSlot& slot = s.timeSlots[i];
      if (slot.id != id) continue;
      slot.startTime = time;
      if (!slot.endTime) slot.endTime = plusClassLength(time, s.settingsData);
      if (i == 0) {
        s.startTime = time;
        if (!s.endTime) s.endTime = plusClassLength(time, s.settingsData);
      }
    }
  });
}

void CustomClassScreenCubit::onSlotEndTimeChanged(int id, const DateTime& time) {
  emitWith([&](auto& s) {
    for (std::size_t i = 0; i < s.timeSlots.size(); ++i) {
      if (s.timeSlots[i].id != id) continue;
      s.timeSlots[i].endTime = time;
      if (i == 0) s.endTime = time;
    }
  });
}

void CustomClassScreenCubit::onSlotDayToggled(int id, const DayOfWeekModel& day) {
  emitWith([&](auto& s) {
    for (auto& slot : s.timeSlots) {
      if (slot.id != id) continue;
      auto it = std::find(slot.selectedDays.begin(), slot.selectedDays.end(), day);
      if (it == slot.selectedDays.end()) slot.selectedDays.push_back(day);
      else slot.selectedDays.erase(it);
    }
    s.selectedDays = daysOfSlots(s.timeSlots);
  });
}

void CustomClassScreenCubit::onRotDayTypeChanged(const NewTimeDayTypeModel& kind) {
  emitWith([&](auto& s) {
    s.selectedRotDayType = kind;
    s.newTimes = {RotationalDate{.type = std::string(wireString(kind.value))}};
  });
}

void CustomClassScreenCubit::addEmptyRotationalSlot() {
  emitWith([&](auto& s) {
    s.newTimes.push_back(RotationalDate{.type = std::string(wireString(s.selectedRotDayType.value)),
                                        .startTime = s.startTime,
                                        .endTime = s.endTime});
  });
}

void CustomClassScreenCubit::removeRotationalNewTime(std::size_t index) {
  if (state().newTimes.size() <= 1 || index >= state().newTimes.size()) return;
  emitWith([&](auto& s) { s.newTimes.erase(s.newTimes.begin() + static_cast<std::ptrdiff_t>(index)); });
}

void CustomClassScreenCubit::updateRotationalSlotStartTime(std::size_t index, const DateTime& time) {
  if (index >= state().newTimes.size()) return;
  emitWith([&](auto& s) {
    RotationalDate& slot = s.newTimes[index];
    slot.startTime = time;
    if (!slot.endTime) slot.endTime = plusClassLength(time, s.settingsData);
  });
}

void CustomClassScreenCubit::updateRotationalSlotEndTime(std::size_t index, const DateTime& time) {
  if (index >= state().newTimes.size()) return;
  emitWith([&](auto& s) { s.newTimes[index].endTime = time; });
}

void CustomClassScreenCubit::updateRotationalSlotDay(std::size_t index, const std::string& value) {
  if (index >= state().newTimes.size()) return;
  emitWith([&](auto& s) {
    auto& days = s.newTimes[index].days;
    auto it = std::find(days.begin(), days.end(), value);
    if (it == days.end()) days.push_back(value);
    else days.erase(it);
  });
}

void CustomClassScreenCubit::onRotationalSlotsChanged(std::vector<RotationalDate> slots) {
  emitWith([&](auto& s) { s.newTimes = std::move(slots); });
}

bool CustomClassScreenCubit::validateForm(bool formValidates) {
  emitWith([](auto& s) { s.hasAttemptedSubmit = true; });
  return formValidates && classFormMessages(state(), input()).empty();
}

ClassFormInput CustomClassScreenCubit::input() const {
  return ClassFormInput{.module = moduleController.text(),
                        .room = roomController.text(),
                        .building = buildingController.text(),
                        .note = noteController.text(),
                        .teacher = teacherController.text(),
                        .teacherEmail = teacherEmailController.text(),
                        .onlineUrl = onlineController.text()};
}

void CustomClassScreenCubit::onSubmit(bool formValidates) {
  if (!validateForm(formValidates)) return;
  if (state().stateEnum == CreateClassStateEnum::inProgress) return;  // one save at a time
  emitWith([](auto& s) { s.stateEnum = CreateClassStateEnum::inProgress; });
  launch("CustomClassScreenCubit::save", save(buildCustomClassParams(state(), input(), DateTime::now())));
}

Task<void> CustomClassScreenCubit::save(CustomClassParams params) {
  // The cubit's task scope keeps it alive for this task and cancels it on close().
  std::shared_ptr<AddCustomClassUseCase> useCase = deps_.addCustomClass;
  Result<ScheduleItem> saved = co_await useCase->call(params);
  if (!saved) {
    emitWith([&](auto& s) {
      s.stateEnum = CreateClassStateEnum::failure;
      s.errorMessage = saved.error().message();
    });
    co_return;
  }
  if (deps_.scheduleUpdate) deps_.scheduleUpdate->setValue({.kind = ScheduleUpdateNotifierEnum::classes});
  if (deps_.refresh) deps_.refresh->setValue(RefreshModes::dashboard);
  if (deps_.calendarRefresh) deps_.calendarRefresh->setValue(DateTime::now());
  emitWith([&](auto& s) {
    s.stateEnum = CreateClassStateEnum::success;
    s.savedItem = *saved;
  });
}

void CustomClassScreenCubit::clearControllers() {
  for (auto* c : {&moduleController, &roomController, &buildingController, &noteController, &teacherController,
                  &teacherEmailController, &onlineController})
    c->clear();
}

void CustomClassScreenCubit::onClearState() {
  clearControllers();
  emit(CustomClassScreenState::initial());
}

void CustomClassScreenCubit::reset() {
  clearControllers();
  CustomClassScreenState fresh = CustomClassScreenState::initial();
  fresh.allSubjects = state().allSubjects;
  fresh.settingsData = state().settingsData;
  emit(std::move(fresh));
}

void CustomClassScreenCubit::close() { Cubit::close(); }

std::string CustomClassScreenCubit::getTaughtSessionName() const {
  switch (state().settingsData.taughtSessionName.value) {
    case TaughtSessionsEnum::lessons:
      return "Lesson";
    case TaughtSessionsEnum::classes:
      return "Class";
  }
  return {};
}

}  // namespace plannora
