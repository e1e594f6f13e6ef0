#pragma once
// ActivityListPage: the screen every activity list is drawn with, from its state holder's
// state: the title, the time-filter toggle, the subject dropdown (lists with a subject
// filter), the list shimmer while the first page loads, the list's empty state, the groups
// (each with a "See all" link to the see-all page), the paging loader, and pull to refresh.
// The task list adds its two banners, "Mark all as complete" and, while a tick runs, a dark
// veil with a spinner.
//
// The page owns its scroll controller: every scroll event goes to addScrollListener, and
// page 1 is asked for right after the page is created. A state that carries an error shows
// its message as a toast and logs "error_log" with the page's name.
//
//   ActivityListPage{.cubit = sl().get<ExamsPageCubit>(), .spec = examsPageSpec()}
//
// Lifetime: the state holder belongs to the page's dependency scope; the controller to the
// page's state. Threading: UI loop only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/features/activity_lists/activity_list_cubit.h"
#include "platform/ui/scroll_controller.h"
#include "platform/ui/state.h"

namespace plannora {

// What tells the five lists apart on screen.
struct ActivityListPageSpec {
  std::string screenName;  // "TasksPageView": the analytics event's screen name
  std::string routePath;   // the origin of the entries the list opens
  // The app bar's title; also the see-all page's screen title.
  std::function<std::string(const ActivityListState&)> title;
  bool subjectDropdown = false;
  bool taskExtras = false;  // banners, complete all, the tick veil
  // The empty list of a filter.
  std::function<ui::Widget(ui::BuildContext&, const ActivityListState&)> emptyState;
};

class ActivityListPageState;

struct ActivityListPage {
  ui::Key key;
  std::shared_ptr<ActivityListCubit> cubit;
  ActivityListPageSpec spec;
  // Ticks a task (the task list only).
  std::function<void(const ScheduleItem&)> onTaskCheck;
  std::function<void()> onCompleteAll;
  using State = ActivityListPageState;
};

class ActivityListPageState : public ui::State<ActivityListPage> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

  ui::ScrollController& scrollController() { return controller_; }

 private:
  ui::Widget content(ui::BuildContext& context, const ActivityListState& state);

  ui::ScrollController controller_;
  std::optional<ListenerId> scrollListener_;
};

// Opens the new-entry page on the form of `pageIndex` (0 tasks, 1 classes, 2 exams, 3
// holidays, 4 extra activities).
void openNewEntry(ui::BuildContext& context, int pageIndex);

}  // namespace plannora
