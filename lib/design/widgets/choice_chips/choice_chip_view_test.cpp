// The choice-chip fields as a user meets them: taps report the option (the owner decides the
// selection), the subject picker's sheet with its dots, its inert "Edit" and its picks, and a
// validator's message under the field.
#include "lib/design/widgets/choice_chips/choice_chip_view.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/dropdown/default_dropdown_item_widget.h"
#include "lib/design/widgets/choice_chips/choice_chip_layouts.h"
#include "lib/model/records/choice_chip_base_model.h"
#include "platform/ui/form.h"
#include "platform/ui/html_renderer.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace choice_chip_view_test {
namespace {

using namespace ui;
using Option = ChoiceChipBaseModel<std::string>;

// Each option is a label and a value, here the colour text. Art's is empty on purpose, to reach
// the default dot colour. Tests refer to positions: 0 is Maths, 1 Art, 2 History.
const std::vector<Option> kOptions{{"Maths", "#5C6BC0"}, {"Art", ""}, {"History", "#FFA726"}};

// Puts the field on the only page of a Navigator under the light theme, so the colours expected
// below are that theme's.
Widget page(Widget field) {
  return testing::themed(PlannoraThemeEnum::light, Navigator{.pages = {Page{.key = "home", .child = field}}});
}

// Puts a V2 and a V4 field with the same labels in one column and taps one chip in each. Nothing
// rebuilds the fields, so the taps show reporting alone.
TEST(ChoiceChipView, TapsReportTheOptionAndTheOwnerDecides) {
  // Declared before the tester, so it is destroyed after the tree whose callbacks refer to it.
  std::vector<std::string> taps;
  WidgetTester t;
  t.pumpWidget(page(Column{.children = {ChoiceChipViewV2<Option>{.options = kOptions,
                                                                 .selectedOptions = {kOptions[0]},
                                                                 .isMultiSelect = true,
                                                                 .onChanged = [&](const Option& o) { taps.push_back(o.label); }},
                                        ChoiceChipViewV4<Option>{.options = kOptions,
                                                                 .onChanged = [&](const Option& o) { taps.push_back("v4 " + o.label); },
                                                                 .title = "Score",
                                                                 .isRequired = true}}}));
  // No title or subtitle: the options come first.
  EXPECT_FALSE(t.any(find::text("")));
  t.tap(find::text("Maths").first());  // selected already: still reported
  // Both fields have an "Art"; V2 comes first in the column, so index 1 is V4's, and its callback
  // adds the "v4 " prefix.
  t.tap(find::text("Art").at(1));
  t.pumpAndSettle();
  EXPECT_EQ(taps, (std::vector<std::string>{"Maths", "v4 Art"}));
  EXPECT_TRUE(t.any(find::text("Score *"))) << "the required marker follows the title";
}

// Each chip is a button that says whether its option is picked, in every chip layout.
TEST(ChoiceChipView, EachChipSaysWhetherItsOptionIsPicked) {
  struct Case {
    const char* note;
    Widget field;
  };
  // Does nothing when called but is set, so reportIndex gives the chips a real onTap; an unset
  // onChanged would give them an empty one.
  const auto none = [](const Option&) {};
  // Art is picked in every case, through selectedOptions in the first and selectedOption in the
  // others, so one set of expected values fits them all.
  const Case cases[] = {
      {"wrapped chips", ChoiceChipViewV2<Option>{.options = kOptions, .selectedOptions = {kOptions[1]}, .isMultiSelect = true,
                                                 .onChanged = none}},
      {"round chips", ChoiceChipViewV3<Option>{.options = kOptions, .selectedOption = kOptions[1], .onChanged = none}},
      {"segments", ChoiceChipViewV3<Option>{.options = kOptions, .selectedOption = kOptions[1], .onChanged = none,
                                            .itemViewType = ItemViewType::five}},
      {"tiles", ChoiceChipViewV4<Option>{.options = kOptions, .selectedOption = kOptions[1], .onChanged = none}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new tester for each case keeps one layout's tree out of the next.
    WidgetTester t;
    t.pumpWidget(page(c.field));
    const std::string html = HtmlRenderer{}.render(*t.binding().rootRender(), {393, 852});
    for (const auto& [chip, pressed] : {std::pair{"Maths", "false"}, std::pair{"Art", "true"}, std::pair{"History", "false"}}) {
      // The angle brackets make this match a label as element text and not the same word inside an
      // attribute.
      const auto at = html.find(std::string(">") + chip + "<");
      ASSERT_NE(at, std::string::npos) << chip << " in " << html;
      // The chip's own element: the last button opened before its label.
      const auto button = html.rfind("role=\"button\"", at);
      ASSERT_NE(button, std::string::npos) << html;
      // Cuts out the whole opening tag, wherever its attributes stand: from the last '<' before
      // the role to the first '>' after it. The + 1 keeps the '>' itself: with '<' at 0 and '>' at
      // 38 the tag is 39 characters long.
      const std::string tag = html.substr(html.rfind('<', button), html.find('>', button) - html.rfind('<', button) + 1);
      EXPECT_NE(tag.find(std::string("aria-pressed=\"") + pressed + "\""), std::string::npos) << chip << ": " << tag;
    }
  }
}

// Covers chips whose width is left unset, including one with only a height, where the height must
// not make the chip wider.
TEST(ChoiceChipView, ChipsWithoutAWidthSitSideBySideAndFitTheirLabel) {
  const auto none = [](const Option&) {};
  const struct {
    const char* name;
    Widget field;
  } layouts[] = {
      {"v2", ChoiceChipViewV2<Option>{.options = kOptions, .onChanged = none}},
      {"v3 pills", ChoiceChipViewV3<Option>{.options = kOptions, .onChanged = none}},
      {"v3 boxes", ChoiceChipViewV3<Option>{.options = kOptions, .onChanged = none, .itemViewType = ItemViewType::three}},
      {"v3 tall", ChoiceChipViewV3<Option>{.options = kOptions, .onChanged = none, .chipHeight = 60}},
      {"v4", ChoiceChipViewV4<Option>{.options = kOptions, .onChanged = none}},
  };
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.name);
    WidgetTester t;
    t.pumpWidget(page(layout.field));
    // Measures the chip by the CustomInkWell around its label, since the label's own rectangle
    // leaves out the padding.
    const Rect maths = t.getRect(find::ancestor(find::text("Maths"), find::byType<CustomInkWell>()).first());
    const Rect art = t.getRect(find::ancestor(find::text("Art"), find::byType<CustomInkWell>()).first());
    EXPECT_EQ(maths.top, art.top) << "one row while they fit";
    EXPECT_LT(maths.width, 200) << "a chip is as wide as its label and padding";
    // Art must start at or beyond Maths' right edge, with less than 1 of slack for rounding: for
    // Maths at 0 and 80 wide, anything above 79 passes.
    EXPECT_GT(art.left, maths.left + maths.width - 1);
    // The label sits in the middle of its chip, across and down.
    const Rect label = t.getRect(find::text("Maths"));
    // Compares centres, not edges, so the padding does not matter. A chip at 16 and 80 wide has
    // its centre at 56, so a label 40 wide must start between 35 and 37.
    EXPECT_NEAR(label.left + label.width / 2, maths.left + maths.width / 2, 1.0);
    EXPECT_NEAR(label.top + label.height / 2, maths.top + maths.height / 2, 1.0);
  }
}

