// The design system's text fields as a user meets them: titles, placeholders, validation under
// the field, the password eye, and the search field's debounce on the loop's clock.
#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/fields/custom_text_field_view.h"
#include "lib/design/fields/custom_text_field_view_v3.h"
#include "lib/design/fields/field_look.h"
#include "lib/design/fields/search_text_field.h"
#include "platform/ui/flex.h"
#include "platform/ui/form.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace fields_test {
namespace {

using namespace std::chrono_literals;
namespace find = ui::find;
using testing::themed;

// Its message differs from those of the default validators, so finding it on screen shows that the
// caller's validator ran.
std::string required(const std::string& v) { return v.empty() ? "Please enter a title" : ""; }

// Reads the editor that was actually built, so the expectations cover what the field widgets pass
// down and not just the members they were given.
ui::EditableTextView editable(ui::WidgetTester& tester) {
  return tester.widget<ui::EditableTextView>(find::byType<ui::EditableTextView>());
}

TEST(HintBeforeStar, CutsAtTheFirstStar) {
  EXPECT_EQ(hintBeforeStar("Title*"), "Title");
  // Everything from the star on is dropped, not the star alone.
  EXPECT_EQ(hintBeforeStar("Start Time* (local)"), "Start Time");
  EXPECT_EQ(hintBeforeStar("Notes"), "Notes");
  EXPECT_EQ(hintBeforeStar(""), "");
}

TEST(CustomTextFieldViewV3, LabelHintFillAndValidationUnderTheField) {
  // The controller and form key are declared before the tester and so are destroyed after it,
  // which keeps the controller alive for as long as the field uses it.
  ui::TextEditingController title;
  ui::GlobalKey<ui::FormState> form;
  ui::WidgetTester tester;
  tester.pumpWidget(themed(PlannoraThemeEnum::dark,
                           ui::Form{.key = form,
                                    .child = CustomTextFieldViewV3{.label = "TITLE",
                                                                   .hintText = "Title*",
                                                                   .controller = &title,
                                                                   .validator = required,
                                                                   .maxLength = 5}}));
  EXPECT_TRUE(tester.any(find::text("TITLE")));
  EXPECT_EQ(tester.textStyle(find::text("TITLE")).color, ui::Color{0xFF8899B0});
  EXPECT_EQ(tester.textStyle(find::text("TITLE")).fontWeight, ui::FontWeight::w600);
  EXPECT_EQ(editable(tester).hintText, "Title*");
  EXPECT_EQ(editable(tester).style.color, ui::Color{0xFFE2E8F0});
  EXPECT_EQ(editable(tester).cursorColor, ui::Colors::white);
  const auto& field = tester.widget<ui::TextField>(find::byType<ui::TextField>());
  EXPECT_EQ(field.decoration.fillColor, ui::Color{0xFF182238});
  ASSERT_TRUE(field.decoration.enabledBorder);
  // The outline is expected in the same colour as the fill above, which is what makes it disappear
  // at rest.
  EXPECT_EQ(field.decoration.enabledBorder->borderSide.color, ui::Color{0xFF182238});
  EXPECT_EQ(field.decoration.counterText, "");

  // The controller is still empty, so required returns its message; the pump rebuilds the form
  // before the text is looked for.
  form.currentState()->validate();
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("Please enter a title")));

  // "Physics" has seven characters and maxLength is 5, so the last two are lost.
  tester.enterText(find::byType<ui::TextField>(), "Physics");
  tester.pump();
  EXPECT_EQ(title.text(), "Physi");  // characters past the maximum are refused
  // "Physi" is not empty, so this second check returns no message and the rebuilt form drops the
  // old one.
  form.currentState()->validate();
  tester.pump();
  EXPECT_FALSE(tester.any(find::text("Please enter a title")));
}

TEST(CustomTextFieldView, TitleOnlyWhenGivenAndTheRequiredStar) {
  ui::WidgetTester tester;
  tester.pumpWidget(themed(PlannoraThemeEnum::light,
                           ui::Column{.children = {CustomTextFieldView{.key = ui::ValueKey("plain")},
                                                   CustomTextFieldView{.title = "Name", .isRequired = true}}}));
  // The search is limited to the keyed field because its titled neighbour in the same column does
  // hold a Text and a SizedBox. None in the first shows that titled returned the bare field.
  EXPECT_FALSE(tester.any(find::descendant(find::byKey(ui::ValueKey("plain")), find::byType<ui::Text>())));
  EXPECT_FALSE(tester.any(find::descendant(find::byKey(ui::ValueKey("plain")), find::byType<ui::SizedBox>())));
  EXPECT_EQ(tester.text(find::textContaining("Name")), "Name *");
}

