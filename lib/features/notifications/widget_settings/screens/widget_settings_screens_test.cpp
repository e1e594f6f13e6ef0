// The widget-settings screens as a student uses them: the main list with the shared settings,
// a sheet choice, a switch, a widget's own screen opened from the list (chips, switches, the
// tap sheet), and a detail screen opened on its own over a stored document.
#include "lib/features/notifications/widget_settings/screens/widget_settings_screens.h"

#include <gtest/gtest.h>

#include "lib/app/app_pages.h"
#include "lib/app/navigator_registration_testing.h"
#include "lib/design/design_testing.h"
#include "lib/features/home/services/widget_settings_model.h"
#include "lib/model/rules/date_formatter_util.h"
#include "lib/shell/shell_stores_testing.h"
#include "platform/core/json.h"
#include "platform/core/service_locator.h"
#include "platform/device/app_group_store.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace widget_settings_screens_test {
namespace {

namespace find = ui::find;

// One running app per test: the router's screens over real preferences and a real app group store,
// both on the test's own storage. Members are initialised in the order written, so stores must
// stay above appGroup, whose path comes from it.
struct Phone {
  testing::ScopedNavigatorService navigation;
  ui::WidgetTester tester;
  testing::DeviceStores stores;
  std::shared_ptr<AppGroupStore> appGroup = std::shared_ptr<AppGroupStore>(
      std::move(*AppGroupStore::open(stores.data.path() / "app-groups", "group.com.plannora.app")));
  std::shared_ptr<ui::GoRouter> router;

