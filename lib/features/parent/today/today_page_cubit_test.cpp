// The Today tab's state holder: the full load (loading ends with the dashboard, not with the
// student list), the newest request winning over a late answer for a student the parent has
// left (driven on the manual clock), the caught-up state only after a dashboard answer, going
// offline and back online, failures, and the overrides a detail page announces.
#include "lib/features/parent/today/today_page_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/parent/today/today_page_testing.h"
#include "lib/ui_common/student_color_changed_notifier.h"
#include "platform/device/preferences_store.h"
#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace today_page_cubit_test {
namespace {

using std::chrono::milliseconds;

using namespace today_testing;
using Fixture = TodayFixture;

TEST(TodayPageCubit, LoadingEndsWithTheDashboardNotWithTheStudentList) {
  Fixture f;
  // The dashboard alone is slowed down, which opens a gap between the student list and the end of
  // loading.
  f.dashboard->latency = [](const GetDashboardParams&) { return Duration(milliseconds(200)); };
  f.cubit->getAllChildren();
  f.tester.clock().advance(milliseconds(10));
  EXPECT_EQ(f.state().children.size(), 2u);
  EXPECT_TRUE(f.state().isLoading) << "the students are in, the dashboard is not";
  EXPECT_FALSE(f.state().isCaughtUp()) << "no dashboard answer yet";
  // The clock now stands at 210 ms, past the dashboard's 200 ms delay.
  f.tester.clock().advance(milliseconds(200));
  EXPECT_FALSE(f.state().isLoading);
  EXPECT_TRUE(f.state().hasScheduleLoaded);
  EXPECT_TRUE(f.state().isViewingAllStudents);
  EXPECT_EQ(f.state().selectedStudent.name, "All students");
  ASSERT_EQ(f.dashboard->calls.size(), 1u);
  // No child id stands for all students, and the timeline comes from the state's default filter.
  EXPECT_EQ(f.dashboard->calls[0], (GetDashboardParams{.childId = std::nullopt, .timeline = "today"}));
  ASSERT_EQ(f.schedule->calls.size(), 1u);
  // The cubit takes its date from the clock when it is built, so this fixed date relies on the
  // fixture setting the clock before that.
  EXPECT_EQ(f.schedule->calls[0], (GetParentScheduleParams{.childId = std::nullopt, .date = "2025-03-10"}));
}

TEST(TodayPageCubit, ALateAnswerForAStudentTheParentLeftIsDropped) {
  Fixture f;
  f.loaded();
  // Ann's dashboard and schedule are slow, Ben's quick: the parent chose Ben last.
  f.dashboard->latency = [](const GetDashboardParams& p) { return Duration(milliseconds(p.childId == "s1" ? 300 : 100)); };
  // The schedule has its own counter in the cubit, so it gets the same delays to show that it
  // drops late answers as well.
  f.schedule->latency = [](const GetParentScheduleParams& p) { return Duration(milliseconds(p.childId == "s1" ? 300 : 100)); };
  f.cubit->selectStudentViewOption(f.optionFor("s1"));
  f.cubit->selectStudentViewOption(f.optionFor("s2"));
  EXPECT_TRUE(f.state().isDashboardRefreshing);
  // At 100 ms Ben's answer is in and ends the refresh, while Ann's is still 200 ms away.
  f.tester.clock().advance(milliseconds(100));
  EXPECT_FALSE(f.state().isDashboardRefreshing);
  EXPECT_EQ(f.state().dashboardData.data.needsYou.at(0).title, "for s2");
  // The clock reaches 400 ms, so Ann's answer, due at 300 ms, has certainly arrived by the check.
  f.tester.clock().advance(milliseconds(300));
  EXPECT_EQ(f.state().dashboardData.data.needsYou.at(0).title, "for s2") << "Ann's late answer is dropped";
  EXPECT_EQ(f.state().scheduleData.dayLabel, "s2");
  EXPECT_EQ(f.state().selectedStudent.id, "s2");
  EXPECT_EQ(f.state().greetingSubtitle(), "1 thing needs your attention.");
}

TEST(TodayPageCubit, ALateFailureForAStudentTheParentLeftChangesNothing) {
  Fixture f;
  f.loaded();
  f.dashboard->latency = [](const GetDashboardParams& p) { return Duration(milliseconds(p.childId == "s1" ? 300 : 100)); };
  f.dashboard->answer = [](const GetDashboardParams& p) -> Result<ParentDashboard> {
    // Only Ann's request fails. A failure also passes the sequence check first, so an overtaken
    // one must not end the refresh or touch the data.
    if (p.childId == "s1") return std::unexpected(Failure(DioInternalError()));
    return dashboardFor(p);
  };
  f.cubit->selectStudentViewOption(f.optionFor("s1"));
  f.cubit->selectStudentViewOption(f.optionFor("s2"));
  // At 50 ms neither answer is due, so the refreshing flag must still be up.
  f.tester.clock().advance(milliseconds(50));
  EXPECT_TRUE(f.state().isDashboardRefreshing);
  // At 350 ms both Ben's answer (100 ms) and Ann's failure (300 ms) have passed, and Ben's data
  // must remain.
  f.tester.clock().advance(milliseconds(300));
  EXPECT_FALSE(f.state().isDashboardRefreshing);
  EXPECT_EQ(f.state().dashboardData.data.needsYou.at(0).title, "for s2");
}

TEST(TodayPageCubit, ChoosingAllStudentsAgainAsksForEveryone) {
  Fixture f;
  f.loaded();
  f.cubit->selectStudentViewOption(f.optionFor("s2"));
  f.tester.runAsync();
  EXPECT_FALSE(f.state().isViewingAllStudents);
  EXPECT_EQ(f.state().selectedStudentView, "Ben");
  // The first option built from the students is the "All students" entry, the one without a
  // student id.
  f.cubit->selectStudentViewOption(buildStudentViewOptions(f.state().children).front());
  f.tester.runAsync();
  EXPECT_TRUE(f.state().isViewingAllStudents);
  // The placeholder student has an empty id, yet the request below must carry no id at all.
  EXPECT_EQ(f.state().selectedStudent.id, "");
  EXPECT_EQ(f.dashboard->calls.back().childId, std::nullopt);
  EXPECT_EQ(f.state().dashboardData.data.needsYou.at(0).title, "for all");
}

TEST(TodayPageCubit, GoingOfflineDimsAndComingBackReloadsWithoutTheSkeleton) {
  Fixture f;
  f.loaded();
  // The first load has already asked once, so later counts are compared with this number and not
  // with zero.
  const std::size_t asked = f.dashboard->calls.size();
  f.setOnline(false);
  EXPECT_TRUE(f.state().isOffline);
  EXPECT_EQ(f.dashboard->calls.size(), asked) << "nothing is asked while offline";
  f.dashboard->latency = [](const GetDashboardParams&) { return Duration(milliseconds(100)); };
  f.setOnline(true);
  EXPECT_FALSE(f.state().isOffline);
  // After 10 ms the students are in but the dashboard, with its 100 ms delay, is not. A full load
  // would still show isLoading at this point, so this is where the two kinds of reload differ.
  f.tester.clock().advance(milliseconds(10));
  EXPECT_FALSE(f.state().isLoading) << "a quiet reload";
  f.tester.clock().advance(milliseconds(100));
  EXPECT_EQ(f.dashboard->calls.size(), asked + 1);
  // One list request comes from the first load and one from coming back online; going offline
  // added none.
  EXPECT_EQ(f.children->calls.size(), 2u);
}

TEST(TodayPageCubit, AnOfflineStartShowsOfflineAtOnce) {
  // Nothing is loaded and no change is announced here, so the flag can only come from the value
  // create() reads.
  Fixture f({child("s1", "Ann")}, /*offline=*/true);
  EXPECT_TRUE(f.state().isOffline);
}

TEST(TodayPageCubit, StudentListFailures) {
  struct Case {
    const char* note;
    bool knownBefore;
    bool expectError;
  };
  const Case cases[] = {
      {"no student known: the error state", false, true},
      {"students known from before: the content stays", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    Fixture f;
    // In the second case this load succeeds and fills in two students; the load further down then
    // fails with them already known.
    if (c.knownBefore) f.loaded();
    f.children->answer = [](const NoParams&) -> Result<ParentChildrenData> {
      return std::unexpected(Failure(DioInternalError()));
    };
    f.loaded();
    EXPECT_FALSE(f.state().isLoading);
    // Both rows end loading and differ only here, since the error needs an empty student list.
    EXPECT_EQ(f.state().hasLoadError, c.expectError);
    EXPECT_EQ(f.state().children.size(), c.knownBefore ? 2u : 0u);
  }
}

TEST(TodayPageCubit, ADashboardFailureKeepsTheLastAnswer) {
  Fixture f;
  f.loaded();
  // This has to be a copy: a reference into the state would be compared with itself and could not
  // show a change.
  const ParentDashboard before = f.state().dashboardData;
  f.dashboard->answer = [](const GetDashboardParams&) -> Result<ParentDashboard> {
    return std::unexpected(Failure(DioInternalError()));
  };
  f.cubit->selectStudentViewOption(f.optionFor("s1"));
  f.tester.runAsync();
  EXPECT_FALSE(f.state().isDashboardRefreshing);
  EXPECT_EQ(f.state().dashboardData, before);
}

TEST(TodayPageCubit, OverridesFromADetailPageLastUntilTheNextDashboardAnswer) {
  Fixture f;
  f.loaded();
  // The id is that of the single item in the all-students answer. The notifier tells the cubit,
  // which emits the override without asking the server.
  f.metadata->update("n-all", true, "ask about it");
  ASSERT_EQ(f.state().needsYouItems().size(), 1u);
  EXPECT_TRUE(f.state().needsYouItems()[0].followUp);
  EXPECT_EQ(f.state().needsYouItems()[0].note, "ask about it");
  // The quiet reload ends in a dashboard answer, and that answer is what empties the overrides,
  // both in the state and in the shared notifier.
  f.scheduleChanged->notifyListeners();  // an entry was added: a quiet reload
  f.tester.runAsync();
  EXPECT_TRUE(f.state().followUpOverrides.empty());
  EXPECT_TRUE(f.metadata->followUpOverrides().empty()) << "the shared overrides are cleared quietly";
  EXPECT_FALSE(f.state().needsYouItems()[0].followUp);
}

TEST(TodayPageCubit, StudentsKeepTheColourTheParentChose) {
  Fixture f;
  TempDataDir data;
  auto colours = std::make_shared<StudentColorChangedNotifier>(std::move(*PreferencesStore::open(data.dataDir().preferencesFile())));
  colours->setIndex("s2", 4);
  // The fixture's cubit is closed before it is replaced, so its listeners are gone from the shared
  // notifiers.
  f.cubit->close();
  // Dependencies not named here stay null. The cubit skips them, so this one has no schedule and
  // no connectivity.
  f.cubit = TodayPageCubit::create({.getAllChildren = f.children, .getDashboard = f.dashboard, .studentColors = colours});
  f.loaded();
  // The chosen colour 4 wins for s2, while s1 has no choice stored and gets slot 0.
  EXPECT_EQ(f.state().colourSlots, (std::map<std::string, int>{{"s1", 0}, {"s2", 4}}));
  // The slots are worked out again from the students already in the state, so no request and no
  // waiting is needed before the check.
  colours->setIndex("s1", 2);  // chosen on another screen: drawn again at once
  EXPECT_EQ(f.state().colourSlots.at("s1"), 2);
  // The fixture was declared first and so is destroyed after the temporary directory; closing here
  // ends the cubit while the colour store's directory still exists.
  f.cubit->close();
}

TEST(TodayPageCubit, NoAnswerIsAppliedAfterClose) {
  Fixture f;
  f.dashboard->latency = [](const GetDashboardParams&) { return Duration(milliseconds(100)); };
  f.cubit->getAllChildren();
  // The student list has answered and the dashboard is still on its way, so the close falls in the
  // middle of a load.
  f.tester.clock().advance(milliseconds(10));
  f.cubit->close();
  f.tester.clock().advance(milliseconds(200));
  // The state stays as it was at the close: loading never ends, though the clock has moved past
  // the dashboard's delay.
  EXPECT_TRUE(f.state().isLoading);
  EXPECT_FALSE(f.state().hasScheduleLoaded);
}

}  // namespace
}  // namespace today_page_cubit_test
}  // namespace plannora
