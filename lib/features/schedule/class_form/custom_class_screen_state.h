#pragma once
// The class creation form's state: every choice the user made, the weekly and rotation slots,
// the date range and the progress of a save.
//
// Lifetime: a plain value. Threading: any.
#include <optional>
#include <string>
#include <vector>

#include "lib/features/editors/custom_subject_model.h"
#include "lib/model/enums/date_format_enum.h"
#include "lib/model/records/academic_year_model.h"
#include "lib/model/records/global_settings_data.h"
#include "lib/model/records/mode_type_model.h"
#include "lib/model/records/rotational_date.h"
#include "lib/model/records/schedule_item.h"
#include "lib/model/records/subject_model.h"

namespace plannora {

// A weekly time slot: its days in the order ticked and its times (only the time of day counts).
struct ClassTimeSlot {
  int id = 1;
  std::vector<DayOfWeekModel> selectedDays;
  std::optional<DateTime> startTime;
  std::optional<DateTime> endTime;
  bool operator==(const ClassTimeSlot&) const = default;
};

// A chosen year or term as a plain year record (a term carries its year's rotation set-up).
const AcademicYearModel& chosenYear(const AcademicYearOrTerm& yearOrTerm);

enum class CreateClassStateEnum { inProgress, success, failure, wrongDayTypeSelectionError, none };

// The guided tour's steps on this form.
enum class ClassTutorialSection { classSubject, className, classOccurrence, done };

struct CustomClassScreenState {
  CustomSubjectModel selectedSubject;
  std::vector<CustomSubjectModel> allSubjects;
  GlobalSettingsData settingsData = GlobalSettingsData::empty;
  ModeTypeModel selectedModeType = inPersonMode();
  GeneralOccurrenceModel selectedOccurs = onceOccurrence();
  std::vector<DayOfWeekModel> selectedDays;
  std::optional<DateTime> startTime;
  std::optional<DateTime> endTime;
  std::optional<DateTime> selectedDate;
  std::optional<DateTime> reocurranceStart;
  std::optional<DateTime> reocurranceEnd;
  std::string errorMessage;
  bool hasAttemptedSubmit = false;
  std::vector<RotationalDate> newTimes{RotationalDate{.type = "DAY_OF_WEEK"}};
  CreateClassStateEnum stateEnum = CreateClassStateEnum::none;
  DatesSelectionModel datesSelectionModel = DatesSelectionModel::initial();
  // The chosen year, or a term (which names its year).
  AcademicYearOrTerm academicYearModel = AcademicYearModel::empty;
  std::vector<ClassTimeSlot> timeSlots{ClassTimeSlot{.id = 1}};
  NewTimeDayTypeModel selectedRotDayType = newTimeDayTypeList().front();
  ClassTutorialSection selectedSection = ClassTutorialSection::classSubject;
  TimeFormatEnum timeFormat = TimeFormatEnum::jm;
  std::optional<ScheduleItem> savedItem;

  static CustomClassScreenState initial() { return {}; }

  // The chosen year or term as a plain year record (the empty year when none).
  const AcademicYearModel& chosenYearOrTerm() const;
  bool hasYearOrTerm() const { return !(chosenYearOrTerm() == AcademicYearModel::empty); }

  bool operator==(const CustomClassScreenState&) const = default;
};

}  // namespace plannora
