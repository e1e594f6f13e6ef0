// The task details page on the app's route table, as a student and as a parent see it: the
// task card, the due-soon line, the progress card and subtasks only for the student, and
// completing through the button with the celebration when the user has it on.
#include "lib/features/details/screens/task_details_screen.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/features/details/details_testing.h"
#include "lib/features/details/task_details_screen_cubit.h"
#include "lib/features/details/widgets/celebration_overlay.h"
#include "platform/core/service_locator.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/celebration_views.h"
#include "platform/ui/go_router.h"
#include "lib/model/records/route_arguments.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace task_details_screen_test {
namespace {

namespace find = ui::find;
using namespace std::chrono_literals;

// A one-off assignment that starts and ends at 15:30 and leaves its occurrence model and progress
// at their defaults. It is returned by value, so a test can change its own copy, as the repeating
// case does.
ScheduleItem dueSoonTask() {
  ScheduleItem t;
  // No ids: the page then does not reload from the calendar (this test has no backend).
  t.entityType = ScheduleItemType::task;
  t.subject.name = "maths";
  t.metaData.title = "Worksheet 4";
  t.metaData.description = "Questions 1-10";
  t.metaData.type = AllScheduleTaskType::assignment;
  t.startTime = "2025-03-10T15:30:00.000";  // the tester's clock reads 10:00
  t.endTime = "2025-03-10T15:30:00.000";
  t.taskHasTime = true;
  t.subtasks = {};
  return t;
}

using Calendar = testing::DetailScriptedUseCase<CalendarEventsDataModel, CalendarPageParam>;
using UpdateTasks = testing::DetailScriptedUseCase<TaskResponseModel, UpdateTasksParams>;
using Completion = testing::DetailScriptedUseCase<bool, std::string>;
using EditSubtask = testing::DetailScriptedUseCase<SaveSubTaskModel, SubtaskUploadParams>;

// The page under a router of its own, with its cubit's requests answered at once.
struct TaskPage {
  // The same name serves three places: the registration in the constructor, the screen's
  // cubitName, and the unregister in the destructor. If they differed, the screen would look up a
  // cubit that was never registered.
  static constexpr const char* kName = "TaskDetailsScreenDependencies::TaskDetailsScreenCubit-test";
  // Member order matters here. The tester is declared first, so it is destroyed last, after the
  // router and the cubit. The settings and complete members must also stand above cubit, because
  // its initializer reads them.
  ui::WidgetTester tester;
  // Shared with the cubit, so a value a test sets here is the one the cubit's dependencies hold.
  std::shared_ptr<SettingsDataNotifier> settings = std::make_shared<SettingsDataNotifier>();
  // Kept as a member, unlike the other scripted requests, so a test can count the completion
  // calls.
  std::shared_ptr<Completion> complete = std::make_shared<Completion>(true);
  std::shared_ptr<TaskDetailsScreenCubit> cubit = std::make_shared<TaskDetailsScreenCubit>(TaskDetailsScreenCubit::Deps{
      .getCalendarData = std::make_shared<Calendar>(CalendarEventsDataModel{}),
      .updateTasks = std::make_shared<UpdateTasks>(TaskResponseModel{}),
      .completeTask = complete,
      .inCompleteTask = std::make_shared<Completion>(true),
      .editSubtask = std::make_shared<EditSubtask>(SaveSubTaskModel{}),
      .settings = settings});
  std::shared_ptr<ui::GoRouter> router;