// Gives each layout a fixed width of 120 and looks at Art, the shortest label, which leaves the
// most room to be off centre.
TEST(ChoiceChipView, ChipsWithAWidthCentreTheirLabelInIt) {
  const auto none = [](const Option&) {};
  const struct {
    const char* name;
    Widget field;
  } layouts[] = {
      {"v2", ChoiceChipViewV2<Option>{.options = kOptions, .onChanged = none, .chipHeight = 40, .chipWidth = 120}},
      {"v3", ChoiceChipViewV3<Option>{.options = kOptions, .onChanged = none, .chipHeight = 40, .chipWidth = 120}},
      {"v4", ChoiceChipViewV4<Option>{.options = kOptions, .onChanged = none, .chipWidth = 120}},
  };
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.name);
    WidgetTester t;
    t.pumpWidget(page(layout.field));
    const Rect chip = t.getRect(find::ancestor(find::text("Art"), find::byType<CustomInkWell>()).first());
    const Rect label = t.getRect(find::text("Art"));
    // Makes sure there is spare room at all, otherwise a label that fills its chip would pass the
    // centring checks below. At 120 wide the label must stay under 80.
    EXPECT_GT(chip.width, label.width + 40);
    EXPECT_NEAR(label.left + label.width / 2, chip.left + chip.width / 2, 1.0);
    EXPECT_NEAR(label.top + label.height / 2, chip.top + chip.height / 2, 1.0);
  }
}

