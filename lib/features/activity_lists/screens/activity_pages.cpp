/*
 * Builds the five activity-list screens as configurations of one shared page widget. A build
 * fetches the list's state holder from the service locator and pairs it with a spec holding the
 * screen name, route path, title function and empty-state function, which the shared page calls
 * with its current state. The holder must therefore be registered before a screen is built. The
 * task screen also passes callbacks that reach back into its holder, and the holiday screen
 * rebuilds when the settings change, because its title comes from there.
 */
#include "lib/features/activity_lists/screens/activity_pages.h"

#include "lib/design/widgets/common/empty_state_widget.h"
#include "lib/features/activity_lists/class_page_cubit.h"
#include "lib/features/activity_lists/exams_page_cubit.h"
#include "lib/features/activity_lists/holiday_page_cubit.h"
#include "lib/features/activity_lists/screens/activity_list_page.h"
#include "lib/features/activity_lists/tasks_page_cubit.h"
#include "lib/features/activity_lists/xtra_page_cubit.h"
#include "platform/core/service_locator.h"
#include "platform/ui/listenable_builder.h"

namespace plannora {

using namespace ui;

namespace {

// Makes the empty state whose button opens the new-entry form `pageIndex`. The tap handler keeps
// only the address of the build context, so the context has to be still alive when the button is
// tapped.
Widget firstEntry(BuildContext& context, std::string image, std::string title, std::string description,
                  std::string tip, std::string button, int pageIndex) {
  BuildContext* screen = &context;
  return EmptyStateV2Widget{.image = std::move(image),
                            .titleKey = std::move(title),
                            .descriptionKey = std::move(description),
                            .tipKey = std::move(tip),
                            .buttonLabelKey = std::move(button),
                            .onButtonTap = [screen, pageIndex] { openNewEntry(*screen, pageIndex); }};
}

std::string fixed(const char* title) { return title; }

}  // namespace

// Any filter but past gets the "Add a" text. Only the exact word "Lessons" has its own singular;
// with "Seminars" the result is "Add a Class", or "No Previous Seminars" on past.
std::string emptyClassesMessage(TimeFilter filter, const std::string& taughtSessionName) {
  if (filter == TimeFilter::past) return "No Previous " + taughtSessionName;
  return std::string("Add a ") + (taughtSessionName == "Lessons" ? "Lesson" : "Class");
}

// The title is read from the list state on each call, so it follows the class word held there and
// needs no settings listener here.
Widget ClassesPageView::build(BuildContext&) const {
  return ActivityListPage{
      .cubit = sl().get<ClassPageCubit>(),
      .spec = {.screenName = "ClassesPageView",
               .routePath = "/activities-screen/classes-screen",
               .title = [](const ActivityListState& s) { return s.taughtSessionName; },
               .subjectDropdown = true,
               .emptyState = [](BuildContext&, const ActivityListState& s) -> Widget {
                 return EmptyStateWidget{.message = emptyClassesMessage(s.selectedTimeFilter, s.taughtSessionName)};
               }}};
}

Widget ExamsPageView::build(BuildContext&) const {
  return ActivityListPage{
      .cubit = sl().get<ExamsPageCubit>(),
      .spec = {.screenName = "ExamsPageView",
               .routePath = "/activities-screen/exam-screen",
               .title = [](const ActivityListState&) { return fixed("Exams"); },
               .subjectDropdown = true,
               .emptyState = [](BuildContext& c, const ActivityListState&) -> Widget {
                 return firstEntry(c, "assets/icons/ic_empty_exams.png", "No exams scheduled",
                                   "Add upcoming exams to plan study sessions.",
                                   "Add an exam to plan revision\nand record your grade after.", "Add your first exam", 2);
               }}};
}

Widget TasksPageView::build(BuildContext&) const {
  auto cubit = sl().get<TasksPageCubit>();
  // The callbacks hold the state holder weakly, so a stored callback does not extend its life; the
  // page's own `cubit` member is the owning reference. A tap that comes after the holder is gone
  // fails the lock and does nothing.
  std::weak_ptr<TasksPageCubit> weak = cubit;
  return ActivityListPage{
      .cubit = cubit,
      .spec = {.screenName = "TasksPageView",
               .routePath = "/activities-screen/tasks-screen",
               .title = [](const ActivityListState&) { return fixed("Tasks"); },
               .subjectDropdown = true,
               .taskExtras = true,
               .emptyState = [](BuildContext& c, const ActivityListState&) -> Widget {
                 return firstEntry(c, "assets/icons/ic_empty_tasks.png", "You're all caught up!",
                                   "No tasks due right now. Add one to keep track.",
                                   "Tap + to add a task \u2014 set a\ndue date and it shows up here.",
                                   "Add your first task", 0);
               }},
      .onTaskCheck = [weak](const ScheduleItem& item) {
        if (auto c = weak.lock()) c->onToggleTaskComplete(item);
      },
      .onCompleteAll = [weak] {
        if (auto c = weak.lock()) c->markAllAsCompleted();
      }};
}

// The days-off word is not taken from the list state, so the page is wrapped in a listener on the
// settings. The holder is fetched once per build and captured by `page`, so a settings change
// redraws with the same holder and its loaded items.
Widget HolidayPageView::build(BuildContext&) const {
  auto cubit = sl().get<HolidayPageCubit>();
  auto page = [cubit](const std::string& daysOff) -> Widget {
    return ActivityListPage{
        .cubit = cubit,
        .spec = {.screenName = "HolidayPageView",
                 .routePath = "/activities-screen/holidays-screen",
                 .title = [daysOff](const ActivityListState&) { return daysOff; },
                 .emptyState = [](BuildContext&, const ActivityListState& s) -> Widget {
                   return EmptyStateWidget{.message = s.selectedTimeFilter == TimeFilter::past ? "No Previous Holidays"
                                                                                                : "Add holiday"};
                 }}};
  };
  // Without registered settings, the name comes from a default-constructed notifier and the title
  // stays fixed, as there is nothing to listen to.
  if (!sl().isRegistered<SettingsDataNotifier>()) return page(SettingsDataNotifier{}.getDayOffName());
  auto settings = sl().get<SettingsDataNotifier>();
  // The builder receives a raw pointer while the local shared pointer ends with this function, so
  // the notifier has to stay registered for as long as the page is shown.
  return ValueListenableBuilder<GlobalSettingsData>{
      .valueListenable = settings.get(),
      .builder = [page](BuildContext&, const GlobalSettingsData& data, const Widget&) -> Widget {
        return page(data.daysOffName.label);
      }};
}

// Leaves subjectDropdown and taskExtras at their false defaults, so this list has neither a
// subject filter nor the task banners.
Widget XtraPageView::build(BuildContext&) const {
  return ActivityListPage{
      .cubit = sl().get<XtraPageCubit>(),
      .spec = {.screenName = "XtraPageView",
               .routePath = "/activities-screen/xtra-screen",
               .title = [](const ActivityListState&) { return fixed("Activities"); },
               .emptyState = [](BuildContext& c, const ActivityListState&) -> Widget {
                 return firstEntry(c, "assets/icons/ic_empty_xtra.png", "No activities planned",
                                   "Track clubs, sports and volunteering all in one\nplace.",
                                   "Activities just need a time and\nlocation \u2014 add your first.", "Add an activity", 4);
               }}};
}

}  // namespace plannora
