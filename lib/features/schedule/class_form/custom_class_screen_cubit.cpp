/*
 * Holds the edits of the class form and sends the finished form as one save. Each listener changes
 * a copy of the state through emitWith, while typed text stays in the controllers that input()
 * reads. Edits to the first weekly slot are copied to the form's own startTime and endTime, and
 * selectedDays is rebuilt from the slots whenever a day is toggled or a slot removed. onSubmit
 * validates, marks the state inProgress and launches save(), which finishes by emitting success
 * with savedItem, or failure.
 */
#include "lib/features/schedule/class_form/custom_class_screen_cubit.h"

#include <algorithm>

namespace plannora {

void CustomClassScreenCubit::setSettingsData(const GlobalSettingsData& settings) {
  // The settings must be in the state first, because the next call reads the default time and
  // class length from there.
  emitWith([&](auto& s) { s.settingsData = settings; });
  setStartTimeAndEndTimeFromSettings();
}

void CustomClassScreenCubit::setStartTimeAndEndTimeFromSettings() {
  // A time the user picked is never overwritten.
  if (state().startTime || !state().settingsData.defaultTime) return;
  const std::optional<DateTime> start = state().settingsData.defaultTime->toLocal();
  const std::optional<DateTime> end = plusClassLength(start, state().settingsData);
  emitWith([&](auto& s) {
    s.startTime = start;
    s.endTime = end;
    // Only the first slot takes the defaults, and front() needs a slot to exist.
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

void CustomClassScreenCubit::onStartTimeChangeListener(const DateTime& time) {
  emitWith([&](auto& s) {
    s.startTime = time;
    // The end moves with every new start, even one picked by hand: with 45 minutes, 10:15 gives
    // 11:00.
    s.endTime = plusClassLength(time, s.settingsData);
  });
}

void CustomClassScreenCubit::onDateSelectionChangeListener(const DatesSelectionModel& option) {
  emitWith([&](auto& s) {
    s.datesSelectionModel = option;
    // Leaving the term choice forgets the term, so a stale one can't stay behind another range.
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
    // Slots are only appended, so the last id is the highest: with 1 and 3 left, the next is 4.
    const int id = s.timeSlots.empty() ? 1 : s.timeSlots.back().id + 1;
    s.timeSlots.push_back(ClassTimeSlot{.id = id, .startTime = s.startTime, .endTime = s.endTime});
  });
}

void CustomClassScreenCubit::removeTimeSlot(int id) {
  // Weekly editing needs at least one slot, so removing the last one does nothing.
  if (state().timeSlots.size() <= 1) return;
  emitWith([&](auto& s) {
    std::erase_if(s.timeSlots, [&](const ClassTimeSlot& slot) { return slot.id == id; });
    s.selectedDays = daysOfSlots(s.timeSlots);
    if (!s.timeSlots.empty()) {
      // Another slot may be first now, so the form's times are taken from it again.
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
      // Only a missing end is filled in; unlike the form's own start, a slot's start never moves
      // an end already set.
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
    // A day ticked in two slots appears twice here.
    s.selectedDays = daysOfSlots(s.timeSlots);
  });
}

void CustomClassScreenCubit::onRotDayTypeChanged(const NewTimeDayTypeModel& kind) {
  emitWith([&](auto& s) {
    s.selectedRotDayType = kind;
    // Every slot carries its own type, so a change of kind drops them all and starts with one
    // blank slot.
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

bool CustomClassScreenCubit::validateForm(bool formValidates) {
  // The attempt is recorded even when validation fails, which lets the messages appear.
  emitWith([](auto& s) { s.hasAttemptedSubmit = true; });
  return formValidates && classFormMessages(state(), input()).empty();
}

void CustomClassScreenCubit::onSubmit(bool formValidates) {
  if (!validateForm(formValidates)) return;
  if (state().stateEnum == CreateClassStateEnum::inProgress) return;  // one save at a time
  emitWith([](auto& s) { s.stateEnum = CreateClassStateEnum::inProgress; });
  // The body is built before the task starts, so edits made while it runs don't alter the request.
  launch("CustomClassScreenCubit::save", save(buildCustomClassParams(state(), input(), DateTime::now())));
}

Task<void> CustomClassScreenCubit::save(CustomClassParams params) {
  // The cubit's task scope keeps it alive for this task and cancels it on close().
  const ScheduleChangeNotifiers notifiers{deps_.scheduleUpdate, deps_.refresh, deps_.calendarRefresh};
  auto request = saveThenAnnounce(deps_.addCustomClass, std::move(params),
                                  notifiers.announcing(ScheduleUpdateNotifierEnum::classes));
  Result<ScheduleItem> saved = co_await std::move(request);
  if (!saved) {
    // Only the outcome is emitted, so the user's input stays for another try.
    emitFailure(CreateClassStateEnum::failure, saved.error());
    co_return;
  }
  emitWith([&](auto& s) {
    s.stateEnum = CreateClassStateEnum::success;
    s.savedItem = *saved;
  });
}

void CustomClassScreenCubit::onClearState() {
  // The text lives outside the state, so emitting a fresh state alone would leave it in the
  // fields.
  clearControllers();
  emit(CustomClassScreenState::initial());
}

void CustomClassScreenCubit::reset() {
  clearControllers();
  CustomClassScreenState fresh = CustomClassScreenState::initial();
  // Unlike onClearState, the subjects and settings survive, but the times do not; setSettingsData
  // fills them in again.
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