  // Both services go into the locator before the router is created and the first pump builds a
  // screen, so a lookup made while building finds them.
  explicit Phone(const char* location, PlannoraThemeEnum theme = PlannoraThemeEnum::light) {
    sl().registerSingleton<ISharedPreferenceService>(stores.preferences);
    sl().registerSingleton<AppGroupStore>(appGroup);
    router = AppPages::create(location);
    tester.pumpWidget(testing::themed(theme, ui::GoRouterView{.router = router}));
    tester.pumpAndSettle();
  }
  ~Phone() {
    // Leaves the widget-settings screens and lets them settle while both services are still
    // registered. Unregistering first would pull the services from under screens that are still
    // up.
    router->go("/connect-student-explainer-screen");
    tester.pumpAndSettle();
    sl().unregister<AppGroupStore>();
    sl().unregister<ISharedPreferenceService>();
  }
  // Reads the preferences and not the cubit's state, so an expectation on it shows that a change
  // was saved and not just displayed.
  WidgetSettingsModel stored() { return loadWidgetSettings(stores.preferences->getWidgetSettings()); }
};

TEST(WidgetSettingsScreen, ShowsTheDefaultsAndSavesEachChangeAtOnce) {
  Phone phone("/widget-settings-screen");
  auto& t = phone.tester;
  for (const char* text : {"Widgets", "Current Class", "To-Do List", "Today at a Glance", "APPLIES TO ALL WIDGETS",
                           "System", "Device (12 h)", "Tint to subject colour", "Live Activity during class",
                           "PRIVACY", "Hide details on lock screen", "Done", "How to add this widget"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(t.any(find::text(text)));
  }
  // Opening the screen reads the settings but must not write the defaults back.
  EXPECT_FALSE(phone.stores.preferences->getWidgetSettings()) << "nothing stored until a change";

  t.tap(find::bySemanticsLabel("Live Activity during class"));
  t.pumpAndSettle();
  EXPECT_TRUE(phone.stored().shared.liveActivityDuringClass);
  // value() unwraps the store's result and leaves an optional, so this checks that the key is
  // present, not what it holds.
  EXPECT_TRUE(phone.appGroup->getString("_widgetSettingsJson").value()) << "the widgets got their copy";

  t.tap(find::bySemanticsLabel("Time format"));
  t.pumpAndSettle();
  // The sheet's title has a capital F where the row's label has a small one, so finding it shows
  // that the sheet is open.
  EXPECT_TRUE(t.any(find::text("Time Format")));
  t.tap(find::text("12-hour"));
  t.pumpAndSettle();
  EXPECT_EQ(phone.stored().shared.timeFormat, "12h");
  EXPECT_TRUE(t.any(find::text("12-hour")));
  EXPECT_TRUE(phone.stored().shared.liveActivityDuringClass) << "each save carries the whole document";
}

// The widgets draw a device choice's times in the app's own time format: the row names the
// format they draw in, for either device choice and for none.
TEST(WidgetSettingsScreen, TheTimeFormatRowNamesTheFormatTheWidgetsDrawIn) {
  struct Case {
    const char* note;
    TimeFormatEnum app;
    const char* stored;  // "" for nothing stored
    const char* shown;
  };
  // A device choice follows the app's format whatever its stored suffix says: "device_24h" in a
  // 12-hour app shows "Device (12 h)". A fixed choice ignores the app: "24h" shows "24-hour" even
  // there.
  const Case cases[] = {
      {"nothing stored, a 12-hour app", TimeFormatEnum::jm, "", "Device (12 h)"},
      {"nothing stored, a 24-hour app", TimeFormatEnum::hm, "", "Device (24 h)"},
      {"device (24 h) stored, a 12-hour app", TimeFormatEnum::jm, "device_24h", "Device (12 h)"},
      {"device (12 h) stored, a 24-hour app", TimeFormatEnum::hm, "device_12h", "Device (24 h)"},
      {"24-hour stored, a 12-hour app", TimeFormatEnum::jm, "24h", "24-hour"},
      {"12-hour stored, a 24-hour app", TimeFormatEnum::hm, "12h", "12-hour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Set before the phone exists, so the row's first build already sees this case's format. The
    // lambda holds its own copy of the enum and does not depend on the loop variable.
    DateFormatterUtil::setUserPreferenceSource({}, [app = c.app] { return app; });
    {
      // Starts outside the widget settings, so the document can be put in the preferences before a
      // settings screen reads it.
      Phone phone("/connect-student-explainer-screen");
      if (*c.stored) {
        WidgetSettingsModel stored = WidgetSettingsModel::initial;
        stored.shared.timeFormat = c.stored;
        phone.stores.preferences->setWidgetSettings(json::encode(stored.toJson()));
      }
      phone.router->go("/widget-settings-screen");
      phone.tester.pumpAndSettle();
      EXPECT_TRUE(phone.tester.any(find::text(c.shown)));
      // string_view makes this a comparison of characters; two const char* would compare as
      // addresses. In the first case "Device (24 h)", "24-hour" and "12-hour" must all be absent.
      for (const char* other : {"Device (24 h)", "Device (12 h)", "24-hour", "12-hour"})
        if (std::string_view(other) != c.shown) EXPECT_FALSE(phone.tester.any(find::text(other))) << other;
    }
    // The source outlives the phone, so it is cleared here to keep one case's format out of the
    // next test. The inner block has already ended, so no screen is up when it goes.
    DateFormatterUtil::setUserPreferenceSource({}, {});
  }
}

TEST(WidgetSettingsScreen, AWidgetsOwnScreenEditsItsPartAndDoneCloses) {
  Phone phone("/widget-settings-screen");
  auto& t = phone.tester;
  t.tap(find::bySemanticsLabel("Current Class"));
  t.pumpAndSettle();
  for (const char* text : {"The class you're in, minutes left, and what to hand in next.", "NOW · PERIOD 3", "SHOW",
                           "HEADER LABEL", "WHEN THERE'S NO CLASS", "TAP OPENS", "Today's schedule", "Class detail"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(t.any(find::text(text)));
  }
  // Three changes with no pump between them: two chips set a value, and the switch flips
  // showTeacher from its default of true. All three must survive, although the later ones may
  // arrive while the first is being saved.
  t.tap(find::bySemanticsLabel("Subject only"));
  t.tap(find::bySemanticsLabel("Large"));
  t.tap(find::bySemanticsLabel("Teacher"));
  t.pumpAndSettle();
  // The row lies further down the page and has to be scrolled into view before it can be tapped.
  t.scrollUntilVisible(find::bySemanticsLabel("Small widget"), 200, find::byType<ui::SingleChildScrollView>());
  t.tap(find::bySemanticsLabel("Small widget"));
  t.pumpAndSettle();
  EXPECT_TRUE(t.any(find::text("Small Widget Opens")));
  t.tap(find::text("Cancel"));
  t.pumpAndSettle();
  auto stored = phone.stored().currentClass;
  EXPECT_EQ(stored.headerLabel, "subject_only");
  EXPECT_EQ(stored.size, "large");
  EXPECT_FALSE(stored.showTeacher);
  EXPECT_EQ(stored.smallWidgetTapOpens, "today_schedule") << "Cancel changes nothing";

  t.scrollUntilVisible(find::text("Done"), 200, find::byType<ui::SingleChildScrollView>());
  t.tap(find::text("Done"));
  t.pumpAndSettle();
  EXPECT_TRUE(t.any(find::text("APPLIES TO ALL WIDGETS"))) << "back on the list";
  // Checked again after closing: Done must not write an older document over the saved one.
  EXPECT_EQ(phone.stored().currentClass.headerLabel, "subject_only");
}

TEST(WidgetSettingsScreen, ADetailScreenOnItsOwnEditsTheStoredDocument) {
  WidgetSettingsModel earlier = WidgetSettingsModel::initial;
  earlier.todoList.sortBy = "subject";
  earlier.shared.appearance = "dark";
  Phone phone("/todo-list-widget-settings");
  // Written straight to the preferences, past the cubit on screen, which does not watch them and
  // still holds what it read when the screen opened.
  phone.stores.preferences->setWidgetSettings(json::encode(earlier.toJson()));
  // Away from every widget settings screen (they share one state holder while one of them is
  // shown), then the detail screen again: it reads the stored document.
  phone.router->go("/connect-student-explainer-screen");
  phone.tester.pumpAndSettle();
  phone.router->go("/todo-list-widget-settings");
  phone.tester.pumpAndSettle();
  auto& t = phone.tester;
  EXPECT_EQ(t.selected(find::bySemanticsLabel("Subject")), true);
  // This edit saves the whole document, so it would wipe "subject" and "dark" if the screen had
  // started from the defaults. The checks below rely on that.
  t.tap(find::bySemanticsLabel("Overdue only"));
  t.pumpAndSettle();
  const WidgetSettingsModel stored = phone.stored();
  EXPECT_TRUE(stored.todoList.overdueOnly);
  EXPECT_EQ(stored.todoList.sortBy, "subject");
  EXPECT_EQ(stored.shared.appearance, "dark") << "never defaults over what was stored";
}

}  // namespace
}  // namespace widget_settings_screens_test
}  // namespace plannora

namespace plannora {
namespace widget_settings_screens_test {
namespace {

// Runs in both themes because the red differs between them: a colour fixed for the light theme
// would pass the first case and fail the second.
TEST(TodoListWidgetScreen, TheSamplesOverdueTimeIsInTheWidgetsOverdueRed) {
  struct Case {
    PlannoraThemeEnum theme;
    ui::Color red;
  };
  for (const Case& c : {Case{PlannoraThemeEnum::light, ui::Color(0xFFD93A2E)},
                        Case{PlannoraThemeEnum::dark, ui::Color(0xFFFF7A70)}}) {
    SCOPED_TRACE(c.theme == PlannoraThemeEnum::dark ? "dark" : "light");
    // The theme is fixed when the phone pumps its first widget, so each case needs a phone of its
    // own.
    Phone phone("/todo-list-widget-settings", c.theme);
    const auto& style = phone.tester.widget<ui::Text>(find::text("Yesterday")).style;
    // The colour is optional in a text style; stopping here keeps the next line from dereferencing
    // an empty one.
    ASSERT_TRUE(style.color);
    EXPECT_EQ(*style.color, c.red);
    EXPECT_TRUE(phone.tester.any(find::text("• Exercises p.108")));
  }
}

}  // namespace
}  // namespace widget_settings_screens_test
}  // namespace plannora
