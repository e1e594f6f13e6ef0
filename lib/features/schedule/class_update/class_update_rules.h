#pragma once
// The class edit's rules: what an edit of one occurrence or of the whole series sends. Only
// what changed where the backend needs it that way: unchanged times and an unchanged repeat
// range are left out, a single occurrence never changes the series' days, range or rotation,
// and the id and scope follow the edit (occurrence id, or the series' schedule id).
//
// Threading: any.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "lib/entries/class_params.h"
#include "lib/entries/delete_schedule_params.h"
#include "lib/features/schedule/class_form/class_form_rules.h"
#include "lib/model/records/schedule_item.h"

namespace plannora {

// The edit screen's choices (the fields its state holder keeps).
struct UpdateClassEdit {
  ScheduleItem scheduleItem;
  bool onlyThisOccurrence = false;
  std::string childId;
  ModeTypeModel selectedModeType = inPersonMode();
  CustomSubjectModel selectedSubject;
  GeneralOccurrenceModel selectedOccurs = emptyOccurrence();
  std::optional<DateTime> startTime, endTime, selectedDate;
  std::vector<DayOfWeekModel> selectedDays;
  std::vector<RotationalDate> newTimes;
  std::string rotationalDayType;
  std::optional<DateTime> reocurranceStart, reocurranceEnd;
  DatesSelectionModel datesSelectionModel = DatesSelectionModel::initial();
  AcademicYearOrTerm academicYearModel = AcademicYearModel::empty;
  GlobalSettingsData settingsScreenData = GlobalSettingsData::empty;
  bool operator==(const UpdateClassEdit&) const = default;
};

// The edit loaded from an entry (the screen's starting point).
UpdateClassEdit updateClassEditFrom(const ScheduleItem& entry, bool onlyThisOccurrence, std::string childId);

// The body of a save, or the message that stops it ("Please add at least one time").
std::variant<UpdateClassParams, std::string> buildUpdateClassParams(const UpdateClassEdit& edit, const ClassFormInput& input,
                                                                    const DateTime& today);

// The settings with the chosen year's (or term's) six rotation values whenever one is set.
GlobalSettingsData updateClassSettings(const UpdateClassEdit& edit);

// The message that refuses a new day-rotation slot whose day kind differs from the slots
// already there ("ROTATION_DAY cannot be selected with DAY_OF_WEEK."), or none. Only a day
// rotation keys its slots by day kind; other rotations never clash.
std::optional<std::string> dayKindClash(const std::vector<RotationalDate>& slots, const std::string& newType,
                                        RotationScheduleTypeEnum rotation);

// What a delete from this edit removes.
DeleteScheduleParams deleteClassParams(const UpdateClassEdit& edit);

}  // namespace plannora
