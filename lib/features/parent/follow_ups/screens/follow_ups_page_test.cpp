// The Follow-ups tab as a parent uses it: the list under its heading and summary, a filter
// with nothing in it and "Clear filter", the error and no-students states, and a task opened,
// untagged on its page and still listed with its flag off when the page closes.
#include "lib/features/parent/follow_ups/screens/follow_ups_page.h"

#include <gtest/gtest.h>

#include "lib/features/parent/details/entry_detail_records.h"
#include "lib/features/parent/details/entry_detail_routes.h"
#include "lib/features/parent/follow_ups/follow_up_detail_route.h"
#include "lib/features/parent/follow_ups/follow_ups_testing.h"
#include "platform/ui/go_router.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/testing/finder.h"
#include "platform/ui/text.h"

namespace plannora {
namespace follow_ups_page_test {
namespace {

using namespace std::chrono_literals;
namespace find = ui::find;
using testing::answer;
using testing::kTwoStudents;

// Hosts the page in a real router on top of the base session, whose cubit it passes in, so the
// page neither makes nor closes one. Building a session pumps nothing, which lets a test set its
// answers before open() starts the load.
struct PageSession : testing::FollowUpsSession {
  std::shared_ptr<ui::GoRouter> router;
  // Collects the record handed to the detail route each time that route is built, so a test can
  // check what the tap passed on.
  std::vector<TaskDetailsData> opened;

