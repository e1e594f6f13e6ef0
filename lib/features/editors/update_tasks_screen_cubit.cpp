/*
 * Holds the form that edits or deletes an existing task. setArguments copies a schedule item into
 * the state and the text controllers, the listeners replace single fields, and buildParams
 * compares the result with the stored item to make the request that onSubmit launches.
 * onlyThisOccurrence decides whether a save or delete addresses one occurrence or the whole
 * series. For a series, repeat dates, weekdays and month day are left blank in the request when
 * they match what is stored, so setArguments has to run before a submit.
 */
#include "lib/features/editors/update_tasks_screen_cubit.h"

#include <algorithm>

#include "lib/features/editors/editor_save_flow.h"
#include "lib/features/editors/editor_stored_values.h"
#include "lib/features/editors/editor_time_format.h"
#include "lib/model/enums/enum_table.h"

namespace plannora {

namespace {

// Both sides are made local first, because one instant can fall on two calendar days: 23:30 UTC on
// 10 March is already 11 March at UTC+1.
bool sameDay(const DateTime& a, const DateTime& b) {
  const DateTime x = a.toLocal(), y = b.toLocal();
  return x.year() == y.year() && x.month() == y.month() && x.day() == y.day();
}

std::optional<TimeOfDay> timeOfDay(const std::optional<DateTime>& t) {
  if (!t) return std::nullopt;
  const DateTime l = t->toLocal();
  return TimeOfDay{l.hour(), l.minute()};
}

std::string isoOrEmpty(const std::optional<DateTime>& t) { return t ? t->toIso8601String() : std::string(); }

// A repetition date is sent only when it moved to another calendar day, and never for a series
// that has none stored.
std::string movedDate(const std::optional<DateTime>& stored, const std::optional<DateTime>& chosen) {
  if (!stored) return {};
  // With 30 June stored, choosing 30 June at another hour gives an empty string and choosing 1
  // July gives that date. A missing choice is compared as today, and if that differs the last line
  // still yields an empty string, so nothing is sent for it.
  if (sameDay(*stored, chosen.value_or(DateTime::now()))) return {};
  return isoOrEmpty(chosen);
}

// Works on its own copy, so callers can compare weekday lists without regard to order (WED, MON
// equals MON, WED) and still send the order the user picked.
std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The weekdays of a rotation series: its first slot's, else the entry's own.
std::vector<std::string> rotationDays(const ScheduleItem* series, const ScheduleItem& e) {
  if (series && !series->rotationalDates.empty()) return series->rotationalDates.front().days;
  return dayWires(e.days);
}

// The weekdays the form shows: the entry's, or for a rotation series that lists none on the
// occurrence, its first slot's.
std::vector<DayOfWeekModel> shownDays(const ScheduleItem& e, const std::string& frequency) {
  if (!e.days.empty() || frequency != "WEEKLY_V2" || !e.userSchedule || e.userSchedule->rotationalDates.empty())
    return e.days;
  std::vector<DayOfWeekModel> out;
  for (const std::string& wire : e.userSchedule->rotationalDates.front().days) out.push_back(dayOfWeekFromWire(wire));
  return out;
}

}  // namespace

// A field left out of the changes keeps its value, except stateEnum, which falls back to none. An
// ordinary field edit therefore also clears an earlier success or failure status.
UpdateTasksScreenState UpdateTasksScreenState::copyWith(const Changes& c) const {
  return {.scheduleItem = c.scheduleItem.value_or(scheduleItem),
          .selectedSubject = c.selectedSubject.value_or(selectedSubject),
          .allSubjects = c.allSubjects.value_or(allSubjects),
          .selectTaskType = c.selectTaskType.value_or(selectTaskType),
          .selectedOccurs = c.selectedOccurs.value_or(selectedOccurs),
          .selectedDays = c.selectedDays.value_or(selectedDays),
          .selectedDueDate = c.selectedDueDate.value_or(selectedDueDate),
          .selectedDueTime = c.selectedDueTime.value_or(selectedDueTime),
          .repeatingStartTime = c.repeatingStartTime.value_or(repeatingStartTime),
          .repeatingEndTime = c.repeatingEndTime.value_or(repeatingEndTime),
          .onlyThisOccurrence = c.onlyThisOccurrence.value_or(onlyThisOccurrence),
          .reocurranceStart = c.reocurranceStart.value_or(reocurranceStart),
          .reocurranceEnd = c.reocurranceEnd.value_or(reocurranceEnd),
          .addStartEndDateEnable = c.addStartEndDateEnable.value_or(addStartEndDateEnable),
          .childId = c.childId.value_or(childId),
          .stateEnum = c.stateEnum.value_or(UpdateTaskStateEnum::none),
          .selectedMonthDay = c.selectedMonthDay.value_or(selectedMonthDay),
          .selectedRepeatingType = c.selectedRepeatingType.value_or(selectedRepeatingType),
          .timeFormat = c.timeFormat.value_or(timeFormat),
          .settingsData = c.settingsData.value_or(settingsData)};
}

// The series' own type wins over the one on the occurrence, which serves as the fallback when
// there is no series or its type is empty.
std::string UpdateTasksScreenCubit::frequency() const {
  const ScheduleItem& e = state().scheduleItem;
  if (e.userSchedule && !e.userSchedule->type.empty()) return e.userSchedule->type;
  return e.type;
}

void UpdateTasksScreenCubit::setArguments(const UpdateScheduleScreenRouteArguments& args) {
  const ScheduleItem& e = args.scheduleItem;
  titleController.setText(e.metaData.title);
  descriptionController.setText(e.metaData.description);
  const bool hasSubject = !e.subjectId.empty() || !e.subject.name.empty();
  const std::optional<DateTime> start = entryLocalTime(e.startTime);
  const std::optional<DateTime> end = entryLocalTime(e.endTime);
  // Same rule as frequency(), repeated on the incoming item because the state still holds the
  // previous one until the emit below.
  const std::string f = e.userSchedule && !e.userSchedule->type.empty() ? e.userSchedule->type : e.type;
  // Everything goes out in one emission, so listeners don't see a mix of two tasks. The time
  // fields are filled only when taskHasTime is set; otherwise the clock part of the start would
  // show up as a time the user had chosen.
  emit(state().copyWith(
      {.scheduleItem = e,
       .selectedSubject = hasSubject ? CustomSubjectModel{e.subject.name, e.subject.color, e.subjectId}
                                     : CustomSubjectModel::empty,
       .selectTaskType = taskTypeOf(e.metaData.type),
       .selectedOccurs = e.occurrenceModel,
       .selectedDays = shownDays(e, f),
       .selectedDueDate = start,
       .selectedDueTime = e.taskHasTime ? start : std::nullopt,
       .repeatingStartTime = e.taskHasTime ? start : std::nullopt,
       .repeatingEndTime = e.taskHasTime ? end : std::nullopt,
       .onlyThisOccurrence = args.thisOccurrenceOnly,
       .reocurranceStart = entryLocalTime(e.reoccuranceStart),
       .reocurranceEnd = entryLocalTime(e.reoccuranceEnd),
       .addStartEndDateEnable = !e.reoccuranceStart.empty(),
       .childId = args.childId,
       .selectedMonthDay = e.monthDay ? static_cast<int>(*e.monthDay) : DateTime::now().day(),
       .selectedRepeatingType = repeatTypeFromWire(f)}));
  if (deps_.subjects) setSubjectsList(deps_.subjects->value());
}

void UpdateTasksScreenCubit::onInit() {
  if (deps_.getTimeFormat) launch("task edit: time format", loadTimeFormat(this, deps_.getTimeFormat));
}

void UpdateTasksScreenCubit::getSettingsScreenData() {
  if (deps_.settings) emit(state().copyWith({.settingsData = deps_.settings->value()}));
}
void UpdateTasksScreenCubit::setSubjectsList(const std::vector<SubjectModel>& subjects) {
  emit(state().copyWith({.allSubjects = customSubjectsOf(subjects)}));
}
void UpdateTasksScreenCubit::onSubjectChangeListener(const CustomSubjectModel& subject) {
  emit(state().copyWith({.selectedSubject = subject}));
}
void UpdateTasksScreenCubit::onTaskTypeChangeListener(const TasksTypeModel& type) {
  emit(state().copyWith({.selectTaskType = type}));
}
void UpdateTasksScreenCubit::onDateChangeListener(const DateTime& date) {
  emit(state().copyWith({.selectedDueDate = std::optional<DateTime>(date)}));
}
void UpdateTasksScreenCubit::onEndTimeChangeListener(const DateTime& time) {
  emit(state().copyWith({.selectedDueTime = std::optional<DateTime>(time)}));
}
void UpdateTasksScreenCubit::onRepeatingStartTimeChangeListener(const DateTime& time) {
  emit(state().copyWith({.repeatingStartTime = std::optional<DateTime>(time)}));
}

void UpdateTasksScreenCubit::onRepeatingSettingsSaved(const RepeatSettingBottomSheetState& panel) {
  const RepeatSelection chosen = repeatSelectionOf(panel);
  UpdateTasksScreenState::Changes c{.selectedDays = chosen.days,
                                    .selectedMonthDay = chosen.monthDay,
                                    .selectedRepeatingType = chosen.type};
  // The panel gives an hour and a minute while the state keeps a DateTime, so today merely carries
  // them; initialRepeatPanelState and buildParams read back just the hour and minute. Without a
  // time in the panel the earlier one stays.
  if (chosen.time) {
    const DateTime today = DateTime::now();
    c.repeatingStartTime = DateTime::local(today.year(), today.month(), today.day(), chosen.time->hour, chosen.time->minute);
  }
  // Guarded because assigning an empty optional here would count as a change to "no date" and wipe
  // the stored start; the end below works the same way.
  if (chosen.start) c.reocurranceStart = chosen.start;
  if (chosen.end) c.reocurranceEnd = chosen.end;
  emit(state().copyWith(c));
}

RepeatSettingBottomSheetState UpdateTasksScreenCubit::initialRepeatPanelState() const {
  const auto& s = state();
  return RepeatSettingBottomSheetState::forEntry(s.selectedRepeatingType.value, timeOfDay(s.repeatingStartTime),
                                                 s.reocurranceStart, s.reocurranceEnd, s.selectedDays,
                                                 s.selectedMonthDay);
}

// Builds the request from the state and controllers without changing either. There are three
// cases: not repeating, one occurrence of a series (scope), and the whole series. Each later block
// fills its field for the cases it applies to and otherwise leaves it empty.
UpdateTasksParams UpdateTasksScreenCubit::buildParams() const {
  const UpdateTasksScreenState& s = state();
  const ScheduleItem& e = s.scheduleItem;
  const ScheduleItem* series = e.userSchedule.get();
  const std::string f = frequency();
  const bool scope = s.onlyThisOccurrence;
  const bool repeating = s.selectedOccurs.value == GeneralOccurrenceListEnum::repeating;
  const bool wholeSeries = repeating && !scope;

  std::string type;
  if (!repeating)
    type = std::string(wireString(s.selectedOccurs.value));
  else if (scope)
    type = f;
  else
    type = repeatTypeWire(s.selectedRepeatingType.value);
  // A series on rotation slots ("WEEKLY_V2") shows as weekly. Saved with the weekdays it had, it
  // keeps its own frequency: sending "WEEKLY" would turn it into a plain weekly series and drop
  // its slots. Only a new weekday choice makes it plainly weekly.
  if (wholeSeries && f == "WEEKLY_V2" && type == "WEEKLY" &&
      sorted(dayWires(s.selectedDays)) == sorted(rotationDays(series, e)))
    type = f;
  // Has to follow the rotation check above. A WEEKLY_V2 series on MON, WED saved with the same
  // days has type equal to f, so nothing changed; with MON, FRI the type stays "WEEKLY", this is
  // true, and the new weekdays are sent.
  const bool changed = wholeSeries && type != f;
  const bool weekly = repeating && (type == "WEEKLY" || type == "WEEKLY_V2");
  const bool monthly = repeating && type == "MONTHLY";

  std::string dueDate;
  if (!repeating) {
    dueDate = isoOrEmpty(plannora::combinedDateTime(s.selectedDueDate, s.selectedDueTime));
  } else if (s.repeatingStartTime) {
    const DateTime t = s.repeatingStartTime->toLocal();
    // One occurrence stays on its own day; a series is anchored on today.
    const std::optional<DateTime> day = scope ? entryLocalTime(e.startTime) : std::optional<DateTime>(DateTime::now());
    // A repeating task without a time skips this and keeps an empty due date, as does an
    // occurrence whose start yields no day.
    if (day) dueDate = dayAtTimeIso(*day, t.hour(), t.minute());
  }

  std::string reStart, reEnd;
  if (wholeSeries) {
    // Taking the field as a member pointer lets one lambda look up both dates: the series' value
    // if it has one, else the occurrence's.
    auto stored = [&](const std::string ScheduleItem::*field) {
      if (series && !(series->*field).empty()) return entryLocalTime(series->*field);
      return entryLocalTime(e.*field);
    };
    reStart = movedDate(stored(&ScheduleItem::reoccuranceStart), s.reocurranceStart);
    reEnd = movedDate(stored(&ScheduleItem::reoccuranceEnd), s.reocurranceEnd);
  }

  std::vector<std::string> days;
  if (weekly && !scope) {
    std::vector<std::string> chosen = dayWires(s.selectedDays);
    // After a change of frequency the stored weekdays belong to another kind of repetition, so the
    // choice is sent without comparing.
    if (changed) {
      days = chosen;
    } else {
      std::vector<std::string> storedDays;
      if (f == "WEEKLY_V2" && series && !series->rotationalDates.empty())
        storedDays = rotationDays(series, e);
      else if (series && !series->days.empty())
        storedDays = dayWires(series->days);
      else
        storedDays = dayWires(e.days);
      // Stored MON, WED against chosen WED, MON leaves days empty; adding FRI sends all three, not
      // just the new one.
      if (sorted(chosen) != sorted(storedDays)) days = chosen;
    }
  }

  std::optional<int> monthDay;
  if (monthly && !scope) {
    std::optional<std::int64_t> stored = series && series->monthDay ? series->monthDay : e.monthDay;
    // With 15 stored, 15 chosen sends nothing and 31 chosen sends 31. A changed frequency or no
    // stored day sends the choice regardless.
    if (changed || !stored || *stored != s.selectedMonthDay) monthDay = s.selectedMonthDay;
  }

  // The id must agree with onlyThisEvent: the occurrence's id for a single one, scheduleId for the
  // series. taskHasTime looks at the time field that belongs to the chosen kind, since the other
  // may hold a leftover value.
  return UpdateTasksParams{
      .id = scope ? e.id : e.scheduleId,
      .subjectId = s.selectedSubject.id,
      .title = titleController.text(),
      .description = descriptionController.text(),
      .taskType = taskTypeWire(s.selectTaskType),
      .occurrence = s.selectedOccurs.value,
      .dueDate = dueDate,
      .reoccuranceStart = reStart,
      .reoccuranceEnd = reEnd,
      .childId = s.childId.empty() ? std::nullopt : std::optional<std::string>(s.childId),
      .days = days,
      .onlyThisEvent = scope,
      .taskHasTime = repeating ? s.repeatingStartTime.has_value() : s.selectedDueTime.has_value(),
      .monthDay = monthDay,
      .repeatType = type};
}

// Covers saving and deleting alike, so either one in progress holds back the other.
bool UpdateTasksScreenCubit::busy() const {
  return state().stateEnum == UpdateTaskStateEnum::inProgress || state().stateEnum == UpdateTaskStateEnum::deleteInProgress;
}

void UpdateTasksScreenCubit::onSubmit(ui::GlobalKey<ui::FormState>& formKey) {
  // buildParams runs within this call, after the guard has let the submit through, and the lambda
  // keeps its result by value; edits made while the save runs do not alter the request.
  if (!beginSave(*this, busy(), formKey, [&] { return formIsValid(formKey); }, UpdateTaskStateEnum::inProgress)) return;
  // A task has no picture: its params are the form's as it was submitted.
  EntrySave<UpdateTasksScreenCubit, TaskResponseModel, UpdateTasksParams> save{
      .editor = this,
      .useCase = deps_.updateTasks,
      .failed = UpdateTaskStateEnum::failure,
      .params = [sent = buildParams()](const std::string&) { return sent; },
      .saved =
          [this](const TaskResponseModel&) { emit(state().copyWith({.stateEnum = UpdateTaskStateEnum::success})); },
      .announce = announcing()};
  launch("task edit: update", saveEntry(std::move(save)));
}

void UpdateTasksScreenCubit::onDeleteSchedule() {
  if (isClosed() || busy()) return;
  // The reference points into the current state, so the id is copied into params before the work
  // is launched.
  const ScheduleItem& e = state().scheduleItem;
  const bool scope = state().onlyThisOccurrence;
  DeleteScheduleParams params{.id = scope ? e.id : e.scheduleId, .onlyThisEvent = scope};
  launch("task edit: delete", startDelete(this, deps_.deleteSchedule, std::move(params), announcing()));
}

// Shared by update and delete, so both announce a change of the tasks kind through the same three
// notifiers.
std::function<void()> UpdateTasksScreenCubit::announcing() const {
  const ScheduleChangeNotifiers notifiers{deps_.scheduleUpdate, deps_.refresh, deps_.calendarRefresh};
  return notifiers.announcing(ScheduleUpdateNotifierEnum::tasks);
}

}  // namespace plannora
