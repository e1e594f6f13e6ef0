#pragma once
// CreateClassCubit: the parent's class form for one linked student: a class once on a date,
// every week on chosen days (one or more time slots), or on the student's rotating timetable
// (weeks A..J, or lettered days / days of the week), optionally limited to a term or a date
// range. The student's own settings and academic years decide the rotation choices and the
// default class time; they load with the subjects when the form starts and after a student
// change.
//
// Lifecycle:
//   create(deps, args)  "Once" on the arguments' date, else "Repeating"; starts the subject,
//                       settings and academic-year loads
//   changeChild(child)  the student's choices, settings and years are emptied and load again
//   validate()          the first problem as the message shown, or none
//   submit()            validates, sends, and answers whether the class was created; a created
//                       class signals ParentScheduleChangedNotifier so the schedule reloads
//
// Lifetime: owned by its page, closed when the page goes. Threading: UI loop only.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lib/entries/class_params.h"
#include "lib/features/parent/create/subject_choice.h"
#include "lib/model/core/parent_notifiers.h"
#include "lib/model/enums/rotation_schedule_type_enum.h"
#include "lib/model/records/academic_year_model.h"
#include "lib/model/records/global_settings_data.h"
#include "lib/model/records/rotational_date.h"
#include "lib/model/records/schedule_item.h"
#include "platform/core/cubit.h"

namespace plannora {

class IAnalyticsService;

enum class ParentClassScheduleType { once, repeating, rotational };

struct ParentTimeSlot {
  int id = 1;
  std::set<RepeatDay> selectedDays;
  TimeOfDay startTime{11, 0};
  TimeOfDay endTime{12, 5};
  bool operator==(const ParentTimeSlot&) const = default;
};

struct ParentRotSlot {
  int id = 1;
  std::vector<std::string> selectedDays;  // "MON" .. "SUN" or "A" .. "J", in the order chosen
  TimeOfDay startTime{11, 0};
  TimeOfDay endTime{12, 5};
  bool operator==(const ParentRotSlot&) const = default;
};

struct CreateClassState {
  std::string childId;
  std::string studentName;
  std::string grade;
  std::string name;
  SubjectChoice subjectChoice;
  std::string teacher;
  std::string room;
  ParentClassScheduleType scheduleType = ParentClassScheduleType::repeating;
  std::optional<DateTime> selectedDate;
  TimeOfDay startTime{11, 0};
  TimeOfDay endTime{12, 5};
  std::vector<ParentTimeSlot> timeSlots{ParentTimeSlot{}};
  NewTimeDayTypeEnum rotDayType = NewTimeDayTypeEnum::dayOfWeek;
  std::vector<ParentRotSlot> rotationalSlots{ParentRotSlot{}};
  std::vector<RotationalDate> weeklySlots;
  std::optional<GlobalSettingsData> childSettings;
  bool isSaving = false;
  bool hasCustomTime = false;
  DatesSelectionEnum datesSelection = DatesSelectionEnum::auto_;
  AcademicYearOrTerm selectedAcademicYear = AcademicYearModel::empty;
  std::optional<DateTime> reocurranceStart;
  std::optional<DateTime> reocurranceEnd;
  std::vector<AcademicYearOrTerm> academicYears;
  bool isSettingsLoading = false;
  bool isAcademicYearsLoading = false;
  std::string errorMessage;

  bool operator==(const CreateClassState&) const = default;
};

// The year (or term) a choice holds.
const AcademicYearModel& yearOf(const AcademicYearOrTerm& choice);

class CreateClassCubit final : public Cubit<CreateClassState> {
 public:
  struct Deps {
    std::shared_ptr<GetStudentSubjects> getSubjects;
    std::shared_ptr<IUseCase<SettingsScreenResponseModel, std::string>> getSettings;
    std::shared_ptr<IUseCase<AcademicYearListingResponseModel, std::string>> getAcademicYears;
    std::shared_ptr<IUseCase<ScheduleItem, CustomClassParams>> addClass;
    std::shared_ptr<IAnalyticsService> analytics;                  // none: nothing is logged
    std::shared_ptr<ParentScheduleChangedNotifier> scheduleChanged;  // none: nobody is told
  };
  static std::shared_ptr<CreateClassCubit> create(Deps deps, const CreateFormArgs& args);
  CreateClassCubit(Deps deps, const CreateFormArgs& args);

  void loadSubjects();
  void changeChild(const Children& child);
  void updateName(std::string name);
  void updateTeacher(std::string teacher);
  void updateRoom(std::string room);
  void selectSubject(const SubjectOption& subject);
  void updateScheduleType(ParentClassScheduleType type);
  void updateSelectedDate(const DateTime& date);
  void updateStartTime(TimeOfDay time);
  void updateEndTime(TimeOfDay time);
  void addTimeSlot();
  void removeTimeSlot(int id);
  void toggleTimeSlotDay(int id, RepeatDay day);
  void updateTimeSlotStartTime(int id, TimeOfDay time);
  void updateTimeSlotEndTime(int id, TimeOfDay time);
  void updateRotDayType(NewTimeDayTypeEnum type);
  void addRotationalSlot();
  void removeRotationalSlot(int id);
  void toggleRotSlotDay(int id, const std::string& day);
  void updateRotSlotStartTime(int id, TimeOfDay time);
  void updateRotSlotEndTime(int id, TimeOfDay time);
  void onWeeklySlotsChanged(std::vector<RotationalDate> slots);
  void updateDatesSelection(DatesSelectionEnum choice);
  void selectAcademicYear(const AcademicYearOrTerm& choice);
  void updateReocurranceStart(std::optional<DateTime> date);
  void updateReocurranceEnd(std::optional<DateTime> date);

  // The student's settings, with the chosen year's rotation in force when a year is chosen.
  std::optional<GlobalSettingsData> effectiveSettings() const;
  RotationScheduleTypeEnum rotationalScheduleType() const;
  // The rotation letters the day-rotation chips offer ("A" ..), and the weeks of a week rotation.
  std::vector<std::string> letteredDays() const;
  std::vector<LetteredDayAlphabetsModel> weekLetters() const;

  std::optional<std::string> validate() const;
  // The request a save sends now.
  CustomClassParams buildParams() const;
  Task<bool> submit();

 private:
  template <class F>
  void change(F&& edit) {
    auto s = state();
    edit(s);
    emit(std::move(s));
  }
  void loadStudentData();
  void applyDefaultTime();
  Task<void> loadSettings();
  Task<void> loadAcademicYears();

  Deps deps_;
  std::string parentName_;
  std::string parentEmail_;
};

}  // namespace plannora
