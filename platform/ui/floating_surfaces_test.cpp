// The surfaces that float over a page (dialogs, bottom sheets, pop-up menus, dropdown panels,
// the date and time dialogs) take their colour from the theme: a dark theme never gets a white
// surface under its light text.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/bottom_sheet.h"
#include "platform/ui/date_picker_dialog.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dropdown_button.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/testing/surface_colours.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"

namespace plannora::ui {
namespace floating_surfaces_test {
namespace {

// White text on a dark page. The colour scheme carries a brightness of its own, so both are set to
// dark.
ThemeData darkTheme() {
  ThemeData theme{.brightness = Brightness::dark, .scaffoldBackgroundColor = Color{0xFF1E2439}, .textColor = Colors::white};
  theme.colorScheme.brightness = Brightness::dark;
  return theme;
}

// Shows one page in a Navigator under a Theme. The key gives the navigator's context, which lies
// below the Theme, so whatever is opened from it can find the theme's colours.
struct ThemedHost {
  WidgetTester tester;
  GlobalKey<NavigatorState> navigatorKey;
  explicit ThemedHost(ThemeData theme) {
    tester.pumpWidget(Theme{.data = std::move(theme),
                            .child = Navigator{.key = navigatorKey,
                                               .pages = {Page{.key = "home", .name = "home",
                                                              .child = Center{.child = Text{.data = "home"}}}}}});
  }
  BuildContext& context() { return *navigatorKey.currentContext(); }
};

enum class Surface { dialog, alertDialog, sheet, menu };

// Opens one kind of surface with the text "on it" inside, which the tests then use to find the
// surface behind it. Without a given colour the choice is left to the theme.
void open(ThemedHost& h, Surface kind, std::optional<Color> given = std::nullopt) {
  switch (kind) {
    case Surface::dialog:
      // Captured by value, because the builder may run again after this function has returned.
      openDialog(h.context(), {.builder = [given](BuildContext&) -> Widget {
                   return Dialog{.backgroundColor = given, .child = Text{.data = "on it"}};
                 }});
      break;
    case Surface::alertDialog:
      openDialog(h.context(), {.builder = [given](BuildContext&) -> Widget {
                   return AlertDialog{.title = Text{.data = "on it"}, .backgroundColor = given};
                 }});
      break;
    case Surface::sheet:
      // The sheet and the menu take the colour in their options, the dialogs on the widget that
      // the builder returns.
      openModalBottomSheet(h.context(), {.builder = [](BuildContext&) -> Widget {
                                           return SizedBox{.height = 120, .child = Text{.data = "on it"}};
                                         },
                                         .backgroundColor = given});
      break;
    case Surface::menu:
      openMenu(h.context(), {.anchor = {100, 100, 80, 40},
                             .items = {PopupMenuItem{.value = std::string("x"), .child = Text{.data = "on it"}}},
                             .color = given});
      break;
  }
  // Builds a frame with the surface in it, so that callers can look for its text straight away.
  h.tester.pump();
}

const char* nameOf(Surface kind) {
  switch (kind) {
    case Surface::dialog: return "dialog";
    case Surface::alertDialog: return "alert dialog";
    case Surface::sheet: return "bottom sheet";
    case Surface::menu: return "pop-up menu";
  }
  return "";
}

// Kept by hand: a new Surface needs an entry here as well as a case in open and nameOf, or the
// test below passes it by.
constexpr Surface kSurfaces[] = {Surface::dialog, Surface::alertDialog, Surface::sheet, Surface::menu};

// In the light theme the surface must be exactly white. In the dark one no shade is fixed: the
// surface has to exist and give the theme's text enough contrast, so white text on white, with a
// ratio of 1, fails.
TEST(FloatingSurfaces, FollowTheThemesBrightnessWhenNoColourIsNamed) {
  for (Surface kind : kSurfaces) {
    SCOPED_TRACE(nameOf(kind));
    {
      ThemedHost light(ThemeData{});
      open(light, kind);
      EXPECT_EQ(opaqueSurfaceBehind(light.tester, find::text("on it")), Colors::white);
    }
    ThemedHost dark(darkTheme());
    open(dark, kind);
    const std::optional<Color> surface = opaqueSurfaceBehind(dark.tester, find::text("on it"));
    ASSERT_TRUE(surface.has_value());
    // The theme's own text reads on it.
    EXPECT_GE(contrastRatio(dark.tester.textStyle(find::text("on it")).color.value(), *surface), 4.5);
  }
}

// Checks the order of precedence: the component's theme colour is used when no colour is passed
// in, and a colour passed in wins over it.
TEST(FloatingSurfaces, TakeTheThemesComponentColourAndAGivenColourOverIt) {
  ThemeData theme = darkTheme();
  theme.dialogTheme = {.backgroundColor = Color{0xFF283153}};
  theme.bottomSheetTheme = {.backgroundColor = Color{0xFF1E2439}};
  // One step away from the dialog colour, so a menu that took its colour from dialogTheme would
  // fail.
  theme.popupMenuTheme = {.color = Color{0xFF283154}};
  struct Case {
    Surface kind;
    Color fromTheme;
  };
  for (const Case& c : {Case{Surface::dialog, Color{0xFF283153}}, Case{Surface::alertDialog, Color{0xFF283153}},
                        Case{Surface::sheet, Color{0xFF1E2439}}, Case{Surface::menu, Color{0xFF283154}}}) {
    SCOPED_TRACE(nameOf(c.kind));
    {
      ThemedHost h(theme);
      open(h, c.kind);
      EXPECT_EQ(opaqueSurfaceBehind(h.tester, find::text("on it")), c.fromTheme);
    }
    ThemedHost h(theme);
    // No theme in this test names this colour, so a match shows that the argument was used.
    open(h, c.kind, Color{0xFF123456});
    EXPECT_EQ(opaqueSurfaceBehind(h.tester, find::text("on it")), Color{0xFF123456});
  }
}

struct Pick {
  std::string value;
  bool operator==(const Pick&) const = default;
};

// Each row pairs a theme with the button's own colour. A row without an expected colour still has
// to pass the contrast check, which runs for every row.
TEST(FloatingSurfaces, ADropdownPanelFollowsTheTheme) {
  struct Case {
    const char* note;
    ThemeData theme;
    std::optional<Color> given;
    std::optional<Color> expected;  // none: any surface the text reads on
  };
  ThemeData themedMenu = darkTheme();
  themedMenu.popupMenuTheme = {.color = Color{0xFF283153}};
  const Case cases[] = {
      {"light theme: white", ThemeData{}, std::nullopt, Colors::white},
      {"dark theme without a menu colour: a dark surface", darkTheme(), std::nullopt, std::nullopt},
      {"dark theme's menu colour", themedMenu, std::nullopt, Color{0xFF283153}},
      {"the button's own colour wins", themedMenu, Color{0xFF123456}, Color{0xFF123456}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    WidgetTester tester;
    tester.pumpWidget(Theme{
        .data = c.theme,
        .child = Navigator{
            .pages = {Page{.key = "home",
                           .child = Align{.alignment = Alignment::topLeft(),
                                          .child = SizedBox{.width = 200,
                                                            .child = DropdownButton<std::string>{
                                                                .value = "a",
                                                                .items = {{.value = "a", .child = Text{.data = "Alpha"}},
                                                                          {.value = "b", .child = Text{.data = "Beta"}}},
                                                                .onChanged = [](const std::string&) {},
                                                                .look = {.dropdownColor = c.given}}}}}}}});
    // The selected item "a" shows as Alpha on the closed button, so this tap opens the panel. The
    // panel is then probed through Beta, which is not selected and so is not the button's label.
    tester.tap(find::text("Alpha"));
    tester.pump();
    const std::optional<Color> surface = opaqueSurfaceBehind(tester, find::text("Beta"));
    ASSERT_TRUE(surface.has_value());
    if (c.expected) EXPECT_EQ(*surface, *c.expected);
    EXPECT_GE(contrastRatio(tester.textStyle(find::text("Beta")).color.value(), *surface), 4.5);
  }
}

struct Reading {
  const char* text;
  double atLeast;  // the contrast it must reach on what it is drawn on
};

// Opens both dialogs under three themes and compares each listed text with the surface behind it,
// at a threshold of its own.
TEST(DateAndTimeDialogs, TheirTextsReadOnTheDialogInBothBrightnesses) {
  ThemeData themedDark = darkTheme();
  themedDark.dialogTheme = {.backgroundColor = Color{0xFF283153}};
  struct Case {
    const char* note;
    ThemeData theme;
  };
  for (const Case& c : {Case{"light", ThemeData{}}, Case{"dark", darkTheme()}, Case{"dark with a dialog colour", themedDark}}) {
    SCOPED_TRACE(c.note);
    {
      ThemedHost h(c.theme);
      // The texts below follow from this date: 10 March 2026 is a Tuesday, and the 20th lies
      // inside the allowed range without being the picked day.
      const DateTime day = DateTime::local(2026, 3, 10);
      (void)showDatePicker(h.context(), {.initialDate = day, .firstDate = DateTime::local(2026, 3, 5),
                                         .lastDate = DateTime::local(2026, 6, 1)});
      h.tester.pump();
      // Texts in the ink; the buttons and the picked day's circle in the accent, which in the
      // light theme is the brand blue (about 3.2 : 1 on white).
      for (const Reading& r : {Reading{"Tue, Mar 10", 4.5}, Reading{"March 2026", 4.5}, Reading{"20", 4.5},
                               Reading{"OK", 3.0}, Reading{"10", 3.0}}) {
        SCOPED_TRACE(r.text);
        const std::optional<Color> surface = opaqueSurfaceBehind(h.tester, find::text(r.text));
        // A missing surface ends the whole test, so the texts and themes after it are not tried;
        // the next line could not dereference an empty optional.
        ASSERT_TRUE(surface.has_value());
        EXPECT_GE(contrastRatio(h.tester.textStyle(find::text(r.text)).color.value(), *surface), r.atLeast);
      }
    }
    // A fresh host, so that the date dialog is not still open behind the time dialog.
    ThemedHost h(c.theme);
    (void)showTimePicker(h.context(), {.initialTime = {14, 30}, .alwaysUse24HourFormat = true});
    h.tester.pump();
    // "14:30" depends on the 24-hour option above, as a 12-hour clock would write the time
    // differently.
    for (const Reading& r : {Reading{"14:30", 4.5}, Reading{"Hour +", 3.0}, Reading{"Cancel", 3.0}}) {
      SCOPED_TRACE(r.text);
      const std::optional<Color> surface = opaqueSurfaceBehind(h.tester, find::text(r.text));
      ASSERT_TRUE(surface.has_value());
      EXPECT_GE(contrastRatio(h.tester.textStyle(find::text(r.text)).color.value(), *surface), r.atLeast);
    }
  }
}

}  // namespace
}  // namespace floating_surfaces_test
}  // namespace plannora::ui
