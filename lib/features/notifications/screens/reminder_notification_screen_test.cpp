// The reminders screen as a student uses it: the loaded switches, a card's chooser appearing with
// its switch, a change saved half a second later, and the way to the system settings when the
// permission is permanently denied.
#include "lib/features/notifications/screens/reminder_notification_screen.h"

#include <gtest/gtest.h>

#include "lib/app/navigator_registration_testing.h"
#include "lib/design/design_testing.h"
#include "lib/features/notifications/reminder_notification_dependencies.h"
#include "lib/features/notifications/reminder_notification_testing.h"
#include "platform/core/service_locator.h"
#include "platform/ui/go_router.h"
#include "platform/ui/toggles.h"

namespace plannora {
namespace reminder_notification_screen_test {
namespace {

namespace find = ui::find;
using namespace std::chrono_literals;

// Shows the screen through a router, with the cubit of Reminders behind it. It does not call
// open(): the screen itself starts the load and the permission read after its first frame.
struct Phone {
  testing::ScopedNavigatorService navigation;
  testing::Reminders reminders;
  std::shared_ptr<ui::GoRouter> router;

  explicit Phone(const char* loadedJson, PermissionStatus permission = PermissionStatus::granted,
                 PlannoraThemeEnum theme = PlannoraThemeEnum::light) {
    // Both values must be set before pumpWidget(), because the screen reads them right after the
    // first frame. Later they would miss the load.
    reminders.get->answer = testing::loaded(loadedJson);
    reminders.permissions->setStatus(AppPermission::notification, permission);
    // The screen gets its cubit from the service locator. Registering the one from Reminders lets
    // a test look at the same state that the screen shows.
    sl().registerSingleton<ReminderNotificationScreenCubit>(reminders.cubit);
    router = std::make_shared<ui::GoRouter>(ui::GoRouter::Config{
        .routes = {ui::GoRoute{.path = "/reminders", .builder = reminderNotificationScreenPage()},
                   ui::GoRoute{.path = "/", .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                                 // An empty page, there so that the destructor has somewhere to
                                 // go.
                                 return ui::SizedBox{};
                               }}},
        .initialLocation = "/reminders"});
    tester().pumpWidget(testing::themed(theme, ui::GoRouterView{.router = router}));
    tester().pumpAndSettle();
  }
  ~Phone() {
    // Leaving the route disposes the screen while the tester and the cubit still exist. After that
    // the registration is removed, so that the next Phone can register its own cubit.
    router->go("/");
    tester().pumpAndSettle();
    if (sl().isRegistered<ReminderNotificationScreenCubit>()) sl().unregister<ReminderNotificationScreenCubit>();
  }
  ui::WidgetTester& tester() { return reminders.tester; }
};

TEST(ReminderNotificationScreen, ShowsTheLoadedSwitchesAndSavesAChangeHalfASecondLater) {
  Phone phone(R"({"reminder_main":true,"class_reminder":true,"class_reminder_time":30})");
  auto& t = phone.tester();
  // "30 Minutes" comes from the loaded value 30, and it is visible because the class switch is on,
  // which opens that card's chooser.
  for (const char* text : {"Reminders", "Sound", "Vibrate", "Class Reminders", "Exams Reminders", "Activity Reminders",
                           "Task Reminders", "30 Minutes",
                           "How many minutes before your class would you like to receive a reminder."}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(t.any(find::text(text)));
  }
  EXPECT_FALSE(t.any(find::text("What time would you like to receive your daily task reminder?")));

  t.tap(find::bySemanticsLabel("Task Reminders"));
  // This draws the new frame without waiting for the half second: the time row is there at once,
  // while the list of saved bodies is still empty.
  t.pump();
  EXPECT_TRUE(t.any(find::text("What time would you like to receive your daily task reminder?")));
  EXPECT_TRUE(t.any(find::text("6:00 PM"))) << "the placeholder until a time is chosen";
  EXPECT_TRUE(phone.reminders.set->bodies.empty());
  t.pump(500ms);
  ASSERT_EQ(phone.reminders.set->bodies.size(), 1u);
  EXPECT_NE(phone.reminders.set->bodies[0].find(R"("task_reminder":true)"), std::string::npos);
  // The save sends all the settings, so the loaded lead time must come through unchanged next to
  // the new task switch.
  EXPECT_NE(phone.reminders.set->bodies[0].find(R"("class_reminder_time":30)"), std::string::npos);
}

TEST(ReminderNotificationScreen, APermanentlyDeniedPermissionLeadsToTheSystemSettings) {
  // Sound is loaded as on, so the switch would show on if the permission were not taken into
  // account.
  Phone phone(R"({"sound":true})", PermissionStatus::permanentlyDenied);
  testing::Reminders* r = &phone.reminders;
  auto& t = phone.tester();
  EXPECT_FALSE(t.widget<ui::Switch>(find::descendant(find::bySemanticsLabel("Sound"), find::byType<ui::Switch>())).value)
      << "a switch shows on only with the permission";
  // The tap does not flip the setting; it starts the permission flow, which goes straight to the
  // dialog after a permanent denial.
  t.tap(find::bySemanticsLabel("Sound"));
  t.pumpAndSettle();
  EXPECT_TRUE(t.any(find::text("Enable reminders")));
  EXPECT_TRUE(t.any(find::text("You can do so in Settings -> Notifications")));
  t.tap(find::text("Open Settings"));
  t.pumpAndSettle();
  EXPECT_EQ(r->permissions->settingsOpened(), 1);
  EXPECT_FALSE(t.any(find::text("Enable reminders")));
  // The state still has the loaded value: neither the tap nor the visit to the settings changed
  // it, so there is nothing to save either.
  EXPECT_TRUE(r->cubit->state().isSoundEnable) << "nothing changed";
  EXPECT_TRUE(r->set->bodies.empty());
}

}  // namespace
}  // namespace reminder_notification_screen_test
}  // namespace plannora
