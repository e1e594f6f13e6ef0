#pragma once
// FollowUpsState: what the parent's Follow-ups tab shows (Lifetime: a value emitted by
// FollowUpsCubit): the linked students and which of them is viewed, the active filter, the
// backend's follow-up list, and the tag and note changes made on this phone since that list
// was fetched; and what the page draws from them.
//
// filteredFollowUps: the students with at least one task, in the answer's order, each in the
// Today palette's row of its stored colour slot (StudentColorChangedNotifier; the position among
// the linked students when none is stored), with its groups that hold tasks. A task's urgency comes from its group's key
// ("overdue", "tonight", "tomorrow", anything else this week); a tagged task that was untagged on
// this phone stays listed with its flag off until the next fetch.
//
// Threading: values; filteredFollowUps reads the colour notifier (UI loop).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/model/enums/user_types.h"
#include "lib/model/parent/parent_follow_ups.h"
#include "lib/model/parent/students_item.h"
#include "platform/ui/color.h"

namespace plannora {

class StudentColorChangedNotifier;

// The chip label ("All", "Tonight", "Tomorrow", "This week", "Overdue") and the value sent
// ("all", "tonight", "tomorrow", "week", "overdue").
std::string filterLabel(FilterOption filter);
std::string filterValue(FilterOption filter);
inline constexpr FilterOption kFilterOptions[] = {FilterOption::all, FilterOption::tonight, FilterOption::tomorrow,
                                                  FilterOption::thisWeek, FilterOption::overdue};

enum class DueDateUrgency { overdue, soonToday, tomorrow, thisWeek };
enum class TaskStatus { notStarted, inProgress };
// "Not started", "In progress".
std::string taskStatusLabel(TaskStatus status);

struct FollowUpSubtask {
  std::string title;
  bool completed = false;
  bool operator==(const FollowUpSubtask&) const = default;
};

struct FollowUpTask {
  std::string title, subjectName;
  ui::Color subjectColor;
  std::string dueLabel;
  DueDateUrgency urgency = DueDateUrgency::thisWeek;
  TaskStatus status = TaskStatus::notStarted;
  std::string entryKind;  // the entity type as sent ("TASK", "EXAM", ...)
  std::string start, end;
  std::string roomTeacher, todayTopic, details, eventType;
  std::vector<FollowUpSubtask> subtasks;
  std::string entryId;
  bool followUp = false;
  std::string note;
  std::string parentName, parentEmail;
  bool operator==(const FollowUpTask&) const = default;
};

struct TaskGroup {
  std::string label;
  std::vector<FollowUpTask> tasks;
  bool operator==(const TaskGroup&) const = default;
};

struct StudentFollowUpsData {
  std::string studentId;
  std::string name, initials;
  ui::Color lightColor, strongColor;
  int activeCount = 0;
  std::vector<TaskGroup> groups;
  bool operator==(const StudentFollowUpsData&) const = default;
};

struct FollowUpsState {
  bool isLoading = true;
  bool hasLoadError = false;
  std::vector<StudentsItem> children;
  bool isViewingAllStudents = true;
  std::string selectedStudentView = "All students";
  std::optional<std::string> selectedChildId;
  FilterOption activeFilter = FilterOption::all;
  ParentFollowUpsData followUpsData;
  // Successful fetches so far: the summary shows once one came in, and every answer redraws.
  int fetchCount = 0;
  std::map<std::string, bool> followUpOverrides;
  std::map<std::string, std::string> noteOverrides;
  // Kept by copyWith: supplies each student's stored colour index.
  std::shared_ptr<StudentColorChangedNotifier> colors;
  // Grows when a student's colour changes, so that the state differs and the page redraws.
  int colorRevision = 0;

  struct Changes {
    std::optional<bool> isLoading, hasLoadError;
    std::optional<std::vector<StudentsItem>> children;
    std::optional<bool> isViewingAllStudents;
    std::optional<std::string> selectedStudentView;
    std::optional<std::optional<std::string>> selectedChildId;
    std::optional<FilterOption> activeFilter;
    std::optional<ParentFollowUpsData> followUpsData;
    std::optional<int> fetchCount;
    std::optional<std::map<std::string, bool>> followUpOverrides;
    std::optional<std::map<std::string, std::string>> noteOverrides;
    std::optional<int> colorRevision;
  };
  FollowUpsState copyWith(const Changes& c) const;
  bool operator==(const FollowUpsState&) const;

  std::vector<StudentFollowUpsData> filteredFollowUps() const;
  bool isAllCaughtUp() const;
  bool isFilteredEmpty() const;
  bool hasNoStudents() const { return children.empty(); }
  int studentsCount() const { return static_cast<int>(children.size()); }
  std::map<FilterOption, int> filterCounts() const;
  // "3 active across 2 students · 1 due tonight · 2 tomorrow"; empty without a summary.
  std::string summaryText() const;
};

}  // namespace plannora
