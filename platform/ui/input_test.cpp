// Text input, focus, forms and toggles driven through the tester.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/flex.h"
#include "platform/ui/form.h"
#include "platform/ui/ink_well.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"
#include "platform/ui/toggles.h"

namespace plannora::ui {
namespace input_test {
namespace {

TEST(TextField, TypingIsCutAtMaxLengthAndReportsChanges) {
  TextEditingController title;
  WidgetTester tester;
  std::vector<std::string> changes;
  tester.pumpWidget(Column{.children = {TextField{.key = ValueKey("title"),
                                                  .controller = &title,
                                                  .decoration = {.hintText = "Title"},
                                                  .maxLength = 5,
                                                  .onChanged = [&](const std::string& t) { changes.push_back(t); }}}});
  EXPECT_TRUE(tester.any(find::text("")));
  // Seven characters against a maximum of five: the last two are cut, and onChanged must fire
  // once, with the cut text rather than the typed one.
  tester.enterText(find::byKey(ValueKey("title")), "Algebra");
  tester.pump();
  EXPECT_EQ(title.text(), "Algeb");
  EXPECT_EQ(changes, (std::vector<std::string>{"Algeb"}));
  EXPECT_TRUE(tester.any(find::text("Algeb")));
  // The counter appears although the decoration sets no counterText: length used, then the
  // maximum.
  EXPECT_TRUE(tester.any(find::text("5/5")));
}

TEST(TextField, NextMovesFocusAndDoneDropsIt) {
  // The test owns both nodes, so it can ask each field for its focus directly.
  FocusNode first, second;
  WidgetTester tester;
  std::string submitted;
  tester.pumpWidget(Column{.children = {TextField{.key = ValueKey("a"), .focusNode = &first, .textInputAction = TextInputAction::next},
                                        TextField{.key = ValueKey("b"),
                                                  .focusNode = &second,
                                                  .textInputAction = TextInputAction::done,
                                                  .onSubmitted = [&](const std::string& t) { submitted = t; }}}});
  tester.enterText(find::byKey(ValueKey("a")), "x");
  EXPECT_TRUE(first.hasFocus());
  // The first field has no handlers of its own, so this exercises the default behaviour of the
  // next action: focus goes to the following field.
  tester.sendTextInputAction(TextInputAction::next);
  tester.pump();
  EXPECT_TRUE(second.hasFocus());
  tester.enterText(find::byKey(ValueKey("b")), "y");
  tester.sendTextInputAction(TextInputAction::done);
  tester.pump();
  EXPECT_EQ(submitted, "y");
  // Asks the shared manager instead of the second node alone, so focus that moved to any other
  // node would fail too.
  EXPECT_EQ(FocusManager::instance().primaryFocus(), nullptr);
}

TEST(TextField, ObscuredTextShowsMasks) {
  TextEditingController password("abc");
  WidgetTester tester;
  tester.pumpWidget(TextField{.controller = &password, .obscureText = true, .obscuringCharacter = "*"});
  auto& view = tester.widget<EditableTextView>(find::byType<EditableTextView>());
  // One mask for each of the three characters. The text is read from the inner view, which knows
  // what is displayed, while the controller holds the real password.
  EXPECT_EQ(view.displayText(), "***");
}

// Validator shared by the form tests: an empty result means the value is valid, any other text is
// the error to show.
std::string required(const std::string& v) { return v.empty() ? "Field is required" : ""; }

TEST(TextField, CursorTakesItsOwnColourElseTheThemes) {
  ThemeData theme;
  theme.textSelectionTheme.cursorColor = Color{0xFFFFFFFF};
  WidgetTester tester;
  tester.pumpWidget(Theme{.data = theme,
                          .child = Column{.children = {TextField{.key = ValueKey("themed")},
                                                       TextField{.key = ValueKey("own"), .cursorColor = Color{0xFF112233}}}}});
  // Two editable views are in the tree, so the search is limited to the descendants of the field
  // with the given key.
  auto editable = [&](const char* key) -> const EditableTextView& {
    return tester.widget<EditableTextView>(find::descendant(find::byKey(ValueKey(key)), find::byType<EditableTextView>()));
  };
  EXPECT_EQ(editable("themed").cursorColor, Color{0xFFFFFFFF});
  EXPECT_EQ(editable("own").cursorColor, Color{0xFF112233});

  // Describing the view into an empty description checks the last step as well: the theme's colour
  // has to come out as a CSS property, not just sit in the widget.
  NodeDescription d;
  editable("themed").describe(d);
  // Looks for the exact pair of property and value, so neither a wrong colour nor a missing
  // caret-color passes.
  EXPECT_NE(std::ranges::find(d.style, std::pair<std::string, std::string>{"caret-color", Color{0xFFFFFFFF}.css()}),
            d.style.end());
}

TEST(Form, ValidatesOnlyAfterTheFirstSubmitThenOnEveryChange) {
  GlobalKey<FormState> form;
  TextEditingController name;
  WidgetTester tester;
  tester.pumpWidget(Form{.key = form,
                         .autovalidateMode = AutovalidateMode::afterFirstValidate,
                         .child = Column{.children = {TextFormField{.key = ValueKey("name"),
                                                                    .field = {.controller = &name},
                                                                    .validator = required}}}});
  // Typing and clearing before any submit shows nothing.
  tester.enterText(find::byKey(ValueKey("name")), "a");
  // The field is now empty and would fail the validator, which makes the missing message below
  // meaningful.
  tester.enterText(find::byKey(ValueKey("name")), "");
  tester.pump();
  EXPECT_FALSE(tester.any(find::text("Field is required")));

  // validate() reports the failure at once through its result; the message is looked for after the
  // next pump. This call also switches the form to checking on changes.
  EXPECT_FALSE(form.currentState()->validate());
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("Field is required")));

