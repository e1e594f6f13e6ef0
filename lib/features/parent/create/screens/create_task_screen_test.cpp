// The parent's task page as a parent uses it: the form waits behind the subjects gate until the
// student's subjects arrive, a failed load asks to retry or leave, a save without a subject is
// refused, a save tells the portal and closes the page with its toast, and the type pills
// switch forms for the same student.
#include "lib/features/parent/create/screens/create_task_screen.h"

#include <gtest/gtest.h>

#include "lib/features/common/testing/editor_testing.h"
#include "lib/features/parent/create/screens/create_page_testing.h"
#include "platform/ui/testing/overlay_queries.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace create_task_screen_test {
namespace {

using namespace std::chrono_literals;
using testing::RecordingUseCase;
using GetSubjects = RecordingUseCase<ManageSubjectResponseModel, std::string>;
using AddTasks = RecordingUseCase<ScheduleItem, TasksParams>;
namespace find = ui::find;

// Both the page and its cubit are given these arguments; the expected texts below, such as "Emma"
// and "Grade 8", derive from them.
const CreateFormArgs kArgs{.childId = "kid-1",
                           .studentName = "Emma Stone",
                           .grade = "Grade 8",
                           .parentName = "Ada Lovelace",
                           .parentEmail = "ada@example.com"};

// The task page pushed over a list page, its cubit over recording use cases.
struct TaskPage {
  // The wait holds back the subjects answer so that a test can look at the loading gate first;
  // nullopt is for tests that do not need that. Answer and wait are set before the cubit is
  // created so its first load sees them, and the cubit must exist before open(), because the
  // route's builder reads it.
  explicit TaskPage(Result<ManageSubjectResponseModel> subjects, std::optional<Duration> wait = 2s) {
    getSubjects->answer = std::move(subjects);
    getSubjects->wait = wait;
    changed->addListener([this] { ++signals; });
    cubit = CreateTaskCubit::create({.getSubjects = getSubjects, .addTasks = add, .scheduleChanged = changed}, kArgs);
    host.open();
  }
  // Leaving the form first takes the page down while everything it uses still exists. Members are
  // destroyed in reverse order, so host, declared first, goes last and would otherwise outlive the
  // cubit and the notifier.
  ~TaskPage() {
    host.close();
    cubit->close();
    tester.runAsync();
  }
  // Three seconds outlast the default two-second wait of the subjects answer; the extra half
  // second gives what follows, such as the error dialog, time to appear.
  void settle() {
    tester.pump(3s);
    tester.pump(500ms);
  }