  // An empty childId gives the student's view and a filled one the parent's. The cubit is
  // registered before anything is pumped, since the screen finds it by name when it is built.
  explicit TaskPage(const ScheduleItem& task, std::string childId = "") {
    sl().registerSingleton<TaskDetailsScreenCubit>(cubit, kName);
    auto stub = [](const char* text) {
      return [text](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget { return ui::Text{.data = text}; };
    };
    // The router starts on "/list" so that the task page is pushed on top of something. The editor
    // and timer routes are plain text stubs, enough for a test to tell where a tap led. The task
    // builder captures the task and child id by value, because it runs again on later builds,
    // after the constructor's arguments may be gone.
    router = std::make_shared<ui::GoRouter>(ui::GoRouter::Config{
        .routes = {ui::GoRoute{.path = "/list", .builder = stub("List")},
                   ui::GoRoute{.path = "/task",
                               .builder = [task, childId](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                                 return TaskDetailsScreen{.item = task, .childId = childId, .cubitName = kName,
                                                          .returnPath = "/list"};
                               }},
                   ui::GoRoute{.path = "/update-task-screen", .builder = stub("Task editor")},
                   ui::GoRoute{.path = "/pomodoro-timer-screen", .builder = stub("Focus timer")}},
        .initialLocation = "/list"});
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
    auto pushed = router->push("/task");
    tester.pump();
    tester.pump(100ms);
  }
  // The order takes the page down before what it uses: go to the list and settle, then close the
  // cubit, let pending work run, and unregister it. Each test registers under the same name, so
  // leaving it behind would carry this cubit into the next test.
  ~TaskPage() {
    router->go("/list");
    tester.pumpAndSettle();
    cubit->close();
    tester.runAsync();
    sl().unregister<TaskDetailsScreenCubit>(kName);
  }
};

TEST(TaskDetailsScreen, AStudentSeesTheCardProgressAndSubtasks) {
  // Declared before the page, so the zone stays pinned until the page is gone. The task's times
  // carry no offset and are read as local.
  ZonePin utc("UTC");  // the due line counts from the local wall clock
  TaskPage page(dueSoonTask());
  EXPECT_TRUE(page.tester.any(find::text("Worksheet 4")));
  EXPECT_TRUE(page.tester.any(find::text("Maths")));  // the header: the subject, first word capitalised
  // From 10:00 to 15:30 is five and a half hours, and the line shows the whole hours, 5.
  EXPECT_TRUE(page.tester.any(find::text("Due in ~5 hours — finish today")));
  EXPECT_TRUE(page.tester.any(find::text("Progress rate")));
  EXPECT_TRUE(page.tester.any(find::text("0%")));
  EXPECT_TRUE(page.tester.any(find::text("Mark as Completed")));
  EXPECT_TRUE(page.tester.any(find::text("Notes")));
  EXPECT_TRUE(page.tester.any(find::text("Subtasks (This occurrence)")));
  EXPECT_FALSE(page.tester.any(find::text("Subtasks - every occurrence")));  // a one-off task
  EXPECT_FALSE(page.tester.any(find::bySemanticsLabel("Working")));
}

// Uses the same task as the student's test with only the child id added, so the missing cards
// follow from that id. The title is checked first to show that the page was built, as the absence
// checks would also pass on a blank one.
TEST(TaskDetailsScreen, AParentSeesNeitherProgressNorTimerNorSubtasks) {
  TaskPage page(dueSoonTask(), "child-1");
  EXPECT_TRUE(page.tester.any(find::text("Worksheet 4")));
  EXPECT_FALSE(page.tester.any(find::text("Progress rate")));
  EXPECT_FALSE(page.tester.any(find::text("Pomodoro Timer")));
  EXPECT_FALSE(page.tester.any(find::text("Subtasks (This occurrence)")));
}

TEST(TaskDetailsScreen, ARepeatingTaskWithoutASeriesShowsTheEmptyEveryOccurrenceList) {
  ScheduleItem task = dueSoonTask();
  // The model's text is "Repeating" while the chip reads "Recurring", so the chip does not simply
  // print this text.
  task.occurrenceModel = {"Repeating", GeneralOccurrenceListEnum::repeating};
  TaskPage page(task);
  EXPECT_TRUE(page.tester.any(find::text("Recurring")));
  // Scrolls to the very end (1.0) so that the subtasks heading is in view for the tap.
  page.tester.scrollToFraction(find::byType<ui::SingleChildScrollView>(), 1.0);
  page.tester.pump();
  page.tester.tap(find::text("Subtasks - every occurrence"));
  page.tester.pump();
  EXPECT_TRUE(page.tester.any(find::text("No subtasks yet")));
}

// The info mark beside "Subtasks" is there to explain: a tap shows its tip above it, on the page
// for a moment, and then the tip goes.
TEST(TaskDetailsScreen, TappingTheSubtasksInfoMarkShowsItsTipForAMoment) {
  // One string is looked up in two ways: as the mark's semantics label, present from the start,
  // and as visible text, present only while the tip is open.
  constexpr const char* kTip = "Break this task into smaller steps to manage larger assignments and track your progress.";
  TaskPage page(dueSoonTask());
  page.tester.scrollToFraction(find::byType<ui::SingleChildScrollView>(), 1.0);
  page.tester.pump();
  ASSERT_TRUE(page.tester.any(find::bySemanticsLabel(kTip)));
  EXPECT_FALSE(page.tester.any(find::text(kTip)));
  page.tester.tap(find::bySemanticsLabel(kTip));
  page.tester.pump();
  ASSERT_TRUE(page.tester.any(find::text(kTip)));
  const ui::Rect mark = page.tester.getRect(find::bySemanticsLabel(kTip));
  const ui::Rect tip = page.tester.getRect(find::text(kTip));
  // Y grows downwards, so a tip whose bottom is at or above the mark's top lies wholly over it.
  EXPECT_LE(tip.bottom(), mark.top) << "above the mark";
  EXPECT_GE(tip.left, 0);
  EXPECT_LE(tip.right(), 393) << "on the screen";
  page.tester.pump(1500ms);
  EXPECT_FALSE(page.tester.any(find::text(kTip)));
}

TEST(TaskDetailsScreen, CompletingCelebratesWhenTheSettingIsOn) {
  TaskPage page(dueSoonTask());
  // A copy is changed and set back as a whole, and this comes before the tap so the setting is on
  // when the completion happens.
  GlobalSettingsData withConfetti = page.settings->value();
  withConfetti.taskConfetti = true;
  page.settings->setValue(withConfetti);
  page.tester.tap(find::text("Mark as Completed"));
  page.tester.pump();
  page.tester.pump();
  EXPECT_EQ(page.complete->calls.size(), 1u);
  EXPECT_TRUE(page.tester.any(find::byType<ui::ConfettiView>()));
  EXPECT_EQ(page.tester.widget<ui::LottiePlayer>(find::byType<ui::LottiePlayer>()).asset, "assets/animations/Animation.json");
  EXPECT_TRUE(page.tester.any(find::text("Completed")));
  EXPECT_TRUE(page.tester.any(find::text("Mark as incomplete")));
  EXPECT_TRUE(page.tester.any(find::text("100%")));
  // The first pump moves the clock through the overlay's full duration and the second builds the
  // frame after it, where the confetti must be gone.
  page.tester.pump(CelebrationOverlay::kDuration);
  page.tester.pump();
  EXPECT_FALSE(page.tester.any(find::byType<ui::ConfettiView>()));
}

// Relies on a fresh settings notifier having taskConfetti off. "Completed" is checked too, so the
// missing confetti cannot come from a completion that failed.
TEST(TaskDetailsScreen, NoCelebrationWhenTheSettingIsOff) {
  TaskPage page(dueSoonTask());
  page.tester.tap(find::text("Mark as Completed"));
  page.tester.pump();
  page.tester.pump();
  EXPECT_TRUE(page.tester.any(find::text("Completed")));
  EXPECT_FALSE(page.tester.any(find::byType<ui::ConfettiView>()));
}

TEST(TaskDetailsScreen, EditOfAOneOffTaskOpensTheEditorDirectly) {
  TaskPage page(dueSoonTask());
  page.tester.tap(find::bySemanticsLabel("Edit"));
  page.tester.pump();
  page.tester.pump();
  EXPECT_TRUE(page.tester.any(find::text("Task editor")));
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the
  // assertion below ends the test before args is read.
  const auto* args = std::any_cast<UpdateScheduleScreenRouteArguments>(&page.router->currentState()->extra);
  ASSERT_NE(args, nullptr);
  EXPECT_TRUE(args->thisOccurrenceOnly);
  // The screen's own returnPath is handed on to the editor.
  EXPECT_EQ(args->returnPath, "/list");
}

}  // namespace
}  // namespace task_details_screen_test
}  // namespace plannora