TEST(CustomEmailFieldView, DefaultValidator) {
  struct Case {
    const char* value;
    const char* message;
  };
  // The rows cover both failures and a pass: an empty value, text without an at sign, an address
  // with nothing after it, and a complete address.
  const Case cases[] = {
      {"", "Field is required"},
      {"abc", "Invalid email"},
      {"sam@", "Invalid email"},
      {"sam.lee@school.edu", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(defaultEmailValidator(c.value), c.message);
  }

  // The field starts with a malformed address and is given no validator, so the form's failure
  // must come from defaultEmailValidator.
  ui::TextEditingController email("abc");
  ui::GlobalKey<ui::FormState> form;
  ui::WidgetTester tester;
  tester.pumpWidget(themed(PlannoraThemeEnum::light,
                           ui::Form{.key = form, .child = CustomEmailFieldView{.title = "Email", .controller = &email}}));
  EXPECT_FALSE(form.currentState()->validate());
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("Invalid email")));
  EXPECT_EQ(editable(tester).keyboardType, ui::TextInputType::emailAddress);
}

TEST(CustomPasswordFieldView, StartsObscuredAndTheEyeShowsTheText) {
  ui::TextEditingController password("s3cret!");
  ui::WidgetTester tester;
  tester.pumpWidget(themed(PlannoraThemeEnum::light, CustomPasswordFieldView{.controller = &password}));
  // Looks the image up again at each call, because the tap causes a rebuild with another asset.
  auto eyeAsset = [&] {
    return tester.widget<ui::Image>(find::descendant(find::byKey(ui::ValueKey("passwordIcon")), find::byType<ui::Image>()))
        .source.path;
  };
  // One "*" stands for each of the seven characters of "s3cret!".
  EXPECT_EQ(editable(tester).displayText(), "*******");
  EXPECT_EQ(eyeAsset(), "assets/icons/close_password_icon.svg");
  tester.tap(find::byKey(ui::ValueKey("passwordIcon")));
  tester.pump();
  EXPECT_EQ(editable(tester).displayText(), "s3cret!");
  EXPECT_EQ(eyeAsset(), "assets/icons/open_password_icon.svg");
}

TEST(SearchTextField, SearchesOnceHalfASecondAfterTheLastKeystroke) {
  ui::TextEditingController query;
  std::vector<std::string> searches;
  int clears = 0;
  ui::WidgetTester tester;
  tester.pumpWidget(themed(PlannoraThemeEnum::light,
                           SearchTextField{.controller = &query,
                                           .onSearch = [&](const std::string& q) { searches.push_back(q); },
                                           .onClear = [&] { ++clears; }}));
  // Keystrokes come 100 ms apart, and the last pump also leaves 100 ms after "math". Each one has
  // to restart the wait: counted from "m", half a second would run out during the 399 ms pump
  // below, and the list would no longer be empty.
  for (const char* typed : {"m", "ma", "mat", "math"}) {
    tester.enterText(find::byType<ui::TextField>(), typed);
    tester.pump(100ms);
  }
  EXPECT_TRUE(searches.empty());
  tester.pump(399ms);  // 499 ms after the last keystroke
  EXPECT_TRUE(searches.empty());
  // This completes 500 ms since "math" (100 + 399 + 1), and only the final text is searched, not
  // the three before it.
  tester.pump(1ms);
  EXPECT_EQ(searches, std::vector<std::string>{"math"});
  // Two idle seconds show that the search does not repeat by itself.
  tester.pump(2s);
  EXPECT_EQ(searches.size(), 1u);

  tester.tap(find::byKey(ui::ValueKey("searchClear")));
  tester.pump();
  EXPECT_EQ(clears, 1);
  // No hint was given to the widget, so this is its default placeholder.
  EXPECT_EQ(editable(tester).hintText, "Search");
}

TEST(SearchTextField, LeavingTheScreenCancelsAPendingSearch) {
  ui::TextEditingController query;
  int searches = 0;
  ui::WidgetTester tester;
  tester.pumpWidget(themed(PlannoraThemeEnum::light,
                           SearchTextField{.controller = &query, .onSearch = [&](const std::string&) { ++searches; }}));
  tester.enterText(find::byType<ui::TextField>(), "chem");
  // Only 200 of the 500 ms have passed, so the search is still pending when the field goes away.
  tester.pump(200ms);
  // Pumping a different widget removes the field from the tree. The second that follows is longer
  // than the 300 ms left, so a search that had not been cancelled would be counted.
  tester.pumpWidget(themed(PlannoraThemeEnum::light, ui::SizedBox{}));
  tester.pump(1s);
  EXPECT_EQ(searches, 0);
}

TEST(SearchTextField, TheCursorShowsInBothThemes) {
  struct Case {
    PlannoraThemeEnum theme;
    ui::Color cursor, background;
  };
  // The backgrounds are written out here and not read from the built field, so a change to the
  // theme's colours has to be repeated in this table.
  const Case cases[] = {{PlannoraThemeEnum::light, ui::Colors::black, ui::Color{0xFFF2F6F7}},
                        {PlannoraThemeEnum::dark, ui::Colors::white, ui::Color{0xFF1E2439}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(name(c.theme));
    // Each theme gets a new controller and tester, so nothing carries over from the previous case.
    ui::TextEditingController query;
    ui::WidgetTester tester;
    tester.pumpWidget(themed(c.theme, SearchTextField{.controller = &query}));
    EXPECT_EQ(editable(tester).cursorColor, c.cursor);
    EXPECT_NE(editable(tester).cursorColor, c.background);
  }
}

}  // namespace
}  // namespace fields_test
}  // namespace plannora