  // The lambda captures this before cubit is constructed, which works because it is not called
  // until the form route is built.
  testing::CreatePageHost host{[this] { return ui::Widget(CreateTaskScreen{.args = kArgs, .cubit = cubit}); }};
  // Refers into host, so it has to be declared after it.
  ui::WidgetTester& tester = host.tester;
  std::shared_ptr<GetSubjects> getSubjects = std::make_shared<GetSubjects>(ManageSubjectResponseModel{});
  std::shared_ptr<AddTasks> add = std::make_shared<AddTasks>(ScheduleItem{});
  std::shared_ptr<ParentScheduleChangedNotifier> changed = std::make_shared<ParentScheduleChangedNotifier>();
  std::shared_ptr<CreateTaskCubit> cubit;
  int signals = 0;
};

ManageSubjectResponseModel maths() {
  return ManageSubjectResponseModel{.success = true, .data = {SubjectModel{.id = "s-1", .color = "#112233", .title = "Maths"}}};
}

TEST(CreateTaskScreen, TheFormWaitsForTheStudentsSubjectsThenSavesToTheirCalendar) {
  TaskPage page(maths());
  EXPECT_TRUE(page.tester.any(find::text("New task")));
  EXPECT_TRUE(page.tester.any(find::text("Adds to Emma\u2019s calendar \u00b7 Grade 8")));
  EXPECT_TRUE(page.tester.any(find::bySemanticsLabel("Loading subjects")));

  // Up to here the two-second answer is still pending, which is why the loading label was found.
  page.settle();
  EXPECT_FALSE(page.tester.any(find::bySemanticsLabel("Loading subjects")));
  page.tester.enterText(find::bySemanticsLabel("Title"), "Practice set 9");
  page.tester.tap(find::text("Save"));
  page.tester.pump();
  // With subjects available, a title alone is not enough: the save is refused before the use case
  // is called.
  EXPECT_EQ(ui::openToasts(page.tester), std::vector<std::string>{"Please choose a subject"});
  EXPECT_TRUE(page.add->calls.empty());

  page.tester.tap(find::text("Select subject"));
  page.tester.pumpAndSettle();
  page.tester.tap(find::text("Maths"));
  page.tester.pump();
  page.tester.tap(find::text("Done"));
  page.tester.pumpAndSettle();
  page.tester.tap(find::text("Save"));
  page.tester.pump();
  page.tester.pump(100ms);
  // Asserted rather than expected, because the next lines index the first call.
  ASSERT_EQ(page.add->calls.size(), 1u);
  EXPECT_EQ(page.add->calls[0].subjectId, "s-1");
  EXPECT_EQ(page.add->calls[0].childId, std::optional<std::string>("kid-1"));
  // One save signals the portal once, and the refused attempt before it added nothing.
  EXPECT_EQ(page.signals, 1);
  EXPECT_EQ(ui::openToasts(page.tester), std::vector<std::string>{"Task added to Emma\u2019s calendar"});
  // The toast is checked before this, while it is still open; settling then lets the page finish
  // closing.
  page.tester.pumpAndSettle();
  EXPECT_TRUE(page.tester.any(find::text("List")));
}

TEST(CreateTaskScreen, SubjectsThatFailToLoadAskToRetryOrLeave) {
  TaskPage page(std::unexpected(ServerFailure("No Internet Connection")));
  page.settle();
  EXPECT_TRUE(page.tester.any(find::text("Couldn't load subjects")));
  EXPECT_TRUE(page.tester.any(
      find::text("We couldn't load Emma's subjects. Check your connection and try again.")));

  // The answer is swapped before the tap, so the retried load is the one that succeeds.
  page.getSubjects->answer = maths();
  page.tester.tap(find::text("Retry"));
  page.settle();
  EXPECT_FALSE(page.tester.any(find::text("Couldn't load subjects")));
  // The first load and the retry.
  EXPECT_EQ(page.getSubjects->calls.size(), 2u);
  EXPECT_TRUE(page.cubit->state().subjectChoice.subjectsLoaded);

  // A second failure asks again; "Cancel" leaves the form without saving.
  page.getSubjects->answer = std::unexpected(ServerFailure("No Internet Connection"));
  // The successful retry cleared the error, so this failure is again a change from no error to
  // error and reopens the dialog.
  page.cubit->loadSubjects();
  page.settle();
  // The form's footer has a "Cancel" as well; the last match is the one in the dialog on top.
  page.tester.tap(find::text("Cancel").last());
  page.tester.pumpAndSettle();
  EXPECT_TRUE(page.tester.any(find::text("List")));
  EXPECT_TRUE(page.add->calls.empty());
}

// An empty but successful answer differs from a failure: no dialog blocks the form, and the save
// goes through with an empty subject id where the first test's save was refused.
TEST(CreateTaskScreen, AStudentWithoutSubjectsGetsATaskWithoutOne) {
  TaskPage page(ManageSubjectResponseModel{.success = true}, std::nullopt);
  page.settle();
  EXPECT_TRUE(page.tester.any(find::text("Emma has no subjects yet, so this is saved without one.")));
  page.tester.enterText(find::bySemanticsLabel("Title"), "Read chapter 3");
  page.tester.tap(find::text("Save"));
  page.tester.pump();
  ASSERT_EQ(page.add->calls.size(), 1u);
  EXPECT_EQ(page.add->calls[0].subjectId, "");
}

TEST(CreateTaskScreen, TheEventPillOpensTheEventFormForTheSameStudent) {
  TaskPage page(maths(), std::nullopt);
  page.settle();
  page.tester.tap(find::text("Task"));  // its own pill does nothing
  page.tester.pump();
  EXPECT_TRUE(page.tester.any(find::text("New task")));
  page.tester.tap(find::text("Event"));
  page.tester.pumpAndSettle();
  // The stub route prints the arguments it received, so this text shows that both student and
  // parent were carried over.
  EXPECT_TRUE(page.tester.any(find::text("Event form for Emma Stone by Ada Lovelace")));
}

}  // namespace
}  // namespace create_task_screen_test
}  // namespace plannora
