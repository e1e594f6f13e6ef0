// The keyboard's "Done" row of the entry forms: it shows only while one of its fields has the
// focus, "Done" takes the focus away, and the form under it keeps what was typed.
#include "lib/features/editors/widgets/keyboard_done_bar.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text_editing_controller.h"
#include "platform/ui/text_field.h"

namespace plannora {
namespace keyboard_done_bar_test {
namespace {

namespace find = ui::find;

struct Form {
  ui::FocusNode title, details, other;  // outlive the tree
  ui::TextEditingController titleText;
  ui::WidgetTester tester;

  Form() {
    tester.setMediaQuery({.size = {393, 852}});
    tester.pumpWidget(testing::themed(
        PlannoraThemeEnum::light,
        KeyboardDoneBar{.nodes = {&title, &details},
                        .child = ui::Column{.children = {ui::TextField{.controller = &titleText, .focusNode = &title},
                                                         ui::TextField{.focusNode = &details},
                                                         ui::TextField{.focusNode = &other}}}}));
    tester.pump();
  }
  ~Form() { tester.pumpWidget(ui::SizedBox{}); }
  bool barShown() { return tester.any(find::text("Done")); }
};

TEST(KeyboardDoneBar, ShowsWhileOneOfItsFieldsHasTheFocus) {
  Form f;
  EXPECT_FALSE(f.barShown());
  struct Step {
    const char* note;
    ui::FocusNode* focus;
    bool shown;
  };
  for (const Step& step : {Step{"the title", &f.title, true}, Step{"the details", &f.details, true},
                           Step{"a field it does not serve", &f.other, false}, Step{"the title again", &f.title, true}}) {
    SCOPED_TRACE(step.note);
    step.focus->requestFocus();
    f.tester.pump();
    EXPECT_EQ(f.barShown(), step.shown);
    EXPECT_TRUE(step.focus->hasFocus()) << "showing the row keeps the field focused";
  }
  // The row sits under the form, at the bottom of the screen.
  EXPECT_NEAR(f.tester.getRect(find::byKey(ui::ValueKey<std::string>("keyboard-done-bar"))).bottom(), 852, 0.5);
}

TEST(KeyboardDoneBar, DoneClosesTheKeyboardAndKeepsWhatWasTyped) {
  Form f;
  f.title.requestFocus();
  f.tester.pump();
  f.tester.enterText(find::byType<ui::TextField>().first(), "Vocabulary");
  f.tester.pump();
  ASSERT_TRUE(f.barShown());
  f.tester.tap(find::text("Done"));
  f.tester.pump();
  EXPECT_FALSE(f.title.hasFocus());
  EXPECT_EQ(ui::FocusManager::instance().primaryFocus(), nullptr);
  EXPECT_FALSE(f.barShown());
  EXPECT_EQ(f.titleText.text(), "Vocabulary");
}

}  // namespace
}  // namespace keyboard_done_bar_test
}  // namespace plannora
