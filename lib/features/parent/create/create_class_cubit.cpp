/*
 * Holds the state of a parent's form for adding a class, loads what the form needs for the chosen
 * student, checks the input and sends it. The factory builds the cubit and starts three
 * independent loads; switching student clears that student's data and starts them again. Edits go
 * through change(), and default times from the settings fill the slots until a time is picked by
 * hand. On submit, validate must pass before buildParams turns the state into the request. Slot
 * lists keep at least one entry, which buildParams relies on.
 */
#include "lib/features/parent/create/create_class_cubit.h"

#include <algorithm>

#include "lib/entries/entry_save.h"
#include "lib/features/parent/create/create_save_log.h"
#include "lib/model/core/json_fields.h"

namespace plannora {

namespace {

// Built once on first use and shared by reference. letteredDays walks this list cyclically, so
// both its order and its length decide which days come out.
const std::vector<std::string>& allLetters() {
  static const std::vector<std::string> letters{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
  return letters;
}

// Slots are only appended, so the last one has the highest id. With ids 1, 2, 3, removing 2 still
// gives 4 next, while removing 3 gives 3 again, which no remaining slot uses.
template <class Slot>
int nextId(const std::vector<Slot>& slots) {
  return slots.empty() ? 1 : slots.back().id + 1;
}

// Applies the edit to the slot with this id. An id that is no longer in the list changes nothing.
template <class Slot, class F>
void editSlot(std::vector<Slot>& slots, int id, F&& edit) {
  for (Slot& slot : slots)
    if (slot.id == id) edit(slot);
}

// The time of day `minutes` after `time`, wrapping past midnight.
TimeOfDay plusMinutes(TimeOfDay time, int minutes) {
  // The second modulo brings negative sums back into range. 23:30 plus 60 is 1470, which becomes
  // 30, or 00:30; 00:10 minus 30 is -20, which becomes 1420, or 23:40.
  const int total = ((minutesOf(time) + minutes) % (24 * 60) + 24 * 60) % (24 * 60);
  return {total / 60, total % 60};
}

}  // namespace

// Reads a year or a term through the common year type. The reference points into the variant, so
// it must not outlive the choice passed in.
const AcademicYearModel& yearOf(const AcademicYearOrTerm& choice) {
  return std::visit([](const auto& year) -> const AcademicYearModel& { return year; }, choice);
}

// Loading starts here and not in the constructor, because loadSubjects calls shared_from_this,
// which works only once a shared pointer owns the cubit.
std::shared_ptr<CreateClassCubit> CreateClassCubit::create(Deps deps, const CreateFormArgs& args) {
  auto cubit = std::make_shared<CreateClassCubit>(std::move(deps), args);
  cubit->loadStudentData();
  return cubit;
}

// A preferred date opens the form as a one-time class on that local calendar day, with its time of
// day dropped. Without one the form starts as a repeating class with no date.
CreateClassCubit::CreateClassCubit(Deps deps, const CreateFormArgs& args)
    : Cubit(CreateClassState{.childId = args.childId,
                             .studentName = args.studentName,
                             .grade = args.grade,
                             .scheduleType = args.preferredDate ? ParentClassScheduleType::once : ParentClassScheduleType::repeating,
                             .selectedDate = args.preferredDate ? std::optional(args.preferredDate->toLocal().dateOnly())
                                                                : std::nullopt}),
      deps_(std::move(deps)),
      parentName_(args.parentName),
      parentEmail_(args.parentEmail) {}

void CreateClassCubit::loadSubjects() {
  auto self = std::static_pointer_cast<CreateClassCubit>(shared_from_this());
  launch("parent class form: load subjects", loadSubjectChoice(self, deps_.getSubjects));
}

// The three loads are launched without waiting for each other and may finish in any order, so none
// of them may count on another's result.
void CreateClassCubit::loadStudentData() {
  loadSubjects();
  launch("parent class form: load settings", loadSettings());
  launch("parent class form: load academic years", loadAcademicYears());
}

// Launched by this cubit, which cancels them on close: `this` is alive whenever they resume.
Task<void> CreateClassCubit::loadSettings() {
  // Copied before the wait, since the state may name another student by the time the answer
  // arrives.
  const std::string childId = state().childId;
  // Leaves before the loading flag is raised, as nothing would follow to lower it.
  if (childId.empty() || !deps_.getSettings) co_return;
  change([](CreateClassState& s) { s.isSettingsLoading = true; });
  Result<SettingsScreenResponseModel> answer = co_await deps_.getSettings->call(childId);
  // An answer for a student who is no longer chosen is dropped whole. The loading flag is left
  // alone too, because changeChild has started a new load that manages it.
  if (state().childId != childId) co_return;
  change([&](CreateClassState& s) {
    // The flag is lowered on failure as well, while the settings are replaced only by a successful
    // answer.
    s.isSettingsLoading = false;
    if (answer) s.childSettings = answer->data;
  });
  // Must follow the change above, because applyDefaultTime reads the settings from the state.
  if (answer) applyDefaultTime();
}

Task<void> CreateClassCubit::loadAcademicYears() {
  const std::string childId = state().childId;
  if (childId.empty() || !deps_.getAcademicYears) co_return;
  change([](CreateClassState& s) { s.isAcademicYearsLoading = true; });
  Result<AcademicYearListingResponseModel> answer = co_await deps_.getAcademicYears->call(childId);
  if (state().childId != childId) co_return;
  change([&](CreateClassState& s) {
    s.isAcademicYearsLoading = false;
    // A failed load keeps the list as it was; the flag is already lowered.
    if (!answer) return;
    s.academicYears.clear();
    // Years and terms are flattened into one list, each year followed by its terms, so a year with
    // two terms gives three entries. A term is built together with its year because buildParams
    // later needs the year's id from the term alone.
    for (const AcademicYearModel& year : answer->data) {
      s.academicYears.emplace_back(year);
      for (const AcademicYearModel& term : year.terms) s.academicYears.emplace_back(TermModel::fromAccYearModel(term, year));
    }
  });
}

// Copies the student's default start and duration into the form's own times and into each time
// slot and rotational slot. It runs after the settings arrive and after slots are reset;
// weeklySlots are not touched.
void CreateClassCubit::applyDefaultTime() {
  const CreateClassState& now = state();
  // Once hasCustomTime is set, the defaults stay out, so settings that arrive late cannot
  // overwrite a time the parent picked.
  if (now.hasCustomTime || !now.childSettings || !now.childSettings->defaultTime) return;
  const DateTime start = now.childSettings->defaultTime->toLocal();
  const TimeOfDay from{start.hour(), start.minute()};
  // Worked out before change() runs, so the edit does not read the state it is altering. A start
  // of 09:00 with 50 minutes ends at 09:50; a negative duration counts as 0, making the end equal
  // the start.
  const TimeOfDay to = plusMinutes(from, std::max(0, now.childSettings->duration.minutes));
  change([&](CreateClassState& s) {
    s.startTime = from;
    s.endTime = to;
    for (auto& slot : s.timeSlots) slot.startTime = from, slot.endTime = to;
    for (auto& slot : s.rotationalSlots) slot.startTime = from, slot.endTime = to;
  });
}

// Clears what belongs to the previous student: subject, settings, years and date range. The class
// name, teacher, room, schedule type and slots stay as typed. The new childId must be in the state
// before the loads start, since they read it there and compare against it to discard late answers.
void CreateClassCubit::changeChild(const Children& child) {
  change([&](CreateClassState& s) {
    s.childId = child.childId;
    s.studentName = child.getChildName();
    s.grade = child.grade;
    s.subjectChoice.selectedSubject.reset();
    s.subjectChoice.subjectsLoaded = false;
    s.childSettings.reset();
    s.selectedAcademicYear = AcademicYearModel::empty;
    s.reocurranceStart.reset();
    s.reocurranceEnd.reset();
    s.academicYears.clear();
    // The year list is now empty and the picked range is gone, so the date choice returns to its
    // automatic setting.
    s.datesSelection = DatesSelectionEnum::auto_;
  });
  loadStudentData();
}

void CreateClassCubit::updateName(std::string name) { change([&](CreateClassState& s) { s.name = std::move(name); }); }
void CreateClassCubit::updateTeacher(std::string teacher) {
  change([&](CreateClassState& s) { s.teacher = std::move(teacher); });
}
void CreateClassCubit::updateRoom(std::string room) { change([&](CreateClassState& s) { s.room = std::move(room); }); }
void CreateClassCubit::selectSubject(const SubjectOption& subject) {
  change([&](CreateClassState& s) { s.subjectChoice.selectedSubject = subject; });
}

// Switching type discards the date and the slots entered so far. Each list restarts with one
// default slot rather than none, because buildParams reads the first slot without checking.
void CreateClassCubit::updateScheduleType(ParentClassScheduleType type) {
  change([&](CreateClassState& s) {
    s.scheduleType = type;
    s.selectedDate.reset();
    s.timeSlots = {ParentTimeSlot{}};
    s.rotationalSlots = {ParentRotSlot{}};
    s.rotDayType = NewTimeDayTypeEnum::dayOfWeek;
  });
  // The fresh slots hold their built-in times, so the student's defaults are applied again.
  applyDefaultTime();
}

// Converted to local time before the time of day is cut off, so the stored day is the one on the
// parent's calendar.
void CreateClassCubit::updateSelectedDate(const DateTime& date) {
  change([&](CreateClassState& s) { s.selectedDate = date.toLocal().dateOnly(); });
}
// Besides storing the time, this marks it as chosen by hand, which turns off applyDefaultTime. The
// other start and end setters do the same.
void CreateClassCubit::updateStartTime(TimeOfDay time) {
  change([&](CreateClassState& s) { s.startTime = time, s.hasCustomTime = true; });
}
void CreateClassCubit::updateEndTime(TimeOfDay time) {
  change([&](CreateClassState& s) { s.endTime = time, s.hasCustomTime = true; });
}

void CreateClassCubit::addTimeSlot() {
  change([](CreateClassState& s) { s.timeSlots.push_back(ParentTimeSlot{.id = nextId(s.timeSlots)}); });
}
void CreateClassCubit::removeTimeSlot(int id) {
  change([&](CreateClassState& s) {
    // The last slot cannot be removed, which keeps front() valid in buildParams.
    if (s.timeSlots.size() <= 1) return;
    std::erase_if(s.timeSlots, [id](const ParentTimeSlot& slot) { return slot.id == id; });
  });
}
void CreateClassCubit::toggleTimeSlotDay(int id, RepeatDay day) {
  change([&](CreateClassState& s) {
    editSlot(s.timeSlots, id, [day](ParentTimeSlot& slot) {
      // erase returns how many entries it removed: zero means the day was not selected, so it is
      // added instead.
      if (!slot.selectedDays.erase(day)) slot.selectedDays.insert(day);
    });
  });
}
void CreateClassCubit::updateTimeSlotStartTime(int id, TimeOfDay time) {
  change([&](CreateClassState& s) {
    editSlot(s.timeSlots, id, [time](ParentTimeSlot& slot) { slot.startTime = time; });
    s.hasCustomTime = true;
  });
}
void CreateClassCubit::updateTimeSlotEndTime(int id, TimeOfDay time) {
  change([&](CreateClassState& s) {
    editSlot(s.timeSlots, id, [time](ParentTimeSlot& slot) { slot.endTime = time; });
    s.hasCustomTime = true;
  });
}

// Days picked under the old type go with their slots, so a list never mixes days of two types. The
// new slot then gets the default times.
void CreateClassCubit::updateRotDayType(NewTimeDayTypeEnum type) {
  change([&](CreateClassState& s) {
    s.rotDayType = type;
    s.rotationalSlots = {ParentRotSlot{}};
  });
  applyDefaultTime();
}
void CreateClassCubit::addRotationalSlot() {
  change([](CreateClassState& s) { s.rotationalSlots.push_back(ParentRotSlot{.id = nextId(s.rotationalSlots)}); });
}
void CreateClassCubit::removeRotationalSlot(int id) {
  change([&](CreateClassState& s) {
    if (s.rotationalSlots.size() <= 1) return;
    std::erase_if(s.rotationalSlots, [id](const ParentRotSlot& slot) { return slot.id == id; });
  });
}
// Here the days are a list in the order they were tapped, and buildParams sends them in that
// order. Toggling A off and on in "A", "C" leaves "C", "A".
void CreateClassCubit::toggleRotSlotDay(int id, const std::string& day) {
  change([&](CreateClassState& s) {
    editSlot(s.rotationalSlots, id, [&day](ParentRotSlot& slot) {
      if (auto it = std::find(slot.selectedDays.begin(), slot.selectedDays.end(), day); it != slot.selectedDays.end())
        slot.selectedDays.erase(it);
      else
        slot.selectedDays.push_back(day);
    });
  });
}
void CreateClassCubit::updateRotSlotStartTime(int id, TimeOfDay time) {
  change([&](CreateClassState& s) {
    editSlot(s.rotationalSlots, id, [time](ParentRotSlot& slot) { slot.startTime = time; });
    s.hasCustomTime = true;
  });
}
void CreateClassCubit::updateRotSlotEndTime(int id, TimeOfDay time) {
  change([&](CreateClassState& s) {
    editSlot(s.rotationalSlots, id, [time](ParentRotSlot& slot) { slot.endTime = time; });
    s.hasCustomTime = true;
  });
}
// Replaces the whole weekly list at once. These entries are used only when the rotation turns out
// to be weekly, and buildParams passes them on unchanged.
void CreateClassCubit::onWeeklySlotsChanged(std::vector<RotationalDate> slots) {
  change([&](CreateClassState& s) { s.weeklySlots = std::move(slots); });
}

// Drops both the picked year and the manual dates, so validate asks again for whatever the new
// choice needs.
void CreateClassCubit::updateDatesSelection(DatesSelectionEnum choice) {
  change([&](CreateClassState& s) {
    s.datesSelection = choice;
    s.selectedAcademicYear = AcademicYearModel::empty;
    s.reocurranceStart.reset();
    s.reocurranceEnd.reset();
  });
}
void CreateClassCubit::selectAcademicYear(const AcademicYearOrTerm& choice) {
  change([&](CreateClassState& s) { s.selectedAcademicYear = choice; });
}
void CreateClassCubit::updateReocurranceStart(std::optional<DateTime> date) {
  change([&](CreateClassState& s) { s.reocurranceStart = date; });
}
void CreateClassCubit::updateReocurranceEnd(std::optional<DateTime> date) {
  change([&](CreateClassState& s) { s.reocurranceEnd = date; });
}

// Gives the student's settings, with the six rotation fields taken from the picked year or term
// when the class follows one. Until the student's settings have loaded the result is empty, even
// if a year is picked.
std::optional<GlobalSettingsData> CreateClassCubit::effectiveSettings() const {
  const CreateClassState& s = state();
  if (!s.childSettings) return std::nullopt;
  const AcademicYearModel& year = yearOf(s.selectedAcademicYear);
  if (s.datesSelection != DatesSelectionEnum::academicYear || year.id.empty()) return s.childSettings;
  // Changes are made on a copy, so the stored settings come back into effect when the date choice
  // changes.
  GlobalSettingsData settings = *s.childSettings;
  settings.rotationSchedule = year.rotationSchedule;
  settings.noOfWeeks = year.noOfWeeks;
  settings.startWeek = year.startWeek;
  settings.numberOfDays = year.numberOfDays;
  settings.days = year.days;
  settings.startDay = year.startDay;
  return settings;
}

// The picked year is asked first and directly, because effectiveSettings returns nothing while the
// student's settings are absent. With neither source the answer is none.
RotationScheduleTypeEnum CreateClassCubit::rotationalScheduleType() const {
  const CreateClassState& s = state();
  const AcademicYearModel& year = yearOf(s.selectedAcademicYear);
  if (s.datesSelection == DatesSelectionEnum::academicYear && !year.id.empty()) return year.rotationSchedule.value;
  if (auto settings = effectiveSettings()) return settings->rotationSchedule.value;
  return RotationScheduleTypeEnum::none;
}

std::vector<std::string> CreateClassCubit::letteredDays() const {
  const std::vector<std::string>& letters = allLetters();
  const std::optional<GlobalSettingsData> settings = effectiveSettings();
  if (!settings) return letters;
  const auto start = std::find(letters.begin(), letters.end(), settings->startDay.value);
  const int count = settings->numberOfDays.value;
  if (start == letters.end() || count <= 0) return letters;
  std::vector<std::string> out;
  const std::size_t first = static_cast<std::size_t>(start - letters.begin());
  for (int i = 0; i < count; ++i) out.push_back(letters[(first + static_cast<std::size_t>(i)) % letters.size()]);
  return out;
}

// Works like letteredDays on the list of rotation weeks, but answers with an empty list when the
// settings are absent or do not fit.
std::vector<LetteredDayAlphabetsModel> CreateClassCubit::weekLetters() const {
  const std::vector<LetteredDayAlphabetsModel>& weeks = rotationWeekList();
  const std::optional<GlobalSettingsData> settings = effectiveSettings();
  if (!settings) return {};
  const std::string& startWeek = settings->startWeek.value;
  const auto start = std::find_if(weeks.begin(), weeks.end(), [&](const auto& w) { return w.value == startWeek; });
  const int count = settings->noOfWeeks.value;
  if (start == weeks.end() || count <= 0) return {};
  std::vector<LetteredDayAlphabetsModel> out;
  const std::size_t first = static_cast<std::size_t>(start - weeks.begin());
  // The modulo cannot divide by zero: a start week was found above, so the list has at least one
  // entry.
  for (int i = 0; i < count; ++i) out.push_back(weeks[(first + static_cast<std::size_t>(i)) % weeks.size()]);
  return out;
}

// Returns the first problem found, or nothing when the form can be sent. The order of the checks
// decides which message the parent sees first.
std::optional<std::string> CreateClassCubit::validate() const {
  const CreateClassState& s = state();
  if (s.childId.empty()) return kPleaseChooseStudent;
  if (model::trim(s.name).empty()) return "Please enter a class name";
  if (auto problem = s.subjectChoice.problem()) return problem;
  switch (s.scheduleType) {
    case ParentClassScheduleType::once:
      if (!s.selectedDate) return "Please select a date";
      // Times are compared as minutes of one day, so a class may not run past midnight: 23:00 to
      // 00:30 compares 30 with 1380 and is refused. Equal times are refused too.
      if (minutesOf(s.endTime) <= minutesOf(s.startTime)) return "End time must be after start time";
      // Returns at once, because the date range checks at the end do not apply to a class on a
      // single date.
      return std::nullopt;
    case ParentClassScheduleType::repeating:
      for (const ParentTimeSlot& slot : s.timeSlots) {
        if (slot.selectedDays.empty()) return "Please select at least one day for each time slot";
        if (minutesOf(slot.endTime) <= minutesOf(slot.startTime)) return "End time must be after start time in each slot";
      }
      break;
    case ParentClassScheduleType::rotational: {
      // The kind decides which list is checked: weeklySlots for a weekly rotation, rotationalSlots
      // for the kinds that reach the last branch. buildParams splits on weekly in the same way, so
      // the two must change together.
      const RotationScheduleTypeEnum kind = rotationalScheduleType();
      if (kind == RotationScheduleTypeEnum::weekly) {
        if (s.weeklySlots.empty()) return "Please enable at least one rotation week and select its days";
      } else if (kind == RotationScheduleTypeEnum::fixed) {
        return "Rotational scheduling is not configured for this student";
      } else {
        for (const ParentRotSlot& slot : s.rotationalSlots) {
          if (slot.selectedDays.empty()) return "Please select at least one day for each rotation slot";
          if (minutesOf(slot.endTime) <= minutesOf(slot.startTime)) return "End time must be after start time in each slot";
        }
      }
      break;
    }
  }
  // An empty id is how the state says that no year or term has been picked.
  if (s.datesSelection == DatesSelectionEnum::academicYear && yearOf(s.selectedAcademicYear).id.empty())
    return "Please select a term";
  if (s.datesSelection == DatesSelectionEnum::manual && !s.reocurranceStart) return "Please select a start date";
  if (s.datesSelection == DatesSelectionEnum::manual && !s.reocurranceEnd) return "Please select an end date";
  return std::nullopt;
}

// Turns the state into the request and expects validate to have passed. It reads the first slot of
// the active list directly, so an empty list here would be undefined behaviour.
CustomClassParams CreateClassCubit::buildParams() const {
  const CreateClassState& s = state();
  // Read once, so that the slot times built from it in this call share one date.
  const DateTime today = DateTime::now();
  CustomClassParams params{.metaData = {.mode = "inPerson",
                                        .module = model::trim(s.name),
                                        .teacher = model::trim(s.teacher),
                                        .room = model::trim(s.room)},
                           .subjectId = s.subjectChoice.selectedId(),
                           .childId = s.childId,
                           .parentName = parentName_,
                           .parentEmail = parentEmail_};
  auto iso = [&](TimeOfDay t) { return atTime(today, t).toIso8601String(); };
  switch (s.scheduleType) {
    case ParentClassScheduleType::once: {
      const DateTime day = s.selectedDate.value_or(today);
      params.type = "ONCE";
      params.isReoccuring = false;
      params.startTime = atTime(day, s.startTime).toIso8601String();
      params.endTime = atTime(day, s.endTime).toIso8601String();
      return params;  // a class on one date has no date range
    }
    case ParentClassScheduleType::repeating:
      params.type = "WEEKLY_V2";
      // The request's own start and end repeat those of the first slot; the full set of slots goes
      // into rotationalData.
      params.startTime = iso(s.timeSlots.front().startTime);
      params.endTime = iso(s.timeSlots.front().endTime);
      for (const ParentTimeSlot& slot : s.timeSlots)
        params.rotationalData.push_back(RotationalDate{
            .days = repeatDayWires({slot.selectedDays.begin(), slot.selectedDays.end()}),
            .startTime = atTime(today, slot.startTime),
            .endTime = atTime(today, slot.endTime)});
      break;
    case ParentClassScheduleType::rotational:
      params.type = "ROTATIONAL";
      if (rotationalScheduleType() == RotationScheduleTypeEnum::weekly) {
        params.rotationType = "WEEK_ROTATION";
        params.dayType = "DAY_OF_WEEK";
        params.rotationalData = s.weeklySlots;
        // The weekly list may be empty and its times may be unset, so start and end are looked up
        // separately and fall back to 11:00 and 12:05 today.
        const RotationalDate* first = s.weeklySlots.empty() ? nullptr : &s.weeklySlots.front();
        params.startTime = first && first->startTime ? first->startTime->toIso8601String() : iso({11, 0});
        params.endTime = first && first->endTime ? first->endTime->toIso8601String() : iso({12, 5});
      } else {
        // The same wire name goes into the request's dayType and into the type of each entry.
        const std::string dayType(wireString(s.rotDayType));
        params.rotationType = "DAY_ROTATION";
        params.dayType = dayType;
        params.startTime = iso(s.rotationalSlots.front().startTime);
        params.endTime = iso(s.rotationalSlots.front().endTime);
        for (const ParentRotSlot& slot : s.rotationalSlots)
          params.rotationalData.push_back(RotationalDate{.type = dayType,
                                                         .days = slot.selectedDays,
                                                         .startTime = atTime(today, slot.startTime),
                                                         .endTime = atTime(today, slot.endTime)});
      }
      break;
  }
  // With the automatic choice neither branch runs, and the request carries no range, year or term
  // from here.
  if (s.datesSelection == DatesSelectionEnum::manual) {
    if (s.reocurranceStart) params.reoccuranceStart = s.reocurranceStart->toIso8601String();
    if (s.reocurranceEnd) {
      const DateTime end = s.reocurranceEnd->toLocal();
      // The end is moved to the last second of the picked local day, so that day is included: an
      // end on 30 June becomes 30 June 23:59:59.
      params.reoccuranceEnd = DateTime::local(end.year(), end.month(), end.day(), 23, 59, 59).toIso8601String();
    }
  } else if (s.datesSelection == DatesSelectionEnum::academicYear) {
    // A term sends two ids, its year's and its own; a whole year sends just the year's id. The
    // variant's type tells them apart, since yearOf hides the difference.
    if (const TermModel* term = std::get_if<TermModel>(&s.selectedAcademicYear)) {
      params.academicYearId = term->academicYearId;
      params.termId = term->id;
    } else {
      params.academicYearId = yearOf(s.selectedAcademicYear).id;
    }
  }
  return params;
}

// Sends the form and answers whether the class was created. On a failed save the reason is left in
// errorMessage for the page.
Task<bool> CreateClassCubit::submit() {
  // The page awaits this; holding the cubit keeps it alive until the answer is handled.
  auto self = std::static_pointer_cast<CreateClassCubit>(shared_from_this());
  // Refuses an invalid form, a save already running or an absent save call. These cases answer
  // false without touching errorMessage, so the page has to get the validation text from validate
  // itself.
  if (validate() || state().isSaving || !deps_.addClass) co_return false;
  // Raised before the first wait, so a second tap is turned away by the check above.
  change([](CreateClassState& s) { s.isSaving = true; });
  // The request is fixed here; edits made while the save is running do not reach it.
  CustomClassParams params = buildParams();
  auto request = saveThenAnnounce(deps_.addClass, std::move(params), announcingParentChange(deps_.scheduleChanged));
  Result<ScheduleItem> answer = co_await std::move(request);
  // Holding the cubit keeps the object alive but does not stop it from being closed. After a close
  // the outcome is neither logged nor written to the state.
  if (isClosed()) co_return false;
  if (!answer) {
    logCreateFailure(deps_.analytics, "create_class", answer.error());
    change([&](CreateClassState& s) {
      s.isSaving = false;
      s.errorMessage = answer.error().message();
    });
    co_return false;
  }
  logCreated(deps_.analytics, AnalyticsEvents::parentClassCreated());
  // Clears the message of an earlier failed try along with the flag.
  change([](CreateClassState& s) {
    s.isSaving = false;
    s.errorMessage.clear();
  });
  co_return true;
}

}  // namespace plannora