// Plays the owner of a subject picker. The pointers belong to the test and must be set before a
// pick or an edit, since the callbacks dereference them without a check.
struct SubjectPage {
  std::optional<Option> selected;
  std::vector<std::string>* picks = nullptr;
  int* edits = nullptr;
  std::function<std::string(const std::optional<Option>&)> validator;
  Widget build(BuildContext&) const {
    // The callbacks capture copies of the pointers, not `this`, so they do not depend on this
    // object's lifetime. optionKey returns the label, which is never empty here, so whether "Edit"
    // works depends on the selection alone.
    return ChoiceChipViewV3<Option>{.options = kOptions,
                                    .selectedOption = selected,
                                    .onChanged = [p = picks](const Option& o) { p->push_back(o.label); },
                                    .title = "SUBJECT",
                                    .viewType = ChoiceChipViewTypeV3::bottomSheet,
                                    .validator = validator,
                                    .onEdit = [e = edits] { ++*e; },
                                    .hint = "Pick a subject",
                                    .optionColour = [](const Option& o) { return o.value; },
                                    .optionKey = [](const Option& o) { return o.label; }};
  }
};

// With nothing selected canEdit is false. The test first taps the inactive "Edit", which must
// change nothing, then picks a row in the same open sheet.
TEST(SubjectPicker, TheSheetListsDotsPicksAndKeepsEditInertWithoutASelection) {
  std::vector<std::string> picks;
  int edits = 0;
  WidgetTester t;
  t.pumpWidget(page(SubjectPage{.picks = &picks, .edits = &edits}));
  // Without a selection the trigger shows the hint, so that is the text to tap.
  t.tap(find::text("Pick a subject"));
  t.pumpAndSettle();
  ASSERT_TRUE(t.any(find::text("Select Subject")));
  // Looks for the row widget itself, not its text, because the dot colour is read from the
  // widget's field.
  const auto& art = t.widget<DefaultDropdownItemWidgetV3>(
      find::byWidgetPredicate("Art's row", [](const Widget& w) {
        auto* r = w.as<DefaultDropdownItemWidgetV3>();
        return r && r->text == "Art";
      }));
  // Art's empty text travels from optionColour through ChipEntry to the row, where "#78909C" takes
  // its place, here with full alpha.
  EXPECT_EQ(art.dotColor, (Color{0xFF78909C})) << "an option without a colour";
  EXPECT_NEAR(t.opacity(find::text("Edit")), 0.4, 0.01);
  t.tap(find::text("Edit"));
  t.pumpAndSettle();
  EXPECT_EQ(edits, 0);
  EXPECT_TRUE(t.any(find::text("Select Subject"))) << "an inert Edit leaves the sheet open";

  // A pick has to close the sheet and report once: History is index 2, which reportIndex turns
  // back into the option.
  t.tap(find::text("History"));
  t.pumpAndSettle();
  EXPECT_FALSE(t.any(find::text("Select Subject")));
  EXPECT_EQ(picks, std::vector<std::string>{"History"});
}

// Follows one selected option through a failed validation and then an edit, showing that the error
// does not block the sheet.
TEST(SubjectPicker, EditWorksWithASelectionAndAValidatorMessageShows) {
  std::vector<std::string> picks;
  int edits = 0;
  // Gives the test a way to the form's state from outside the tree, so it can call validate()
  // itself.
  GlobalKey<FormState> form;
  WidgetTester t;
  // Builds the page by hand instead of with page(), to put the Form between the Page and the
  // field.
  t.pumpWidget(testing::themed(
      PlannoraThemeEnum::light,
      Navigator{.pages = {Page{.key = "home",
                               .child = Form{.key = form,
                                             .child = SubjectPage{.selected = kOptions[0],
                                                                  .picks = &picks,
                                                                  .edits = &edits,
                                                                  .validator = [](const std::optional<Option>& o) -> std::string {
                                                                    return o && o->label == "Maths" ? "Maths is full" : "";
                                                                  }}}}}}));
  EXPECT_TRUE(t.any(find::text("Maths")));
  // The field does not validate by itself, so the message appears only after this call and the
  // pump that rebuilds it.
  form.currentState()->validate();
  t.pump();
  EXPECT_TRUE(t.any(find::text("Maths is full")));
  // The sheet is still closed, so the first ink well in the tree is the picker's trigger.
  const CustomInkWell& trigger = t.widget<CustomInkWell>(find::byType<CustomInkWell>().first());
  // The error border shows that hasError went from the form field through the builder to
  // subjectPickerTrigger.
  EXPECT_EQ(trigger.borderColor, (Color{0xFFFF2E70}));

  t.tap(find::text("Maths"));
  t.pumpAndSettle();
  // Maths is selected and its key is "Maths", so canEdit is true. The edit must also close the
  // sheet and must not count as a pick.
  t.tap(find::text("Edit"));
  t.pumpAndSettle();
  EXPECT_EQ(edits, 1);
  EXPECT_FALSE(t.any(find::text("Select Subject")));
  EXPECT_TRUE(picks.empty());
}