  // Both route builders capture `this`, so a session has to stay where it was built.
  PageSession() {
    ui::GoRouter::Config config;
    config.initialLocation = "/follow-ups";
    config.routes = {
        ui::GoRoute{.path = "/follow-ups", .builder = [this](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                      return FollowUpsPage{.cubit = cubit};
                    }},
        ui::GoRoute{.path = kFollowUpTaskDetailsRoute, .builder = [this](ui::BuildContext&, const ui::GoRouterState& s) -> ui::Widget {
                      // any_cast throws if the extra holds another type, so a tap that sends the
                      // wrong record fails the test here.
                      opened.push_back(std::any_cast<TaskDetailsData>(s.extra));
                      return ui::Text{.data = "task page"};
                    }}};
    router = std::make_shared<ui::GoRouter>(std::move(config));
  }
  // The order matters: the page has to be mounted for initState to call load(), runAsync lets that
  // work finish, and the last pump draws the resulting state.
  void open() {
    tester.pumpWidget(ui::GoRouterView{.router = router});
    tester.pump();
    tester.runAsync();
    tester.pumpAndSettle();
  }
  // Replacing the tree disposes the page while the router and cubit still exist, since this body
  // runs before members and base are destroyed. dispose needs the router to remove its listener.
  ~PageSession() {
    tester.pumpWidget(ui::Text{.data = "gone"});
    tester.runAsync();
  }
};

TEST(FollowUpsPage, ListsTheTasksAndAFilterWithNothingOffersToClearIt) {
  PageSession s;
  s.open();
  EXPECT_TRUE(s.tester.any(find::text("Follow-ups")));
  // The summary counts all three students, Ben included, although he has no tasks and gets no
  // section below.
  EXPECT_TRUE(s.tester.any(find::text("3 active across 3 students · 1 due tonight")));
  for (const char* text : {"Maya", "Ada", "2 active", "Overdue", "Due tonight", "Essay", "Worksheet", "Reading",
                           "Tonight 1", "This week 2", "In progress"})
    EXPECT_TRUE(s.tester.any(find::text(text))) << text;
  EXPECT_FALSE(s.tester.any(find::text("Ben"))) << "no tasks, no section";

  // Set before the tap, because choosing a filter fetches again and must find the empty answer
  // waiting.
  s.followUps->answers = {answer("[]")};
  s.tester.tap(find::text("Tonight 1"));
  s.tester.runAsync();
  s.tester.pumpAndSettle();
  EXPECT_TRUE(s.tester.any(find::text("Nothing tonight")));
  EXPECT_TRUE(s.tester.any(find::text("No tasks due tonight. Check Tomorrow or This week.")));
  // The answers are left as they are: the same empty result reads as "Nothing tonight" under a
  // filter and as "All caught up" without one.
  s.tester.tap(find::text("Clear filter"));
  s.tester.runAsync();
  s.tester.pumpAndSettle();
  EXPECT_EQ(s.cubit->state().activeFilter, FilterOption::all);
  EXPECT_TRUE(s.tester.any(find::text("All caught up")));
}

TEST(FollowUpsPage, AStudentWithNothingTaggedKeepsTheDropdownToChooseAnother) {
  PageSession s;
  s.open();
  auto& t = s.tester;
  s.followUps->answers = {answer("[]")};
  // One pump after this tap opens the menu, so its entries exist before the next tap looks for
  // one.
  t.tap(find::bySemanticsLabel("Viewing All students"));
  t.pump();
  t.tap(find::text("Ben"));
  t.runAsync();
  t.pumpAndSettle();
  EXPECT_TRUE(t.any(find::text("All caught up")));
  EXPECT_TRUE(t.any(find::text("No open follow-ups for Ben. Nice."))) << "the text speaks of the one student";
  ASSERT_TRUE(t.any(find::bySemanticsLabel("Viewing Ben"))) << "the dropdown stays";

  s.followUps->answers = {answer(kTwoStudents)};
  t.tap(find::bySemanticsLabel("Viewing Ben"));
  t.pump();
  t.tap(find::text("Maya"));
  t.runAsync();
  t.pumpAndSettle();
  EXPECT_TRUE(t.any(find::bySemanticsLabel("Viewing Maya")));
  EXPECT_TRUE(t.any(find::text("Essay")));

  // An empty answer for all students must bring the plural text back, which shows that the name
  // came from the chosen option and not from the last student viewed.
  s.followUps->answers = {answer("[]")};
  t.tap(find::bySemanticsLabel("Viewing Maya"));
  t.pump();
  t.tap(find::text("All students"));
  t.runAsync();
  t.pumpAndSettle();
  EXPECT_TRUE(t.any(find::text("No open follow-ups across your students. Nice.")));
  EXPECT_TRUE(t.any(find::bySemanticsLabel("Viewing All students")));
}

TEST(FollowUpsPage, PullingTheListDownFetchesItAgain) {
  PageSession s;
  s.open();
  // Taken after open(), so the first load's fetches are left out and the pull must add exactly
  // one.
  const std::size_t fetches = s.followUps->calls.size();
  s.tester.drag(find::text("Follow-ups"), {0, 300});
  s.tester.pump();
  s.tester.runAsync();
  s.tester.pumpAndSettle();
  EXPECT_EQ(s.followUps->calls.size(), fetches + 1);
  // onRefresh returns a task that completes at once, so the indicator must have ended by the time
  // the page settles.
  EXPECT_FALSE(s.tester.state<ui::RefreshIndicatorState>(find::byType<ui::RefreshIndicator>()).isRefreshing());
}

TEST(FollowUpsPage, TheErrorAndNoStudentStates) {
  {
    // The inner scope tears this session down before the second one is built.
    PageSession s;
    // Failing the student list is enough to reach the error state, even though the follow-ups
    // themselves have not failed.
    s.children->answers = {std::unexpected(Failure(ServerFailure("down")))};
    s.open();
    EXPECT_TRUE(s.tester.any(find::text("Couldn't load this")));
    EXPECT_TRUE(s.tester.any(find::text("Contact support")));
    // The good answer has to be in place before the retry. Seeing "Essay" shows that load() went
    // on from the students to their tasks.
    s.children->answers = {testing::studentList({testing::student("s1", "Maya")})};
    s.tester.tap(find::text("Try again"));
    s.tester.runAsync();
    s.tester.pumpAndSettle();
    EXPECT_TRUE(s.tester.any(find::text("Essay")));
  }
  PageSession s;
  s.children->answers = {testing::studentList({})};
  s.open();
  EXPECT_TRUE(s.tester.any(find::text("No students connected")));
  EXPECT_TRUE(s.tester.any(find::text("Invite your child")));
  EXPECT_TRUE(s.followUps->calls.empty()) << "no students, nothing to ask for";
}

TEST(FollowUpsPage, AnUntaggedTaskStaysListedWithItsFlagOff) {
  PageSession s;
  s.open();
  s.tester.tap(find::text("Worksheet"));
  s.tester.pumpAndSettle();
  ASSERT_EQ(s.opened.size(), 1u);
  // The detail page must start from the tag and note of the tapped task, and must carry its entry
  // id.
  EXPECT_EQ(s.opened[0].followUp, (DetailFollowUp{.isTagged = true, .note = "old", .entryId = "t2"}));
  EXPECT_EQ(s.opened[0].emptySubtasksText, "No subtasks added yet. Maya can break this down in their app.");
  // Popping with a result resumes openDetails, which passes both values to the cubit; runAsync
  // gives the coroutine its turn.
  s.router->pop(TaskDetailsResult{.isTagged = false, .noteText = "done at dinner"});
  s.tester.runAsync();
  s.tester.pumpAndSettle();
  EXPECT_TRUE(s.tester.any(find::text("Worksheet")));
  // Student 0 is Maya, and her second group, after the overdue one, holds Worksheet. The task is
  // copied, so it stays valid after the filtered list is gone.
  const FollowUpTask worksheet = s.cubit->state().filteredFollowUps()[0].groups[1].tasks[0];
  EXPECT_FALSE(worksheet.followUp);
  EXPECT_EQ(worksheet.note, "done at dinner");
}

}  // namespace
}  // namespace follow_ups_page_test
}  // namespace plannora
