#pragma once
// ClassFormCubit<S>: what the class creation form's and the class edit screen's state holders
// do alike. The seven text controllers and what they hold; the choices stored as made (the
// subjects offered, the mode, the date, the end time, the rotation slots); the slot edits by
// index; and reading the preferred time format. Where the two differ (what a start time moves,
// what one occurrence may change, saving) the subclass says.
//
// S is the screen's state; it keeps these fields under these names: allSubjects,
// selectedSubject, selectedModeType, selectedDate, endTime, newTimes, errorMessage, timeFormat.
//
// Lifecycle: as Cubit<S>; readTimeFormat() launches on the cubit's own task scope, so close()
// ends it. Threading: UI loop only.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lib/features/schedule/class_form/class_form_rules.h"
#include "lib/services/global_use_cases.h"
#include "platform/core/cubit.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

template <class S>
class ClassFormCubit : public Cubit<S> {
 public:
  using Cubit<S>::state;

  // Each subject as a chip: its name, colour and id.
  void setSubjectsList(const std::vector<SubjectModel>& subjects) {
    std::vector<CustomSubjectModel> all;
    for (const auto& subject : subjects) all.push_back(CustomSubjectModel::fromSubject(subject));
    emitWith([&](S& s) { s.allSubjects = std::move(all); });
  }
  void onModeTypeChangeListener(const ModeTypeModel& option) {
    emitWith([&](S& s) { s.selectedModeType = option; });
  }
  void onDateChangedListener(const DateTime& date) {
    emitWith([&](S& s) { s.selectedDate = date; });
  }
  void onEndTimeChangeListener(const DateTime& time) {
    emitWith([&](S& s) { s.endTime = time; });
  }
  void onRotationalSlotsChanged(std::vector<RotationalDate> slots) {
    emitWith([&](S& s) { s.newTimes = std::move(slots); });
  }

  bool isOnlineModeSelect() const { return state().selectedModeType.value == ModesListEnum::online; }
  bool isSubjectNotSelected() const { return state().selectedSubject == CustomSubjectModel::empty; }
  // What the text fields hold now.
  ClassFormInput input() const {
    return ClassFormInput{.module = moduleController.text(),
                          .room = roomController.text(),
                          .building = buildingController.text(),
                          .note = noteController.text(),
                          .teacher = teacherController.text(),
                          .teacherEmail = teacherEmailController.text(),
                          .onlineUrl = onlineController.text()};
  }

  ui::TextEditingController moduleController, roomController, buildingController, noteController, teacherController,
      teacherEmailController, onlineController;

 protected:
  explicit ClassFormCubit(S initial) : Cubit<S>(std::move(initial)) {}

  // Emits the state after `change`; the last failure text goes unless `change` sets one.
  void emitWith(const std::function<void(S&)>& change) {
    S next = state();
    next.errorMessage.clear();
    change(next);
    this->emit(std::move(next));
  }

  // A save or delete that failed: `kind` as the progress, with the failure's message.
  void emitFailure(decltype(S::stateEnum) kind, const Failure& failure) {
    emitWith([&](S& s) {
      s.stateEnum = kind;
      s.errorMessage = failure.message();
    });
  }

  // Stores the preferred time format once read; a failure keeps the default.
  void readTimeFormat(std::shared_ptr<GetUserPreferTimeUseCase> useCase, std::string name) {
    if (!useCase) return;
    // The cubit's task scope keeps `self` alive while this runs and cancels it on close().
    this->launch(std::move(name), [](std::shared_ptr<GetUserPreferTimeUseCase> read, ClassFormCubit* self) -> Task<void> {
      Result<TimeFormatEnum> format = co_await read->call(NoParams{});
      if (format) self->emitWith([&](S& s) { s.timeFormat = *format; });
    }(std::move(useCase), this));
  }

  void clearControllers() {
    for (auto* c : {&moduleController, &roomController, &buildingController, &noteController, &teacherController,
                    &teacherEmailController, &onlineController})
      c->clear();
  }

  // The rotation slots by index; an index past the end changes nothing. A slot without an end
  // gets one a class length after its new start.
  void setSlotStartTime(std::size_t index, const DateTime& time, const GlobalSettingsData& settings) {
    if (index >= state().newTimes.size()) return;
    emitWith([&](S& s) {
      RotationalDate& slot = s.newTimes[index];
      slot.startTime = time;
      if (!slot.endTime) slot.endTime = plusClassLength(time, settings);
    });
  }
  void setSlotEndTime(std::size_t index, const DateTime& time) {
    if (index >= state().newTimes.size()) return;
    emitWith([&](S& s) { s.newTimes[index].endTime = time; });
  }
  // Ticks `day` (a wire day or rotation letter) on the slot, or unticks it.
  void toggleSlotDay(std::size_t index, const std::string& day) {
    if (index >= state().newTimes.size()) return;
    emitWith([&](S& s) {
      std::vector<std::string>& days = s.newTimes[index].days;
      auto it = std::find(days.begin(), days.end(), day);
      if (it == days.end()) days.push_back(day);
      else days.erase(it);
    });
  }
  // The last slot stays.
  void removeSlot(std::size_t index) {
    if (state().newTimes.size() <= 1 || index >= state().newTimes.size()) return;
    emitWith([&](S& s) { s.newTimes.erase(s.newTimes.begin() + static_cast<std::ptrdiff_t>(index)); });
  }
};

}  // namespace plannora
