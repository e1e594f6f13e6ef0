#pragma once
// ScheduleState: what the parent's schedule tab shows (Lifetime: a value emitted by
// ScheduleCubit): the linked students and which of them (1 to 3) are selected, the view and
// date, the data fetched for them, the follow-up and note overrides made on this phone since
// the last fetch, and the lists and labels the day, week and month views draw.
//
// Entries are matched to students by id, never by name: two students may share a name.
// Threading: values; the derived lists read the colour notifier (UI loop).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/design/student_color_palette.h"
#include "lib/features/parent/schedule/schedule_event_data.h"
#include "lib/model/parent/parent_schedule.h"
#include "lib/model/parent/students_item.h"
#include "lib/model/records/ical_data.h"

namespace plannora {

class StudentColorChangedNotifier;

struct WeekStudent {
  std::string id, name;
  ui::Color bar, light;
  bool operator==(const WeekStudent&) const = default;
};

struct ScheduleStudentAvatar {
  std::string name, id;
  ui::Color light, dark;
  bool operator==(const ScheduleStudentAvatar&) const = default;
};

inline constexpr std::size_t kMaxSelectedStudents = 3;

struct ScheduleState {
  bool isLoading = true;
  bool isFetchingSchedule = false;
  bool hasLoadError = false;
  std::vector<StudentsItem> children;
  std::vector<std::string> selectedChildIds;  // a set, in the order the ids were selected
  ScheduleViewMode viewMode = ScheduleViewMode::day;
  ParentScheduleData scheduleData;
  std::string selectedDate;  // "yyyy-MM-dd"
  std::vector<CalendarApiEvent> calendarEvents;
  std::vector<ICalData> icalEvents;
  std::map<std::string, bool> followUpOverrides;
  std::map<std::string, std::string> noteOverrides;
  // Kept by copyWith: supplies each student's stored colour index.
  std::shared_ptr<StudentColorChangedNotifier> colors;
  // Grows when a student's colour changes, so that the state differs and the views redraw.
  int colorRevision = 0;

  struct Changes {
    std::optional<bool> isLoading, isFetchingSchedule, hasLoadError;
    std::optional<std::vector<StudentsItem>> children;
    std::optional<std::vector<std::string>> selectedChildIds;
    std::optional<ScheduleViewMode> viewMode;
    std::optional<ParentScheduleData> scheduleData;
    std::optional<std::string> selectedDate;
    std::optional<std::vector<CalendarApiEvent>> calendarEvents;
    std::optional<std::vector<ICalData>> icalEvents;
    std::optional<std::map<std::string, bool>> followUpOverrides;
    std::optional<std::map<std::string, std::string>> noteOverrides;
    std::optional<int> colorRevision;
  };
  ScheduleState copyWith(const Changes& c) const;
  bool operator==(const ScheduleState&) const;

  bool isSelected(const std::string& studentId) const;
  std::optional<std::string> singleSelectedChildId() const;
  bool hasNoStudents() const { return children.empty(); }
  int studentsCount() const { return static_cast<int>(children.size()); }
  std::string studentsPhrase() const;
  bool isViewingAllStudents() const;
  std::string selectedStudentsLabel() const;
  std::vector<WeekStudent> visibleStudentsForWeek() const;
  std::vector<ScheduleStudentAvatar> allStudentAvatars() const;
  std::vector<ScheduleEventData> restOfDayEvents() const;
  std::vector<ScheduleEventData> ongoingEventsData() const;
  std::vector<ScheduleEventData> calendarEventsData() const;
  bool hasEvents() const;
  // The selection with the student toggled; none when that would leave no student or more
  // than three.
  std::optional<std::vector<std::string>> toggledSelection(const std::string& studentId) const;

  // The student's colour slot: the stored index, else the position in `children`, else 0.
  const StudentColor& slotFor(const std::string& studentId) const;
  // Entries as the views draw them.
  ScheduleEventData eventData(const ScheduleApiEvent& event) const;
  ScheduleEventData eventData(const CalendarApiEvent& event) const;
  ScheduleEventData eventData(const ICalData& event) const;
};

// The first letter of the trimmed name, upper-cased; "?" when the name is empty.
std::string studentInitialOf(const std::string& name);
// "5:07 PM" of an ISO text read as local time; empty when it does not parse.
std::string scheduleTimeLabel(const std::string& isoText);

}  // namespace plannora
