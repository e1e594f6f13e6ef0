#pragma once
// Rules the exam forms share: the duration stepper, the start and end of an exam, the meta
// data a save sends, and the change test of the edit screen.
//
// Threading: any (dates read the process-wide local zone).
#include <optional>
#include <string>
#include <vector>

#include "lib/entries/exam_params.h"
#include "lib/features/editors/custom_subject_model.h"
#include "lib/model/records/mode_type_model.h"
#include "lib/model/records/rotation_schedule_model.h"
#include "lib/model/records/schedule_item.h"
#include "platform/core/date_time.h"

namespace plannora {

inline constexpr int kExamDurationStep = 5;
inline constexpr int kExamDurationMin = 5;
inline constexpr int kExamDurationMax = 2880;  // 48 hours

// A stepper's value kept within its limits.
int clampQuantity(int value, int lower, int upper);
// The value after a tap on plus (up) or minus: the step added or taken away and kept within
// the limits; nothing when the value already sits at that side's limit.
std::optional<int> stepQuantity(int value, int step, int lower, int upper, bool up);

// The stored durations offered as a list: "15 minutes" .. "120 minutes" in steps of 5.
const std::vector<NumberOfDaysModel>& examDurationList();
// The list entry with these minutes, else the entry with an empty label and -1.
NumberOfDaysModel examDurationOf(int minutes);

// The exam's start (the date's day at the time's hour, minute and second) and its end
// (`minutes` later on the clock face, so 90 minutes from 23:00 ends at 00:30 the next day).
struct ExamMoments {
  DateTime start;
  DateTime end;
};
ExamMoments examMoments(const DateTime& date, const DateTime& time, int minutes);

// The texts an exam form holds.
struct ExamFormTexts {
  std::string module, room, seat, meetingLink, platformName, note;
};

// The meta data a save sends: room and seat in person, the normalised link and the platform
// online, never both.
CustomExamMetaData examMetaData(bool resit, const ExamTypeModel& type, const ModeTypeModel& mode,
                                const ExamFormTexts& texts, int duration);
// The meta data of a stored exam, read the same way (its link normalised), for comparison.
CustomExamMetaData storedExamMetaData(const ScheduleItem& entry);
// Whether two moments differ in year, month, day, hour or minute (local).
bool differsToTheMinute(const DateTime& a, const std::optional<DateTime>& b);

std::string examTypeName(AllScheduleTaskType type);
std::string modeName(ModesListEnum mode);

inline constexpr const char* kPleaseEnterModuleName = "Please enter module name";
inline constexpr const char* kPleaseSelectEndTime = "Please select end time";
inline constexpr const char* kPleaseEnterValidUrl = "Please enter valid url";

}  // namespace plannora
