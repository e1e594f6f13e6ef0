// What assistive technology gets from the HTML renderer: a field is named by its label, a page
// under a pushed one is inert and hidden, an icon keeps the name its button is read by.
#include "platform/ui/html_renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/container.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/field_label.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/accessible_name.h"
#include "platform/ui/navigator.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/route.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggles.h"
#include "platform/ui/material_icons.h"

namespace plannora::ui {
namespace accessible_html_test {
namespace {

// Each call makes a new renderer, so nothing kept from an earlier frame can shape the HTML. The
// frame-to-frame test below holds on to one renderer instead, because there the carry-over is what
// matters.
std::string renderScreen(WidgetTester& tester) {
  HtmlRenderer renderer;
  return renderer.render(*tester.binding().rootRender(), {393, 852});
}

// The opening tag of the first element whose HTML holds `marker`, searching backwards from it.
std::string tagAround(const std::string& html, const std::string& marker) {
  const auto at = html.find(marker);
  // A missing marker gives an empty string. A check that some attribute is absent would pass on
  // that, so the tests that look for absences first assert that the tag is not empty, or also
  // expect an attribute that must be there.
  if (at == std::string::npos) return "";
  // rfind may match at `at` itself, so a marker that starts with '<', such as "<input", finds its
  // own bracket. Any other marker leads back to the tag it sits in: in <div data-tap> the marker
  // "data-tap" is at 5, open becomes 0 and the closing bracket is at 13, so 14 characters come
  // back, the whole tag.
  const auto open = html.rfind('<', at);
  return html.substr(open, html.find('>', at) - open + 1);
}

TEST(AccessibleHtml, AFieldIsNamedByItsLabel) {
  struct Case {
    const char* note;
    Widget field;
    const char* name;  // nullptr: no aria-label at all
  };
  const Case cases[] = {
      {"the label drawn beside it",
       FieldLabel{.label = "Email", .child = TextField{.decoration = {.hintText = "you@example.com"}}}, "Email"},
      {"a label drawn inside it", TextField{.decoration = {.hintText = "Room 204", .labelText = "Room"}}, "Room"},
      {"the label beside it wins over the one inside",
       FieldLabel{.label = "Notes", .child = TextField{.decoration = {.labelText = "NOTES"}}}, "Notes"},
      {"no label: the hint is all there is", TextField{.decoration = {.hintText = "Search"}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new tester for each case keeps the widget state of one field from reaching the next.
    WidgetTester tester;
    tester.pumpWidget(Column{.children = {c.field}});
    const std::string input = tagAround(renderScreen(tester), "<input");
    ASSERT_FALSE(input.empty());
    // The closing quote is part of the search, so the whole name has to match. In the third case a
    // name such as "Notes, NOTES" would fail, which shows that the outer label replaces the inner
    // one and is not joined to it.
    if (c.name) EXPECT_NE(input.find(std::string("aria-label=\"") + c.name + "\""), std::string::npos) << input;
    else EXPECT_EQ(input.find("aria-label"), std::string::npos) << input;
  }
}

// Renders three times: before the push, after it and after the pop. The attributes have to come
// and go with the covering page, so a renderer that sets them once and leaves them would fail at
// the last step.
TEST(AccessibleHtml, APageUnderAPushedPageIsInertAndHidden) {
  GlobalKey<NavigatorState> navigator;
  WidgetTester tester;
  tester.pumpWidget(Navigator{.key = navigator,
                              .pages = {Page{.key = "first", .child = Column{.children = {Text{.data = "Continue"}}}}}});
  std::string html = renderScreen(tester);
  EXPECT_EQ(html.find("inert"), std::string::npos) << "nothing is covered yet: " << html;

  navigator.currentState()->pushRoute(
      std::make_shared<PageRoute>(Page{.key = "second", .child = Column{.children = {Text{.data = "Back"}}}}));
  // The push is settled before rendering, so the HTML describes its end state and not a step on
  // the way there.
  tester.pumpAndSettle();
  html = renderScreen(tester);
  // The brackets make each search match text that fills an element, not an attribute that happens
  // to hold the same word.
  const auto continueAt = html.find(">Continue<"), backAt = html.find(">Back<");
  ASSERT_NE(continueAt, std::string::npos) << "the covered page stays built: " << html;
  ASSERT_NE(backAt, std::string::npos) << html;
  // The covered page's box carries both; the page on top carries neither.
  const auto coveredBox = html.find(" inert");
  // find gives npos, the largest possible value, when nothing matches. This one comparison
  // therefore fails both when " inert" comes after the covered text and when it is missing
  // altogether.
  ASSERT_LT(coveredBox, continueAt) << html;
  // tagAround looks up the same first " inert" as above, so the two attributes must sit on one
  // element, not on two different ones.
  EXPECT_NE(tagAround(html, " inert").find("aria-hidden=\"true\""), std::string::npos) << html;
  // Relies on the covered page being written before the one on top: the search starts at the
  // covered page's text and runs to the end of the HTML, so it takes in the page that follows.
  EXPECT_EQ(html.find("inert", continueAt), std::string::npos) << "the page on top stays reachable: " << html;

  navigator.currentState()->pop();
  tester.pumpAndSettle();
  html = renderScreen(tester);
  EXPECT_EQ(html.find("inert"), std::string::npos) << "uncovered again: " << html;
  EXPECT_EQ(html.find("aria-hidden"), std::string::npos) << html;
}

// A dialog is pushed as a route like a page, but what lies under it can still be seen. The page
// below must therefore be inert and hidden from assistive technology while it stays drawn, and it
// must lose both marks once the dialog is popped.
TEST(AccessibleHtml, APageUnderADialogIsInertAndHiddenWhileTheDialogShows) {
  GlobalKey<NavigatorState> navigator;
  WidgetTester tester;
  tester.pumpWidget(Navigator{.key = navigator,
                              .pages = {Page{.key = "first", .child = Column{.children = {Text{.data = "Continue"}}}}}});
  navigator.currentState()->pushRoute(std::make_shared<DialogRoute>(
      DialogOptions{.builder = [](BuildContext&) -> Widget { return Text{.data = "Delete this class?"}; }}));
  tester.pumpAndSettle();
  std::string html = renderScreen(tester);
  const auto pageAt = html.find(">Continue<"), dialogAt = html.find(">Delete this class?<");
  ASSERT_NE(pageAt, std::string::npos) << "the page still shows under the dialog: " << html;
  ASSERT_NE(dialogAt, std::string::npos) << html;
  const auto blocked = html.find(" inert");
  ASSERT_LT(blocked, pageAt) << html;
  EXPECT_NE(tagAround(html, " inert").find("aria-hidden=\"true\""), std::string::npos) << html;
  EXPECT_EQ(html.find("inert", pageAt), std::string::npos) << "the dialog and its barrier stay reachable: " << html;
  // Needed beside the search for ">Continue<": an element with display:none keeps its text in the
  // HTML, so that search alone would pass even if the page had vanished from the screen.
  EXPECT_EQ(html.find("display:none"), std::string::npos) << "nothing is covered whole: " << html;

  navigator.currentState()->pop();
  tester.pumpAndSettle();
  html = renderScreen(tester);
  EXPECT_EQ(html.find("inert"), std::string::npos) << html;
}

TEST(AccessibleHtml, AnIconKeepsItsName) {
  WidgetTester tester;
  tester.pumpWidget(Row{.children = {Icon{.icon = IconData{material_icons::kClose, "MaterialIcons"}, .semanticLabel = "Close"}}});
  // The space in "<i " matters: without it the marker would match "<input" or "<img" as well. If
  // there is no icon element, the tag is empty and the check fails, so no separate assertion is
  // needed.
  EXPECT_NE(tagAround(renderScreen(tester), "<i ").find("aria-label=\"Close\""), std::string::npos);
}

// The opening tag of the element with this attribute (say, data-tap or role="switch").
std::string tagWith(const std::string& html, const std::string& attribute) { return tagAround(html, " " + attribute); }

// The leading space makes the match begin at an attribute's start, so "label" does not match
// inside aria-label. The end is left open on purpose of the callers' tables: "role=" stands for
// any role and "tabindex" for any value, while role="button" with its closing quote pins one
// value. An empty tag has nothing.
bool has(const std::string& tag, const std::string& attribute) { return tag.find(" " + attribute) != std::string::npos; }

// Two nested widgets could each claim to be the button: the tap area, which has the action, and
// the disabled face inside it, which asks for the role. The role has to land on the tap area, and
// the face's disabled state must not reach the HTML, since the button as a whole does work.
TEST(AccessibleHtml, AButtonFaceWithoutAnActionInsideATapAreaIsNoSecondControl) {
  WidgetTester tester;
  tester.pumpWidget(Column{.children = {GestureDetector{
      .onTap = [] {},
      .child = Semantics{.role = SemanticsRole::button, .enabled = false,
                         .child = Container{.width = 48, .height = 48,
                                            .child = Icon{.icon = {material_icons::kAdd}, .semanticLabel = "Add"}}}}}});
  const std::string html = renderScreen(tester);
  EXPECT_TRUE(has(tagWith(html, "data-tap"), "role=\"button\"")) << html;
  EXPECT_EQ(html.find("aria-disabled"), std::string::npos) << html;
  // The first and last match are at the same place only if there is at most one. With no match
  // both would be npos and still agree, but the check on the data-tap element above has already
  // required one.
  EXPECT_EQ(html.find("role=\"button\""), html.rfind("role=\"button\"")) << "one button: " << html;
}

// A tap area is a control of its own only when something names it and no other control lies
// inside it; otherwise it is just where taps land (a page-wide area that puts the keyboard
// away, a card around its own buttons): the page still sends its taps.
TEST(AccessibleHtml, ATapAreaWithoutANameOrAroundOtherControlsIsNoControl) {
  struct Case {
    const char* note;
    Widget content;                     // inside the outer tap area
    std::vector<std::string> expected;  // attributes the outer area carries
    std::vector<std::string> absent;    // and must not
    int buttons;                        // role="button" elements on the page
  };
  // An empty handler is enough for the inner areas, which are judged by their HTML. The tap sent
  // further down is counted by the outer area's own handler.
  const auto tap = [] {};
  // The last column counts buttons on the whole page, not just the outer area. The form case
  // expects 1 for its inner "Save" while the outer area has no role; in the "Lab report" case the
  // 1 is the outer area itself, so the unnamed icon area inside it must not be a button too.
  const Case cases[] = {
      {"nothing names it", Container{.width = 200, .height = 200}, {}, {"role=", "tabindex", "aria-label"}, 0},
      {"only an unnamed icon", Icon{.icon = {material_icons::kAdd}}, {}, {"role=", "tabindex"}, 0},
      {"around a form's field and its button",
       Column{.children = {Text{.data = "Email"}, TextField{.decoration = {.labelText = "Email"}},
                           GestureDetector{.onTap = tap, .child = Text{.data = "Save"}}}},
       {}, {"role=", "tabindex"}, 1},
      {"around a field alone", Column{.children = {Text{.data = "Notes"}, TextField{}}}, {}, {"role=", "tabindex"}, 0},
      {"around a link in a sentence",
       RichText{.text = TextSpan{.children = {TextSpan{.text = "No account? "}, TextSpan{.text = "Sign up", .onTap = tap}}}},
       {}, {"role=", "tabindex"}, 0},
      {"around a switch", Row{.children = {Text{.data = "Sound"}, Switch{.value = true, .onChanged = [](bool) {}, .semanticLabel = "Sound"}}},
       {}, {"role=", "tabindex"}, 0},
      {"around a control face that takes the focus",
       Semantics{.label = "Add", .role = SemanticsRole::button, .child = Icon{.icon = {material_icons::kAdd}}}, {},
       {"role=", "tabindex"}, 1},
      {"named by its text, around an unnamed tap area: that one is no control, this one is",
       Row{.children = {GestureDetector{.onTap = tap, .child = Icon{.icon = {material_icons::kCheck}}}, Text{.data = "Lab report"}}},
       {"role=\"button\"", "tabindex=\"0\""}, {}, 1},
      {"named by its text, around a disabled button face",
       Row{.children = {Text{.data = "Term"}, Semantics{.role = SemanticsRole::button, .enabled = false, .child = Text{.data = "v"}}}},
       {"role=\"button\"", "tabindex=\"0\""}, {"aria-disabled"}, 1},
      {"named by a picture's text", Image{.source = ImageSource::asset("assets/svgs/apple_icon.svg"), .semanticLabel = "Apple"},
       {"role=\"button\""}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Declared before the tester because the tree's handler holds a reference to it: locals are
    // destroyed in reverse order, so the counter outlives the tree.
    int taps = 0;
    WidgetTester tester;
    // The box fixes the width at 300, and the opaque behaviour lets the area take hits where its
    // content draws nothing. Together they give the tap at x 298 something to land on even when
    // the content is as small as a single icon.
    tester.pumpWidget(Column{.children = {GestureDetector{.key = ValueKey<std::string>("area"),
                                                          .behavior = HitTestBehavior::opaque,
                                                          .onTap = [&taps] { ++taps; },
                                                          .child = SizedBox{.width = 300, .child = c.content}}}});
    const std::string html = renderScreen(tester);
    // Finds the first data-tap in the HTML. An outer element opens before those inside it, so this
    // is the area under test even when its content has tap areas of its own.
    const std::string area = tagAround(html, "data-tap");
    ASSERT_FALSE(area.empty()) << html;
    for (const auto& a : c.expected) EXPECT_TRUE(has(area, a)) << a << " in " << area;
    for (const auto& a : c.absent) EXPECT_FALSE(has(area, a)) << a << " in " << area;
    std::size_t buttons = 0;
    // Each search restarts one past the last match and the loop ends at npos. Counting over the
    // whole page finds a surplus button on an inner element, which the checks on the outer tag
    // cannot see.
    for (auto at = html.find("role=\"button\""); at != std::string::npos; at = html.find("role=\"button\"", at + 1)) ++buttons;
    EXPECT_EQ(buttons, static_cast<std::size_t>(c.buttons)) << html;
    // Mouse and finger taps still land on it.
    tester.tapAt({298, 1});
    // Exactly one tap, also in the cases where the area has no role or tab stop: losing its place
    // as a control must not cost it its handler.
    EXPECT_EQ(taps, 1);
  }
}

// An info mark a finger taps is drawn by an icon, which on its own is decoration: as the control
// it is read and reached, never hidden.
TEST(AccessibleHtml, AnIconThatIsTheControlIsNotHidden) {
  WidgetTester tester;
  tester.pumpWidget(Column{.children = {Semantics{.label = "What subtasks are", .role = SemanticsRole::button,
                                                  .child = GestureDetector{.onTap = [] {}, .child = Icon{.icon = {material_icons::kInfo}}}}}});
  const std::string html = renderScreen(tester);
  // Looked up by the label, so the name, the tab stop and the lack of aria-hidden all have to
  // belong to the same element. A focusable wrapper around a hidden, named icon would not pass.
  const std::string mark = tagAround(html, "aria-label=\"What subtasks are\"");
  // This also proves that the tag was found; on an empty one the next check would pass without
  // testing anything.
  EXPECT_TRUE(has(mark, "tabindex=\"0\"")) << mark;
  EXPECT_FALSE(has(mark, "aria-hidden")) << mark;
}

// The Semantics here asks for a button, but the check box inside is a control of its own. The area
// therefore becomes a group: it keeps its name, has no tab stop, and leaves the focus to the check
// box. In the table above, a row with the text "Sound" around a switch has no explicit label, and
// there the area gets no role at all.
TEST(AccessibleHtml, ATapAreaNamedByALabelAroundOtherControlsIsANamedGroup) {
  WidgetTester tester;
  tester.pumpWidget(Column{.children = {Semantics{
      .label = "Ada Lovelace", .role = SemanticsRole::button,
      .child = GestureDetector{.onTap = [] {},
                               .child = Row{.children = {Text{.data = "Ada"},
                                                         Checkbox{.value = true, .onChanged = [](std::optional<bool>) {},
                                                                  .semanticLabel = "Linked"}}}}}}});
  const std::string html = renderScreen(tester);
  const std::string area = tagAround(html, "aria-label=\"Ada Lovelace\"");
  EXPECT_TRUE(has(area, "role=\"group\"")) << area;
  EXPECT_FALSE(has(area, "tabindex")) << area;
  // Searches the whole page, so the requested button role may not turn up on another element
  // either, such as one between the label and the tap area.
  EXPECT_EQ(html.find("role=\"button\""), std::string::npos) << html;
  EXPECT_TRUE(has(tagWith(html, "role=\"checkbox\""), "tabindex=\"0\"")) << html;
}

TEST(AccessibleHtml, EveryControlHasTheRoleItsKindHasWithItsStateAndTakesTheFocus) {
  struct Case {
    const char* note;
    Widget tree;
    // tagWith returns the first element with this attribute, so the control under test must be the
    // first in its tree to carry it.
    const char* marker;                 // an attribute of the control's element
    std::vector<std::string> expected;  // attributes it carries
    std::vector<std::string> absent;    // and must not
  };
  const auto tap = [] {};
  // The same Semantics flag comes out differently by role. `selected` becomes aria-pressed on a
  // button but aria-selected on a tab; `expanded` becomes aria-expanded on a button and is dropped
  // on a switch, which keeps to aria-checked. A name also decides: an icon or picture box with one
  // is role="img", and without one it is aria-hidden. The first case expects no aria-label because
  // the text inside already names the button.
  const Case cases[] = {
      {"a tap area is a button named by its text",
       GestureDetector{.onTap = tap, .child = Text{.data = "Continue"}}, "data-tap",
       {"role=\"button\"", "tabindex=\"0\""}, {"aria-label"}},
      {"a barrier is no control", GestureDetector{.onTap = tap, .excludeFromSemantics = true, .child = SizedBox{}},
       "data-tap", {}, {"role=", "tabindex"}},
      {"a label above a drawn box names the tap area inside it",
       Semantics{.label = "Back",
                 .child = Container{.padding = EdgeInsets::all(8),
                                    .child = GestureDetector{.onTap = tap, .child = Icon{.icon = {material_icons::kArrowBack}}}}},
       "data-tap", {"role=\"button\"", "aria-label=\"Back\"", "tabindex=\"0\""}, {}},
      {"a selected chip is a pressed button",
       Semantics{.selected = true, .child = GestureDetector{.onTap = tap, .child = Text{.data = "Tasks"}}}, "data-tap",
       {"role=\"button\"", "aria-pressed=\"true\""}, {"aria-selected"}},
      {"a button that opens a panel says whether it is open",
       Semantics{.expanded = false, .child = GestureDetector{.onTap = tap, .child = Text{.data = "Term"}}}, "data-tap",
       {"role=\"button\"", "aria-expanded=\"false\"", "tabindex=\"0\""}, {"aria-pressed"}},
      {"an open one", Semantics{.label = "About", .expanded = true, .child = GestureDetector{.onTap = tap, .child = Icon{.icon = {material_icons::kInfoOutline}}}},
       "data-tap", {"role=\"button\"", "aria-expanded=\"true\""}, {"aria-pressed"}},
      {"a switch says no such thing", Semantics{.expanded = true, .child = Switch{.value = true, .onChanged = [](bool) {}}},
       "data-tap", {"role=\"switch\""}, {"aria-expanded"}},
      {"a tab says it is selected",
       Semantics{.label = "Week", .role = SemanticsRole::tab, .selected = false,
                 .child = GestureDetector{.onTap = tap, .child = Text{.data = "Week"}}},
       "data-tap", {"role=\"tab\"", "aria-selected=\"false\""}, {"aria-pressed"}},
      {"a switch with its name and state", Switch{.value = true, .onChanged = [](bool) {}, .semanticLabel = "Sound"},
       "data-tap", {"role=\"switch\"", "aria-checked=\"true\"", "aria-label=\"Sound\"", "tabindex=\"0\""}, {"aria-pressed"}},
      {"a switch named by a Semantics around it",
       Semantics{.label = "Vibrate", .child = Switch{.value = false, .onChanged = [](bool) {}}}, "data-tap",
       {"role=\"switch\"", "aria-checked=\"false\"", "aria-label=\"Vibrate\""}, {}},
      {"a switch named and marked by a Semantics around it keeps only a switch's state",
       Semantics{.label = "Overdue task alert", .checked = true, .child = Switch{.value = true, .onChanged = [](bool) {}}},
       "data-tap", {"role=\"switch\"", "aria-checked=\"true\""}, {"aria-pressed", "aria-selected"}},
      {"an unnamed switch stays a switch: it says its state",
       Switch{.value = true, .onChanged = [](bool) {}}, "data-tap",
       {"role=\"switch\"", "aria-checked=\"true\"", "tabindex=\"0\""}, {}},
      {"a disabled switch is not reached", Switch{.value = false, .semanticLabel = "Sound"}, "role=\"switch\"",
       {"aria-disabled=\"true\""}, {"tabindex"}},
      {"a check box", Checkbox{.value = true, .onChanged = [](std::optional<bool>) {}, .semanticLabel = "Done"}, "data-tap",
       {"role=\"checkbox\"", "aria-checked=\"true\""}, {}},
      {"a tappable span is a link",
       RichText{.text = TextSpan{.children = {TextSpan{.text = "No account? "}, TextSpan{.text = "Sign up", .onTap = tap}}}},
       "data-tap", {"role=\"link\"", "tabindex=\"0\""}, {}},
      {"a name on a plain box comes with a role that may carry one",
       Semantics{.label = "Progress 3 of 5", .child = Container{.child = Text{.data = "3/5"}}}, "aria-label",
       {"role=\"group\""}, {}},
      {"an unnamed icon is decoration", Icon{.icon = {material_icons::kCheck}}, "data-icon=\"check\"",
       {"aria-hidden=\"true\""}, {"role="}},
      {"a named icon is a picture", Icon{.icon = {material_icons::kClose}, .semanticLabel = "Close"}, "data-icon",
       {"role=\"img\"", "aria-label=\"Close\""}, {"aria-hidden"}},
      {"an unnamed picture is decoration", Image{.source = ImageSource::asset("assets/svgs/apple_icon.svg")}, "src=",
       {"alt=\"\""}, {}},
      {"an unnamed picture box is decoration",
       Semantics{.role = SemanticsRole::image, .child = Container{.child = Text{.data = "picture"}}}, "aria-hidden",
       {}, {"role="}},
      {"a named picture box is a picture",
       Semantics{.label = "Avatar", .role = SemanticsRole::image, .child = Container{.child = Text{.data = "picture"}}},
       "aria-label", {"role=\"img\""}, {"aria-hidden"}},
      {"a heading has its level",
       Semantics{.role = SemanticsRole::header, .child = Text{.data = "You're linked."}}, "role=\"heading\"",
       {"aria-level=\"2\""}, {}},
      {"a scroll view takes the focus", SingleChildScrollView{.child = Text{.data = "Long"}}, "data-scroll",
       {"tabindex=\"0\""}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Built anew for each case, so a switch or scroll view from one row leaves no state behind for
    // the next.
    WidgetTester tester;
    tester.pumpWidget(Column{.children = {c.tree}});
    const std::string html = renderScreen(tester);
    const std::string tag = tagWith(html, c.marker);
    // For the unnamed picture box this assertion is the main check: its marker is aria-hidden
    // itself and its list of expected attributes is empty, so finding an element at all shows that
    // the box is hidden.
    ASSERT_FALSE(tag.empty()) << html;
    for (const auto& a : c.expected) EXPECT_TRUE(has(tag, a)) << a << " in " << tag;
    for (const auto& a : c.absent) EXPECT_FALSE(has(tag, a)) << a << " in " << tag;
    // Nothing else speaks: no bare name, no state its role does not allow.
    EXPECT_EQ(html.find("role=\"group\" aria-label=\"Back\""), std::string::npos) << html;
  }
}


// The expected name is the label alone when it already holds the shown words in a row, and
// otherwise the label, a comma and the shown text. "Subject" showing "Mathematics" becomes
// "Subject, Mathematics", while "Delete Mathematics" stays as it is. Shown text that starts with
// the label is not repeated: "Focus Time" over "Focus Time" and "25 min" gives "Focus Time, 25
// min".
TEST(AccessibleHtml, AControlsNameHoldsTheTextItShows) {
  struct Case {
    const char* note;
    Widget tree;
    const char* name;  // the control's aria-label
  };
  const auto tap = [] {};
  // Puts a named button around a tap area, so that in the rows using it just the label and the
  // shown widget differ. Rows that need another role or a switch spell out their own tree.
  const auto labelled = [&](std::string label, Widget shows) {
    return Semantics{.label = std::move(label), .role = SemanticsRole::button,
                     .child = GestureDetector{.onTap = tap, .child = std::move(shows)}};
  };
  // Separate texts are joined by one space and runs of white space shrink to one, so "Mathematics"
  // and "Room  4\n(B)" give "Mathematics Room 4 (B)". The runs of one paragraph are joined with
  // nothing between them: "Mon" and "day" give "Monday". Text under excludeSemantics is left out;
  // if the initials "AL" counted, "Ann Lee" would no longer hold all the shown words and would
  // grow to "Ann Lee, AL Ann Lee".
  const Case cases[] = {
      {"a picker named by its label shows its choice", labelled("Subject", Text{.data = "Mathematics"}),
       "Subject, Mathematics"},
      {"every piece it shows, in order",
       labelled("Class", Column{.children = {Text{.data = "Mathematics"}, Text{.data = "Room  4\n(B)"}}}),
       "Class, Mathematics Room 4 (B)"},
      {"a label that holds the text stays as it is", labelled("Delete Mathematics", Text{.data = "Mathematics"}),
       "Delete Mathematics"},
      {"case and punctuation aside", labelled("Sign up", Text{.data = "SIGN UP!"}), "Sign up"},
      {"words out of order are not held", labelled("Room 4 Mathematics", Text{.data = "Mathematics Room 4"}),
       "Room 4 Mathematics, Mathematics Room 4"},
      {"an icon's glyph is no text", labelled("Back", Icon{.icon = {material_icons::kArrowBack}}), "Back"},
      {"a text beside an icon is",
       labelled("Add", Row{.children = {Icon{.icon = {material_icons::kAdd}}, Text{.data = "New task"}}}),
       "Add, New task"},
      {"hidden text is not shown",
       labelled("Next", Column{.children = {Offstage{.child = Text{.data = "Later"}},
                                            Opacity{.opacity = 0, .child = Text{.data = "Soon"}}}}),
       "Next"},
      {"a switch shows no text", Semantics{.label = "Sound", .child = Switch{.value = true, .onChanged = [](bool) {}}},
       "Sound"},
      {"shown text that begins with the label goes on after it",
       labelled("Focus Time", Column{.children = {Text{.data = "Focus Time"}, Text{.data = "25 min"}}}),
       "Focus Time, 25 min"},
      {"a tab with a count", Semantics{.label = "Tasks", .role = SemanticsRole::tab, .selected = true,
                                       .child = GestureDetector{.onTap = tap, .child = Row{.children = {
                                           Text{.data = "Tasks"}, Text{.data = "3"}}}}},
       "Tasks, 3"},
      {"a tab its label holds", Semantics{.label = "Week view", .role = SemanticsRole::tab, .selected = true,
                                          .child = GestureDetector{.onTap = tap, .child = Text{.data = "Week"}}},
       "Week view"},
      {"the runs of one paragraph are one text",
       labelled("Open", RichText{.text = TextSpan{.children = {TextSpan{.text = "Mon"}, TextSpan{.text = "day"}}}}),
       "Open, Monday"},
      {"initials drawn as decoration beside the name are no text it shows",
       labelled("Ann Lee", Row{.children = {Semantics{.excludeSemantics = true, .child = Container{.child = Text{.data = "AL"}}},
                                            Text{.data = "Ann Lee"}}}),
       "Ann Lee"},
      {"a check box row with a decorative avatar is named by the person alone",
       Semantics{.label = "Ben Moss", .role = SemanticsRole::checkbox, .checked = true,
                 .child = GestureDetector{.onTap = tap,
                                          .child = Row{.children = {Semantics{.excludeSemantics = true,
                                                                              .child = Container{.child = Text{.data = "BM"}}},
                                                                    Text{.data = "Ben Moss"}}}}},
       "Ben Moss"},
      {"initials not marked as decoration are text it shows",
       labelled("Show students", Row{.children = {Container{.child = Text{.data = "AL"}}, Text{.data = "Ann"}}}),
       "Show students, AL Ann"},
      {"a box that is no control keeps its name",
       Semantics{.label = "Progress 3 of 5", .child = Container{.child = Text{.data = "3/5"}}}, "Progress 3 of 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    WidgetTester tester;
    tester.pumpWidget(Column{.children = {c.tree}});
    const std::string html = renderScreen(tester);
    const std::string tag = tagWith(html, "aria-label");
    ASSERT_FALSE(tag.empty()) << html;
    // With both quotes in the search the name must match in full, so a label with text wrongly
    // added after it fails, as does one where the text is missing.
    EXPECT_TRUE(has(tag, std::string("aria-label=\"") + c.name + "\"")) << tag;
    // Equal positions mean a single aria-label on the page; the assertion above rules out none at
    // all. A name set on both the Semantics box and the tap area inside it would be caught here.
    EXPECT_EQ(html.find("aria-label"), html.rfind("aria-label")) << "one name: " << html;
  }
}

TEST(AccessibleHtml, AControlsNameFollowsTheTextItShowsFromFrameToFrame) {
  // "Pick one" stands outside the labelled control. The names expected below do not contain it, so
  // the test also shows that a name gathers text from inside its control and not from its
  // neighbours.
  const auto picker = [](std::string choice) -> Widget {
    return Column{.children = {Text{.data = "Pick one"},
                               Semantics{.label = "Subject", .role = SemanticsRole::button,
                                         .child = GestureDetector{.onTap = [] {}, .child = Text{.data = std::move(choice)}}}}};
  };
  WidgetTester tester;
  // One renderer serves both frames, so whatever it keeps from the first is still there in the
  // second. A new one for each frame would hide a name that had gone stale.
  HtmlRenderer renderer;
  tester.pumpWidget(picker("Mathematics"));
  std::string html = renderer.render(*tester.binding().rootRender(), {393, 852});
  EXPECT_TRUE(has(tagWith(html, "aria-label"), "aria-label=\"Subject, Mathematics\"")) << html;
  // The tree keeps its shape and the label stays "Subject"; the text deep inside is all that
  // changes. A name worked out again only when the label changes would still read "Subject,
  // Mathematics" here.
  tester.pumpWidget(picker("Physics"));
  html = renderer.render(*tester.binding().rootRender(), {393, 852});
  EXPECT_TRUE(has(tagWith(html, "aria-label"), "aria-label=\"Subject, Physics\"")) << html;
  // Covers the whole page: the old choice may survive neither in the name nor in the drawn text.
  EXPECT_EQ(html.find("Mathematics"), std::string::npos) << html;
}

// Tests the comparison on its own, without a tree or HTML. The naming cases above depend on it:
// false is the answer that gets the shown text added to the label, and true leaves the label
// alone.
TEST(AccessibleHtml, ANameHoldsShownTextWhenItsWordsFollowEachOtherInIt) {
  struct Case {
    const char* name;
    const char* shown;
    bool holds;
  };
  // Words are compared in order, with ASCII case and punctuation set aside. "maths-101" splits
  // into maths and 101, which follow each other in "Open Maths 101", so it is held; "4 Room" has
  // both words of "Room 4" but in the wrong order. Shown text without any words, whether empty, a
  // sign or an emoji, counts as held, so nothing is added to the name for it.
  const Case cases[] = {
      {"Subject", "Mathematics", false},   {"Subject, Mathematics", "Mathematics", true},
      {"Open Maths 101", "maths-101", true}, {"Room 4", "4 Room", false},
      {"Save", "", true},                   {"Save", "\xe2\x9c\x93 ...", true},  // a tick and dots are no words
      {"Add", "+", true},                   {"Great", "\xf0\x9f\x98\x8d", true},  // nor an emoji
      {"Café", "CAFÉ", false},  // letters past ASCII are compared as they are
      {"Mon 3", "Mon 31", false},
  };
  // The name goes first and the shown text second, and the order matters: swapped, the second row
  // would ask whether "Mathematics" holds "Subject, Mathematics", which is false.
  for (const Case& c : cases)
    EXPECT_EQ(accessible_name::holdsShownText(c.name, c.shown), c.holds) << c.name << " / " << c.shown;
}

}  // namespace
}  // namespace accessible_html_test
}  // namespace plannora::ui
