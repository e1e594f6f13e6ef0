// The older link form: "Save" on missing fields names every missing one at once, each under
// its own field.
#include "lib/features/parent/connections/widgets/link_account_bottom_sheet.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace plannora {
namespace link_account_bottom_sheet_test {
namespace {

namespace find = ui::find;

// Pumps a fresh sheet for each case, fills both fields, taps "Save" and checks which messages
// appear and where. "Under its field" is measured by vertical position, so the test relies on the
// name field standing above the e-mail field.
TEST(LinkAccountBottomSheet, SaveShowsEveryMissingFieldsErrorUnderItsField) {
  struct Case {
    const char* note;
    const char* name;
    const char* email;
    bool nameError;
    bool emailError;
  };
  const Case cases[] = {{"both empty", "", "", true, true},
                        {"no e-mail", "Mia", "", false, true},
                        {"no name", "", "mia@example.com", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    ui::WidgetTester t;
    t.pumpWidget(testing::themed(PlannoraThemeEnum::light,
                                 ui::Navigator{.pages = {ui::Page{.key = "sheet", .child = LinkAccountBottomSheet{}}}}));
    // The fields are found by type and told apart by order: index 0 takes the name and index 1 the
    // e-mail. Swapping them in the form would break the cases.
    const auto fields = find::byType<ui::TextField>();
    t.enterText(fields.at(0), c.name);
    t.enterText(fields.at(1), c.email);
    t.tap(find::text("Save"));
    t.pump();
    EXPECT_EQ(t.any(find::text("name is required")), c.nameError);
    EXPECT_EQ(t.any(find::text("email is required")), c.emailError);
    // The e-mail field's top edge is the dividing line: the name message must start above it, the
    // e-mail message below it. Positions are compared only for messages the case expects.
    if (c.nameError)
      EXPECT_LT(t.getRect(find::text("name is required")).top, t.getRect(fields.at(1)).top) << "under the name field";
    if (c.emailError)
      EXPECT_GT(t.getRect(find::text("email is required")).top, t.getRect(fields.at(1)).top) << "under the e-mail field";
  }
}

}  // namespace
}  // namespace link_account_bottom_sheet_test
}  // namespace plannora