  // From now on each change re-checks the field.
  tester.enterText(find::byKey(ValueKey("name")), "Maths");
  // No further validate() call is made from here on: the message has to go and come back through
  // the text changes alone.
  tester.pump();
  EXPECT_FALSE(tester.any(find::text("Field is required")));
  tester.enterText(find::byKey(ValueKey("name")), "");
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("Field is required")));
}

TEST(Form, SaveHandsEachFieldItsValueAndResetClearsErrors) {
  GlobalKey<FormState> form;
  std::string saved;
  WidgetTester tester;
  tester.pumpWidget(Form{.key = form,
                         .child = TextFormField{.key = ValueKey("note"),
                                                .field = {.initialValue = "draft"},
                                                .validator = required,
                                                .onSaved = [&](const std::string& v) { saved = v; }}});
  // The field has no controller, so the value checked and saved here comes from initialValue.
  EXPECT_TRUE(form.currentState()->validate());
  form.currentState()->save();
  EXPECT_EQ(saved, "draft");
  tester.enterText(find::byKey(ValueKey("note")), "");
  // Emptying the field makes validation fail, which gives reset() an error to clear.
  EXPECT_FALSE(form.currentState()->validate());
  tester.pump();
  form.currentState()->reset();
  tester.pump();
  EXPECT_FALSE(tester.any(find::text("Field is required")));
}

TEST(TextFormField, PassesEveryTextFieldParameterToItsField) {
  TextEditingController note("draft");
  FocusNode focus;
  int editingCompleted = 0, tappedOutside = 0;
  std::string submitted;
  WidgetTester tester;
  // The text field's settings are nested in .field, while the validator belongs to the form field
  // around it.
  tester.pumpWidget(Form{.child = TextFormField{.key = ValueKey("note"),
                                                .field = {.controller = &note,
                                                          .focusNode = &focus,
                                                          .textInputAction = TextInputAction::next,
                                                          .textAlign = TextAlign::center,
                                                          .autofocus = true,
                                                          .maxLines = 3,
                                                          .cursorColor = Color{0xFF112233},
                                                          .onEditingComplete = [&] { ++editingCompleted; },
                                                          .onSubmitted = [&](const std::string& t) { submitted = t; },
                                                          .onTapOutside = [&] { ++tappedOutside; }},
                                                .validator = required}});
  tester.pump();
  // Finds the TextField that the form field built, so the checks below compare what arrived there
  // with what was passed in.
  const TextField& shown = tester.widget<TextField>(find::byType<TextField>());
  EXPECT_EQ(shown.controller, &note);
  EXPECT_EQ(shown.textAlign, TextAlign::center);
  EXPECT_EQ(shown.maxLines, 3);
  EXPECT_EQ(shown.cursorColor, Color{0xFF112233});
  // An assertion rather than an expectation, because calling an empty std::function on the next
  // line would throw.
  ASSERT_TRUE(shown.onTapOutside);
  shown.onTapOutside();
  EXPECT_EQ(tappedOutside, 1);
  // Checks one level further down: the alignment has to reach the view inside the text field too.
  EXPECT_EQ(tester.widget<EditableTextView>(find::byType<EditableTextView>()).textAlign, TextAlign::center);

  // autofocus took the focus; the keyboard action reaches onEditingComplete and onSubmitted,
  // and a field with onEditingComplete keeps the focus where it is.
  EXPECT_TRUE(focus.hasFocus());
  tester.enterText(find::byKey(ValueKey("note")), "Essay");
  tester.sendTextInputAction(TextInputAction::next);
  tester.pump();
  EXPECT_EQ(editingCompleted, 1);
  // onEditingComplete doesn't replace onSubmitted: the one action must reach both, and the second
  // gets the text just entered.
  EXPECT_EQ(submitted, "Essay");
  EXPECT_TRUE(focus.hasFocus());
}

