/*
 * Holds the state and actions behind two exam forms, one that creates an exam and one that edits
 * or deletes a stored one. Typed text lives in the controllers, while the other choices live in a
 * state value that the listeners replace through copyWith and emit. On submit, beginSave guards
 * the attempt, buildParams joins texts and state, and launch starts the save. The edit form needs
 * onSetData first, because buildParams compares the form with the entry kept there.
 */
#include "lib/features/editors/exams_screen_cubit.h"

#include "lib/features/editors/editor_save_flow.h"
#include "lib/features/editors/editor_stored_values.h"
#include "lib/features/editors/editor_time_format.h"
#include "lib/features/editors/task_form_rules.h"

namespace plannora {

ExamFormTexts ExamTextControllers::texts() const {
  return {.module = module.text(), .room = room.text(), .seat = seat.text(), .meetingLink = meetingLink.text(),
          .platformName = platformName.text(), .note = note.text()};
}

void ExamTextControllers::clear() {
  // The loop goes over addresses so that the controllers themselves are emptied; a new text field
  // must join this list or its text survives a reset.
  for (ui::TextEditingController* c : {&module, &room, &seat, &meetingLink, &platformName, &note}) c->clear();
}

// The date fields are optional twice over: an empty outer value keeps the current date, while an
// outer value holding an empty one clears it. Any later change made without a message also removes
// the old one.
ExamsScreenState ExamsScreenState::copyWith(const Changes& c) const {
  return {.selectedSubject = c.selectedSubject.value_or(selectedSubject),
          .allSubjects = c.allSubjects.value_or(allSubjects),
          .settingsData = c.settingsData.value_or(settingsData),
          .selectedExamType = c.selectedExamType.value_or(selectedExamType),
          .selectedModeType = c.selectedModeType.value_or(selectedModeType),
          .selectedDate = c.selectedDate.value_or(selectedDate),
          .endTime = c.endTime.value_or(endTime),
          .examDuration = c.examDuration.value_or(examDuration),
          .stateEnum = c.stateEnum.value_or(stateEnum),
          .message = c.message.value_or(std::string()),
          .hasAttemptedSubmit = c.hasAttemptedSubmit.value_or(hasAttemptedSubmit),
          .savedItem = c.savedItem.value_or(savedItem),
          .timeFormat = c.timeFormat.value_or(timeFormat)};
}

void ExamsScreenCubit::onInit() {
  if (deps_.getTimeFormat) launch("exam form: time format", loadTimeFormat(this, deps_.getTimeFormat));
}

void ExamsScreenCubit::reset() {
  fields.clear();
  // The defaults drop the chosen subject, date and time and put the length back to 60 minutes; the
  // three values copied below are not form input, so they stay.
  ExamsScreenState fresh;
  fresh.allSubjects = state().allSubjects;
  fresh.settingsData = state().settingsData;
  fresh.timeFormat = state().timeFormat;
  emit(std::move(fresh));
}

void ExamsScreenCubit::onClearState() {
  fields.clear();
  emit(ExamsScreenState{});
}

void ExamsScreenCubit::setSettingsData(const GlobalSettingsData& data) { emit(state().copyWith({.settingsData = data})); }
void ExamsScreenCubit::setSubjectsList(const std::vector<SubjectModel>& subjects) {
  emit(state().copyWith({.allSubjects = customSubjectsOf(subjects)}));
}
void ExamsScreenCubit::onSubjectChangeListener(const CustomSubjectModel& subject) {
  emit(state().copyWith({.selectedSubject = subject}));
}
void ExamsScreenCubit::onExamTypeChangeListener(const ExamTypeModel& type) {
  emit(state().copyWith({.selectedExamType = type}));
}
void ExamsScreenCubit::onModeTypeChangeListener(const ModeTypeModel& mode) {
  emit(state().copyWith({.selectedModeType = mode}));
}
void ExamsScreenCubit::onDateChangeListener(const DateTime& date) {
  emit(state().copyWith({.selectedDate = std::optional<DateTime>(date)}));
}
// The value is the time at which the exam starts, despite the name; buildParams passes it to
// examMoments, which takes the day from selectedDate and the end from the duration.
void ExamsScreenCubit::onEndTimeChangeListener(const DateTime& time) {
  emit(state().copyWith({.endTime = std::optional<DateTime>(time)}));
}
void ExamsScreenCubit::onExamDurationChange(int minutes) {
  // Out-of-range input is pulled to the nearest limit, not rejected: 9000 becomes 2880 and 0
  // becomes 5.
  emit(state().copyWith({.examDuration = clampQuantity(minutes, kExamDurationMin, kExamDurationMax)}));
}

bool ExamsScreenCubit::validateForm(ui::GlobalKey<ui::FormState>& formKey) {
  // The attempt is recorded before the check, so it shows in the state even when validation fails.
  emit(state().copyWith({.hasAttemptedSubmit = true}));
  ui::FormState* form = formKey.currentState();
  // A key with no form attached gives null, which counts as invalid.
  return form && form->validate();
}

ExamsParams ExamsScreenCubit::buildParams() const {
  const ExamsScreenState& s = state();
  // The form's validators require both; a form without them falls back to now.
  const ExamMoments at =
      examMoments(s.selectedDate.value_or(DateTime::now()), s.endTime.value_or(DateTime::now()), s.examDuration);
  // The false passed to examMetaData is the resit flag. With 2 June, 09:00 and 60 minutes, the
  // request ends at 10:00 that day.
  return ExamsParams{.type = "ONCE",
                     .metaData = examMetaData(false, s.selectedExamType, s.selectedModeType, fields.texts(),
                                              s.examDuration),
                     .startTime = at.start.toIso8601String(),
                     .endTime = at.end.toIso8601String(),
                     .subjectId = s.selectedSubject.id};
}

void ExamsScreenCubit::onSubmit(ui::GlobalKey<ui::FormState>& formKey) {
  using E = ExamsScreenStateEnum;
  if (!beginSave(*this, state().stateEnum == E::inProgress, formKey, [&] { return validateForm(formKey); },
                 E::inProgress))
    return;
  // An exam has no picture: its params are the form's as it was submitted.
  auto params = [sent = buildParams()](const std::string&) { return sent; };
  launch("exam form: create", saveEntry(newEntrySave(this, deps_.addExams, params,
                                                     deps_.notifiers.announcing(ScheduleUpdateNotifierEnum::exam))));
}

// Follows the same rules as the create form's copyWith. A new state field must be added here too,
// or each change would put it back to its default.
ExamUpdateScreenState ExamUpdateScreenState::copyWith(const Changes& c) const {
  return {.item = c.item.value_or(item),
          .childId = c.childId.value_or(childId),
          .selectedSubject = c.selectedSubject.value_or(selectedSubject),
          .allSubjects = c.allSubjects.value_or(allSubjects),
          .settingsData = c.settingsData.value_or(settingsData),
          .selectedExamType = c.selectedExamType.value_or(selectedExamType),
          .selectedModeType = c.selectedModeType.value_or(selectedModeType),
          .selectedDate = c.selectedDate.value_or(selectedDate),
          .endTime = c.endTime.value_or(endTime),
          .examDuration = c.examDuration.value_or(examDuration),
          .selectedExamDuration = c.selectedExamDuration.value_or(selectedExamDuration),
          .isResitEnable = c.isResitEnable.value_or(isResitEnable),
          .stateEnum = c.stateEnum.value_or(stateEnum),
          .message = c.message.value_or(std::string()),
          .timeFormat = c.timeFormat.value_or(timeFormat)};
}

void ExamUpdateScreenCubit::onInit() {
  if (deps_.getTimeFormat) launch("exam edit: time format", loadTimeFormat(this, deps_.getTimeFormat));
}

void ExamUpdateScreenCubit::getGeneralSettings() {
  if (deps_.settings) emit(state().copyWith({.settingsData = deps_.settings->value()}));
}

void ExamUpdateScreenCubit::onSetData(const ScheduleItem& e, const std::string& childId) {
  // The screen hands its entry on every build: only a new entry refills the form, so a rebuild
  // never throws away what the user has typed.
  if (e == ScheduleItem::empty || (e == state().item && e.id == state().item.id)) return;
  const PNRScheduleMetaData& m = e.metaData;
  // The texts go in before the emit, so whoever reacts to the new state finds them already filled.
  fields.module.setText(m.module);
  fields.room.setText(m.room);
  fields.seat.setText(m.seat);
  fields.meetingLink.setText(m.onlineUrl);
  fields.platformName.setText(m.platformName);
  fields.note.setText(m.note);
  const bool hasSubject = !e.subjectId.empty() || !e.subject.name.empty();
  const std::optional<DateTime> start = entryLocalTime(e.startTime);
  // The entry kept as item is both the guard against a refill and the baseline for buildParams. An
  // exam type that is not in the list becomes a blank one. A length without a preset, such as 47
  // minutes, stays in examDuration while selectedExamDuration gets the value -1.
  emit(state().copyWith(
      {.item = e,
       .childId = childId,
       .selectedSubject = hasSubject ? CustomSubjectModel{e.subject.name, e.subject.color, e.subjectId}
                                     : CustomSubjectModel::empty,
       .selectedExamType = findOption(examTypeList(), [&](const ExamTypeModel& t) { return t.value == m.type; },
                                      ExamTypeModel{"", AllScheduleTaskType::none}),
       .selectedModeType = m.mode,
       .selectedDate = start,
       .endTime = start,
       .examDuration = m.duration,
       .selectedExamDuration = examDurationOf(m.duration),
       .isResitEnable = m.resit}));
  if (deps_.subjects) setSubjectsList(deps_.subjects->value());
}

void ExamUpdateScreenCubit::setSubjectsList(const std::vector<SubjectModel>& subjects) {
  emit(state().copyWith({.allSubjects = customSubjectsOf(subjects)}));
}
void ExamUpdateScreenCubit::onSubjectChangeListener(const CustomSubjectModel& subject) {
  emit(state().copyWith({.selectedSubject = subject}));
}
void ExamUpdateScreenCubit::onExamTypeChangeListener(const ExamTypeModel& type) {
  emit(state().copyWith({.selectedExamType = type}));
}
void ExamUpdateScreenCubit::onModeTypeChangeListener(const ModeTypeModel& mode) {
  emit(state().copyWith({.selectedModeType = mode}));
}
void ExamUpdateScreenCubit::onDateChangeListener(const DateTime& date) {
  emit(state().copyWith({.selectedDate = std::optional<DateTime>(date)}));
}
void ExamUpdateScreenCubit::onEndTimeChangeListener(const DateTime& time) {
  emit(state().copyWith({.endTime = std::optional<DateTime>(time)}));
}
void ExamUpdateScreenCubit::onExamDurationChange(int minutes) {
  // A new length moves the end and not the start: from 90 to 95 minutes, an exam at 09:00 ends at
  // 10:35 instead of 10:30.
  emit(state().copyWith({.examDuration = clampQuantity(minutes, kExamDurationMin, kExamDurationMax)}));
}

void ExamUpdateScreenCubit::reset() {
  fields.clear();
  // Dropping item as well means that the same entry handed in again fills the form anew.
  emit(ExamUpdateScreenState{});
}

std::optional<ExamsUpdateParams> ExamUpdateScreenCubit::buildParams() const {
  const ExamUpdateScreenState& s = state();
  const ScheduleItem& e = s.item;
  const std::optional<DateTime> storedStart = entryLocalTime(e.startTime);
  const std::optional<DateTime> storedEnd = entryLocalTime(e.endTime);
  // An absent date or time keeps the stored one: an edit never moves an exam to "now".
  const DateTime fallback = storedStart.value_or(DateTime::now());
  const ExamMoments at = examMoments(s.selectedDate.value_or(fallback), s.endTime.value_or(fallback), s.examDuration);
  const CustomExamMetaData meta =
      examMetaData(s.isResitEnable, s.selectedExamType, s.selectedModeType, fields.texts(), s.examDuration);
  // The stored entry goes through storedExamMetaData first so that both sides have the shape of a
  // request; an untouched form then compares equal.
  const bool metaChanged = meta != storedExamMetaData(e);
  // A change at either end sends both: a longer exam keeps its start, yet the request carries
  // start and end.
  const bool timesChanged = differsToTheMinute(at.start, storedStart) || differsToTheMinute(at.end, storedEnd);
  const bool subjectChanged = s.selectedSubject.id != e.subjectId;
  if (!metaChanged && !timesChanged && !subjectChanged) return std::nullopt;
  // Meta data goes out in full even if just the subject changed, while an empty time or subject is
  // left out of the request. pinned is copied because the form state has no field for it.
  return ExamsUpdateParams{.id = e.id,
                           .type = "ONCE",
                           .metaData = meta,
                           .startTime = timesChanged ? at.start.toIso8601String() : std::string(),
                           .endTime = timesChanged ? at.end.toIso8601String() : std::string(),
                           .subjectId = subjectChanged ? s.selectedSubject.id : std::string(),
                           .childId = s.childId.empty() ? std::nullopt : std::optional<std::string>(s.childId),
                           .pinned = e.pinned};
}

// One check covers saving and deleting, so neither can start while the other runs.
bool ExamUpdateScreenCubit::busy() const {
  return state().stateEnum == ExamUpdateScreenStateEnum::inProgress ||
         state().stateEnum == ExamUpdateScreenStateEnum::deleteInProgress;
}

void ExamUpdateScreenCubit::onSubmit(ui::GlobalKey<ui::FormState>& formKey) {
  using E = ExamUpdateScreenStateEnum;
  if (!beginSave(*this, busy(), formKey, [&] { return formIsValid(formKey); }, E::inProgress)) return;
  std::optional<ExamsUpdateParams> params = buildParams();
  // Nothing changed, so the edit ends as a success with no request and no announcement.
  if (!params) {
    emit(state().copyWith({.stateEnum = E::success}));
    return;
  }
  // A call that goes through can still answer with success false, so the outcome is left to
  // onUpdated rather than being taken as a save.
  EntrySave<ExamUpdateScreenCubit, ExamsResponseModel, ExamsUpdateParams> save{
      .editor = this, .useCase = deps_.updateExams, .failed = E::failed,
      .params = [sent = std::move(*params)](const std::string&) { return sent; },
      .saved = [this](const ExamsResponseModel& answer) { onUpdated(answer); }};
  launch("exam edit: update", saveEntry(std::move(save)));
}

void ExamUpdateScreenCubit::onUpdated(const ExamsResponseModel& answer) {
  if (!answer.success) {
    showSaveStep(*this, ExamUpdateScreenStateEnum::failed, kSomethingWentWrongTryAgain);
    return;
  }
  deps_.notifiers.announce(ScheduleUpdateNotifierEnum::exam);
  fields.clear();
  // Building on a default state drops the entry too, so a later onSetData with the same exam is
  // not taken for a rebuild.
  emit(ExamUpdateScreenState{}.copyWith({.stateEnum = ExamUpdateScreenStateEnum::success}));
}

void ExamUpdateScreenCubit::onDeleteSchedule() {
  if (isClosed() || busy()) return;
  // The id is read from the stored entry, so unsaved changes in the form play no part;
  // onlyThisEvent limits the delete to this occurrence.
  DeleteScheduleParams params{.id = state().item.id, .onlyThisEvent = true};
  launch("exam edit: delete", startDelete(this, deps_.deleteSchedule, std::move(params),
                                          deps_.notifiers.announcing(ScheduleUpdateNotifierEnum::exam)));
}

}  // namespace plannora
