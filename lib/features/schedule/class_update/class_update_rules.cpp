/*
 * Turns a stored class entry into an editable set of choices, and those choices back into the body
 * of a save or a delete. An edit starts in updateClassEditFrom, is changed by its holder, and ends
 * in buildUpdateClassParams, which compares it with the entry it still carries to decide what to
 * send. Two questions steer that body: whether the edit covers one occurrence or the series, and
 * whether a weekly class keeps its plain day list or uses time slots. The functions hold no state
 * of their own, and the current day is passed in.
 */
#include "lib/features/schedule/class_update/class_update_rules.h"

#include "lib/model/rules/date_time_extensions.h"
#include "lib/model/rules/study_item_method_extension.h"

namespace plannora {

namespace {

// One side of the repeat range is unchanged when neither has a date, or both fall on one day.
bool sameDay(const std::optional<DateTime>& stored, const std::optional<DateTime>& edited, const DateTime& today) {
  if (!stored && !edited) return true;
  // A side that had no date and now has one counts as changed.
  if (!stored) return false;
  // Both dates are made local first, so the calendar day is the user's. A stored end of 19 Dec
  // 23:59:59 equals an edited 19 Dec 08:00.
  return compareWithoutTime(stored->toLocal(), edited ? edited->toLocal() : today);
}

}  // namespace

GlobalSettingsData updateClassSettings(const UpdateClassEdit& edit) {
  // The creation form's rule is reused by filling just the fields set here. The date option is
  // forced to the academic year whatever the edit says, so a chosen year's rotation also counts
  // while the range is manual.
  CustomClassScreenState view;
  view.settingsData = edit.settingsScreenData;
  view.datesSelectionModel = DatesSelectionModel::academicYear();
  view.academicYearModel = edit.academicYearModel;
  return effectiveClassSettings(view);
}

std::optional<std::string> dayKindClash(const std::vector<RotationalDate>& slots, const std::string& newType,
                                        RotationScheduleTypeEnum rotation) {
  if (rotation != RotationScheduleTypeEnum::lettered) return std::nullopt;
  // The first slot of another kind names the clash. An empty list cannot clash, so the first slot
  // added fixes the kind for those after it.
  for (const auto& slot : slots)
    if (slot.type != newType) return newType + " cannot be selected with " + slot.type + ".";
  return std::nullopt;
}

UpdateClassEdit updateClassEditFrom(const ScheduleItem& entry, bool onlyThisOccurrence, std::string childId) {
  UpdateClassEdit edit;
  edit.scheduleItem = entry;
  edit.onlyThisOccurrence = onlyThisOccurrence;
  edit.childId = std::move(childId);
  // Every mode other than online opens as in person.
  edit.selectedModeType = entry.metaData.mode.value == ModesListEnum::online ? entry.metaData.mode : inPersonMode();
  // The id comes from the entry, not from its subject record. An entry without a subject name
  // leaves the selection at its default.
  if (!entry.subject.name.empty()) edit.selectedSubject = {entry.subject.name, entry.subject.color, entry.subjectId};
  edit.selectedOccurs = entry.occurrenceModel;
  edit.startTime = parsedStartTime(entry);
  // The day of the start time is kept apart, because the save puts both edited times on this day.
  edit.selectedDate = edit.startTime;
  edit.endTime = parsedEndTime(entry);
  edit.selectedDays = entry.days;
  edit.newTimes = entry.rotationalDates;
  edit.reocurranceStart = parsedROStartDate(entry);
  edit.reocurranceEnd = parsedROEndDate(entry);
  // A stored range start opens the form with manual dates; without one the option stays at its
  // initial value.
  edit.datesSelectionModel = entry.reoccuranceStart.empty() ? DatesSelectionModel::initial() : DatesSelectionModel::manual();
  return edit;
}

std::variant<UpdateClassParams, std::string> buildUpdateClassParams(const UpdateClassEdit& edit, const ClassFormInput& input,
                                                                    const DateTime& today) {
  const ScheduleItem& entry = edit.scheduleItem;
  const bool single = edit.onlyThisOccurrence;
  const auto kind = edit.selectedOccurs.value;
  const bool weekly = kind == GeneralOccurrenceListEnum::repeating;
  const bool rotational = kind == GeneralOccurrenceListEnum::rotational;
  // Only an entry already stored as "WEEKLY" keeps the day-list form. Any other entry saved as
  // repeating, such as a "WEEKLY_V2" one or a former single class, goes out with slots.
  const bool storedWeekly = weekly && entry.type == "WEEKLY";
  const bool toSlots = weekly && !storedWeekly;

  UpdateClassParams p;
  p.id = single ? entry.id : entry.scheduleId;
  p.onlyThisEvent = single;
  p.entityType = std::string(wireString(entry.entityType));
  p.metaData = classMetaData(edit.selectedModeType, input);

  // Times: sent only when they moved (compared to the minute).
  const DateTime day = edit.selectedDate.value_or(today);
  const DateTime start = timeOnDay(day, edit.startTime), end = timeOnDay(day, edit.endTime);
  // The two times travel as a pair: moving just the end sends the start as well.
  if (!(compareWithTime(start, parsedStartTime(entry)) && compareWithTime(end, parsedEndTime(entry)))) {
    p.startTime = start.toIso8601String();
    p.endTime = end.toIso8601String();
  }

  // Slots: a rotational series without any time is refused before anything is sent.
  if (rotational && !single && edit.newTimes.empty()) return std::string("Please add at least one time");
  // Slots are sent whole, even when none of them changed.
  if ((rotational || toSlots) && !single) p.rotationalData = edit.newTimes;
  // This replaces the times set above. If the first slot lacks a start or an end, the result of
  // the earlier comparison stands.
  if (toSlots && !single && !edit.newTimes.empty() && edit.newTimes.front().startTime && edit.newTimes.front().endTime) {
    // On the series' own first day: the day of the occurrence the editor was opened from would
    // move the series' start there and drop every earlier occurrence.
    const bool seriesStart = entry.userSchedule && !entry.userSchedule->startTime.empty();
    // For example, a series that began on 1 Sep and is opened from its 8 Sep occurrence with a
    // 13:00 slot sends 1 Sep 13:00.
    const DateTime entryDay = parsedStartTime(seriesStart ? *entry.userSchedule : entry);
    p.startTime = timeOnDay(entryDay, edit.newTimes.front().startTime).toIso8601String();
    p.endTime = timeOnDay(entryDay, edit.newTimes.front().endTime).toIso8601String();
  }

  // Days: only a series edit whose days differ from the stored ones (compared by value).
  if (!single && !toSlots && edit.selectedDays != entry.days)
    for (const auto& d : edit.selectedDays) p.days.emplace_back(wireString(d.value));

  // Range: left out when both sides stay on their days, and always for a single occurrence.
  if (!single && !(sameDay(parsedROStartDate(entry), edit.reocurranceStart, today) &&
                   sameDay(parsedROEndDate(entry), edit.reocurranceEnd, today))) {
    // Once one side has changed both are sent, and a side without a date becomes an empty string.
    p.reoccuranceStart = edit.reocurranceStart ? edit.reocurranceStart->toIso8601String() : std::string();
    // The end is stretched to the close of its day, so 20 Dec 08:00 is sent as 20 Dec 23:59:59.
    p.reoccuranceEnd = edit.reocurranceEnd ? endOfDay(*edit.reocurranceEnd).toIso8601String() : std::string();
  }

  // The single case must come first: one occurrence keeps its stored type even when that type is
  // one of the weekly forms below.
  if (single) p.type = entry.type;
  else if (storedWeekly) p.type = "WEEKLY";
  else if (toSlots) p.type = "WEEKLY_V2";
  else p.type = std::string(wireString(kind));
  // This follows the chosen occurrence kind and not the scope, so one occurrence of a weekly class
  // still reports true.
  p.isReoccuring = kind != GeneralOccurrenceListEnum::once;
  p.subjectId = edit.selectedSubject.id;

  // Year and term ids go out only while the range is taken from the academic year, for a single
  // occurrence too.
  if (edit.datesSelectionModel.value == DatesSelectionEnum::academicYear) {
    ClassYearIds ids = classYearIds(edit.academicYearModel);
    p.academicYearId = std::move(ids.academicYearId);
    p.termId = std::move(ids.termId);
  }
  if (!single && !weekly) {
    // The effective settings are used here, so a chosen year's rotation takes precedence over the
    // one in the user's settings.
    const auto rotation = updateClassSettings(edit).rotationSchedule.value;
    if (rotation != RotationScheduleTypeEnum::none) p.rotationType = std::string(wireString(rotation));
    if (rotation == RotationScheduleTypeEnum::lettered) p.dayType = edit.rotationalDayType;
    else if (rotation == RotationScheduleTypeEnum::weekly) p.dayType = "DAY_OF_WEEK";
  }
  if (!edit.childId.empty()) p.childId = edit.childId;
  return p;
}

DeleteScheduleParams deleteClassParams(const UpdateClassEdit& edit) {
  return {.id = edit.onlyThisOccurrence ? edit.scheduleItem.id : edit.scheduleItem.scheduleId,
          .onlyThisEvent = edit.onlyThisOccurrence};
}

}  // namespace plannora
