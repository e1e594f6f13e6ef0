#pragma once
// ActivityListState: the state of one activity list (classes, exams, tasks, holidays or extra
// activities). Groups and page numbers are kept per time filter, so switching back to a
// filter already loaded shows its groups without a request.
//
// copyWith replaces what is given; on every list but the extra-activity list a copy made
// without `hasError` / `errorMessage` clears them (false, empty), so an error is reported by
// exactly one state; the extra-activity list keeps them (`keepsErrorOnCopy`).
//
// `hasMoreData` is the selected filter's: a filter whose last page came back empty is in
// `endReached` and pages no further until its first page is loaded again.
//
// Lifetime: a plain value. Threading: any.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lib/design/widgets/list_items/custom_grouped_sliver_list.h"
#include "lib/model/enums/pomodoro_mode.h"
#include "lib/model/records/route_arguments.h"

namespace plannora {

using TimeFilter = ActivitiesTimeFilterEnums;

// The "order" a time filter sends: "present" for upcoming, active and current, else "past",
// "overdue", "academic" or "nonAcademic".
std::string orderOf(TimeFilter filter);

// The first subject option: "All Subjects" with an empty id (no "subject_id" is sent).
CustomSubjectDropdownModel allSubjectsOption();
// "All Subjects" followed by one option per subject, labelled with capitalizeFirstWord.
std::vector<CustomSubjectDropdownModel> subjectOptions(const std::vector<SubjectModel>& subjects);

struct ActivityListState {
  bool loading = true;
  bool hasError = false;
  bool paginating = false;
  bool hasMoreData = true;
  bool pageLoading = false;
  std::string errorMessage;
  TimeFilter selectedTimeFilter = TimeFilter::current;
  CustomSubjectDropdownModel selectedFilter = allSubjectsOption();
  std::vector<CustomSubjectDropdownModel> studentSubjects;
  std::string taughtSessionName;
  std::map<TimeFilter, ScheduleGroups> groupedItems;
  std::map<TimeFilter, int> pageNo;
  std::vector<TimeFilter> timeFilters;
  int selectedTabIndex = 0;
  bool isTogglingComplete = false;
  std::set<TimeFilter> endReached;
  bool keepsErrorOnCopy = false;

  struct Changes {
    std::optional<bool> loading;
    std::optional<bool> hasError;
    std::optional<bool> paginating;
    std::optional<bool> hasMoreData;
    std::optional<bool> pageLoading;
    std::optional<std::string> errorMessage;
    std::optional<TimeFilter> selectedTimeFilter;
    std::optional<CustomSubjectDropdownModel> selectedFilter;
    std::optional<std::vector<CustomSubjectDropdownModel>> studentSubjects;
    std::optional<std::string> taughtSessionName;
    std::optional<std::map<TimeFilter, ScheduleGroups>> groupedItems;
    std::optional<std::map<TimeFilter, int>> pageNo;
    std::optional<int> selectedTabIndex;
    std::optional<bool> isTogglingComplete;
    std::optional<std::set<TimeFilter>> endReached;
  };
  ActivityListState copyWith(const Changes& c) const;

  // The groups loaded for the selected filter (none when it has not loaded yet).
  const ScheduleGroups& selectedGroups() const;
  // The number of entries in every group loaded for `filter`.
  std::size_t entryCount(TimeFilter filter) const;

  bool operator==(const ActivityListState&) const = default;
};

}  // namespace plannora
