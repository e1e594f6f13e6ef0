/*
 * Turns the state of the class form into what the screen offers, what it complains about and what
 * a save sends. Most rules rest on two choices: how often the class occurs, and whether its date
 * range is typed in or taken from a year or term. effectiveClassSettings() settles which rotation
 * set-up applies, and the rotation type, the day type and the slot checks all read it from there.
 * buildCustomClassParams() gathers these pieces into the request body, while classFormMessages()
 * runs the checks separately; building does not validate, so a caller has to check first.
 */
#include "lib/features/schedule/class_form/class_form_rules.h"

#include <algorithm>

#include "lib/model/rules/utils.h"
#include "lib/model/rules/validation_utils.h"

namespace plannora {

namespace {

bool isWeekly(const CustomClassScreenState& state) { return state.selectedOccurs.value == GeneralOccurrenceListEnum::repeating; }
bool isOnce(const CustomClassScreenState& state) { return state.selectedOccurs.value == GeneralOccurrenceListEnum::once; }
bool isRotational(const CustomClassScreenState& state) {
  return state.selectedOccurs.value == GeneralOccurrenceListEnum::rotational;
}
bool rangeIsYearOrTerm(const CustomClassScreenState& state) {
  return state.datesSelectionModel.value == DatesSelectionEnum::academicYear;
}
bool rangeIsManual(const CustomClassScreenState& state) { return state.datesSelectionModel.value == DatesSelectionEnum::manual; }

// In the request body an empty string stands for "no date".
std::string isoOrEmpty(const std::optional<DateTime>& t) { return t ? t->toIso8601String() : std::string(); }

// Rotation slots that say when the class meets: a slot without days would be an empty
// rotation time on the backend.
std::vector<RotationalDate> meaningfulSlots(const std::vector<RotationalDate>& slots) {
  std::vector<RotationalDate> out;
  for (const auto& slot : slots)
    if (!slot.days.empty()) out.push_back(slot);
  return out;
}

}  // namespace

// In a ten-letter list A to J, start "I" and count 3 give first = 8 and the indexes 8, 9 and 10 %
// 10 = 0, so I, J, A. A count of zero or less gives an empty list, and one above the list's size
// repeats letters. The early return also keeps the modulo from dividing by zero on an empty list.
std::vector<LetteredDayAlphabetsModel> wrappedLetters(const std::vector<LetteredDayAlphabetsModel>& letters,
                                                      const std::string& start, int count) {
  const auto it = std::find_if(letters.begin(), letters.end(), [&](const auto& l) { return l.value == start; });
  if (it == letters.end() || letters.empty()) return {};
  const std::size_t first = static_cast<std::size_t>(it - letters.begin());
  std::vector<LetteredDayAlphabetsModel> out;
  for (int i = 0; i < count; ++i) out.push_back(letters[(first + static_cast<std::size_t>(i)) % letters.size()]);
  return out;
}

std::vector<LetteredDayAlphabetsModel> getLetteredDays(const GlobalSettingsData& settings) {
  return wrappedLetters(rotationDayList(), settings.startDay.value, settings.numberOfDays.value);
}

std::vector<LetteredDayAlphabetsModel> getWeekLetters(const GlobalSettingsData& settings) {
  return wrappedLetters(rotationWeekList(), settings.startWeek.value, settings.noOfWeeks.value);
}

// The six rotation fields are replaced together, so the start letters always belong to the same
// set-up as the counts. Everything else, such as the class length, stays the user's own. With the
// year or term range picked but no item chosen yet, the user's settings apply unchanged.
GlobalSettingsData effectiveClassSettings(const CustomClassScreenState& state) {
  GlobalSettingsData settings = state.settingsData;
  if (!rangeIsYearOrTerm(state) || !state.hasYearOrTerm()) return settings;
  const AcademicYearModel& year = state.chosenYearOrTerm();
  settings.startWeek = year.startWeek;
  settings.startDay = year.startDay;
  settings.days = year.days;
  settings.rotationSchedule = year.rotationSchedule;
  settings.noOfWeeks = year.noOfWeeks;
  settings.numberOfDays = year.numberOfDays;
  return settings;
}

// Expects the result of effectiveClassSettings(); with the user's raw settings the rotation of a
// chosen year would be ignored.
std::vector<GeneralOccurrenceModel> classOccursList(const GlobalSettingsData& effective) {
  std::vector<GeneralOccurrenceModel> list = generalOccurrenceList();
  if (effective.rotationSchedule.value == RotationScheduleTypeEnum::fixed)
    std::erase_if(list, [](const auto& o) { return o.value == GeneralOccurrenceListEnum::rotational; });
  return list;
}

// A negative length counts as zero, so the end never falls before the start: 09:00 with 50 minutes
// gives 09:50, with -10 it gives 09:00.
std::optional<DateTime> plusClassLength(const std::optional<DateTime>& start, const GlobalSettingsData& settings) {
  if (!start) return std::nullopt;
  const int minutes = std::max(settings.duration.minutes, 0);
  return start->add(std::chrono::minutes(minutes));
}

// A day ticked in two slots appears twice in the result.
std::vector<DayOfWeekModel> daysOfSlots(const std::vector<ClassTimeSlot>& slots) {
  std::vector<DayOfWeekModel> out;
  for (const auto& slot : slots) out.insert(out.end(), slot.selectedDays.begin(), slot.selectedDays.end());
  return out;
}

// With a year or term range the rotation set-up alone decides and the chosen occurrence is not
// consulted; with another range it is the occurrence that counts.
bool selectedOccursIsRotational(const CustomClassScreenState& state) {
  if (rangeIsYearOrTerm(state)) return effectiveClassSettings(state).rotationSchedule.value != RotationScheduleTypeEnum::fixed;
  return isRotational(state);
}

std::string classRotationType(const CustomClassScreenState& state) {
  if (!selectedOccursIsRotational(state)) return {};
  const auto kind = effectiveClassSettings(state).rotationSchedule.value;
  // Still needed after the test above: outside a year or term range, "Rotational" may be the
  // chosen occurrence while the user's settings are fixed.
  if (kind == RotationScheduleTypeEnum::fixed) return {};
  return std::string(wireString(kind));
}

// Only a lettered rotation uses the day type picked in the form; a weekly one has a set value, and
// other kinds send none.
std::string classDayType(const CustomClassScreenState& state) {
  if (!selectedOccursIsRotational(state)) return {};
  switch (effectiveClassSettings(state).rotationSchedule.value) {
    case RotationScheduleTypeEnum::lettered:
      return std::string(wireString(state.selectedRotDayType.value));
    case RotationScheduleTypeEnum::weekly:
      return "DAY_OF_WEEK";
    default:
      return {};
  }
}

// Only a typed-in range sends its dates. A year or term is sent by its ids instead, and a class
// that happens once has no range.
std::string classReocurranceStart(const CustomClassScreenState& state) {
  if (isOnce(state) || !rangeIsManual(state)) return {};
  return isoOrEmpty(state.reocurranceStart);
}

// Converts to local time before taking the date, so the result is the end of the day as the user
// sees it.
DateTime endOfDay(const DateTime& day) {
  const DateTime local = day.toLocal();
  return DateTime::local(local.year(), local.month(), local.day(), 23, 59, 59);
}

// The date part of `time` is ignored: a day of 3 Sep 2025 and a time of 1 Jan 2020 09:30 give 3
// Sep 2025 09:30.
DateTime timeOnDay(const DateTime& day, const std::optional<DateTime>& time) {
  return DateTime::local(day.year(), day.month(), day.day(), time ? time->hour() : 0, time ? time->minute() : 0,
                         time ? time->second() : 0);
}

// Fields of the other mode are blanked rather than passed on, because the text controllers keep
// what was typed before the user switched mode.
CustomClassMetaData classMetaData(const ModeTypeModel& mode, const ClassFormInput& input) {
  const bool online = mode.value == ModesListEnum::online;
  return CustomClassMetaData{.mode = std::string(wireString(mode.value)),
                             .module = input.module,
                             .onlineUrl = online ? Utils::normalizeUrl(input.onlineUrl) : std::string(),
                             .teacher = input.teacher,
                             .teacherEmail = online ? input.teacherEmail : std::string(),
                             .room = online ? std::string() : input.room,
                             .building = online ? std::string() : input.building,
                             .note = input.note};
}

ClassYearIds classYearIds(const AcademicYearOrTerm& chosen) {
  const AcademicYearModel& year = chosenYear(chosen);
  if (year == AcademicYearModel::empty) return {};
  // A term can also be read as an AcademicYearModel, so the variant has to be asked first;
  // otherwise the term's own id would be sent as the year's.
  if (const auto* term = std::get_if<TermModel>(&chosen)) return {.academicYearId = term->academicYearId, .termId = term->id};
  return {.academicYearId = year.id};
}

// Moved to the last second of the chosen day, so a range ending on 30 June still covers the
// classes held that day.
std::string classReocurranceEnd(const CustomClassScreenState& state) {
  if (isOnce(state) || !rangeIsManual(state) || !state.reocurranceEnd) return {};
  return endOfDay(*state.reocurranceEnd).toIso8601String();
}

CustomClassParams buildCustomClassParams(const CustomClassScreenState& state, const ClassFormInput& input,
                                         const DateTime& today) {
  CustomClassParams params;
  params.metaData = classMetaData(state.selectedModeType, input);

  const bool weekly = isWeekly(state);
  // The day the times are put on: the class's own date when it happens once; for a series, the
  // first day of its range when one is known, and today only when nothing else says when it
  // starts.
  DateTime day = today;
  // The first case that applies wins. A manual range without a start, or a year without a readable
  // start date, leaves `day` at today.
  if (isOnce(state)) {
    day = state.selectedDate.value_or(today);
  } else if (rangeIsManual(state) && state.reocurranceStart) {
    day = *state.reocurranceStart;
  } else if (rangeIsYearOrTerm(state)) {
    if (auto start = state.chosenYearOrTerm().parsedStartYear()) day = *start;
  }
  // A weekly class keeps its times in its slots, so the first slot stands in for the single start
  // and end; the rest travel in the rotation data below.
  std::optional<DateTime> start = state.startTime, end = state.endTime;
  if (weekly && !state.timeSlots.empty()) {
    start = state.timeSlots.front().startTime;
    end = state.timeSlots.front().endTime;
  }
  // Both times are put on the same day: a single class on 12 May from 09:00 to 09:50 sends 12 May
  // 09:00 and 12 May 09:50, whatever dates the pickers stored.
  params.startTime = timeOnDay(day, start).toIso8601String();
  params.endTime = timeOnDay(day, end).toIso8601String();

  if (weekly) {
    // Each weekly slot becomes one rotation entry, with its days turned into their wire names.
    for (const auto& slot : state.timeSlots) {
      RotationalDate date{.startTime = slot.startTime, .endTime = slot.endTime};
      for (const auto& d : slot.selectedDays) date.days.emplace_back(wireString(d.value));
      params.rotationalData.push_back(std::move(date));
    }
  } else if (isRotational(state)) {
    // Only a class that meets in the rotation carries rotation times; a class that happens
    // once sends none, and a slot without days says nothing.
    params.rotationalData = meaningfulSlots(state.newTimes);
  }

  // The ids depend on the range in force, so a year chosen before the user switched to manual
  // dates is not sent.
  if (rangeIsYearOrTerm(state)) {
    ClassYearIds ids = classYearIds(state.academicYearModel);
    params.academicYearId = std::move(ids.academicYearId);
    params.termId = std::move(ids.termId);
  }

  // Weekly classes go out under their own type name rather than the wire name of the chosen
  // occurrence.
  params.type = weekly ? "WEEKLY_V2" : std::string(wireString(state.selectedOccurs.value));
  params.isReoccuring = !isOnce(state);
  // The weekly editor's days travel inside its slots; a class that happens once or in the
  // rotation has no days of its own (the hidden weekly editor's ticks are not its days).
  params.subjectId = state.selectedSubject.id;
  params.reoccuranceStart = classReocurranceStart(state);
  params.reoccuranceEnd = classReocurranceEnd(state);
  params.rotationType = classRotationType(state);
  params.dayType = classDayType(state);
  return params;
}

namespace class_form_check {

std::optional<std::string> subject(const CustomSubjectModel& chosen) {
  if (chosen == CustomSubjectModel::empty) return "Choose a subject";
  return std::nullopt;
}

std::optional<std::string> occurs(const CustomClassScreenState& state) {
  if (state.selectedOccurs.value == GeneralOccurrenceListEnum::none) return "Please select a schedule type";
  return std::nullopt;
}

std::optional<std::string> date(const std::optional<DateTime>& date) {
  if (!date) return "Please select date";
  return std::nullopt;
}

std::optional<std::string> startTime(const std::optional<DateTime>& start) {
  if (!start) return "Start time is required";
  return std::nullopt;
}

// A missing end is reported first. A missing start gives no message here because startTime()
// already reports it, and there is nothing to compare the end with.
std::optional<std::string> endTime(const std::optional<DateTime>& start, const std::optional<DateTime>& end) {
  if (!end) return "End time is required";
  if (!start) return std::nullopt;
  return TimeValidationUtil::validate(start, end);
}

std::optional<std::string> days(std::size_t count) {
  if (count == 0) return "Please select at least one day";
  return std::nullopt;
}

// One slot with days is enough; the others are judged separately in classFormMessages().
std::optional<std::string> rotationTimes(const CustomClassScreenState& state) {
  if (meaningfulSlots(state.newTimes).empty()) return "Please add at least one time";
  return std::nullopt;
}

// The link is optional, so a blank one passes. In person it is not checked at all, since
// classMetaData() leaves it out of the body.
std::optional<std::string> link(const std::string& url, const ModeTypeModel& mode) {
  if (mode.value != ModesListEnum::online || url.empty()) return std::nullopt;
  if (!URLValidationUtil::validate(url)) return "Please enter valid url";
  return std::nullopt;
}

std::optional<std::string> email(const std::string& address) {
  if (address.empty() || ValidationUtils::isEmailValid(address)) return std::nullopt;
  return "Please enter valid email";
}

}  // namespace class_form_check

// Collects every failure instead of stopping at the first. Texts are not made unique: two weekly
// slots without days give the same message twice.
std::vector<std::string> classFormMessages(const CustomClassScreenState& state, const ClassFormInput& input) {
  namespace check = class_form_check;
  std::vector<std::string> out;
  auto add = [&](const std::optional<std::string>& message) {
    if (message) out.push_back(*message);
  };
  add(check::subject(state.selectedSubject));
  add(check::occurs(state));
  switch (state.selectedOccurs.value) {
    case GeneralOccurrenceListEnum::once:
      add(check::date(state.selectedDate));
      add(check::startTime(state.startTime));
      add(check::endTime(state.startTime, state.endTime));
      break;
    case GeneralOccurrenceListEnum::repeating:
      for (const auto& slot : state.timeSlots) {
        add(check::days(slot.selectedDays.size()));
        add(check::startTime(slot.startTime));
        add(check::endTime(slot.startTime, slot.endTime));
      }
      break;
    case GeneralOccurrenceListEnum::rotational:
      add(check::rotationTimes(state));
      // Under a weekly rotation a slot without days is accepted here, and meaningfulSlots() drops
      // it from the body. Under any other kind each slot must be complete: with one slot on day A
      // and one with no days, rotationTimes() passes but the second slot still adds "Please select
      // at least one day".
      if (effectiveClassSettings(state).rotationSchedule.value != RotationScheduleTypeEnum::weekly) {
        for (const auto& slot : state.newTimes) {
          add(check::days(slot.days.size()));
          add(check::startTime(slot.startTime));
          add(check::endTime(slot.startTime, slot.endTime));
        }
      }
      break;
    case GeneralOccurrenceListEnum::none:
      break;
  }
  // Both ends of a manual range are required, and each missing one adds the same text.
  if (state.datesSelectionModel.value == DatesSelectionEnum::manual) {
    add(check::date(state.reocurranceStart));
    add(check::date(state.reocurranceEnd));
  }
  add(check::link(input.onlineUrl, state.selectedModeType));
  return out;
}

}  // namespace plannora