TEST(ChoiceChipDropdown, ASinglePickReachesTheOwnerWhoShowsIt) {
  std::vector<std::string> picks;
  WidgetTester t;
  // Stands for the owner: each call builds the page again with the selection it is given.
  auto field = [&](std::optional<Option> selected) {
    return page(ChoiceChipViewV2<Option>{.options = kOptions,
                                         .selectedOption = selected,
                                         .onChanged = [&](const Option& o) { picks.push_back(o.label); },
                                         .title = "Reminder",
                                         .viewType = ChoiceChipViewType::dropdown});
  };
  t.pumpWidget(field(std::nullopt));
  EXPECT_EQ(t.textStyle(find::text("Select")).color, (Color{0xB2202020})) << "the placeholder is secondary";
  // The list is closed, so no option label is in the tree yet.
  EXPECT_FALSE(t.any(find::text("Art")));
  t.tap(find::text("Select"));
  t.pumpAndSettle();
  // One row per option; the first and last are checked because they carry the rounded corners.
  ASSERT_EQ(t.count(find::byType<DefaultDropdownItemWidget>()), 3u);
  EXPECT_TRUE(t.widget<DefaultDropdownItemWidget>(find::byType<DefaultDropdownItemWidget>().first()).isFirst);
  EXPECT_TRUE(t.widget<DefaultDropdownItemWidget>(find::byType<DefaultDropdownItemWidget>().at(2)).isLast);
  t.tap(find::text("Art"));
  t.pumpAndSettle();
  EXPECT_EQ(picks, std::vector<std::string>{"Art"});
  EXPECT_EQ(t.count(find::byType<DefaultDropdownItemWidget>()), 0u) << "a pick closes the list";
  EXPECT_FALSE(t.any(find::text("Art"))) << "the field shows only what its owner passes";

  // Only now does the owner pass Art on, and the button shows it in place of the placeholder.
  t.pumpWidget(field(kOptions[1]));
  EXPECT_TRUE(t.any(find::text("Art")));
  EXPECT_FALSE(t.any(find::text("Select")));
}

// Here the owner toggles: a tap adds an option that is not selected and removes one that is. The
// list is opened again for each step.
TEST(ChoiceChipDropdown, InMultiSelectionEachTapReportsTheTappedOption) {
  std::vector<std::string> picks;
  std::vector<Option> selected{kOptions[0]};
  WidgetTester t;
  // Reads `selected` anew on every call, so pumping field() after a tap shows what the callback
  // changed.
  auto field = [&] {
    return page(ChoiceChipViewV3<Option>{.options = kOptions,
                                         .selectedOptions = selected,
                                         .isMultiSelect = true,
                                         .onChanged =
                                             [&](const Option& o) {
                                               picks.push_back(o.label);
                                               auto at = std::find(selected.begin(), selected.end(), o);
                                               if (at == selected.end()) selected.push_back(o);
                                               else selected.erase(at);
                                             },
                                         .viewType = ChoiceChipViewTypeV3::dropdown,
                                         .optionColour = [](const Option& o) { return o.value; }});
  };
  struct Step {
    const char* tap;
    const char* shows;  // the button's text after the owner rebuilds
  };
  // The selection starts as Maths. Tapping History appends it, tapping Maths leaves History, and
  // tapping Art gives History, Art in the vector. The button still says "Art, History", because
  // chipEntries walks the options and not the selection.
  const Step steps[] = {
      {"History", "Maths, History"},
      {"Maths", "History"},  // a selected option is still reported; the owner unselects it
      {"Art", "Art, History"},  // in the options' order
  };
  t.pumpWidget(field());
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tap);
    // Found by type, because the button's text changes with every step.
    t.tap(find::byType<ChipDropdown>());
    t.pumpAndSettle();
    // Searches the rows only: a button with one selected option shows the same text as that
    // option's row.
    t.tap(find::descendant(find::byType<DefaultDropdownItemWidget>(), find::text(s.tap)));
    t.pumpAndSettle();
    t.pumpWidget(field());
    EXPECT_TRUE(t.any(find::text(s.shows)));
  }
  EXPECT_EQ(picks, (std::vector<std::string>{"History", "Maths", "Art"}));
}

}  // namespace
}  // namespace choice_chip_view_test
}  // namespace plannora
