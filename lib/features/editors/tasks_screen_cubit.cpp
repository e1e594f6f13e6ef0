/*
 * Holds the state of the new-task form and turns it into a create request. Field listeners and the
 * repeat panel's saved selection emit a changed copy of the state; onSubmit validates, marks the
 * form busy and launches send with parameters built at that moment. The result comes back as
 * another state, with either the saved item or an error message. A generation counter shared by
 * reset, onSubmit and send ties an answer to the submission it belongs to.
 */
#include "lib/features/editors/tasks_screen_cubit.h"

#include "lib/entries/entry_save.h"
#include "lib/features/editors/editor_time_format.h"
#include "lib/model/enums/enum_table.h"

namespace plannora {

// Unset changes keep the current value, except hasError and errorMessage, which fall back to false
// and empty. An error therefore lasts until the next emit built with copyWith, such as a subject
// change, and need not be cleared by hand.
TasksScreenState TasksScreenState::copyWith(const Changes& c) const {
  return {.selectedSubject = c.selectedSubject.value_or(selectedSubject),
          .selectTaskType = c.selectTaskType.value_or(selectTaskType),
          .selectedOccurs = c.selectedOccurs.value_or(selectedOccurs),
          .allSubjects = c.allSubjects.value_or(allSubjects),
          .settingsData = c.settingsData.value_or(settingsData),
          .selectedDays = c.selectedDays.value_or(selectedDays),
          .selectedDueDate = c.selectedDueDate.value_or(selectedDueDate),
          .selectedDueTime = c.selectedDueTime.value_or(selectedDueTime),
          .repeatingStartTime = c.repeatingStartTime.value_or(repeatingStartTime),
          .repeatingEndTime = c.repeatingEndTime.value_or(repeatingEndTime),
          .isButtonPressed = c.isButtonPressed.value_or(isButtonPressed),
          .hasError = c.hasError.value_or(false),
          .errorMessage = c.errorMessage.value_or(std::string()),
          .isFormSubmitted = c.isFormSubmitted.value_or(isFormSubmitted),
          .hasAttemptedSubmit = c.hasAttemptedSubmit.value_or(hasAttemptedSubmit),
          .reocurranceStart = c.reocurranceStart.value_or(reocurranceStart),
          .reocurranceEnd = c.reocurranceEnd.value_or(reocurranceEnd),
          .selectedRepeatingType = c.selectedRepeatingType.value_or(selectedRepeatingType),
          .selectedMonthDay = c.selectedMonthDay.value_or(selectedMonthDay),
          .timeFormat = c.timeFormat.value_or(timeFormat),
          .lastRepeatSheetState = c.lastRepeatSheetState.value_or(lastRepeatSheetState),
          .savedItem = c.savedItem.value_or(savedItem)};
}

void TasksScreenCubit::onInit() {
  if (deps_.pendingTitle && deps_.pendingTitle->value() && !deps_.pendingTitle->value()->empty()) {
    titleController.setText(*deps_.pendingTitle->value());
    // The handed-over title is used once: emptying the holder after the copy keeps the next form
    // from starting with it.
    deps_.pendingTitle->setValue(std::nullopt);
  }
  if (deps_.getTimeFormat) launch("task form: time format", loadTimeFormat(this, deps_.getTimeFormat));
}

// Raising the generation makes send drop the answer to a request still under way, so it cannot
// mark the emptied form as saved. Subjects and settings are carried over because they are given to
// the form through setters, not entered by the user.
void TasksScreenCubit::reset() {
  titleController.clear();
  descriptionController.clear();
  ++generation_;
  TasksScreenState fresh;
  fresh.allSubjects = state().allSubjects;
  fresh.settingsData = state().settingsData;
  emit(std::move(fresh));
}

// Unlike reset, this also drops the subject list and the settings, which then have to be set
// again.
void TasksScreenCubit::clear() {
  titleController.clear();
  descriptionController.clear();
  emit(TasksScreenState{});
}

void TasksScreenCubit::setSettingsData(const GlobalSettingsData& data) { emit(state().copyWith({.settingsData = data})); }
void TasksScreenCubit::setSubjectsList(const std::vector<SubjectModel>& subjects) {
  emit(state().copyWith({.allSubjects = customSubjectsOf(subjects)}));
}
void TasksScreenCubit::onSubjectChangeListener(const CustomSubjectModel& subject) {
  emit(state().copyWith({.selectedSubject = subject}));
}
void TasksScreenCubit::onTaskTypeChangeListener(const TasksTypeModel& type) {
  emit(state().copyWith({.selectTaskType = type}));
}
void TasksScreenCubit::onDateChangeListener(const DateTime& date) {
  emit(state().copyWith({.selectedDueDate = std::optional<DateTime>(date)}));
}
void TasksScreenCubit::onEndTimeChangeListener(const DateTime& time) {
  emit(state().copyWith({.selectedDueTime = std::optional<DateTime>(time)}));
}

void TasksScreenCubit::onOccurChangeListener(const GeneralOccurrenceModel& occurs) {
  if (occurs.value == GeneralOccurrenceListEnum::once) {
    // buildParams sends selectedDays for a one-off task too, so days left from an earlier repeat
    // choice must be emptied here.
    emit(state().copyWith({.selectedOccurs = onceOccurrence(),
                           .selectedDays = std::vector<DayOfWeekModel>{},
                           .selectedRepeatingType = repeatingTypeList().front(),
                           .selectedMonthDay = DateTime::now().day()}));
    return;
  }
  emit(state().copyWith({.selectedOccurs = occurs}));
}

void TasksScreenCubit::onRepeatingSettingsSaved(const RepeatSettingBottomSheetState& panel) {
  const RepeatSelection chosen = repeatSelectionOf(panel);
  const auto repeating = findOption(
      generalOccurrenceList(),
      [](const GeneralOccurrenceModel& o) { return o.value == GeneralOccurrenceListEnum::repeating; },
      GeneralOccurrenceModel{"Repeating", GeneralOccurrenceListEnum::repeating});
  TasksScreenState::Changes c{.selectedOccurs = repeating,
                              .selectedDays = chosen.days,
                              .selectedRepeatingType = chosen.type,
                              .selectedMonthDay = chosen.monthDay,
                              .lastRepeatSheetState = std::optional<RepeatSettingBottomSheetState>(panel)};
  // An unset value keeps what the form had.
  if (chosen.time) c.repeatingStartTime = chosen.time;
  // Fields that are nullable in the state are wrapped twice in Changes, so assigning an empty
  // value would count as a change and erase the old one.
  if (chosen.start) c.reocurranceStart = chosen.start;
  if (chosen.end) c.reocurranceEnd = chosen.end;
  emit(state().copyWith(c));
}

std::optional<DateTime> TasksScreenCubit::combinedDateTime() const {
  return plannora::combinedDateTime(state().selectedDueDate, state().selectedDueTime);
}

// hasAttemptedSubmit is set before validating and stays set when validation fails. A key with no
// mounted form gives false, which lets onSubmit use currentState() without another check.
bool TasksScreenCubit::validateForm(ui::GlobalKey<ui::FormState>& formKey) {
  emit(state().copyWith({.hasAttemptedSubmit = true}));
  ui::FormState* form = formKey.currentState();
  return form && form->validate();
}

TasksParams TasksScreenCubit::buildParams() const {
  const TasksScreenState& s = state();
  TasksParams p{.subjectId = s.selectedSubject.id,
                .title = titleController.text(),
                .description = descriptionController.text(),
                .taskType = taskTypeWire(s.selectTaskType),
                .occurrence = s.selectedOccurs.value,
                .days = dayWires(s.selectedDays)};
  switch (s.selectedOccurs.value) {
    case GeneralOccurrenceListEnum::once: {
      // With a date of 5 March and no time, the due moment is 5 March 23:59:59; taskHasTime is
      // then false, which tells this filler apart from a time the user picked. No date gives an
      // empty text.
      const auto due = combinedDateTime();
      p.dueDate = due ? due->toIso8601String() : std::string();
      p.taskHasTime = s.selectedDueTime.has_value();
      break;
    }
    case GeneralOccurrenceListEnum::repeating:
      p.repeatType = repeatTypeWire(s.selectedRepeatingType.value);
      if (s.selectedRepeatingType.value == RepeatingType::month) p.monthDay = s.selectedMonthDay;
      p.taskHasTime = s.repeatingStartTime.has_value();
      // The form has no due date for a repeating task, so today's date carries the time: a start
      // of 8:30 becomes today at 08:30:00.
      if (s.repeatingStartTime)
        p.dueDate = dayAtTimeIso(DateTime::now(), s.repeatingStartTime->hour, s.repeatingStartTime->minute);
      break;
    default:
      p.taskHasTime = true;
      break;
  }
  // An unset start or end of the repeat range is sent as empty text.
  if (s.selectedOccurs.value != GeneralOccurrenceListEnum::once) {
    p.reoccuranceStart = s.reocurranceStart ? s.reocurranceStart->toIso8601String() : std::string();
    p.reoccuranceEnd = s.reocurranceEnd ? s.reocurranceEnd->toIso8601String() : std::string();
  }
  return p;
}

void TasksScreenCubit::onSubmit(ui::GlobalKey<ui::FormState>& formKey) {
  // isButtonPressed blocks a second tap while a request is under way; send releases it on success
  // and on failure.
  if (isClosed() || state().isButtonPressed) return;
  if (!validateForm(formKey)) return;
  const int generation = ++generation_;
  emit(state().copyWith({.isButtonPressed = true, .isFormSubmitted = false}));
  // save() runs before buildParams so that whatever the form's fields write back on saving is in
  // the parameters.
  formKey.currentState()->save();
  launch("task form: create", send(buildParams(), generation));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> TasksScreenCubit::send(TasksParams params, int generation) {
  const ScheduleChangeNotifiers notifiers{deps_.scheduleUpdate, deps_.refresh, deps_.calendarRefresh};
  // An answer for a form that was reset meanwhile is dropped, its announcement too.
  auto announce = [this, notifiers, generation] {
    if (generation == generation_) notifiers.announce(ScheduleUpdateNotifierEnum::tasks);
  };
  auto request = saveThenAnnounce(deps_.addTasks, std::move(params), announce);
  Result<ScheduleItem> created = co_await std::move(request);
  // The form may have been reset or submitted anew during the wait; emitting the old answer would
  // overwrite that newer state.
  if (isClosed() || generation != generation_) co_return;
  if (!created) {
    emit(state().copyWith({.isButtonPressed = false,
                           .hasError = true,
                           .errorMessage = created.error().message(),
                           .isFormSubmitted = false}));
    co_return;
  }
  emit(state().copyWith({.isButtonPressed = false,
                         .isFormSubmitted = true,
                         .savedItem = std::optional<ScheduleItem>(*created)}));
}

}  // namespace plannora
