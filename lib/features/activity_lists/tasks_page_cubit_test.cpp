// The task list against the stand-in backend: paging at 80 % of the scroll (never twice at
// once, never after an empty page), the time and subject filters with their cache, ticking a
// task and completing all of a filter.
#include "lib/features/activity_lists/tasks_page_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/common/testing/signed_in_backend_testing.h"

namespace plannora {
namespace tasks_page_cubit_test {
namespace {

using testing::ScrolledList;
using testing::SignedInBackend;

struct TaskList {
  SignedInBackend backend;
  std::shared_ptr<IActivitiesScreenRepository> repository = std::make_shared<ActivitiesScreenRepositoryImpl>(
      std::make_shared<ActivitiesScreenRemoteDataSourceImpl>(backend.wrapper));
  std::shared_ptr<ScheduleUpdateNotifier> updates = std::make_shared<ScheduleUpdateNotifier>();
  std::shared_ptr<UsersSubjectsListNotifier> subjects = std::make_shared<UsersSubjectsListNotifier>();
  std::shared_ptr<TasksPageCubit> cubit;

  // Call it once per test: a second call would replace the cubit without closing the first. List
  // pages come from the backend's own repository, ticks go through the one built above.
  std::shared_ptr<TasksPageCubit> make() {
    cubit = TasksPageCubit::create({.useCase = std::make_shared<GetTasksActivitiesListUseCase>(backend.repository),
                                    .completeTask = std::make_shared<CompleteTask>(repository),
                                    .inCompleteTask = std::make_shared<InCompleteTask>(repository),
                                    .markAllCompleted = std::make_shared<MarkAllCompleted>(repository),
                                    .scheduleUpdates = updates,
                                    .subjects = subjects});
    return cubit;
  }
  // Runs before the members are destroyed, so the cubit closes while the backend and notifiers
  // still exist. The check covers a test that never called make().
  ~TaskList() {
    if (cubit) cubit->close();
  }
  // Runs the backend until neither flag is set; paginating is the one raised while page 2 loads.
  void loaded() {
    backend.runUntil([&] { return !cubit->state().pageLoading && !cubit->state().paginating; });
  }
  // The titles of every entry the selected filter shows, group by group.
  std::vector<std::string> shown() const {
    std::vector<std::string> titles;
    for (const auto& [group, items] : cubit->state().selectedGroups())
      for (const auto& item : items) titles.push_back(item.metaData.title);
    return titles;
  }
};

// Seven tasks, one a day from 11 to 17 March, give pages of 5, 2 and 0 entries, so a short page
// can be told from an empty one.
TEST(TasksPageCubit, PagesAtEightyPercentOnceAtATimeAndStopsOnAnEmptyPage) {
  TaskList list;
  for (int day = 11; day <= 17; ++day)
    list.backend.createTask("Essay " + std::to_string(day), "2025-03-" + std::to_string(day) + "T17:00:00.000");
  auto cubit = list.make();
  cubit->getTasksList();
  list.loaded();
  EXPECT_EQ(list.shown().size(), 5u);
  EXPECT_EQ(list.backend.activityRequests(), 1);

  ScrolledList scroll;
  // At 0.79 the count must stay at 1, while 0.8 below already starts page 2, so the threshold
  // itself is included.
  cubit->addScrollListener(scroll.at(0.79));
  list.backend.clock().runUntilIdle();
  EXPECT_EQ(list.backend.activityRequests(), 1) << "below 80 % nothing is asked";

  cubit->addScrollListener(scroll.at(0.8));
  // Checked without running the loop: the flag must already be up when the next two positions
  // arrive.
  EXPECT_TRUE(cubit->state().paginating);
  cubit->addScrollListener(scroll.at(0.9));  // while page 2 is on its way
  cubit->addScrollListener(scroll.at(1.0));
  list.loaded();
  EXPECT_EQ(list.backend.activityRequests(), 2) << "page 2 is asked for once";
  EXPECT_EQ(cubit->state().pageNo.at(TimeFilter::current), 2);
  EXPECT_EQ(list.shown().size(), 7u);
  // Page 2 brought 2 entries, fewer than 5, yet paging goes on: only an empty page ends it.
  EXPECT_TRUE(cubit->state().hasMoreData);

  cubit->addScrollListener(scroll.at(1.0));  // page 3 is empty
  list.loaded();
  EXPECT_EQ(list.backend.activityRequests(), 3);
  EXPECT_FALSE(cubit->state().hasMoreData);
  EXPECT_EQ(cubit->state().pageNo.at(TimeFilter::current), 2) << "an empty page is not recorded";
  // Page 3 came back empty and hasMoreData is false, so these three positions at the very end must
  // send nothing.
  for (int i = 0; i < 3; ++i) cubit->addScrollListener(scroll.at(1.0));
  list.backend.settle();
  EXPECT_EQ(list.backend.activityRequests(), 3) << "no request after the end";
  EXPECT_EQ(list.shown().size(), 7u);

  // A refresh starts over and pages again.
  list.backend.createTask("Essay 18", "2025-03-18T17:00:00.000");
  list.backend.runUntil([&] { return true; });
  // Eight tasks are stored now. The refresh shows page 1 alone, 5 entries instead of 7, and sets
  // hasMoreData again after the empty page had cleared it.
  auto refresh = cubit->onRefresh();
  list.backend.run(std::move(refresh));
  EXPECT_TRUE(cubit->state().hasMoreData);
  EXPECT_EQ(list.shown().size(), 5u);
}

// Seven tasks of one day split into hours 10 to 14 on page 1 and 15 and 16 on page 2. Both parts
// get the same title, so the second has to be appended to the existing group.
TEST(TasksPageCubit, ALaterPageExtendsAGroupOfTheSameTitle) {
  TaskList list;
  // All seven fall in "This Week" or later groups; page 2 continues the last group of page 1.
  for (int hour = 10; hour <= 16; ++hour)
    list.backend.createTask("Reading " + std::to_string(hour), "2025-03-13T" + std::to_string(hour) + ":00:00.000");
  auto cubit = list.make();
  cubit->getTasksList();
  list.loaded();
  ASSERT_EQ(cubit->state().selectedGroups().size(), 1u);
  const std::string title = cubit->state().selectedGroups()[0].first;
  ScrolledList scroll;
  cubit->addScrollListener(scroll.at(0.85));
  list.loaded();
  ASSERT_EQ(cubit->state().selectedGroups().size(), 1u) << "no second group of the same title";
  EXPECT_EQ(cubit->state().selectedGroups()[0].first, title);
  EXPECT_EQ(list.shown(), (std::vector<std::string>{"Reading 10", "Reading 11", "Reading 12", "Reading 13",
                                                    "Reading 14", "Reading 15", "Reading 16"}));
}

// Two tasks fall under current and two under past, and one of each pair has the subject, so the
// time filter and the subject filter can be told apart in the titles shown.
TEST(TasksPageCubit, TimeFiltersAreCachedAndTheSubjectReloadsTheSelectedOne) {
  TaskList list;
  const std::string maths = list.backend.createSubject("maths");
  list.backend.createTask("Maths sheet", "2025-03-12T17:00:00.000", maths);
  list.backend.createTask("Reading", "2025-03-12T18:00:00.000");
  list.backend.createTask("Old maths quiz", "2025-03-03T17:00:00.000", maths);
  list.backend.createTask("Old reading", "2025-03-04T17:00:00.000");
  // Set before make(), so the cubit has to pick up a value the notifier already holds, not only
  // later changes.
  list.subjects->setValue({SubjectModel{.id = maths, .title = "maths"}});
  auto cubit = list.make();
  EXPECT_EQ(cubit->state().studentSubjects,
            (std::vector<CustomSubjectDropdownModel>{{"All Subjects", ""}, {"Maths", maths}}));
  cubit->getTasksList();
  list.loaded();
  EXPECT_EQ(list.shown(), (std::vector<std::string>{"Maths sheet", "Reading"}));

  cubit->onTimeFilterChanged(TimeFilter::past, 1);
  list.loaded();
  EXPECT_EQ(cubit->state().selectedTabIndex, 1);
  EXPECT_EQ(list.shown(), (std::vector<std::string>{"Old reading", "Old maths quiz"}));
  EXPECT_EQ(list.backend.activityRequests(), 2);

  cubit->onTimeFilterChanged(TimeFilter::current, 0);
  list.backend.settle();
  EXPECT_EQ(list.backend.activityRequests(), 2) << "the cached groups show without a request";
  EXPECT_EQ(list.shown(), (std::vector<std::string>{"Maths sheet", "Reading"}));

  // Going back to past uses its cached groups, so the one new request counted below, the third,
  // belongs to the subject change.
  cubit->onTimeFilterChanged(TimeFilter::past, 1);
  cubit->subjectFilterChanged({"Maths", maths});
  list.loaded();
  EXPECT_EQ(list.backend.activityRequests(), 3);
  EXPECT_EQ(list.shown(), (std::vector<std::string>{"Old maths quiz"}));
  cubit->subjectFilterChanged({"Maths", maths});  // the same subject again: nothing
  list.backend.settle();
  EXPECT_EQ(list.backend.activityRequests(), 3);

  // A new subject list puts the choice back on "All Subjects" and shows every subject again.
  list.subjects->setValue({SubjectModel{.id = maths, .title = "maths"}, SubjectModel{.id = "x", .title = "ART"}});
  list.loaded();
  EXPECT_EQ(cubit->state().selectedFilter, allSubjectsOption());
  EXPECT_EQ(cubit->state().studentSubjects.back(), (CustomSubjectDropdownModel{"Art", "x"}));
  EXPECT_EQ(list.shown(), (std::vector<std::string>{"Old reading", "Old maths quiz"}));
}

TEST(TasksPageCubit, TickingShowsTheVeilAndReloadsAFailedTickOnlyEndsIt) {
  TaskList list;
  list.backend.createTask("Lab report", "2025-03-12T17:00:00.000");
  auto cubit = list.make();
  cubit->getTasksList();
  list.loaded();
  ScheduleItem task = cubit->state().selectedGroups().at(0).second.at(0);
  ASSERT_FALSE(task.completed);

  cubit->onToggleTaskComplete(task);
  EXPECT_TRUE(cubit->state().isTogglingComplete);
  list.backend.runUntil([&] { return !cubit->state().isTogglingComplete; });
  EXPECT_EQ(list.backend.requests("GET /user-calendar/task-completed/" + task.id), 1);
  ASSERT_EQ(list.shown().size(), 1u);
  // Read again after the reload: toggle() chooses by the item's own flag, and the old copy with
  // completed false would send task-completed a second time.
  task = cubit->state().selectedGroups().at(0).second.at(0);
  EXPECT_TRUE(task.completed) << "the reloaded page shows the tick";

  cubit->onToggleTaskComplete(task);
  list.backend.runUntil([&] { return !cubit->state().isTogglingComplete; });
  EXPECT_EQ(list.backend.requests("GET /user-calendar/task-incompleted/" + task.id), 1);
  EXPECT_FALSE(cubit->state().selectedGroups().at(0).second.at(0).completed);

  const int before = list.backend.activityRequests();
  // The copied task still has completed true from the earlier read, so this tick goes to the
  // task-incompleted path with an unknown id.
  ScheduleItem unknown = task;
  unknown.id = "no-such-task";
  cubit->onToggleTaskComplete(unknown);
  list.backend.runUntil([&] { return !cubit->state().isTogglingComplete; });
  EXPECT_EQ(list.backend.activityRequests(), before) << "a failed tick reloads nothing";
  EXPECT_FALSE(cubit->state().hasError);
}

// The tasks of 1 and 8 March are overdue and the one of 20 March is not, so the bulk request must
// cover two and leave the third.
TEST(TasksPageCubit, CompletingAllOnOverdueSendsEveryIdOfEveryGroupInOneRequest) {
  TaskList list;
  list.backend.createTask("Late essay", "2025-03-01T17:00:00.000");
  list.backend.createTask("Late sheet", "2025-03-08T17:00:00.000");
  list.backend.createTask("Future", "2025-03-20T17:00:00.000");
  auto cubit = list.make();
  cubit->getTasksList();
  list.loaded();
  cubit->onTimeFilterChanged(TimeFilter::overDue, 2);
  list.loaded();
  EXPECT_EQ(cubit->state().entryCount(TimeFilter::overDue), 2u);
  EXPECT_GE(cubit->state().selectedGroups().size(), 2u) << "the two lie in different lateness groups";

  cubit->markAllAsCompleted();
  // The count falls to 0 only when page 1 has been reloaded, so this waits for both the request
  // and the reload.
  list.backend.runUntil([&] { return cubit->state().entryCount(TimeFilter::overDue) == 0; });
  EXPECT_EQ(list.backend.requests("POST /user-calendar/complete-all"), 1);
  // Upcoming was not part of it.
  cubit->onTimeFilterChanged(TimeFilter::current, 0);
  // Refreshes so that the check reads the backend's answer and not the groups cached before the
  // bulk request.
  auto refresh = cubit->onRefresh();
  list.backend.run(std::move(refresh));
  EXPECT_FALSE(cubit->state().selectedGroups().at(0).second.at(0).completed);

  // Nothing loaded for a filter: nothing is sent.
  cubit->onTimeFilterChanged(TimeFilter::overDue, 2);
  list.backend.settle();
  // The reload left overDue empty, so no ids are gathered, the call returns early and the count
  // stays at 1.
  cubit->markAllAsCompleted();
  list.backend.settle();
  EXPECT_EQ(list.backend.requests("POST /user-calendar/complete-all"), 1);
}

TEST(TasksPageCubit, ASavedTaskReloadsHalfASecondLaterAndOtherKindsDoNot) {
  TaskList list;
  auto cubit = list.make();
  cubit->getTasksList();
  list.loaded();
  // Created straight in the backend after the first load, so the list can learn of it only through
  // a reload.
  list.backend.createTask("New task", "2025-03-12T17:00:00.000");

  list.updates->setValue({ScheduleUpdateNotifierEnum::exam});
  list.backend.settle();
  EXPECT_EQ(list.backend.activityRequests(), 1);

  list.updates->setValue({ScheduleUpdateNotifierEnum::tasks});
  // The loading flag shows during the delay, before there is a request: none has gone out at 499
  // ms, and one follows when the 500 ms are full.
  EXPECT_TRUE(cubit->state().loading);
  list.backend.clock().advance(std::chrono::milliseconds(499));
  EXPECT_EQ(list.backend.activityRequests(), 1);
  list.backend.clock().advance(std::chrono::milliseconds(1));
  list.loaded();
  EXPECT_EQ(list.backend.activityRequests(), 2);
  EXPECT_FALSE(cubit->state().loading);
  EXPECT_EQ(list.shown(), (std::vector<std::string>{"New task"}));
}

TEST(TasksPageCubit, AFailedPageReportsTheServersMessageOnceAndKeepsTheGroups) {
  TaskList list;
  list.backend.createTask("Essay", "2025-03-12T17:00:00.000");
  auto cubit = list.make();
  cubit->getTasksList();
  list.loaded();
  // The fault is set after the first load and for a count of 1, so the refresh is the request that
  // fails and the later load of past is not affected.
  list.backend.hook("/__test/faults", R"({"path_prefix":"/user-calendar/activities","status":400,"count":1})");
  auto refresh = cubit->onRefresh();
  list.backend.run(std::move(refresh));
  EXPECT_TRUE(cubit->state().hasError);
  EXPECT_FALSE(cubit->state().errorMessage.empty());
  EXPECT_EQ(list.shown(), (std::vector<std::string>{"Essay"}));
  cubit->onTimeFilterChanged(TimeFilter::past, 1);
  // Checked before the loop runs again, so the error has to go with the filter change itself, not
  // with a successful answer.
  EXPECT_FALSE(cubit->state().hasError) << "the next state no longer carries the error";
  EXPECT_TRUE(cubit->state().errorMessage.empty());
  // Lets the load of past finish before the fixture closes the cubit.
  list.loaded();
}

}  // namespace
}  // namespace tasks_page_cubit_test
}  // namespace plannora
