// The student chooser: initials, the options built from the linked students, the avatar stack's
// geometry, and a parent opening the list and choosing a student.
#include "lib/design/widgets/parent_portal/student_view_dropdown.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "platform/ui/html_renderer.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace student_view_dropdown_test {
namespace {

namespace find = ui::find;

// Gives the first n of five fixed names, so n must be from 0 to 5. Ids count from one: "Ann Lee"
// is "s1" and "Ben" is "s2".
std::vector<StudentsItem> students(int n) {
  const char* names[] = {"Ann Lee", "Ben", "Cy", "Dee Ann Moss", "Eve"};
  std::vector<StudentsItem> out;
  for (int i = 0; i < n; ++i) out.push_back({names[i], "", "s" + std::to_string(i + 1)});
  return out;
}

TEST(StudentViewInitials, FirstAndLastWordOrFirstTwoLetters) {
  struct Case {
    const char* name;
    const char* initials;
  };
  // The accented name begins with a two-byte character, so taking single bytes would fail here.
  // Spaces around a word must not count as words, and a name of spaces alone must give no
  // initials.
  const Case cases[] = {{"Ann Lee", "AL"},     {"mary anne smith", "MS"}, {"  ben  ", "BE"},    {"Jo", "JO"},
                        {"x", "X"},            {"", ""},                 {"   ", ""},         {"élodie roux", "ÉR"},
                        {"Ann\tLee", "AL"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(studentViewInitials(c.name), c.initials);
  }
}

// Runs the builder with no student, one and five. The last case shows that the combined option
// stops at two avatars while the list still gets an option for each student: 1 + 5 = 6.
TEST(BuildStudentViewOptions, CombinedFirstThenOnePerStudent) {
  struct Case {
    int students;
    std::vector<std::string> combinedInitials;
    std::size_t options;
  };
  const Case cases[] = {{0, {"A"}, 1}, {1, {"AL"}, 2}, {5, {"AL", "BE"}, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.students);
    const auto options = buildStudentViewOptions(students(c.students));
    // Asserted, not expected, because the lines below index into the list.
    ASSERT_EQ(options.size(), c.options);
    EXPECT_EQ(options[0].label, "All students");
    EXPECT_EQ(options[0].subtitle, "Combined view");
    EXPECT_EQ(options[0].studentId, std::nullopt);
    std::vector<std::string> initials;
    for (const auto& a : options[0].avatars) initials.push_back(a.initials);
    EXPECT_EQ(initials, c.combinedInitials);
    // Holds in all three cases: the first avatar uses slot 0, either as the first student's
    // position or as the fallback for an empty list.
    EXPECT_EQ(options[0].avatars[0].background, ui::Color{0xFFC7D6EE});
    // Option 0 is the combined one, so option i belongs to the student at position i - 1: option 1
    // has id "s1" and, with no slots passed, the colour of slot 0.
    for (std::size_t i = 1; i < options.size(); ++i) {
      EXPECT_EQ(options[i].studentId, "s" + std::to_string(i));
      EXPECT_EQ(options[i].subtitle, "");
      ASSERT_EQ(options[i].avatars.size(), 1u);
      EXPECT_EQ(options[i].avatars[0].background, studentViewAvatarColor(static_cast<int>(i) - 1));
    }
  }
  // The Today tab's avatar backgrounds, not the schedule's tints.
  const ui::Color today[] = {ui::Color{0xFFC7D6EE}, ui::Color{0xFFD7E3DA}, ui::Color{0xFFDDD5EF},
                             ui::Color{0xFFC8E3DF}, ui::Color{0xFFEDD4DF}, ui::Color{0xFFE5D9C5}};
  // Pins the palette itself; the loop above compares only with studentViewAvatarColor() and would
  // pass with other colours.
  for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(studentViewAvatarColor(slot), today[slot]) << slot;
  EXPECT_EQ(studentViewAvatarColor(6), ui::Color{0xFFC7D6EE}) << "the colours wrap after six";
}

TEST(BuildStudentViewOptions, StudentsKeepTheColourTheParentChose) {
  // Ann chose Berry (4), Ben Coral (1): the same in both of their avatars.
  const auto options = buildStudentViewOptions(students(2), {4, 1});
  // Ann is the first combined avatar and option 1, Ben the second combined avatar and option 2, so
  // each colour is checked in both places.
  EXPECT_EQ(options[0].avatars[0].background, ui::Color{0xFFEDD4DF});
  EXPECT_EQ(options[0].avatars[1].background, ui::Color{0xFFD7E3DA});
  EXPECT_EQ(options[1].avatars[0].background, ui::Color{0xFFEDD4DF});
  EXPECT_EQ(options[2].avatars[0].background, ui::Color{0xFFD7E3DA});
}

TEST(StudentAvatarStack, OverlapsByEightUnits) {
  ui::WidgetTester t;
  struct Case {
    std::size_t avatars;
    double size, width;
  };
  // Two avatars of 24 take 24 * 2 - 8 = 40, and three of 26 take 26 * 3 - 16 = 62. The height
  // stays that of one avatar.
  const Case cases[] = {{1, 24, 24}, {2, 24, 40}, {3, 26, 62}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.avatars);
    std::vector<StudentViewAvatar> avatars(c.avatars, StudentViewAvatar{"AL", ui::Color{0xFFC7D6EE}});
    t.pumpWidget(testing::themed(PlannoraThemeEnum::light,
                                 ui::Center{.child = StudentAvatarStack{.avatars = avatars, .size = c.size}}));
    EXPECT_DOUBLE_EQ(t.getSize(find::byType<StudentAvatarStack>()).width, c.width);
    EXPECT_DOUBLE_EQ(t.getSize(find::byType<StudentAvatarStack>()).height, c.size);
  }
}

TEST(StudentAvatarStack, ThePageDrawsTheFirstAvatarOnTop) {
  // The page paints later siblings over earlier ones (nothing in the stack sets a z-index), so
  // the first avatar must come last in the page for it to cover the second where they overlap.
  ui::WidgetTester t;
  const std::vector<StudentViewAvatar> avatars{{"ML", ui::Color{0xFFC7D6EE}}, {"BL", ui::Color{0xFFD7E3DA}},
                                               {"CY", ui::Color{0xFFDDD5EF}}};
  t.pumpWidget(testing::themed(PlannoraThemeEnum::light,
                               ui::Center{.child = StudentAvatarStack{.avatars = avatars, .size = 24}}));
  ui::HtmlRenderer renderer;
  const std::string html = renderer.render(*t.binding().rootRender(), {393, 852});
  // The initials differ from one another and are matched together with the end of their element,
  // so each search finds the drawn text of one avatar.
  const std::size_t first = html.find(">ML</span>"), second = html.find(">BL</span>"), third = html.find(">CY</span>");
  ASSERT_NE(first, std::string::npos) << html;
  ASSERT_NE(second, std::string::npos) << html;
  ASSERT_NE(third, std::string::npos) << html;
  // A later position in the page means painted later, so the expected order is the reverse of the
  // list: CY, BL, ML.
  EXPECT_GT(first, second) << html;
  EXPECT_GT(second, third) << html;
  EXPECT_EQ(html.find("z-index"), std::string::npos) << html;
  // Each avatar sits where the stack says: the first at the left edge.
  EXPECT_NE(html.rfind("left:0px", first), std::string::npos);
}

// Plays the owner's part: the selection is passed in, and the choices reported through onChanged
// are gathered in `chosen`.
TEST(StudentViewDropdown, AParentChoosesAStudent) {
  ui::WidgetTester t;
  std::vector<StudentViewOption> chosen;
  const auto options = buildStudentViewOptions(students(2));
  // Pumping the same tree again with another selection updates the dropdown in the way a screen
  // would.
  auto show = [&](std::optional<StudentViewOption> selected) {
    t.pumpWidget(testing::themed(
        PlannoraThemeEnum::light,
        ui::Navigator{.pages = {ui::Page{.key = "home",
                                         .child = ui::Align{.alignment = ui::Alignment::topLeft(),
                                                            .child = StudentViewDropdown{
                                                                .options = options,
                                                                .selected = selected,
                                                                .onChanged = [&](const StudentViewOption& o) { chosen.push_back(o); }}}}}}));
    t.pump();
  };
  show(std::nullopt);
  EXPECT_TRUE(t.any(find::text("VIEWING")));
  EXPECT_TRUE(t.any(find::text("All students"))) << "no selection shows the first option";
  // No width is given, so the pill takes the default.
  EXPECT_DOUBLE_EQ(t.getSize(find::bySemanticsLabel("Viewing All students")).width, 200);
  t.tap(find::bySemanticsLabel("Viewing All students"));
  t.pump();
  // The subtitle is drawn in the panel's rows and not in the pill, so finding it means the panel
  // is open; its absence further down means it has closed.
  EXPECT_TRUE(t.any(find::text("Combined view")));
  EXPECT_GE(t.getRect(find::text("Combined view")).top, t.getRect(find::bySemanticsLabel("Viewing All students")).bottom())
      << "the list opens under the pill";
  // The pill reads "All students" at this point, so this text can only be the panel's row.
  t.tap(find::text("Ben"));
  t.pump();
  // One tap must report exactly one choice; the assertion also guards the index below.
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].studentId, "s2");
  EXPECT_FALSE(t.any(find::text("Combined view"))) << "the list closes";
  // Ben was tapped but Ann is passed in: the pill must follow `selected` and not remember the tap.
  show(options[1]);
  EXPECT_TRUE(t.any(find::bySemanticsLabel("Viewing Ann Lee")));
}

// Leaves `options` at its empty default: the dropdown must take no width and must not look for an
// option to show.
TEST(StudentViewDropdown, NoOptionsShowNothing) {
  ui::WidgetTester t;
  t.pumpWidget(testing::themed(PlannoraThemeEnum::light,
                               ui::Center{.child = StudentViewDropdown{.onChanged = [](const StudentViewOption&) {}}}));
  EXPECT_DOUBLE_EQ(t.getSize(find::byType<StudentViewDropdown>()).width, 0);
  EXPECT_FALSE(t.any(find::text("VIEWING")));
}

}  // namespace
}  // namespace student_view_dropdown_test
}  // namespace plannora
