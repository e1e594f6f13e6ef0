#pragma once
// ActivityListCubit: what the five activity lists share: loading a page of one kind of entry
// for the selected time filter (and subject), grouping it under headings, paging at 80 % of the
// scroll, switching filters with a per-filter cache, and reloading when an editor announces a
// saved entry of the list's kind. ClassPageCubit, ExamsPageCubit, TasksPageCubit,
// HolidayPageCubit and XtraPageCubit configure it.
//
// Loading page n of the selected filter: pageLoading (n = 1) or paginating (n > 1) is shown,
// the request goes out with the filter and subject chosen at that moment, and the answer is
// stored under that filter: page 1 replaces its groups, a later page merges group by group (a
// title already present is extended, a new title added after the others). An empty page ends
// paging for that filter. A failure shows its message once (hasError) and keeps the groups.
// An answer that a newer page-1 load of the same filter has overtaken is dropped.
//
// Paging asks for the page after the filter's last one only while nothing is loading and the
// filter has more data, so the same page is never requested twice at once or after the end.
//
// Lifecycle:
//   create (through a subclass)  listens to the schedule-updated notifier (and the subjects
//                                notifier when the list has a subject filter)
//   loadList(1)                  the screen asks for page 1 right after creation
//   close()                      stops listening; loads in flight end without emitting
//
// Threading: UI loop only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "lib/features/activity_lists/activity_list_state.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/failure.h"
#include "lib/model/records/activities_model.h"
#include "platform/core/cubit.h"
#include "platform/core/duration.h"
#include "platform/ui/scroll_controller.h"

namespace plannora {

class ActivityListCubit : public Cubit<ActivityListState> {
 public:
  // One page of entries for a filter, a subject id (empty: every subject) and a page number.
  using PageLoader =
      std::function<Task<Result<ActivitiesModel>>(TimeFilter filter, std::string subjectId, int page)>;
  // The list's grouping rule for a filter.
  using Grouping = std::function<ScheduleGroups(TimeFilter filter, const std::vector<ScheduleItem>& entries)>;

  struct Config {
    std::vector<TimeFilter> timeFilters;
    TimeFilter initialFilter = TimeFilter::current;
    bool keepsErrorOnCopy = false;
    ScheduleUpdateNotifierEnum kind = ScheduleUpdateNotifierEnum::none;
    Duration reloadDelay = Duration::zero();  // after a saved entry was announced
    PageLoader loadPage;
    Grouping group;
    std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdates;
    std::shared_ptr<UsersSubjectsListNotifier> subjects;  // absent: the list has no subject filter
  };

  explicit ActivityListCubit(Config config);
  ~ActivityListCubit() override;

  // Starts loading page `page` of the selected filter.
  void loadList(int page = 1);
  // Loads page `page` of the selected filter and completes when it is stored.
  Task<void> loadPage(int page);
  // Called on every scroll event of the list.
  void addScrollListener(const ui::ScrollController& controller);
  // A time filter was chosen (the task list also records its tab index).
  void onTimeFilterChanged(TimeFilter filter, std::optional<int> tabIndex = std::nullopt);
  void subjectFilterChanged(const CustomSubjectDropdownModel& option);
  // Page 1 of the selected filter, awaited (pull to refresh).
  Task<void> onRefresh();
  void close() override;

 protected:
  // Listens to the notifiers; called by the subclasses' create() once owned by a shared_ptr.
  void start();

 private:
  Task<void> fetchPage(int page, TimeFilter filter, std::string subjectId, int ticket);
  void onSubjectsChanged();
  void onScheduleUpdated();
  Task<void> reloadAfterSave();

  Config config_;
  std::optional<ListenerId> scheduleListener_;
  std::optional<ListenerId> subjectsListener_;
  // Per filter: bumped by every page-1 load; an answer carrying an older number is dropped.
  std::map<TimeFilter, int> generation_;
};

// Page `more` merged into `groups`: a title already present gets the entries appended, a new
// title is added after the existing ones.
ScheduleGroups mergeGroups(ScheduleGroups groups, const ScheduleGroups& more);

}  // namespace plannora
