// The parent's screens keep the portal's colours whichever app theme the phone has: in the dark
// theme they draw exactly as in the light one, the pieces borrowed from the app (the code
// cells, the yes/no dialog, the text fields of the link form) included; nothing of the dark
// theme (white text, dark cells or dialog surface) shows on the portal's light pages.
#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/features/parent/connections/parent_connect_testing.h"
#include "lib/features/parent/connections/screens/linked_account_tab.h"
#include "lib/features/parent/connections/screens/verify_child_otp_screen.h"
#include "platform/ui/go_router.h"
#include "platform/ui/testing/finder.h"
#include "platform/ui/text.h"

namespace plannora {
namespace parent_screens_theme_test {
namespace {

namespace find = ui::find;

// One parent screen on a phone in the given theme, with the linked-account cubit it reads.
struct ParentPhone {
  ui::WidgetTester tester;
  std::shared_ptr<testing::EventLog> analytics = std::make_shared<testing::EventLog>();
  std::shared_ptr<testing::AnsweringUseCase<ParentChildrenData, NoParams>> children =
      std::make_shared<testing::AnsweringUseCase<ParentChildrenData, NoParams>>();
  std::shared_ptr<LinkedAccountTabCubit> cubit;
  std::shared_ptr<ui::GoRouter> router;

  ParentPhone(PlannoraThemeEnum theme, std::vector<Children> students,
              std::function<ui::Widget(std::shared_ptr<LinkedAccountTabCubit>)> screen) {
    children->answers = {testing::studentList(std::move(students))};
    cubit = LinkedAccountTabCubit::create({.analytics = analytics, .getAllChildren = children, .inviteChild = nullptr,
                                           .removeChild = nullptr, .childDataChanged = nullptr, .verifyChildOtp = nullptr});
    ui::GoRouter::Config config;
    config.initialLocation = "/screen";
    config.routes = {ui::GoRoute{.path = "/screen", .name = "/screen",
                                 .builder = [this, screen](ui::BuildContext&, const ui::GoRouterState&) { return screen(cubit); }}};
    router = std::make_shared<ui::GoRouter>(std::move(config));
    tester.pumpWidget(testing::themed(theme, ui::GoRouterView{.router = router}));
    tester.runAsync();
    tester.pumpAndSettle();
  }
  ~ParentPhone() {
    tester.pumpWidget(ui::Text{.data = "gone"});  // the screen goes before its router and cubit
    cubit->close();
  }
};

struct Case {
  const char* what;
  std::vector<Children> students;
  std::function<ui::Widget(std::shared_ptr<LinkedAccountTabCubit>)> screen;
  std::function<void(ui::WidgetTester&)> act;  // brings up what is looked at
};

void openDeleteDialog(ui::WidgetTester& t) {
  t.tap(find::bySemanticsLabel("Delete Maya"));
  t.pump();
  t.runAsync();
  t.pumpAndSettle();
  ASSERT_TRUE(t.any(find::text("Remove connected account and unlink all data.")));
}

void openLinkForm(ui::WidgetTester& t) {
  t.tap(find::text("Link a Student Account Now"));
  t.pump();
  t.runAsync();
  t.pumpAndSettle();
  ASSERT_TRUE(t.any(find::text("Add child ID")));
}

// Closes the open sheet or dialog: its launched task ends before the screen goes.
void closeOverlay(ui::WidgetTester& t) {
  if (t.any(find::text("Cancel")))
    t.tap(find::text("Cancel"));
  else
    t.tapAt({8, 8});  // outside the sheet
  t.pump();
  t.runAsync();
  t.pumpAndSettle();
}

TEST(ParentScreensTheme, TheDarkThemeDrawsThePortalAsTheLightOne) {
  auto linked = [](std::shared_ptr<LinkedAccountTabCubit> cubit) -> ui::Widget { return LinkedAccountTab{.cubit = cubit}; };
  auto code = [](std::shared_ptr<LinkedAccountTabCubit> cubit) -> ui::Widget {
    return VerifyChildOTPScreen{.args = {.email = "kid@example.com", .name = "Kid"}, .cubit = cubit};
  };
  const Case cases[] = {
      {"no student linked yet", {}, linked, [](ui::WidgetTester&) {}},
      {"the delete dialog over a linked student", {testing::student("s1", "Maya")}, linked,
       openDeleteDialog},
      {"the link form over no student", {}, linked, openLinkForm},
      {"the code cells with two digits typed", {}, code,
       [](ui::WidgetTester& t) {
         t.enterText(find::byKey(ui::ValueKey("pinCodeInput")), "12");
         t.pump();
       }},
  };
  // One phone at a time: a tester is the process's one UI loop while it lives.
  auto drawn = [](PlannoraThemeEnum theme, const Case& c) {
    ParentPhone phone(theme, c.students, c.screen);
    c.act(phone.tester);
    std::string page = testing::drawnPage(phone.tester);
    if (phone.tester.any(find::text("Cancel")) || phone.tester.any(find::text("Add child ID"))) closeOverlay(phone.tester);
    return page;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(drawn(PlannoraThemeEnum::dark, c), drawn(PlannoraThemeEnum::light, c));
  }
}

TEST(ParentScreensTheme, TheCodeCellsAndTheDialogTakeThePortalsColours) {
  const ParentPortalColors& colors = ParentPortalColors::defaults();
  {
    ParentPhone phone(PlannoraThemeEnum::dark, {}, [](std::shared_ptr<LinkedAccountTabCubit> cubit) -> ui::Widget {
      return VerifyChildOTPScreen{.args = {.email = "kid@example.com", .name = "Kid"}, .cubit = cubit};
    });
    phone.tester.enterText(find::byKey(ui::ValueKey("pinCodeInput")), "7");
    phone.tester.pump();
    EXPECT_EQ(phone.tester.textStyle(find::text("•")).color, colors.ink) << "a typed digit, not the dark theme's white";
  }
  ParentPhone linked(PlannoraThemeEnum::dark, {testing::student("s1", "Maya")},
                     [](std::shared_ptr<LinkedAccountTabCubit> cubit) -> ui::Widget { return LinkedAccountTab{.cubit = cubit}; });
  openDeleteDialog(linked.tester);
  EXPECT_EQ(linked.tester.textStyle(find::text("Delete ID")).color, colors.ink);
  closeOverlay(linked.tester);
}

}  // namespace
}  // namespace parent_screens_theme_test
}  // namespace plannora
