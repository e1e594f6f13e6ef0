// The Today tab as a parent uses it: what needs them, a tap that opens the item's detail page
// with its record and brings the tag and note back, choosing a student in the dropdown, the
// caught-up state, and going offline (the content dims).
#include "lib/features/parent/today/screens/today_page.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/features/parent/details/entry_detail_records.h"
#include "lib/features/parent/today/today_page_testing.h"
#include "platform/core/service_locator.h"
#include "platform/ui/go_router.h"
#include "platform/ui/text.h"

namespace plannora {
namespace today_page_test {
namespace {

using namespace today_testing;
namespace find = ui::find;

// This path, a slash and the nested task path below together spell the location that
// todayDetailRoute builds for a task, so a change to the string has to be made in both places.
constexpr const char* kToday = "/parent-portal-today-screen";

// One parent session: the fixture with its cubit, a router that starts on the Today tab, and two
// logs. The builder lambdas capture this and write to the logs, so a Session must stay where it
// was built.
struct Session {
  TodayFixture f;
  std::shared_ptr<ui::GoRouter> router;
  std::vector<TaskDetailsData> opened;
  std::vector<std::optional<std::string>> created;

  // The fixture's own metadata notifier goes into the service locator, the same one its cubit
  // listens to. The dashboard's answer is set before the page is pumped, so the first load already
  // gets it.
  Session() {
    sl().registerSingleton<ParentMetadataChangedNotifier>(f.metadata);
    f.dashboard->answer = [](const GetDashboardParams& p) {
      ParentDashboard d;
      if (p.childId == "s2") {  // Ben: nothing today
        d.data.children.push_back({.childId = "s2", .name = "Ben"});
        return d;
      }
      // The dashboard's "Ann Lee" differs from the "Ann" the detail record must carry, which lets
      // the test tell which of the two names was used.
      d.data.children.push_back({.childId = "s1", .name = "Ann Lee", .summary = {.overdue = 1, .dueTonight = 1}});
      NeedsYouItem essay = need("t1", "s1", "Essay");
      essay.urgency = "high";
      essay.trailingLabel = "2 days late";
      essay.subjectName = "english";
      d.data.needsYou.push_back(essay);
      return d;
    };
    ui::GoRouter::Config config;
    config.initialLocation = kToday;
    config.routes = {ui::GoRoute{
        .path = kToday,
        .builder = [this](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
          return TodayPage{.cubit = f.cubit,
                           .onCreate = [this](ui::BuildContext&, std::optional<std::string> id, std::string) { created.push_back(id); }};
        },
        .routes = {ui::GoRoute{.path = "parent-portal-task-details-screen",
                               .builder = [this](ui::BuildContext&, const ui::GoRouterState& s) -> ui::Widget {
                                 // any_cast throws if the extra holds another type, so this also
                                 // checks that a task item brings a TaskDetailsData.
                                 opened.push_back(std::any_cast<TaskDetailsData>(s.extra));
                                 return ui::Text{.data = "task page"};
                               }}}}};
    router = std::make_shared<ui::GoRouter>(std::move(config));
    f.tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
    settle();
  }
  // Pending frames finish while the notifier is still registered. It is then taken out because the
  // locator outlives the session, and the next test registers its own.
  ~Session() {
    f.tester.pumpAndSettle();
    sl().unregister<ParentMetadataChangedNotifier>();
  }
  // Pending answers run first and the frames after them, so the checks that follow see widgets
  // built from the new state.
  void settle() {
    f.tester.runAsync();
    f.tester.pumpAndSettle();
  }
};

TEST(TodayPage, AParentOpensWhatNeedsThemAndTagsIt) {
  Session s;
  auto& t = s.f.tester;
  EXPECT_TRUE(t.any(find::text("1 thing needs your attention.")));
  EXPECT_TRUE(t.any(find::text("Needs you today")));
  EXPECT_TRUE(t.any(find::text("Ann · Due tonight")));
  EXPECT_TRUE(t.any(find::text("2 days late")));
  EXPECT_TRUE(t.any(find::text("1 due tonight · 1 overdue")));
  EXPECT_TRUE(t.any(find::text("See today's full schedule")));

  t.tap(find::text("Essay"));
  s.settle();
  // ASSERT stops the test here when no page opened; indexing an empty vector on the next line
  // would be undefined.
  ASSERT_EQ(s.opened.size(), 1u);
  const TaskDetailsData& record = s.opened[0];
  EXPECT_EQ(record.student.name, "Ann") << "the linked student's name, found by id";
  EXPECT_EQ(record.student.initials, "AN");
  EXPECT_EQ(record.subtitle, "English");
  EXPECT_EQ(record.dueLine, "2 days late");
  // The item is neither completed nor split into subtasks, so it reads as upcoming although its
  // due line says "2 days late".
  EXPECT_EQ(record.status, TaskDetailsStatus::upcoming);
  EXPECT_EQ(record.emptySubtasksText, "No subtasks added yet. Ann can break this down in their app.");
  EXPECT_EQ(record.followUp.entryId, "t1");
  EXPECT_EQ(record.followUp.tagLabel, "Check in tonight");

  s.router->pop(TaskDetailsResult{.isTagged = true, .noteText = "Ask at dinner"});
  s.settle();
  // Both maps are keyed by entry id, and at() throws when "t1" is missing. A new dashboard answer
  // would empty them, so the checks rely on the return causing no reload.
  EXPECT_TRUE(s.f.state().followUpOverrides.at("t1"));
  EXPECT_EQ(s.f.state().noteOverrides.at("t1"), "Ask at dinner");
}

TEST(TodayPage, ChoosingAStudentWithNothingTodayShowsCaughtUp) {
  Session s;
  auto& t = s.f.tester;
  t.tap(find::bySemanticsLabel("Viewing All students"));
  t.pump();
  EXPECT_TRUE(t.any(find::text("Combined view")));
  t.tap(find::text("Ben"));
  s.settle();
  EXPECT_TRUE(t.any(find::text("You're all caught up")));
  EXPECT_TRUE(t.any(find::text("Nothing needs you today. We'll surface anything important the moment it appears.")));
  EXPECT_TRUE(t.any(find::bySemanticsLabel("Viewing Ben")));
  t.tap(find::bySemanticsLabel("Add"));
  ASSERT_EQ(s.created.size(), 1u);
  // The Add button passes on the id of the student being viewed. Under "All students" there would
  // be no single id to give.
  EXPECT_EQ(s.created[0], std::optional<std::string>("s2"));
}

TEST(TodayPage, OfflineDimsTheContent) {
  Session s;
  auto& t = s.f.tester;
  EXPECT_DOUBLE_EQ(t.opacity(find::text("Needs you today")), 1.0);
  s.f.setOnline(false);
  // Going offline only flips a flag and asks for nothing, so drawing the frames is enough. Coming
  // back online starts a quiet reload, which is why settle() is used there.
  t.pumpAndSettle();
  EXPECT_TRUE(t.any(find::byKey(ui::ValueKey(std::string("today_offline")))));
  EXPECT_NEAR(t.opacity(find::text("Needs you today")), 0.55, 1e-9);
  s.f.setOnline(true);
  s.settle();
  EXPECT_DOUBLE_EQ(t.opacity(find::text("Needs you today")), 1.0);
}

}  // namespace
}  // namespace today_page_test
}  // namespace plannora
