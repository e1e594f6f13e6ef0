// What the Today tab derives from a dashboard answer: the greeting's subtitle, a summary per
// student, the "needs you" rows (students found by id, so two of one name stay apart; colours
// of the slot the parent chose; urgency in any case), the caught-up rule and which body state shows.
#include "lib/features/parent/today/today_page_state.h"

#include <gtest/gtest.h>

#include "lib/design/parent_portal_colors.h"
#include "lib/design/student_color_palette.h"
#include "lib/features/parent/today/screens/today_page_body.h"

namespace plannora {
namespace today_page_state_test {
namespace {

Children child(std::string id, std::string first, std::string last = "") {
  Children c;
  c.childId = std::move(id);
  c.firstName = std::move(first);
  c.lastName = std::move(last);
  return c;
}

// The default "info" is neither "high" nor "medium", so rows made without an urgency get the
// accent colours.
NeedsYouItem need(std::string id, std::string childId, std::string childName, std::string urgency = "info") {
  NeedsYouItem n;
  n.id = std::move(id);
  n.entityType = "TASK";
  n.childId = std::move(childId);
  n.childName = std::move(childName);
  n.title = "Essay";
  n.actionLabel = "Due tonight";
  n.urgency = std::move(urgency);
  return n;
}

// A loaded, online state that each test then bends. The two linked students share a name on
// purpose, so only their ids tell them apart. No colour slots are stored, so colours come from
// positions until a test sets some. The default dashboard student has no items today, which means
// that emptying needsYou is enough to make isCaughtUp true.
TodayPageState loadedWith(std::vector<NeedsYouItem> needs, std::vector<DashboardChild> kids = {{.childId = "s1", .name = "Ann"}}) {
  TodayPageState s;
  s.isLoading = false;
  s.hasScheduleLoaded = true;
  s.childrenData = {child("s1", "Sam", "Lee"), child("s2", "Sam", "Lee")};
  s.children = {{"Sam Lee", "", "s1"}, {"Sam Lee", "", "s2"}};
  s.dashboardData.data.children = std::move(kids);
  s.dashboardData.data.needsYou = std::move(needs);
  return s;
}

TEST(TodayPageState, GreetingSubtitle) {
  struct Case {
    const char* note;
    int items;
    bool all;
    StudentsItem selected;
    const char* expected;
  };
  // The three-item case selects Ann and turns off the view of all students, which shows that the
  // count wins over the name. The last two cases reach the general sentence by different
  // conditions: an empty name, and the placeholder's id.
  const Case cases[] = {
      {"one item", 1, true, allStudentsItem(), "1 thing needs your attention."},
      {"three items", 3, false, {"Ann", "", "s1"}, "3 things need your attention."},
      {"nothing, all students", 0, true, allStudentsItem(), "Here's what matters today."},
      {"nothing, one student", 0, false, {"Ann", "", "s1"}, "Here's what matters for Ann today."},
      {"a student without a name", 0, false, {"", "", "s1"}, "Here's what matters today."},
      {"nobody chosen yet", 0, false, placeholderStudent(), "Here's what matters today."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    std::vector<NeedsYouItem> needs;
    for (int i = 0; i < c.items; ++i) needs.push_back(need("n" + std::to_string(i), "s1", "Sam"));
    TodayPageState s = loadedWith(needs);
    // Set apart from the selected student because greetingSubtitle reads both: the flag alone is
    // enough to leave the name out.
    s.isViewingAllStudents = c.all;
    s.selectedStudent = c.selected;
    EXPECT_EQ(s.greetingSubtitle(), c.expected);
  }
}

TEST(TodayPageState, OverviewRowPerStudent) {
  struct Case {
    int dueTonight, overdue;
    const char* subtitle;
  };
  const Case cases[] = {
      {0, 0, "nothing due tonight · nothing overdue"},
      {1, 1, "1 due tonight · 1 overdue"},
      {4, 2, "4 due tonight · 2 overdue"},
  };
  std::vector<DashboardChild> kids;
  // The argument is built before push_back grows the list, so the ids run k0, k1, k2, and
  // kids.empty() holds for the first student only. That gives the first row an empty status label
  // and the others "At school".
  for (const Case& c : cases)
    kids.push_back({.childId = "k" + std::to_string(kids.size()),
                    .name = "Mary Anne Smith",
                    .status = {.label = kids.empty() ? "" : "At school"},
                    .summary = {.overdue = c.overdue, .dueTonight = c.dueTonight}});
  const auto rows = loadedWith({}, kids).overviewStudents();
  // An assertion that stops the test, because the lines below index rows and would read past the
  // end of a shorter list.
  ASSERT_EQ(rows.size(), 3u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(cases[i].subtitle);
    EXPECT_EQ(rows[i].subtitle, cases[i].subtitle);
    // The middle name is skipped: "Mary Anne Smith" gives M and S.
    EXPECT_EQ(rows[i].initials, "MS");
    // Both sides use todayStudentColors, so the loop checks which slot and which colour of it is
    // taken. A changed colour value would show only in the literal values after the loop.
    EXPECT_EQ(rows[i].avatarBackground, todayStudentColors(static_cast<int>(i)).avatar) << "no slot stored: the position";
    EXPECT_EQ(rows[i].avatarText, todayStudentColors(static_cast<int>(i)).ink);
    EXPECT_EQ(rows[i].pillText, todayStudentColors(static_cast<int>(i)).ink);
    EXPECT_EQ(rows[i].pillBackground, todayStudentColors(static_cast<int>(i)).pill);
    EXPECT_EQ(rows[i].pillDot, todayStudentColors(static_cast<int>(i)).dot);
  }
  EXPECT_EQ(rows[0].statusLabel, "");
  EXPECT_EQ(rows[1].statusLabel, "At school");
  // The Today tab's own palette, word for word: not the schedule's.
  EXPECT_EQ(rows[0].avatarBackground, ui::Color{0xFFC7D6EE});
  EXPECT_EQ(rows[0].avatarText, ui::Color{0xFF2E579A});
  EXPECT_EQ(rows[0].pillBackground, ui::Color{0xFFE6EFFB});
  EXPECT_EQ(rows[0].pillDot, ui::Color{0xFF5481C7});
  EXPECT_EQ(rows[1].avatarBackground, ui::Color{0xFFD7E3DA});
  EXPECT_EQ(rows[1].avatarText, ui::Color{0xFF3D5C45});
}

TEST(TodayPageState, NeedsYouRowsFindTheirStudentById) {
  // Two linked students of one name: each item keeps the colours of its own student.
  TodayPageState s = loadedWith({need("a", "s2", "Sam"), need("b", "s1", "Sam"), need("c", "gone", "Old Name"),
                                 need("d", "s1", "Sam")});
  s.children[1].name = "Sam Lee";  // same name, other id
  // s1 stands at position 0 but has slot 4, so a row of s1 coloured by position would fail. The
  // item "a" is first in the list yet belongs to s2, so the item's own index, 0, would be wrong
  // for it too.
  s.colourSlots = {{"s1", 4}, {"s2", 1}};  // the colours the parent chose
  const auto rows = s.needsYouItems();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].avatarBackground, todayStudentColors(1).avatar) << "s2's colour";
  EXPECT_EQ(rows[1].avatarBackground, todayStudentColors(4).avatar) << "s1's colour";
  EXPECT_EQ(rows[1].avatarText, todayStudentColors(4).ink);
  EXPECT_EQ(rows[0].metaLine, "Sam Lee · Due tonight");
  EXPECT_EQ(rows[0].initials, "SL");
  // A student no longer linked: the item's own name and the colours of the item's position.
  EXPECT_EQ(rows[2].studentName, "Old Name");
  // "gone" has no stored slot and no entry in childrenData, so the item's index, 2, becomes the
  // slot.
  EXPECT_EQ(rows[2].avatarBackground, todayStudentColors(2).avatar);
  // The second item of s1 has index 3 and still gets slot 4: the colour belongs to the student,
  // not to the row.
  EXPECT_EQ(rows[3].avatarBackground, todayStudentColors(4).avatar);
  // The result follows the order of `children`, s1 then s2.
  EXPECT_EQ(s.childrenColourSlots(), (std::vector<int>{4, 1}));
}

TEST(TodayPageState, NeedsYouRowTexts) {
  NeedsYouItem untitled = need("a", "s1", "Sam");
  untitled.title = "";
  untitled.subjectName = "chemistry";
  untitled.followUp = false;
  untitled.note = "old";
  TodayPageState s = loadedWith({untitled});
  // Keyed by the item's id, not the student's. Both values differ from those in the item, so the
  // row can show them only if the overrides are applied.
  s.followUpOverrides = {{"a", true}};
  s.noteOverrides = {{"a", "new"}};
  // Copied, because the list returned by needsYouItems ends with this statement. at() throws if
  // the row is missing.
  const NeedsYouItemData row = s.needsYouItems().at(0);
  // The title takes the subject as it was sent, in lower case, while the row's own subjectName is
  // capitalised.
  EXPECT_EQ(row.title, "chemistry") << "the subject stands in for a missing title";
  EXPECT_EQ(row.subjectName, "Chemistry");
  EXPECT_TRUE(row.followUp);
  EXPECT_EQ(row.note, "new");
}

TEST(TodayPageState, UrgencyColoursInAnyCase) {
  const ParentPortalColors& c = ParentPortalColors::defaults();
  struct Case {
    const char* urgency;
    ui::Color accent, tint;
  };
  // "info" and "" both reach the fallback pair. One is compared with the palette's members and the
  // other with literal values, so together they also fix what those members hold.
  const Case cases[] = {{"high", ui::Color{0xFFC46A5C}, ui::Color{0xFFFBE4DF}},
                        {"HIGH", ui::Color{0xFFC46A5C}, ui::Color{0xFFFBE4DF}},
                        {"Medium", ui::Color{0xFFB07A1E}, ui::Color{0xFFF6EBD2}},
                        {"info", c.accentStrong, c.accentSoft},
                        {"", ui::Color{0xFF2E579A}, ui::Color{0xFFC7D6EE}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.urgency);
    const NeedsYouItemData row = loadedWith({need("a", "s1", "Sam", k.urgency)}).needsYouItems().at(0);
    EXPECT_EQ(row.urgencyAccent, k.accent);
    EXPECT_EQ(row.urgencyTint, k.tint);
    EXPECT_EQ(row.dueLabelColor, k.accent);
  }
}

TEST(TodayPageState, WhichBodyShows) {
  struct Case {
    const char* note;
    std::function<void(TodayPageState&)> change;
    const char* key;
    // True for the states that show a message: error, no students, offline and caught up. The
    // loading states and the content use the muted surface.
    bool lightBackground;
  };
  const Case cases[] = {
      {"first load", [](TodayPageState& s) { s.isLoading = true; }, "today_shimmer", false},
      {"student list failed", [](TodayPageState& s) { s.hasLoadError = true; }, "today_error", true},
      {"no students", [](TodayPageState& s) { s.children.clear(); }, "today_no_students", true},
      {"offline wins over caught up", [](TodayPageState& s) {
         // With needsYou emptied as below, the state would also satisfy isCaughtUp, so the
         // expected key proves that the offline check comes first.
         s.isOffline = true;
         s.dashboardData.data.needsYou.clear();
       }, "today_offline", true},
      {"another student loading", [](TodayPageState& s) { s.isDashboardRefreshing = true; }, "today_refreshing", false},
      {"nothing needs the parent", [](TodayPageState& s) { s.dashboardData.data.needsYou.clear(); }, "today_caught_up", true},
      {"nothing needs the parent, but a student has items today", [](TodayPageState& s) {
         s.dashboardData.data.needsYou.clear();
         // One item today makes the all_of test in isCaughtUp false, so the content stays although
         // nothing needs the parent.
         s.dashboardData.data.children[0].todayItems.push_back({.id = "x"});
       }, "today_content", false},
      {"no dashboard answer yet", [](TodayPageState& s) {
         s.dashboardData.data.needsYou.clear();
         // Without this flag isCaughtUp is false even though the lists look the same as in the
         // caught-up case.
         s.hasScheduleLoaded = false;
       }, "today_content", false},
      {"items to show", [](TodayPageState&) {}, "today_content", false},
  };
  const ParentPortalColors& colors = ParentPortalColors::defaults();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A fresh state for each case, so that one change cannot leak into the next.
    TodayPageState s = loadedWith({need("a", "s1", "Sam")});
    c.change(s);
    EXPECT_EQ(todayBodyStateKey(s), c.key);
    EXPECT_EQ(todayBackgroundFor(s), c.lightBackground ? colors.background : colors.surfaceMuted);
  }
}

TEST(TodayPageState, Greeting) {
  // The hours sit on both sides of each bound: 11 and 12, then 16 and 17. Hour 0 shows that
  // midnight counts as morning.
  EXPECT_EQ(greetingFor(0), "Good morning");
  EXPECT_EQ(greetingFor(11), "Good morning");
  EXPECT_EQ(greetingFor(12), "Good afternoon");
  EXPECT_EQ(greetingFor(16), "Good afternoon");
  EXPECT_EQ(greetingFor(17), "Good evening");
}

}  // namespace
}  // namespace today_page_state_test
}  // namespace plannora
