// The Follow-ups tab's state holder: a load lists the students and their tagged entries and
// clears the badge (not after a failure); filters and the student choice are sent as the
// backend reads them and the same request is not sent twice; the answer becomes sections
// (tables: urgency by group, status, colours, students without tasks left out); a tag or note
// changed on a detail page shows at once and a fetch replaces it (another list's fetch does not);
// the summary line.
#include "lib/features/parent/follow_ups/follow_ups_cubit.h"

#include <gtest/gtest.h>

#include "lib/design/student_color_palette.h"
#include "lib/features/parent/follow_ups/follow_ups_testing.h"
#include "lib/ui_common/student_color_changed_notifier.h"

namespace plannora {
namespace follow_ups_cubit_test {
namespace {

using namespace std::chrono_literals;
using testing::answer;
using testing::FollowUpsSession;
using testing::kTwoStudents;

TEST(FollowUpsCubit, ALoadListsTheStudentsAndTheirFollowUpsAndClearsTheBadge) {
  FollowUpsSession s;
  const FollowUpsState& state = s.load();
  EXPECT_FALSE(state.isLoading);
  EXPECT_FALSE(state.hasLoadError);
  EXPECT_EQ(state.studentsCount(), 3);
  EXPECT_EQ(s.sent(), std::vector<std::string>{"{}"}) << "all students, no filter";
  EXPECT_EQ(s.badge->value(), 0);
  EXPECT_EQ(s.events->names(), std::vector<std::string>{"fc_follow_ups_viewed"});
  EXPECT_EQ(state.summaryText(), "3 active across 3 students · 1 due tonight");
  EXPECT_EQ(state.filterCounts(), (std::map<FilterOption, int>{{FilterOption::all, 9},
                                                               {FilterOption::tonight, 1},
                                                               {FilterOption::thisWeek, 2},
                                                               {FilterOption::overdue, 0}}))
      << "an unknown key counts as all (the last one read wins)";
  EXPECT_FALSE(state.isAllCaughtUp());
}

TEST(FollowUpsCubit, AFailedLoadShowsTheErrorAndKeepsTheBadge) {
  FollowUpsSession s;
  s.followUps->answers = {std::unexpected(Failure(ServerFailure("down")))};
  const FollowUpsState& state = s.load();
  EXPECT_TRUE(state.hasLoadError);
  EXPECT_EQ(s.badge->value(), 4);
  EXPECT_EQ(s.events->names(), (std::vector<std::string>{"fc_follow_ups_viewed", "error_log"}));
  EXPECT_EQ(s.events->events.back().second.at("feature_name").as_string(), "follow_ups");
  s.followUps->answers = {answer(kTwoStudents)};
  EXPECT_FALSE(s.load().hasLoadError) << "a later fetch that works replaces the error";
}

TEST(FollowUpsCubit, FiltersAndTheStudentChoiceAreSentOnceEach) {
  FollowUpsSession s;
  s.load();
  s.followUps->latency = 1s;
  s.cubit->selectFilter(FilterOption::all);  // already active: nothing
  s.cubit->selectFilter(FilterOption::thisWeek);
  s.cubit->selectStudentViewOption("Maya", std::string("s1"));
  s.cubit->selectStudentViewOption("Maya", std::string("s1"));  // the same request is in flight
  s.wait(2s);
  EXPECT_EQ(s.sent(), (std::vector<std::string>{"{}", R"({"filter":"week"})", R"({"child_id":"s1","filter":"week"})"}));
  EXPECT_EQ(s.cubit->state().selectedStudentView, "Maya");
  EXPECT_FALSE(s.cubit->state().isViewingAllStudents);
  s.cubit->clearFilter();
  s.cubit->selectStudentViewOption("All students", std::nullopt);
  s.wait(2s);
  EXPECT_EQ(s.sent().back(), "{}");
}

// Two chips chosen one after the other: the first one's answer may come in last (a busy
// backend, another connection). The list stays the one of the chip shown, whether the late
// answer went well or failed.
TEST(FollowUpsCubit, AnAnswerToAnEarlierChoiceThatComesInLastIsNotShown) {
  const std::string tomorrowsTask = R"([{"child_id": "s3", "name": "Ada", "active_count": 1, "groups": [
    {"key": "tomorrow", "label": "Due tomorrow", "tasks": [)" + testing::task("t4", "Reading") + R"(]}]}])";
  for (const bool lateFails : {false, true}) {
    SCOPED_TRACE(lateFails ? "the late answer is a failure" : "the late answer is a list");
    FollowUpsSession s;
    s.load();
    s.followUps->respond = [&](const GetFollowUpsParams& p) -> Result<ParentFollowUps> {
      if (p.filter != FilterOption::tomorrow) return answer(R"([])");
      if (lateFails) return std::unexpected(Failure(ServerFailure("down")));
      return answer(tomorrowsTask);
    };
    s.followUps->latencies = {2s, 1s};
    s.cubit->selectFilter(FilterOption::tomorrow);
    s.cubit->selectFilter(FilterOption::thisWeek);
    s.wait(1s);
    ASSERT_TRUE(s.cubit->state().isFilteredEmpty()) << "this week's answer came first";
    s.wait(1s);
    EXPECT_EQ(s.followUps->calls.size(), 3u);
    EXPECT_EQ(s.cubit->state().activeFilter, FilterOption::thisWeek);
    EXPECT_TRUE(s.cubit->state().isFilteredEmpty()) << "tomorrow's answer came last and is not this week's list";
    EXPECT_FALSE(s.cubit->state().hasLoadError);
  }
}

