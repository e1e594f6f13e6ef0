// The task details state: progress spread over subtasks, the progress update's exact body
// (the time of day kept), completion and reopening, subtasks driving the task's completion,
// and reloads where only the newest answer applies.
#include "lib/features/details/task_details_screen_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/details/details_testing.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace task_details_screen_cubit_test {
namespace {

using testing::DetailScriptedUseCase;
using Calendar = DetailScriptedUseCase<CalendarEventsDataModel, CalendarPageParam>;
using UpdateTasks = DetailScriptedUseCase<TaskResponseModel, UpdateTasksParams>;
using Completion = DetailScriptedUseCase<bool, std::string>;
using EditSubtask = DetailScriptedUseCase<SaveSubTaskModel, SubtaskUploadParams>;

// `day` sets the start time and with it the place in a sorted list. The end time, an hour later,
// is what a save sends as the due date.
SubtaskItemModel subtask(const std::string& id, bool completed, SubTasksTypes type = SubTasksTypes::owned, int day = 1) {
  SubtaskItemModel s = SubtaskItemModel::empty();
  s.id = id;
  s.title = "Step " + id;
  s.completed = completed;
  s.type = type;
  s.startTime = DateTime::local(2025, 3, day, 9);
  s.endTime = DateTime::local(2025, 3, day, 10);
  return s;
}

// Carries no due date and no series start, so a reload takes startTime as its anchor.
ScheduleItem task(std::vector<SubtaskItemModel> subtasks = {}) {
  ScheduleItem t;
  t.id = "occ-1";
  t.scheduleId = "series-1";
  t.subjectId = "sub-1";
  t.entityType = ScheduleItemType::task;
  t.metaData.title = "Essay draft";
  t.metaData.description = "Two pages";
  t.metaData.type = AllScheduleTaskType::essay;
  t.startTime = "2025-03-12T16:30:00.000";
  t.endTime = "2025-03-12T16:30:00.000";
  t.taskHasTime = true;
  // A fraction, as the server sends it; the page shows it as 25.
  t.percentage = 0.25;
  t.subtasks = std::move(subtasks);
  return t;
}

// A cubit wired to scripted use cases that record their calls and succeed unless a test sets other
// answers. The calendar answers with no items, so the opening reload finds no match and the item
// passed in stays on the page.
struct Page {
  ui::WidgetTester tester;
  std::shared_ptr<Calendar> calendar = std::make_shared<Calendar>(CalendarEventsDataModel{});
  std::shared_ptr<UpdateTasks> update = std::make_shared<UpdateTasks>(TaskResponseModel{});
  std::shared_ptr<Completion> complete = std::make_shared<Completion>(true);
  std::shared_ptr<Completion> reopen = std::make_shared<Completion>(true);
  std::shared_ptr<EditSubtask> edit = std::make_shared<EditSubtask>(SaveSubTaskModel{});
  std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate = std::make_shared<ScheduleUpdateNotifier>();
  // Declared after the use cases because members are initialised in declaration order and this one
  // copies their pointers.
  std::shared_ptr<TaskDetailsScreenCubit> cubit = std::make_shared<TaskDetailsScreenCubit>(TaskDetailsScreenCubit::Deps{
      .getCalendarData = calendar, .updateTasks = update, .completeTask = complete, .inCompleteTask = reopen,
      .editSubtask = edit, .scheduleUpdate = scheduleUpdate});
  explicit Page(const ScheduleItem& item) {
    cubit->onScheduleItem(item);
    // Lets the opening reload finish, so a test starts with the refreshing flag cleared.
    tester.runAsync();
  }
  ~Page() { cubit->close(); }
  const ScheduleItem& shown() const { return cubit->state().subjectItem; }
};

// One character per subtask in list order: "x." means the first is done and the second open.
std::string completedFlags(const std::vector<SubtaskItemModel>& list) {
  std::string out;
  for (const auto& s : list) out += s.completed ? 'x' : '.';
  return out;
}

TEST(TaskProgress, SpreadsOverSubtasksInListOrder) {
  // The second and fourth start ticked, so the rows also show that old ticks are overwritten: the
  // 0 % row has to clear both.
  const std::vector<SubtaskItemModel> four{subtask("a", false), subtask("b", true), subtask("c", false), subtask("d", true)};
  struct Row {
    const char* note;
    double percent;
    const char* flags;
  };
  // Values just below a step matter most: 24 % of four is 0.96 and ticks none, 99 % is 3.96 and
  // ticks three. Rounding to the nearest number would fail both rows.
  const Row rows[] = {{"0 % opens every step", 0, "...."},
                      {"24 % is not yet one of four", 24, "...."},
                      {"25 % completes the first", 25, "x..."},
                      {"60 % completes floor(2.4) = 2", 60, "xx.."},
                      {"99 % leaves the last open", 99, "xxx."},
                      {"100 % completes all", 100, "xxxx"},
                      {"above 100 is clamped", 130, "xxxx"},
                      {"below 0 is clamped", -5, "...."}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(completedFlags(resyncSubtasksToPercentage(four, row.percent)), row.flags);
  }
  // An empty list has no share to compute: resyncing gives an empty list back, and the percentage
  // passed in, 42, is returned unchanged.
  EXPECT_TRUE(resyncSubtasksToPercentage({}, 60).empty());
  EXPECT_EQ(subtaskCompletionPercentage({}, 42), 42);
  EXPECT_DOUBLE_EQ(subtaskCompletionPercentage({subtask("a", true), subtask("b", false), subtask("c", false)}, 0),
                   100.0 / 3);
}

TEST(TaskProgress, UpdateBodyKeepsTheTimeOfDayAndRoundsThePercentage) {
  Page page(task());
  EXPECT_FALSE(page.cubit->state().isRefreshingOccurrence) << "reload still running";
  EXPECT_DOUBLE_EQ(page.shown().percentage, 25);  // the server's fraction on the page's scale
  // 33.6 tells rounding from cutting off: the body below must say "34", not "33". The empty child
  // id must leave childId unset.
  page.cubit->updatePercentage(33.6, "");
  page.tester.runAsync();
  ASSERT_EQ(page.update->calls.size(), 1u);
  const UpdateTasksParams& sent = page.update->calls[0];
  EXPECT_TRUE(sent.onlyThisEvent);
  EXPECT_FALSE(sent.childId.has_value());
  // Compares the serialized text, so the order of the keys and the kind of each value count too:
  // the percentage is a string, the time flag a boolean.
  EXPECT_EQ(boost::json::serialize(sent.toJson()),
            R"({"id":"occ-1","entity_type":"TASK","subject_id":"sub-1","meta_data":{"title":"Essay draft",)"
            R"("description":"Two pages","type":"Essay"},"type":"ONCE","is_reoccuring":false,"percentage":"34",)"
            R"("task_has_time":true})");
  EXPECT_EQ(page.cubit->state().stateEnum, TaskDetailsStateEnum::success);

  // An all-day task stays all-day; a parent's change names the child.
  ScheduleItem allDay = task();
  allDay.taskHasTime = false;
  const UpdateTasksParams parent = progressUpdateParams(allDay, 50, "child-7");
  // Checked on progressUpdateParams directly, which needs no page or request.
  EXPECT_EQ(parent.toJson().at("task_has_time"), false);
  // The child travels in the query parameters.
  EXPECT_EQ(boost::json::serialize(parent.queryParams()), R"({"child_id":"child-7"})");
}

// Runs both directions on one page, since the reopening half needs the completed task that the
// first half leaves behind.
TEST(TaskProgress, HundredCompletesAndBelowHundredReopens) {
  Page page(task({subtask("a", false), subtask("b", false)}));
  page.cubit->updatePercentage(100, "");
  page.tester.runAsync();
  // The progress save is followed by the completion request, sent with the occurrence's id rather
  // than the id of its series.
  EXPECT_EQ(page.complete->calls, std::vector<std::string>{"occ-1"});
  EXPECT_TRUE(page.shown().completed);
  EXPECT_EQ(page.shown().percentage, 100);
  EXPECT_EQ(completedFlags(page.shown().subtasks), "xx");
  // Each step's completion was saved once, by the progress save (the completion found nothing left to change).
  ASSERT_EQ(page.edit->calls.size(), 2u);
  EXPECT_EQ(boost::json::serialize(page.edit->calls[0].toJson()),
            R"({"title":"Step a","due_date":"2025-03-01T10:00:00.000","percentage":"0","type":"OWNED","completed":true})");

  // 99 % of two subtasks is 1.98, so one stays ticked. The task is completed at this point and the
  // value is below 100, which makes savePercentage send the reopen request.
  page.cubit->updatePercentage(99, "");
  page.tester.runAsync();
  EXPECT_EQ(page.reopen->calls.size(), 1u);
  EXPECT_FALSE(page.shown().completed);
  // The tick on "a" shows that reopening this way does not clear the list, as marking the task
  // incomplete would.
  EXPECT_EQ(completedFlags(page.shown().subtasks), "x.");
  EXPECT_EQ(page.cubit->state().stateEnum, TaskDetailsStateEnum::success);
}

TEST(TaskProgress, FailedSaveKeepsTheShownProgressAndReportsFailure) {
  Page page(task());
  // Replaces the default success, so the progress save is refused.
  page.update->answers = {std::unexpected(Failure(ServerFailure("offline")))};
  page.cubit->updatePercentage(100, "");
  page.tester.runAsync();
  EXPECT_EQ(page.cubit->state().stateEnum, TaskDetailsStateEnum::failure);
  // 100 would normally complete the task, but a refused save returns before that step.
  EXPECT_TRUE(page.complete->calls.empty());
  // The percentage was emitted before the request and is not rolled back, while the completed flag
  // is set only after a successful completion.
  EXPECT_EQ(page.shown().percentage, 100);
  EXPECT_FALSE(page.shown().completed);
}

TEST(TaskCompletion, CompleteAndReopenMoveEverySubtask) {
  Page page(task({subtask("a", true), subtask("b", false)}));
  int announcements = 0;
  // Added after the page has opened, so it counts only what the completion announces.
  page.scheduleUpdate->addListener([&] { ++announcements; });
  page.cubit->markTaskAsComplete();
  // Checked before the pending work runs: the in-progress state is emitted by the call itself.
  EXPECT_EQ(page.cubit->state().stateEnum, TaskDetailsStateEnum::markCompleteInProgress);
  page.tester.runAsync();
  EXPECT_TRUE(page.shown().completed);
  EXPECT_EQ(completedFlags(page.shown().subtasks), "xx");
  EXPECT_EQ(page.edit->calls.size(), 1u);  // only "b" changed
  // setCompleted announces once, after the subtask saves, and not once per subtask.
  EXPECT_EQ(announcements, 1);

  page.complete->answers = {true};
  page.reopen->answers = {std::unexpected(Failure(ServerFailure("nope")))};
  page.cubit->markTaskAsInComplete();
  page.tester.runAsync();
  EXPECT_EQ(page.cubit->state().stateEnum, TaskDetailsStateEnum::failure);
  // The refusal returns before the final emit, so the flag from the completion above remains.
  EXPECT_TRUE(page.shown().completed);  // unchanged by the failed reopen
}

TEST(TaskSubtasks, LastOpenStepCompletesTheTaskAndReopeningOneReopensIt) {
  Page page(task({subtask("a", true), subtask("b", false)}));
  // Ticking "b" turns "x." into "xx", which makes syncParentCompletionWithSubtasks complete the
  // task.
  page.cubit->toggleSubtaskCompletion(page.shown().subtasks[1]);
  // The id is marked as loading by the call itself, before the save has run, and is removed once
  // the tick has been applied.
  EXPECT_EQ(page.cubit->state().loadingSubtaskIds, std::set<std::string>{"b"});
  page.tester.runAsync();
  EXPECT_TRUE(page.cubit->state().loadingSubtaskIds.empty());
  EXPECT_EQ(page.complete->calls.size(), 1u);
  EXPECT_TRUE(page.shown().completed);

  // Unticks "a" on the completed task, leaving ".x": not all are done any more, so the task is
  // reopened.
  page.cubit->toggleSubtaskCompletion(page.shown().subtasks[0]);
  page.tester.runAsync();
  EXPECT_EQ(page.reopen->calls.size(), 1u);
  EXPECT_FALSE(page.shown().completed);
  // One of two done. A value of 0 would mean the reopening had gone through setCompleted(false),
  // which also resets the progress.
  EXPECT_EQ(page.shown().percentage, 50);
}

TEST(TaskSubtasks, AddUpdateDeleteKeepTheListSortedAndTheShareLocal) {
  Page page(task({subtask("b", false, SubTasksTypes::owned, 5)}));
  // "a" starts on day 2 and "b" on day 5, so the new subtask is appended and then sorted to the
  // front. With "a" done, one of two gives 50.
  page.cubit->updateSubtask({.subtask = subtask("a", true, SubTasksTypes::owned, 2), .action = SubtaskActionEnum::add});
  page.tester.runAsync();
  ASSERT_EQ(page.shown().subtasks.size(), 2u);
  EXPECT_EQ(page.shown().subtasks[0].id, "a");
  EXPECT_EQ(page.shown().percentage, 50);
  EXPECT_TRUE(page.update->calls.empty());  // the share is not sent

  // This copy starts on day 1 while the stored one starts on day 2; it is still removed, because
  // deletion compares ids alone.
  page.cubit->updateSubtask({.subtask = subtask("a", true), .action = SubtaskActionEnum::delete_});
  page.tester.runAsync();
  EXPECT_EQ(page.shown().subtasks.size(), 1u);
  // Only the open "b" is left, so none of one is done.
  EXPECT_EQ(page.shown().percentage, 0);

  // A shared step on a task without a series record leaves the series absent.
  page.cubit->updateSubtask({.subtask = subtask("s", false, SubTasksTypes::shared), .action = SubtaskActionEnum::add});
  page.tester.runAsync();
  EXPECT_EQ(page.shown().userSchedule, nullptr);
}

TEST(TaskReload, AnOvertakenAnswerIsDropped) {
  ui::WidgetTester tester;
  ScheduleItem first = task();
  first.metaData.title = "first";
  ScheduleItem second = task();
  // Both items share a series id; the different occurrence ids and titles tell which answer
  // reached the page.
  second.id = "occ-2";
  second.metaData.title = "second";
  ScheduleItem firstFromServer = first;
  firstFromServer.metaData.title = "first (server)";
  ScheduleItem secondFromServer = second;
  secondFromServer.metaData.title = "second (server)";

  auto calendar = std::make_shared<Calendar>(CalendarEventsDataModel{.data = {firstFromServer}});
  calendar->answers.push_back(CalendarEventsDataModel{.data = {secondFromServer}});
  calendar->waits = {std::chrono::seconds(5), std::chrono::seconds(1)};  // the first answer comes last
  // The calendar is the only dependency given, which is enough because a reload uses no other.
  auto cubit = std::make_shared<TaskDetailsScreenCubit>(TaskDetailsScreenCubit::Deps{.getCalendarData = calendar});
  cubit->onScheduleItem(first);
  // Opened without letting the first reload finish, so both requests are pending and the first
  // one's generation is already outdated.
  cubit->onScheduleItem(second);
  // At 2 s only the second answer, due after 1 s, has arrived.
  tester.pump(std::chrono::seconds(2));
  EXPECT_EQ(cubit->state().subjectItem.metaData.title, "second (server)");
  EXPECT_FALSE(cubit->state().isRefreshingOccurrence);
  // Now at 7 s, past the first answer's 5 s. It arrives with generation 1 while the counter stands
  // at 2, so the title must not change.
  tester.pump(std::chrono::seconds(5));
  EXPECT_EQ(cubit->state().subjectItem.metaData.title, "second (server)");
  ASSERT_EQ(calendar->calls.size(), 2u);
  // The anchor is the start time: -3 .. +3 days around it.
  EXPECT_EQ(calendar->calls[0].startDate, "2025-03-09T16:30:00.000");
  EXPECT_EQ(calendar->calls[0].endDate, "2025-03-15T16:30:00.000");
  EXPECT_FALSE(calendar->calls[0].childId.has_value());
  cubit->close();
}

TEST(TaskReload, FoundOccurrenceIsScaledAndKeepsTheOverdueFlag) {
  ScheduleItem opened = task();
  // The server's copy below says false, so the check at the end can tell which of the two flags
  // was kept.
  opened.overDue = true;
  ScheduleItem fromServer = task();
  fromServer.percentage = 0.5;
  fromServer.overDue = false;
  fromServer.id = "other-occurrence";  // found by its series id
  Page page(ScheduleItem{});
  page.calendar->answers = {CalendarEventsDataModel{.data = {fromServer}}};
  page.cubit->onScheduleItem(opened);
  page.tester.runAsync();
  // The match replaces the item that was opened, its id included.
  EXPECT_EQ(page.shown().id, "other-occurrence");
  // The server's 0.5 on the page's scale.
  EXPECT_EQ(page.shown().percentage, 50);
  EXPECT_TRUE(page.shown().overDue);

  page.calendar->answers = {std::unexpected(Failure(ServerFailure("down")))};
  // Opening puts occ-1 back on the page at once, in place of the occurrence found before. The
  // failed reload then only clears the refreshing flag.
  page.cubit->onScheduleItem(opened);
  page.tester.runAsync();
  EXPECT_EQ(page.shown().id, "occ-1");  // the one passed in stays
  EXPECT_FALSE(page.cubit->state().isRefreshingOccurrence);
}

}  // namespace
}  // namespace task_details_screen_cubit_test
}  // namespace plannora
