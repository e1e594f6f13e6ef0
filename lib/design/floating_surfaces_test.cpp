// The app's dialogs, sheets and menus in its two themes: whatever surface they float on, their
// texts read on it (the app-wide dialogs name no colour and take the theme's).
#include <gtest/gtest.h>

#include <string>

#include "lib/design/design_testing.h"
#include "lib/design/theme_ex.h"
#include "lib/ui_common/account_required_dialog.h"
#include "lib/ui_common/dialog_utils.h"
#include "lib/ui_common/session_expired_dialog.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/date_picker_dialog.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/testing/surface_colours.h"
#include "platform/ui/text.h"

namespace plannora {
namespace floating_surfaces_test {
namespace {

using namespace ui;

// A themed app with a single page, on which a test opens one dialog, sheet or menu. Each surface
// gets a host of its own, so texts and backgrounds from an earlier one cannot be found by mistake.
struct AppHost {
  WidgetTester tester;
  GlobalKey<NavigatorState> navigatorKey;
  explicit AppHost(PlannoraThemeEnum theme) {
    tester.pumpWidget(testing::themed(
        theme, Navigator{.key = navigatorKey,
                         .pages = {Page{.key = "home", .name = "home", .child = Center{.child = Text{.data = "home"}}}}}));
  }
  // Dereferences the key's context unchecked, which relies on the constructor having pumped the
  // navigator into the tree first.
  BuildContext& context() { return *navigatorKey.currentContext(); }
};

const char* themeName(PlannoraThemeEnum theme) { return theme == PlannoraThemeEnum::dark ? "dark" : "light"; }

// Looks up the opaque colour behind the text and the text's own colour, and compares their
// contrast with the floor. A text exactly at the floor passes.
void expectReadable(WidgetTester& tester, const std::string& text, double atLeast = 4.5) {
  SCOPED_TRACE(text);
  const std::optional<Color> surface = opaqueSurfaceBehind(tester, find::text(text));
  // An ASSERT leaves this helper, not the calling test: it protects the dereference below, while
  // the caller goes on to its next text.
  ASSERT_TRUE(surface.has_value());
  const std::optional<Color> ink = tester.textStyle(find::text(text)).color;
  ASSERT_TRUE(ink.has_value());
  // A failure prints both colours in hex, so the pair at fault can be read from the log.
  EXPECT_GE(contrastRatio(*ink, *surface), atLeast) << std::hex << ink->value << " on " << surface->value;
}

TEST(AppDialogs, TheSessionAndAccountDialogsSitOnTheDesignSystemsCard) {
  for (PlannoraThemeEnum theme : {PlannoraThemeEnum::light, PlannoraThemeEnum::dark}) {
    SCOPED_TRACE(themeName(theme));
    // The expected card as alpha, red, green, blue; the leading FF makes it fully opaque.
    const Color card = theme == PlannoraThemeEnum::dark ? Color{0xFF283153} : Color{0xFFFFFFFF};
    {
      // The inner scope destroys this host before the one for the second dialog is made.
      AppHost h(theme);
      (void)showSessionExpiredDialog(h.context(), [](BuildContext&) {});
      // The dialog is in the tree only after a frame has been pumped, so the finders have to wait
      // for this.
      h.tester.pump();
      // Compares an optional with a plain colour: if no opaque surface is found the check fails
      // instead of reading an empty value.
      EXPECT_EQ(opaqueSurfaceBehind(h.tester, find::text("Session Expired")), card);
      for (const char* text : {"Session Expired", "Your session has expired. Please login again to continue.", "OK"})
        expectReadable(h.tester, text);
    }
    AppHost h(theme);
    (void)showAccountRequiredDialog(h.context(), [](BuildContext&) {}, [](BuildContext&) {});
    h.tester.pump();
    EXPECT_EQ(opaqueSurfaceBehind(h.tester, find::text("Create an Account")), card);
    for (const char* text : {"Create an Account", "Not Now", "Create Account"}) expectReadable(h.tester, text);
  }
}

TEST(AppDialogs, TheConfirmationDialogReadsInBothThemes) {
  for (PlannoraThemeEnum theme : {PlannoraThemeEnum::light, PlannoraThemeEnum::dark}) {
    SCOPED_TRACE(themeName(theme));
    AppHost h(theme);
    (void)DialogUtils::showConfirmationDialog(h.context(), "Delete?", "This cannot be undone.", "Yes");
    h.tester.pump();
    // "No" is not among the arguments above, so this also checks the label the dialog supplies by
    // itself.
    for (const char* text : {"Delete?", "This cannot be undone.", "Yes", "No"}) expectReadable(h.tester, text);
  }
}

// Neither the sheet nor the menu is given a colour here. Light expects white for both, but dark
// expects two different shades, so a mix-up of the two theme colours shows in the dark round.
TEST(AppSheetsAndMenus, AnUncolouredSheetOrMenuTakesTheThemesSurface) {
  for (PlannoraThemeEnum theme : {PlannoraThemeEnum::light, PlannoraThemeEnum::dark}) {
    SCOPED_TRACE(themeName(theme));
    {
      AppHost h(theme);
      // The content is bare text with no style or background, so both colours measured must come
      // from the surroundings.
      openModalBottomSheet(h.context(), {.builder = [](BuildContext&) -> Widget {
                                           return SizedBox{.height = 120, .child = Text{.data = "A sheet"}};
                                         }});
      h.tester.pump();
      EXPECT_EQ(opaqueSurfaceBehind(h.tester, find::text("A sheet")),
                theme == PlannoraThemeEnum::dark ? Color{0xFF1E2439} : Color{0xFFFFFFFF});
      expectReadable(h.tester, "A sheet");
    }
    AppHost h(theme);
    openMenu(h.context(), {.anchor = {100, 100, 80, 40},
                           .items = {PopupMenuItem{.value = std::string("edit"), .child = Text{.data = "Edit"}}}});
    h.tester.pump();
    EXPECT_EQ(opaqueSurfaceBehind(h.tester, find::text("Edit")),
              theme == PlannoraThemeEnum::dark ? Color{0xFF283153} : Color{0xFFFFFFFF});
    // Matching the surface is not enough: the item's text colour is inherited too and has to stand
    // out from it.
    expectReadable(h.tester, "Edit");
  }
}

TEST(AppDialogs, TheDateAndTimeDialogsReadInBothThemes) {
  for (PlannoraThemeEnum theme : {PlannoraThemeEnum::light, PlannoraThemeEnum::dark}) {
    SCOPED_TRACE(themeName(theme));
    {
      AppHost h(theme);
      (void)showDatePicker(h.context(), {.initialDate = DateTime::local(2026, 3, 10),
                                         .firstDate = DateTime::local(2026, 3, 1),
                                         .lastDate = DateTime::local(2026, 9, 1)});
      h.tester.pump();
      // Samples three kinds of text: the headline for the initial date, the month title, and the
      // 21st, a day that lies in range but is not the selected one.
      for (const char* text : {"Tue, Mar 10", "March 2026", "21"}) expectReadable(h.tester, text);
    }
    AppHost h(theme);
    (void)showTimePicker(h.context(), {.initialTime = {9, 5}, .alwaysUse24HourFormat = true});
    h.tester.pump();
    // Hour 9 and minute 5 in 24-hour format are looked for with both parts padded to two digits.
    expectReadable(h.tester, "09:05");
  }
}

}  // namespace
}  // namespace floating_surfaces_test
}  // namespace plannora