TEST(Toggles, SwitchCheckboxAndSegmentsReportTheNewValue) {
  WidgetTester tester;
  bool on = false;
  std::optional<bool> ticked = false;
  int segment = 0;
  // The tree is pumped once, with the starting values copied into the widgets. The variables
  // change only through the callbacks, so the checks below prove what was reported.
  tester.pumpWidget(Column{.children = {
                               Switch{.key = ValueKey("switch"), .value = on, .onChanged = [&](bool v) { on = v; }},
                               Checkbox{.key = ValueKey("check"), .value = ticked, .onChanged = [&](std::optional<bool> v) { ticked = v; }},
                               SizedBox{.width = 300,
                                        .child = SegmentedToggle{.segments = {"Day", "Week", "Month"},
                                                                 .selectedIndex = segment,
                                                                 .onChanged = [&](int i) { segment = i; }}},
                               Switch{.key = ValueKey("disabled"), .value = false},
                           }});
  tester.tap(find::byKey(ValueKey("switch")));
  tester.tap(find::byKey(ValueKey("check")));
  tester.tap(find::text("Month"));
  // This switch has no onChanged, so the tap has nothing to call and must pass without harm.
  tester.tap(find::byKey(ValueKey("disabled")));
  EXPECT_TRUE(on);
  EXPECT_EQ(ticked, true);
  // Month is the third segment, counted from zero.
  EXPECT_EQ(segment, 2);
}

TEST(Toggles, ACheckboxShowsATickWhenTickedAndADashWhenMixed) {
  // Material icon code points: check, remove (the dash), and inbox, which a tick once showed.
  const IconData tick{0xe5ca}, dash{0xe15b}, inbox{0xe156};
  // One row per state of the box: the value given and which of the two marks should be visible.
  struct Case {
    const char* note;
    std::optional<bool> value;
    bool tick, dash;
  };
  // An empty optional is the mixed state. The unticked row expects neither mark.
  const Case cases[] = {{"ticked", true, true, false}, {"not ticked", false, false, false}, {"mixed", std::nullopt, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    WidgetTester tester;
    // tristate is set for every row, so the mark shown depends on the value alone. Each row gets a
    // new tester and with it a fresh tree.
    tester.pumpWidget(Center{.child = Checkbox{.value = c.value, .onChanged = [](std::optional<bool>) {}, .tristate = true}});
    EXPECT_EQ(tester.any(find::byIcon(tick)), c.tick);
    EXPECT_EQ(tester.any(find::byIcon(dash)), c.dash);
    EXPECT_FALSE(tester.any(find::byIcon(inbox)));
  }
}

TEST(Toggles, SliderTakesTheValueUnderTheFingerOnItsDivisions) {
  // The explicit surface size leaves room for the slider's 200 pixels, so the positions below fall
  // inside it.
  WidgetTester tester({400, 800});
  double value = 0;
  tester.pumpWidget(Center{.child = SizedBox{.width = 200,
                                             .child = Slider{.key = ValueKey("s"),
                                                             .value = value,
                                                             .max = 10,
                                                             .divisions = 10,
                                                             .onChanged = [&](double v) { value = v; }}}});
  Rect r = tester.getRect(find::byKey(ValueKey("s")));
  // A tap at 62% of the width stands for 6.2 on a scale from 0 to 10. Ten divisions make steps of
  // 1, so the reported value is 6.
  tester.tapAt({r.left + 0.62 * r.width, r.center().dy});
  EXPECT_DOUBLE_EQ(value, 6);
  // The drag starts 10 pixels in and moves 180 of the 200, ending at 190. That is near the right
  // end, where the nearest division is the maximum.
  tester.dragFrom({r.left + 10, r.center().dy}, {r.width * 0.9, 0});
  EXPECT_DOUBLE_EQ(value, 10);
}

TEST(InkWell, ShrinksWhilePressedAndTapsOnRelease) {
  WidgetTester tester;
  int taps = 0;
  tester.pumpWidget(Center{.child = InkWell{.onTap = [&] { ++taps; }, .pressedScale = 0.8, .child = Text{.data = "Go"}}});
  Offset c = tester.getCenter(find::text("Go"));
  // Down and up are sent separately, unlike with tap(), so the pressed look can be checked in
  // between.
  tester.sendPointer({PointerEvent::Kind::down, 1, c});
  tester.pump();
  EXPECT_EQ(tester.widget<Transform>(find::byType<Transform>()).scale, 0.8);
  // Same pointer number and same position as the press, so the pair counts as a tap and not as a
  // drag.
  tester.sendPointer({PointerEvent::Kind::up, 1, c});
  tester.pump();
  EXPECT_EQ(taps, 1);
  // The scale wrapper exists only while pressed, so after the release no Transform may remain in
  // the tree.
  EXPECT_FALSE(tester.any(find::byType<Transform>()));
}

}  // namespace
}  // namespace input_test
}  // namespace plannora::ui
