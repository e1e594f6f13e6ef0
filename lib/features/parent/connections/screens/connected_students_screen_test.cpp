// The connected-students page's header: the initials given, else those the watch hands it, drawn
// again when they change; no avatar with neither. A student's remove button beside the row's button.
#include "lib/features/parent/connections/screens/connected_students_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "lib/design/design_testing.h"
#include "lib/features/parent/connections/parent_connect_testing.h"
#include "lib/features/parent/connections/widgets/connected_students_cards.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/flex.h"
#include "platform/ui/html_renderer.h"
#include "platform/ui/listenable_builder.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/testing/markup_queries.h"
#include "platform/ui/text.h"

namespace plannora {
namespace connected_students_screen_test {
namespace {

namespace find = ui::find;

// Runs each case through one fresh fixture: it draws the screen, checks the avatar text, changes
// the watched initials to "ZQ" and checks again. The second check matters even for cases that
// should not move, since it shows that given initials are not overwritten by a later change.
TEST(ConnectedStudentsScreen, TheHeaderShowsTheGivenInitialsElseTheWatchedOnesAsTheyChange) {
  struct Case {
    const char* note;
    const char* given;
    bool watched;
    const char* first;  // the avatar's text at first; "" : no avatar
    const char* later;  // after the watched initials become "ZQ"
  };
  // In the second row the watch is present and moves from "aL" to "ZQ", yet "BK" is expected both
  // times. In the third the notifier changes as well, but nothing listens to it, so both
  // expectations stay empty.
  const Case cases[] = {{"watched initials", "", true, "aL", "ZQ"},
                        {"given initials win over the watched ones", "BK", true, "BK", "BK"},
                        {"neither", "", false, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    testing::Connections s;
    ValueNotifier<std::string> initials(std::string("aL"));
    WatchParentInitials watch;
    // Without a watched source the function stays empty, which is how the screen is told there is
    // nothing to watch.
    if (c.watched)
      watch = [&initials](ui::BuildContext&, std::function<ui::Widget(ui::BuildContext&, const std::string&)> header) {
        // The builder keeps its own copy of `header` because it runs again on each change, after
        // this call has returned.
        return ui::Widget(ui::ValueListenableBuilder<std::string>{
            .valueListenable = &initials,
            .builder = [header](ui::BuildContext& context, const std::string& value, const ui::Widget&) {
              return header(context, value);
            }});
      };
    s.tester.pumpWidget(testing::themed(
        PlannoraThemeEnum::light,
        ui::Navigator{
            .pages = {ui::Page{.key = "family",
                               .child = ConnectedStudentsScreen{
                                   .parentInitials = c.given, .watchParentInitials = watch, .cubit = s.cubit}}}}));
    // Lets the load started on open finish before the next frame is drawn and checked.
    s.tester.runAsync();
    s.tester.pump();
    EXPECT_TRUE(s.tester.any(find::text("Family")));
    // Looks for all three candidate texts, so a stale avatar fails as surely as a missing one. An
    // empty expectation equals none of them and so requires all three to be absent.
    auto avatarShows = [&](const char* expected) {
      for (const char* text : {"aL", "BK", "ZQ"})
        EXPECT_EQ(s.tester.any(find::text(text)), std::string(text) == expected) << text;
    };
    avatarShows(c.first);
    initials.setValue("ZQ");
    s.tester.pump();
    avatarShows(c.later);
    // Takes the screen down while `initials` still exists. It is declared after the fixture and so
    // destroyed before it, and a tree still listening would be left with a dead notifier.
    s.tester.pumpWidget(ui::Text{.data = "gone"});
  }
}

// Checks the separation twice: by taps, where each button must fire only its own callback, and by
// the rendered markup, where no tag around the remove button may itself be a button.
TEST(ConnectedStudentsScreen, AStudentsRemoveButtonIsBesideTheRowsButtonNotInsideIt) {
  ui::WidgetTester t;
  std::vector<std::string> opened, removed;
  Children ann;
  ann.childId = "s1";
  ann.firstName = "Ann";
  ann.lastName = "Lee";
  t.pumpWidget(testing::themed(
      PlannoraThemeEnum::light,
      ui::Column{.children = {StudentListCard{.students = {ann},
                                              .colourSlots = {0},
                                              .onOpen = [&](const Children& c) { opened.push_back(c.childId); },
                                              .onRemove = [&](const Children& c) { removed.push_back(c.childId); }}}}));
  t.tap(find::bySemanticsLabel("Remove student"));
  t.pumpAndSettle();
  EXPECT_EQ(removed, std::vector<std::string>{"s1"});
  EXPECT_TRUE(opened.empty()) << "removing does not open the student";
  t.tap(find::text("Ann Lee"));
  t.pumpAndSettle();
  EXPECT_EQ(opened, std::vector<std::string>{"s1"});
  // Still one removal after the row was tapped, so opening does not remove either.
  EXPECT_EQ(removed.size(), 1u);

  const std::string html = ui::HtmlRenderer{}.render(*t.binding().rootRender(), {393, 852});
  const std::string marker = "aria-label=\"Remove student\"";
  ASSERT_NE(html.find(marker), std::string::npos) << html;
  // The last tag returned is the button carrying the label, as the check below confirms. It is
  // dropped before the loop because its own button role would otherwise fail the test.
  auto holders = ui::tagsAround(html, marker);
  ASSERT_FALSE(holders.empty());
  EXPECT_NE(holders.back().find(marker), std::string::npos) << "the button itself: " << holders.back();
  holders.pop_back();
  for (const std::string& holder : holders)
    EXPECT_EQ(holder.find("role=\"button\""), std::string::npos) << "the remove button lies inside " << holder;
  // The loop above would also pass if the row had lost its button role, so the name must still sit
  // inside a button.
  const auto row = ui::tagsAround(html, ">Ann Lee<");
  EXPECT_TRUE(std::any_of(row.begin(), row.end(), [](const std::string& tag) { return tag.find("role=\"button\"") != std::string::npos; }))
      << "the row stays a button: " << html;
}

}  // namespace
}  // namespace connected_students_screen_test
}  // namespace plannora