// The same chip chosen again while its first request is still out: only the newest request's
// answer is shown.
TEST(FollowUpsCubit, TheNewestRequestOfAChipWinsOverAnOlderOneOfTheSameChip) {
  FollowUpsSession s;
  s.load();
  int answered = 0;
  s.followUps->respond = [&](const GetFollowUpsParams&) -> Result<ParentFollowUps> {
    // The answer that comes in last (the first tonight request's) holds the old list.
    return ++answered == 3 ? answer(kTwoStudents) : answer(R"([])");
  };
  s.followUps->latencies = {3s, 1s, 1s};
  s.cubit->selectFilter(FilterOption::tonight);  // answered last, with the old list
  s.cubit->selectFilter(FilterOption::thisWeek);
  s.cubit->selectFilter(FilterOption::tonight);  // sent again: the first one is still out
  s.wait(1s);
  ASSERT_TRUE(s.cubit->state().isFilteredEmpty()) << "the newest answer came first";
  s.wait(2s);
  EXPECT_EQ(s.followUps->calls.size(), 4u);
  EXPECT_EQ(s.cubit->state().activeFilter, FilterOption::tonight);
  EXPECT_TRUE(s.cubit->state().isFilteredEmpty());
}

TEST(FollowUpsCubit, TheAnswerBecomesSectionsInTheStudentsColours) {
  FollowUpsSession s;
  s.colours->setIndex("s3", 4);  // chosen by the parent
  const auto sections = s.load().filteredFollowUps();
  ASSERT_EQ(sections.size(), 2u) << "a student without tasks is left out";
  EXPECT_EQ(sections[0].name, "Maya") << "the linked student's name wins over the answer's";
  EXPECT_EQ(sections[0].initials, "MA");
  EXPECT_EQ(sections[1].name, "Ada") << "an empty name in the answer takes the linked student's";
  // The Today palette's rows, as the student dropdown draws the same students.
  EXPECT_EQ(sections[0].strongColor, ui::Color{0xFF5481C7}) << "Maya is the first linked student";
  EXPECT_EQ(sections[0].lightColor, ui::Color{0xFFC7D6EE});
  EXPECT_EQ(sections[1].strongColor, ui::Color{0xFFB0527A}) << "the stored colour, not the place in the list";
  EXPECT_EQ(sections[1].lightColor, ui::Color{0xFFEDD4DF});
  ASSERT_EQ(sections[0].groups.size(), 3u) << "an empty group is left out";
  struct Case {
    const char* note;
    FollowUpTask task;
    DueDateUrgency urgency;
    TaskStatus status;
    ui::Color colour;
  } cases[] = {
      {"overdue, in progress, its subject's colour", sections[0].groups[0].tasks[0], DueDateUrgency::overdue,
       TaskStatus::inProgress, ui::Color{0xFF00AA00}},
      {"tonight, no subject: the student's colour", sections[0].groups[1].tasks[0], DueDateUrgency::soonToday,
       TaskStatus::notStarted, ui::Color{0xFF5481C7}},
      {"a key of our own: this week; an empty subject is none", sections[0].groups[2].tasks[0], DueDateUrgency::thisWeek,
       TaskStatus::notStarted, ui::Color{0xFF5481C7}},
      {"tomorrow", sections[1].groups[0].tasks[0], DueDateUrgency::tomorrow, TaskStatus::notStarted, ui::Color{0xFFB0527A}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(c.task.urgency, c.urgency);
    EXPECT_EQ(c.task.status, c.status);
    EXPECT_EQ(c.task.subjectColor, c.colour);
  }
  // A colour chosen while the tab is open repaints it.
  s.colours->setIndex("s1", 2);
  EXPECT_EQ(s.cubit->state().filteredFollowUps()[0].strongColor, ui::Color{0xFF8B6DB5});
}

TEST(FollowUpsCubit, AnUntaggedEntryStaysListedUntilTheNextFetch) {
  FollowUpsSession s;
  s.load();
  s.cubit->updateEventMetadata("t2", false, "asked at dinner");
  const FollowUpTask worksheet = s.cubit->state().filteredFollowUps()[0].groups[1].tasks[0];
  EXPECT_EQ(worksheet.title, "Worksheet");
  EXPECT_FALSE(worksheet.followUp);
  EXPECT_EQ(worksheet.note, "asked at dinner");
  s.followUps->answers = {answer(R"([])", R"({"active_across_students": 0})")};
  s.cubit->refresh();
  s.tester.runAsync();
  EXPECT_TRUE(s.cubit->state().followUpOverrides.empty());
  EXPECT_TRUE(s.metadata->followUpOverrides().empty()) << "the answer holds the change now";
  EXPECT_TRUE(s.cubit->state().isAllCaughtUp());
  s.cubit->selectFilter(FilterOption::overdue);
  s.tester.runAsync();
  EXPECT_TRUE(s.cubit->state().isFilteredEmpty());
  EXPECT_FALSE(s.cubit->state().isAllCaughtUp());
}

TEST(FollowUpsCubit, AnEntryTaggedElsewhereIsFetchedOnceTheCountGrows) {
  FollowUpsSession s;
  s.load();
  ASSERT_EQ(s.sent().size(), 1u);
  s.badge->setValue(1);  // a detail page's sync read the new count
  s.tester.runAsync();
  EXPECT_EQ(s.sent().size(), 2u);
  s.badge->setValue(0);  // an untag: the entry stays listed until the next fetch
  s.tester.runAsync();
  EXPECT_EQ(s.sent().size(), 2u);
}

TEST(FollowUpsCubit, TheBadgeStaysClearedWhileTheTabIsOnScreen) {
  FollowUpsSession s;
  s.load();
  ASSERT_EQ(s.badge->value(), 0);
  s.badge->setValue(2);  // the profile reloaded while the parent looks at the tab
  s.tester.runAsync();
  EXPECT_EQ(s.sent().size(), 2u) << "the new entries are fetched";
  EXPECT_EQ(s.badge->value(), 0) << "and the badge does not stay";

  s.cubit->setShown(false);  // another tab
  s.badge->setValue(3);
  s.tester.runAsync();
  EXPECT_EQ(s.badge->value(), 3) << "news while the parent is elsewhere";
  s.cubit->setShown(true);
  EXPECT_EQ(s.badge->value(), 0) << "coming back reads them";
}

// Another list's fetch (the schedule's) empties the shared overrides quietly; a change announced
// after it (another entry closed on the schedule) keeps the note this list has not fetched yet.
TEST(FollowUpsCubit, ANoteWrittenElsewhereStaysWhenAnotherListFetchesAndAnotherEntryChanges) {
  FollowUpsSession s;
  s.load();
  s.cubit->updateEventMetadata("t2", true, "ask at dinner");
  s.metadata->clearQuietly();  // the schedule's answer came in
  s.metadata->update("c9", false, "");  // a class's page closed on the schedule
  const FollowUpTask worksheet = s.cubit->state().filteredFollowUps()[0].groups[1].tasks[0];
  EXPECT_EQ(worksheet.title, "Worksheet");
  EXPECT_EQ(worksheet.note, "ask at dinner") << "not the note of the answer before it was written";
  EXPECT_TRUE(worksheet.followUp);
  s.followUps->answers = {answer(kTwoStudents)};
  s.cubit->refresh();
  s.tester.runAsync();
  EXPECT_TRUE(s.cubit->state().noteOverrides.empty()) << "its own fetch holds the change now";
}

TEST(FollowUpsState, SummaryLine) {
  struct Case {
    int students, active, tonight, tomorrow;
    const char* want;
    bool viewingAll = true;
  } cases[] = {{1, 2, 0, 0, "2 active"},
               {2, 5, 1, 0, "5 active across 2 students · 1 due tonight"},
               {3, 4, 0, 2, "4 active across 3 students · 2 tomorrow"},
               {1, 3, 2, 1, "3 active · 2 due tonight · 1 tomorrow"},
               // One student of two chosen: the counts are that student's alone.
               {2, 1, 1, 0, "1 active · 1 due tonight", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    FollowUpsState s{.isViewingAllStudents = c.viewingAll, .fetchCount = 1};
    for (int i = 0; i < c.students; ++i) s.children.push_back({"n", "", std::to_string(i)});
    s.followUpsData.summary = {c.active, c.tonight, c.tomorrow};
    EXPECT_EQ(s.summaryText(), c.want);
  }
  EXPECT_EQ(FollowUpsState{}.summaryText(), "") << "nothing fetched yet";
}

}  // namespace
}  // namespace follow_ups_cubit_test
}  // namespace plannora
