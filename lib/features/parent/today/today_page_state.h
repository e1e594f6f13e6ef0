#pragma once
// TodayPageState: what the parent's Today tab shows (Lifetime: a value emitted by
// TodayPageCubit): the linked students and which one the tab is about (or all of them), the
// last dashboard answer for today, the connection state, and the follow-up and note overrides
// made on this phone since the last dashboard answer. Its getters derive what the page draws:
// the greeting's subtitle, one overview row per student and one row per "needs you" item.
//
// Items are tied to students by id, never by name: two students may share a name. Students are
// drawn in their colour slot's colours (the same on every parent screen).
// Threading: values.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lib/model/enums/user_types.h"
#include "lib/model/parent/children.h"
#include "lib/model/parent/parent_dashboard.h"
#include "lib/model/parent/parent_schedule.h"
#include "lib/model/parent/students_item.h"
#include "platform/ui/color.h"

namespace plannora {

struct HomeFilters {
  HomeFilterType type = HomeFilterType::today;
  std::string label = "Today";
  bool operator==(const HomeFilters&) const = default;
};

// "Today", "This Week", "This Month"; the tab always asks for the first.
const std::vector<HomeFilters>& homeFilters();
// The timeline name of a filter: "today", "week", "month".
std::string timelineOf(HomeFilterType type);

// The chooser's "nobody yet" entry and its "everyone" entry.
StudentsItem placeholderStudent();
StudentsItem allStudentsItem();

struct OverviewStudentData {
  std::string name, initials, subtitle, statusLabel;
  ui::Color avatarBackground, avatarText, pillBackground, pillDot, pillText;
  bool operator==(const OverviewStudentData&) const = default;
};

struct NeedsYouSubtaskData {
  std::string title;
  bool completed = false;
  bool operator==(const NeedsYouSubtaskData&) const = default;
};

struct NeedsYouItemData {
  std::string entityType, studentName, subjectName;
  std::vector<NeedsYouSubtaskData> subtasks;
  bool completed = false;
  std::string start, end;  // empty when absent
  std::optional<int> duration;
  std::string locationLine, description, details, eventType, score, scoreType;
  std::string id;
  bool followUp = false;
  std::string note, parentName, parentEmail;
  std::string title, metaLine, initials;
  ui::Color avatarBackground, avatarText;
  std::string dueLabel;
  ui::Color urgencyAccent, urgencyTint, dueLabelColor;
  bool operator==(const NeedsYouItemData&) const = default;
};

struct UrgencyColors {
  ui::Color accent, tint;
};
// By the urgency lower-cased: "high", "medium", anything else.
UrgencyColors urgencyColors(const std::string& urgency);
// "Good morning" before 12, "Good afternoon" before 17, else "Good evening" (the local hour).
std::string greetingFor(int hour);

struct TodayPageState {
  HomeFilters filter = homeFilters().front();  // kept by copyWith
  StudentsItem selectedStudent = placeholderStudent();
  ParentDashboard dashboardData;
  ParentScheduleData scheduleData;
  std::string date;  // "yyyy-MM-dd", today when the state was first made; kept by copyWith
  std::vector<StudentsItem> children;
  std::vector<Children> childrenData;
  std::string selectedStudentView = "All students";
  bool isLoading = true;
  bool hasLoadError = false;
  bool hasScheduleLoaded = false;
  bool isOffline = false;
  bool isViewingAllStudents = true;
  bool isDashboardRefreshing = false;
  std::map<std::string, bool> followUpOverrides;
  std::map<std::string, std::string> noteOverrides;
  // Each linked student's colour slot (the index the parent chose, else the student's
  // position), by student id: a student keeps one colour on every parent screen.
  std::map<std::string, int> colourSlots;

  struct Changes {
    std::optional<StudentsItem> selectedStudent;
    std::optional<ParentDashboard> dashboardData;
    std::optional<ParentScheduleData> scheduleData;
    std::optional<std::vector<StudentsItem>> children;
    std::optional<std::vector<Children>> childrenData;
    std::optional<std::string> selectedStudentView;
    std::optional<bool> isLoading, hasLoadError, hasScheduleLoaded, isOffline, isViewingAllStudents,
        isDashboardRefreshing;
    std::optional<std::map<std::string, bool>> followUpOverrides;
    std::optional<std::map<std::string, std::string>> noteOverrides;
    std::optional<std::map<std::string, int>> colourSlots;
  };
  TodayPageState copyWith(const Changes& c) const;
  bool operator==(const TodayPageState&) const;

  bool hasNoStudents() const { return children.empty(); }
  bool isCaughtUp() const;
  bool showsNeedsYouLayout() const { return !dashboardData.data.needsYou.empty(); }
  std::string greetingSubtitle() const;
  std::vector<OverviewStudentData> overviewStudents() const;
  std::vector<NeedsYouItemData> needsYouItems() const;
  // The colour slots of `children`, in their order.
  std::vector<int> childrenColourSlots() const;
};

}  // namespace plannora
