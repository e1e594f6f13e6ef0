/*
 * Backs two activity forms: one collects a new activity, the other loads a stored entry and sends
 * an update or a delete for it. The listeners emit a copy of the state with the changed fields
 * replaced, while name and details live in the text controllers outside that state; buildParams
 * joins both into a request when a save asks for it. Submitting first goes through beginSave, and
 * the upload and save task is launched only if that agrees. The edit form needs setArguments
 * first, because the entry it puts into the state is the baseline buildParams compares against to
 * decide what to send.
 */
#include "lib/features/editors/xtra_screen_cubit.h"

#include <algorithm>

#include "lib/features/editors/editor_save_flow.h"
#include "lib/features/editors/editor_stored_values.h"
#include "lib/features/editors/editor_time_format.h"
#include "lib/features/editors/task_form_rules.h"
#include "lib/model/enums/enum_table.h"

namespace plannora {

namespace {

// Both moments are turned into local time first, so the calendar day is the one the user sees: a
// time late in the evening in UTC may already be the next day here.
bool onSameDay(const DateTime& a, const DateTime& b) {
  const DateTime x = a.toLocal(), y = b.toLocal();
  return x.year() == y.year() && x.month() == y.month() && x.day() == y.day();
}

// Whole minutes since the epoch are compared, not the distance between the moments. 60000 ms and
// 119999 ms both give 1 and match, while 119999 and 120000 differ although they are one
// millisecond apart.
bool sameMinute(const DateTime& a, const DateTime& b) {
  return a.millisecondsSinceEpoch() / 60000 == b.millisecondsSinceEpoch() / 60000;
}

// The date of `day` at the time of day of `time`, to the second.
DateTime atTimeOf(const DateTime& day, const DateTime& time) {
  // The date stored inside `time` is ignored. With a day of 10 May and a time picked as 3 January
  // 09:30, the result is 10 May 09:30 local time.
  const DateTime d = day.toLocal(), t = time.toLocal();
  return DateTime::local(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

// An absent time gives an empty string, so a time that was not picked stays recognisable in the
// request.
std::string atTimeIso(const DateTime& day, const std::optional<DateTime>& time) {
  return time ? atTimeOf(day, *time).toIso8601String() : std::string();
}

// Gives local midnight at the start of the day, whatever time of day the date carries; no date
// gives an empty string.
std::string dayStartIso(const std::optional<DateTime>& date) {
  if (!date) return {};
  const DateTime d = date->toLocal();
  return DateTime::local(d.year(), d.month(), d.day()).toIso8601String();
}

// Uses 23:59:59 so that the last day belongs to the repetition: an end date of 31 May still covers
// an activity at 18:00 that day.
std::string dayEndIso(const std::optional<DateTime>& date) {
  if (!date) return {};
  const DateTime d = date->toLocal();
  return DateTime::local(d.year(), d.month(), d.day(), 23, 59, 59).toIso8601String();
}

// Takes the list by value, so sorting leaves the caller's order alone. It lets two weekday lists
// be compared regardless of the order in which the days were toggled.
std::vector<std::string> sortedCopy(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

std::string xtraTypeWire(const XtraTypeModel& type) { return std::string(wireString(type.value)); }

// The form's type and the stored type are different enums, so they are paired by hand. A further
// form type needs its own line here, or entries of that type fall through to the first option.
XtraTypeModel xtraTypeOf(const ScheduleItem& entry) {
  const auto stored = entry.metaData.eventType;
  for (const XtraTypeModel& option : xtraTypeList()) {
    if (option.value == XtraTypeEnum::academic && stored == AllScheduleTaskType::academic) return option;
    if (option.value == XtraTypeEnum::nonAcademic && stored == AllScheduleTaskType::nonAcademic) return option;
  }
  return xtraTypeList().front();
}

// ---- creation -------------------------------------------------------------------------------

XtraScreenState XtraScreenState::copyWith(const Changes& c) const {
  // For fields that are themselves optional, the outer optional says whether to change and the
  // inner one is the new value: an outer nullopt keeps the date, while an engaged outer holding
  // nullopt clears it. Because errorMessage is not carried over, any later change to the form also
  // removes the last error.
  return {.settingsData = c.settingsData.value_or(settingsData),
          .selectedEventType = c.selectedEventType.value_or(selectedEventType),
          .selectedOccurs = c.selectedOccurs.value_or(selectedOccurs),
          .selectedDays = c.selectedDays.value_or(selectedDays),
          .selectedDate = c.selectedDate.value_or(selectedDate),
          .startTime = c.startTime.value_or(startTime),
          .endTime = c.endTime.value_or(endTime),
          .selectedPhoto = c.selectedPhoto.value_or(selectedPhoto),
          .errorMessage = c.errorMessage.value_or(std::string()),
          .stateEnum = c.stateEnum.value_or(stateEnum),
          .timeFormat = c.timeFormat.value_or(timeFormat),
          .lastRepeatSheetState = c.lastRepeatSheetState.value_or(lastRepeatSheetState),
          .savedItem = c.savedItem.value_or(savedItem),
          .hasAttemptedSubmit = c.hasAttemptedSubmit.value_or(hasAttemptedSubmit)};
}

// The use case is optional; without it the form keeps the default time format of its state.
void XtraScreenCubit::onInit() {
  if (deps_.getTimeFormat) launch("activity form: time format", loadTimeFormat(this, deps_.getTimeFormat));
}

void XtraScreenCubit::setSettingsData(const GlobalSettingsData& data) { emit(state().copyWith({.settingsData = data})); }
void XtraScreenCubit::onEventTypeChangeListener(const XtraTypeModel& type) {
  emit(state().copyWith({.selectedEventType = std::optional<XtraTypeModel>(type)}));
}
// A single activity has no weekdays, so choosing once drops them. The saved panel state is kept,
// and buildParams ignores it while once is chosen, so going back to repeating brings the earlier
// rule back.
void XtraScreenCubit::onOccurChangeListener(const GeneralOccurrenceModel& occurs) {
  if (occurs.value == GeneralOccurrenceListEnum::once) {
    emit(state().copyWith({.selectedOccurs = occurs, .selectedDays = std::vector<DayOfWeekModel>{}}));
    return;
  }
  emit(state().copyWith({.selectedOccurs = occurs}));
}
void XtraScreenCubit::onDateChangedListener(const DateTime& date) {
  emit(state().copyWith({.selectedDate = std::optional<DateTime>(date)}));
}
void XtraScreenCubit::onStartTimeChangeListener(const DateTime& time) {
  emit(state().copyWith({.startTime = std::optional<DateTime>(time)}));
}
void XtraScreenCubit::onEndTimeChangeListener(const DateTime& time) {
  emit(state().copyWith({.endTime = std::optional<DateTime>(time)}));
}
void XtraScreenCubit::onImagePickListener(const std::string& path) { emit(state().copyWith({.selectedPhoto = path})); }
// The panel's state is stored whole and is only read in buildParams, so the rule is worked out
// when the request is built, not when the panel closes.
void XtraScreenCubit::onRepeatingSettingsSaved(const RepeatSettingBottomSheetState& panel) {
  emit(state().copyWith({.lastRepeatSheetState = std::optional<RepeatSettingBottomSheetState>(panel)}));
}

// The attempt is recorded before validating, so it stays set even when validation fails. A key
// with no form attached counts as invalid.
bool XtraScreenCubit::validateForm(ui::GlobalKey<ui::FormState>& formKey) {
  emit(state().copyWith({.hasAttemptedSubmit = true}));
  ui::FormState* form = formKey.currentState();
  return form && form->validate();
}

// Reads the state and the text controllers at the moment of the call. The picture comes in as an
// argument because the state holds only a local path, not the uploaded address.
XtraParams XtraScreenCubit::buildParams(const std::string& photoUrl) const {
  const XtraScreenState& s = state();
  const XtraTypeModel type = s.selectedEventType.value_or(xtraTypeList().front());
  XtraParams p{.metaData = {.eventType = xtraTypeWire(type),
                            .name = nameController.text(),
                            .details = detailsController.text(),
                            .photo = photoUrl},
               .isReoccuring = s.selectedOccurs.value != GeneralOccurrenceListEnum::once,
               .academic = type.value == XtraTypeEnum::academic};
  // A single activity leaves here, so no repetition dates, weekdays or month day from an earlier
  // panel visit can get into its request.
  if (s.selectedOccurs.value == GeneralOccurrenceListEnum::once) {
    const DateTime day = s.selectedDate.value_or(DateTime::now());
    p.type = "ONCE";
    p.startTime = atTimeIso(day, s.startTime);
    p.endTime = atTimeIso(day, s.endTime);
    return p;
  }
  // A repeating activity has no single date, so today's date merely carries the times of day; the
  // dates it runs between come from the panel below.
  const DateTime today = DateTime::now();
  p.startTime = atTimeIso(today, s.startTime);
  p.endTime = atTimeIso(today, s.endTime);
  // Without a panel state the rule counts as daily with nothing set. The panel's own times are
  // not used: the activity's times are the form's.
  const RepeatSettingBottomSheetState panel = s.lastRepeatSheetState.value_or(RepeatSettingBottomSheetState{});
  // The panel keeps a separate pair of dates for each repeat type, so each case must read its own
  // pair. Weekdays go out only for weekly and the month day only for monthly.
  switch (panel.selectedRepeating.value) {
    case RepeatingType::day:
      p.type = "DAILY";
      p.reoccuranceStart = dayStartIso(panel.selectedDayStartDate);
      p.reoccuranceEnd = dayEndIso(panel.selectedDayEndDate);
      break;
    case RepeatingType::week:
      p.type = "WEEKLY";
      p.reoccuranceStart = dayStartIso(panel.selectedWeekStartDate);
      p.reoccuranceEnd = dayEndIso(panel.selectedWeekEndDate);
      p.days = dayWires(panel.selectedRepeatDay);
      break;
    case RepeatingType::month:
      p.type = "MONTHLY";
      p.reoccuranceStart = dayStartIso(panel.selectedMonthStartDate);
      p.reoccuranceEnd = dayEndIso(panel.selectedMonthEndDate);
      p.monthDay = panel.selectedMonthDay;
      break;
  }
  return p;
}

// Derived from the state's stage, so there is no separate flag that could fall out of step with
// what the screen shows.
bool XtraScreenCubit::busy() const { return saveUnderWay(state().stateEnum); }

void XtraScreenCubit::onSubmit(ui::GlobalKey<ui::FormState>& formKey) {
  // This lambda borrows `formKey` and must not outlive the call. `params` below captures only
  // `this`, because the launched task can go on after onSubmit has returned.
  auto valid = [&] { return validateForm(formKey); };
  if (!beginSave(*this, busy(), formKey, valid, CreateXtraStateEnum::submitting)) return;
  // The request is built by callback, so the picture's address can be filled in once it is known.
  auto params = [this](const std::string& url) { return buildParams(url); };
  auto save = newEntrySave(this, deps_.addXtra, params, deps_.notifiers.announcing(ScheduleUpdateNotifierEnum::extra));
  launch("activity form: create", uploadThenSave(std::move(save), deps_.uploadPicture, state().selectedPhoto));
}

// Settings and time format come from outside the form and not from the user, so they are carried
// into the fresh state; everything else, including the repeat rule and the attempt flag, returns
// to its default. The controllers are cleared separately because they are not part of the state.
void XtraScreenCubit::reset() {
  nameController.clear();
  detailsController.clear();
  XtraScreenState fresh;
  fresh.settingsData = state().settingsData;
  fresh.timeFormat = state().timeFormat;
  emit(std::move(fresh));
}

// ---- editing --------------------------------------------------------------------------------

UpdateXtraScreenState UpdateXtraScreenState::copyWith(const Changes& c) const {
  // Unlike the creation form, errorMessage is kept here when left out, so code that wants it gone
  // has to pass an empty string, as setArguments does. Nested optionals work the same way: an
  // engaged outer holding nullopt clears the field.
  return {.scheduleItem = c.scheduleItem.value_or(scheduleItem),
          .onlyThisOccurrence = c.onlyThisOccurrence.value_or(onlyThisOccurrence),
          .childId = c.childId.value_or(childId),
          .selectedEventType = c.selectedEventType.value_or(selectedEventType),
          .selectedOccurs = c.selectedOccurs.value_or(selectedOccurs),
          .selectedDate = c.selectedDate.value_or(selectedDate),
          .startTime = c.startTime.value_or(startTime),
          .endTime = c.endTime.value_or(endTime),
          .selectedDays = c.selectedDays.value_or(selectedDays),
          .daysFromPanel = c.daysFromPanel.value_or(daysFromPanel),
          .reocurranceStart = c.reocurranceStart.value_or(reocurranceStart),
          .reocurranceEnd = c.reocurranceEnd.value_or(reocurranceEnd),
          .addStartEndDateEnable = c.addStartEndDateEnable.value_or(addStartEndDateEnable),
          .selectedMonthDay = c.selectedMonthDay.value_or(selectedMonthDay),
          .selectedRepeatingType = c.selectedRepeatingType.value_or(selectedRepeatingType),
          .selectedPhoto = c.selectedPhoto.value_or(selectedPhoto),
          .errorMessage = c.errorMessage.value_or(errorMessage),
          .timeFormat = c.timeFormat.value_or(timeFormat),
          .stateEnum = c.stateEnum.value_or(stateEnum)};
}

namespace {
// Folding "WEEKLY_V2" into "WEEKLY" matters to buildParams, which compares the stored frequency
// with "WEEKLY" to see whether a series has just become weekly. The series' type is used only when
// there is a series and its type is not empty.
std::string frequencyOf(const ScheduleItem& e) {
  const std::string f = e.userSchedule && !e.userSchedule->type.empty() ? e.userSchedule->type : e.type;
  return f == "WEEKLY_V2" ? std::string("WEEKLY") : f;
}
}  // namespace

std::string UpdateXtraScreenCubit::frequency() const { return frequencyOf(state().scheduleItem); }

// Replaces every state field but the time format, so a format loaded earlier by onInit survives.
// The entry itself is kept in `scheduleItem` untouched by the listeners, as the baseline for later
// comparisons.
void UpdateXtraScreenCubit::setArguments(const UpdateScheduleScreenRouteArguments& args) {
  const ScheduleItem& e = args.scheduleItem;
  nameController.setText(e.metaData.name);
  detailsController.setText(e.metaData.details);
  const std::optional<DateTime> start = entryLocalTime(e.startTime);
  std::optional<int> monthDay;
  // The series' month day wins over the entry's own. With neither, the field is explicitly
  // emptied, so no day lingers from an entry loaded before.
  if (e.userSchedule && e.userSchedule->monthDay)
    monthDay = static_cast<int>(*e.userSchedule->monthDay);
  else if (e.monthDay)
    monthDay = static_cast<int>(*e.monthDay);
  // Date and start time begin as the same moment but change separately: buildParams takes only the
  // day from one and only the time of day from the other. Stored values that are absent clear
  // their fields here.
  emit(state().copyWith({.scheduleItem = e,
                         .onlyThisOccurrence = args.thisOccurrenceOnly,
                         .childId = args.childId,
                         .selectedEventType = xtraTypeOf(e),
                         .selectedOccurs = e.occurrenceModel,
                         .selectedDate = start,
                         .startTime = start,
                         .endTime = entryLocalTime(e.endTime),
                         .selectedDays = e.days,
                         .daysFromPanel = false,
                         .reocurranceStart = entryLocalTime(e.reoccuranceStart),
                         .reocurranceEnd = entryLocalTime(e.reoccuranceEnd),
                         .addStartEndDateEnable = !e.reoccuranceStart.empty(),
                         .selectedMonthDay = monthDay,
                         .selectedRepeatingType = repeatTypeFromWire(frequencyOf(e)),
                         .selectedPhoto = e.metaData.photo,
                         .errorMessage = std::string(),
                         .stateEnum = UpdateXtraStateEnum::none}));
}

void UpdateXtraScreenCubit::onInit() {
  if (deps_.getTimeFormat) launch("activity edit: time format", loadTimeFormat(this, deps_.getTimeFormat));
}

void UpdateXtraScreenCubit::onEventTypeChangeListener(const XtraTypeModel& type) {
  emit(state().copyWith({.selectedEventType = type}));
}
void UpdateXtraScreenCubit::onDateChangedListener(const DateTime& date) {
  emit(state().copyWith({.selectedDate = std::optional<DateTime>(date)}));
}
void UpdateXtraScreenCubit::onStartTimeChangeListener(const DateTime& time) {
  emit(state().copyWith({.startTime = std::optional<DateTime>(time)}));
}
void UpdateXtraScreenCubit::onEndTimeChangeListener(const DateTime& time) {
  emit(state().copyWith({.endTime = std::optional<DateTime>(time)}));
}
void UpdateXtraScreenCubit::onImagePickListener(const std::string& path) { emit(state().copyWith({.selectedPhoto = path})); }

// Turns the panel into one selection with a type, two dates, a month day and weekdays. The
// weekdays are touched only for a weekly choice, so a daily or monthly one leaves the earlier list
// in the state.
void UpdateXtraScreenCubit::onRepeatingSettingsSaved(const RepeatSettingBottomSheetState& panel) {
  const RepeatSelection chosen = repeatSelectionOf(panel);
  UpdateXtraScreenState::Changes c{.reocurranceStart = chosen.start,
                                   .reocurranceEnd = chosen.end,
                                   .selectedMonthDay = std::optional<int>(chosen.monthDay),
                                   .selectedRepeatingType = chosen.type};
  if (chosen.type.value == RepeatingType::week) {
    // The panel re-sends the entry's own weekdays until one is toggled: only a different
    // list counts as chosen again.
    const bool changed = sortedCopy(dayWires(chosen.days)) != sortedCopy(dayWires(state().scheduleItem.days));
    c.selectedDays = chosen.days;
    // Once set, the flag stays set through later panel visits; setArguments, reset and a finished
    // update clear it.
    c.daysFromPanel = state().daysFromPanel || changed;
  }
  emit(state().copyWith(c));
}

// Today's day of the month is only a preset for the panel when no month day is known. It does not
// enter the state until the panel is saved.
RepeatSettingBottomSheetState UpdateXtraScreenCubit::initialRepeatPanelState() const {
  const UpdateXtraScreenState& s = state();
  return RepeatSettingBottomSheetState::forEntry(s.selectedRepeatingType.value, std::nullopt, s.reocurranceStart,
                                                 s.reocurranceEnd, s.selectedDays,
                                                 s.selectedMonthDay.value_or(DateTime::now().day()));
}

// Compares the form with the stored entry and leaves an empty string, an empty list or no value
// for parts that need not be sent. It changes nothing, so it can be called at any time after
// setArguments.
UpdateXtraParams UpdateXtraScreenCubit::buildParams(const std::string& photo) const {
  const UpdateXtraScreenState& s = state();
  const ScheduleItem& e = s.scheduleItem;
  const ScheduleItem* series = e.userSchedule.get();
  const bool scope = s.onlyThisOccurrence;
  const bool once = s.selectedOccurs.value == GeneralOccurrenceListEnum::once;

  // Times: the chosen date at the chosen times. A part left empty keeps the stored moment
  // rather than turning into "now".
  const std::optional<DateTime> storedStart = entryLocalTime(e.startTime);
  const std::optional<DateTime> storedEnd = entryLocalTime(e.endTime);
  // Without a chosen date the stored start supplies the day, so a newly picked time still has a
  // date to sit on.
  const std::optional<DateTime> day = s.selectedDate ? s.selectedDate : storedStart;
  // A new moment needs both a day and a time; if one is missing, the stored moment is returned and
  // later counts as unchanged.
  auto moment = [&](const std::optional<DateTime>& time, const std::optional<DateTime>& stored) -> std::optional<DateTime> {
    if (day && time) return atTimeOf(*day, *time);
    return stored;
  };
  const std::optional<DateTime> newStart = moment(s.startTime, storedStart);
  const std::optional<DateTime> newEnd = moment(s.endTime, storedEnd);
  // No moment at all means there is nothing to send, whereas a moment with no stored counterpart
  // is a change.
  auto unchanged = [](const std::optional<DateTime>& now, const std::optional<DateTime>& stored) {
    if (!now) return true;
    return stored && sameMinute(*now, *stored);
  };
  std::string startTime, endTime;
  // Start and end travel together: with 09:00 to 10:00 stored and only the end moved to 10:30,
  // both 09:00 and 10:30 are sent. If neither differs by the minute, both stay empty.
  if (!(unchanged(newStart, storedStart) && unchanged(newEnd, storedEnd))) {
    startTime = newStart ? newStart->toIso8601String() : std::string();
    endTime = newEnd ? newEnd->toIso8601String() : std::string();
  }

  std::string reStart, reEnd;
  // Repetition dates belong to the series, so an update of one occurrence or of a single activity
  // sends neither. Days are compared, not times, and when a stored bound has moved to another day
  // both bounds go out.
  if (!scope && !once) {
    const std::optional<DateTime> oldStart = entryLocalTime(e.reoccuranceStart);
    const std::optional<DateTime> oldEnd = entryLocalTime(e.reoccuranceEnd);
    const bool startSame = !oldStart || onSameDay(*oldStart, s.reocurranceStart.value_or(DateTime::now()));
    const bool endSame = !oldEnd || onSameDay(*oldEnd, s.reocurranceEnd.value_or(DateTime::now()));
    if (!(startSame && endSame)) {
      reStart = dayStartIso(s.reocurranceStart);
      reEnd = dayEndIso(s.reocurranceEnd);
    }
  }

  const std::string f = frequency();
  std::string type;
  // The order matters: a single activity is "ONCE" whatever the scope, and one occurrence keeps
  // the stored frequency, since changing it must not alter the rule of its series. Only an update
  // of the whole series takes the type chosen in the panel.
  if (once)
    type = "ONCE";
  else if (scope)
    type = f;
  else
    type = repeatTypeWire(s.selectedRepeatingType.value);

  std::vector<std::string> days;
  // Weekdays go out for a whole weekly series in two cases: they were chosen again, or the series
  // was not weekly before. A "DAILY" series turned weekly therefore sends its days even if the
  // list equals the stored one.
  if (type == "WEEKLY" && !scope && (s.daysFromPanel || f != "WEEKLY")) days = dayWires(s.selectedDays);

  std::optional<int> monthDay;
  // The form's day comes first, then the series', then the entry's. This also runs for one
  // occurrence of a monthly series, whose type is the stored "MONTHLY".
  if (type == "MONTHLY") {
    if (s.selectedMonthDay)
      monthDay = s.selectedMonthDay;
    else if (series && series->monthDay)
      monthDay = static_cast<int>(*series->monthDay);
    else if (e.monthDay)
      monthDay = static_cast<int>(*e.monthDay);
  }

  const XtraTypeModel& eventType = s.selectedEventType;
  // One occurrence is addressed by its own id and the whole series by its schedule id, so `id` and
  // `onlyThisEvent` must always follow the same flag. An empty child id is sent as absent, not as
  // an empty string.
  return UpdateXtraParams{.onlyThisEvent = scope,
                          .id = scope ? e.id : e.scheduleId,
                          .type = type,
                          .metaData = {.eventType = xtraTypeWire(eventType),
                                       .name = nameController.text(),
                                       .details = detailsController.text(),
                                       .photo = photo},
                          .isReoccuring = !once,
                          .academic = eventType.value == XtraTypeEnum::academic,
                          .startTime = startTime,
                          .endTime = endTime,
                          .days = days,
                          .reoccuranceStart = reStart,
                          .reoccuranceEnd = reEnd,
                          .childId = s.childId.empty() ? std::nullopt : std::optional<std::string>(s.childId),
                          .monthDay = monthDay};
}

bool UpdateXtraScreenCubit::busy() const { return saveUnderWay(state().stateEnum); }

// The save object carries callbacks bound to this form: `params` builds the request for the final
// picture, and `saved` clears the form afterwards.
void UpdateXtraScreenCubit::onSubmit(ui::GlobalKey<ui::FormState>& formKey) {
  using E = UpdateXtraStateEnum;
  if (!beginSave(*this, busy(), formKey, [&] { return formIsValid(formKey); }, E::submitting)) return;
  EntrySave<UpdateXtraScreenCubit, bool, UpdateXtraParams> save{
      .editor = this,
      .useCase = deps_.updateXtra,
      .failed = E::failed,
      .params = [this](const std::string& photo) { return buildParams(photo); },
      .saved = [this](bool) { onUpdated(); },
      .announce = deps_.notifiers.announcing(ScheduleUpdateNotifierEnum::extra)};
  const std::string photo = state().selectedPhoto;
  // Only a newly picked local file needs uploading. An empty photo, the stored one left as it was,
  // and anything that is already a web address count as not picked.
  const bool picked = !photo.empty() && photo != state().scheduleItem.metaData.photo && !isWebAddress(photo);
  launch("activity edit: update", saveEdit(std::move(save), deps_.uploadPicture, photo, picked));
}

// The rest of the app has heard of the change (the save announced it); the form clears.
void UpdateXtraScreenCubit::onUpdated() {
  nameController.clear();
  detailsController.clear();
  // The order is needed: resetting after the success stage would wipe it. The second emit copies
  // the cleared state, so success arrives with an empty entry and listeners must not expect the
  // edited one there.
  emit(UpdateXtraScreenState{});
  emit(state().copyWith({.stateEnum = UpdateXtraStateEnum::success}));
}

// Does nothing on a closed form or while a save is under way. The id is picked as in buildParams:
// the occurrence's own when only that one is meant, otherwise the schedule's, which stands for the
// whole series.
void UpdateXtraScreenCubit::onDeleteSchedule() {
  if (isClosed() || busy()) return;
  const ScheduleItem& e = state().scheduleItem;
  const bool scope = state().onlyThisOccurrence;
  DeleteScheduleParams params{.id = scope ? e.id : e.scheduleId, .onlyThisEvent = scope};
  launch("activity edit: delete", startDelete(this, deps_.deleteSchedule, std::move(params),
                                              deps_.notifiers.announcing(ScheduleUpdateNotifierEnum::extra)));
}

// Drops the loaded entry too, so setArguments must run again before the form can be used for an
// edit.
void UpdateXtraScreenCubit::reset() {
  nameController.clear();
  detailsController.clear();
  emit(UpdateXtraScreenState{});
}

}  // namespace plannora
