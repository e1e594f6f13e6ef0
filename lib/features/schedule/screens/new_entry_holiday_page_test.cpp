// The holiday page of the new-entry hub, as a student uses it: the labels in the user's word
// for a break, today as a one-day holiday to start with, a name required, and a save that sends
// the whole day and clears the form.
#include "lib/features/editors/screens/holiday_form_screen.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "lib/app/navigator_registration_testing.h"
#include "lib/design/design_testing.h"
#include "lib/entries/entry_service_testing.h"
#include "lib/features/schedule/form_bottom_sheet_dependencies.h"
#include "lib/features/schedule/screens/form_bottom_sheet_view.h"
#include "platform/core/service_locator.h"
#include "platform/ui/editable_text_view.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace new_entry_holiday_page_test {
namespace {

namespace find = ui::find;
using namespace std::chrono_literals;

// Opens the hub on its holiday page with real cubits and a recording wrapper in place of the
// network, and takes everything down again afterwards.
struct Hub {
  // A save reports its entry through the navigation service.
  testing::ScopedNavigatorService navigation;
  std::shared_ptr<SettingsDataNotifier> settings = std::make_shared<SettingsDataNotifier>();
  std::shared_ptr<UsersSubjectsListNotifier> subjects = std::make_shared<UsersSubjectsListNotifier>();
  std::shared_ptr<testing::RecordingDioWrapper> dio = std::make_shared<testing::RecordingDioWrapper>();
  FormBottomSheetDependencies scope;
  ui::WidgetTester tester;  // the clock reads 2025-03-10

  Hub() {
    // Starts from empty settings and sets only the word for a break, so each "Vacation" label in
    // the tests comes from this one field.
    GlobalSettingsData vacation = GlobalSettingsData::makeEmpty();
    vacation.daysOffName = {"Vacations", DaysOffEnum::vacations};
    // Set before the scope and the widgets are created, so the first frame already shows the word
    // of the user.
    settings->setValue(vacation);
    sl().registerSingleton<IDioWrapper>(dio);
    sl().registerSingleton<SettingsDataNotifier>(settings);
    sl().registerSingleton<UsersSubjectsListNotifier>(subjects);
    scope.dependencies();
    // A navigator above the hub holds the overlay the toasts float in.
    tester.pumpWidget(testing::themed(
        PlannoraThemeEnum::light,
        ui::Navigator{.pages = {ui::Page{.key = "home", .child = FormBottomSheetView{.initialIndex = 3}}}}));
    tester.pumpAndSettle();
  }
  ~Hub() {
    // Unmounting comes first, while the cubits and services the page uses are still registered.
    tester.pumpWidget(ui::SizedBox{});
    scope.dispose();
    sl().unregister<SettingsDataNotifier>();
    sl().unregister<UsersSubjectsListNotifier>();
    sl().unregister<IDioWrapper>();
  }
  // The first pump handles the tap, runAsync lets the request complete, and the second pump draws
  // the message or the cleared form.
  void tapSave() {
    tester.tap(find::text("Save Vacation"));
    tester.pump();
    tester.runAsync();
    tester.pump();
  }
};

// The clock of the tester stands on Monday 10 March 2025, which is where the date label comes
// from. A single day is the span before anything is chosen.
TEST(HolidayFormScreen, NamesTheBreakAndStartsAsTodayForOneDay) {
  Hub hub;
  EXPECT_TRUE(hub.tester.any(find::text("Save Vacation")));
  EXPECT_TRUE(hub.tester.any(find::text("1 day")));
  EXPECT_TRUE(hub.tester.any(find::text("Mon, 10 Mar")));
}

TEST(HolidayFormScreen, ANameIsRequiredAndASaveSendsTheWholeDays) {
  Hub hub;
  // The name is still empty, so nothing may be sent. The message uses the word from the settings
  // in the singular.
  hub.tapSave();
  EXPECT_TRUE(hub.dio->calls.empty());
  EXPECT_TRUE(hub.tester.any(find::text("Please enter Vacation name")));

  // Looks only inside the holiday form, whose first text field is the name.
  hub.tester.enterText(find::descendant(find::byType<HolidayFormScreen>(), find::byType<ui::EditableTextView>()).first(),
                       "Spring break");
  // The week includes its first day: 10 March plus six days ends on 16 March, not on the 17th.
  hub.tester.tap(find::text("1 week"));
  hub.tester.pump();
  hub.tapSave();
  auto form = sl().get<HolidayScreenCubit>();
  // Exactly one call also shows that the refused save above left nothing behind to be sent later.
  // The streamed values appear only on failure and tell which part of the form blocked the save.
  ASSERT_EQ(hub.dio->calls.size(), 1u) << "name '" << form->nameController.text() << "' state "
                                       << static_cast<int>(form->state().stateEnum) << " start "
                                       << (form->state().startDate ? form->state().startDate->toIso8601String() : "none");
  EXPECT_EQ(hub.dio->calls[0].method, "POST");
  // Whole days run from midnight of the first to 23:59:59 of the last. The comparison is by text,
  // so the field order matters too.
  EXPECT_EQ(hub.dio->calls[0].body.value_or(""),
            R"({"type":"ONCE","entity_type":"HOLIDAY","meta_data":{"name":"Spring break"},)"
            R"("start_time":"2025-03-10T00:00:00.000","end_time":"2025-03-16T23:59:59.000"})");
  EXPECT_TRUE(hub.tester.any(find::text("Saved"))) << static_cast<int>(form->state().stateEnum) << " "
                                                   << form->state().errorMessage;
  // Save was tapped twice, but only the one that succeeded may report an event.
  EXPECT_EQ(std::ranges::count(hub.navigation.analytics->events, "holiday_added"), 1);
  hub.tester.pump(3s);
  EXPECT_FALSE(hub.tester.any(find::text("Spring break"))) << "the form is cleared after a save";
}

}  // namespace
}  // namespace new_entry_holiday_page_test
}  // namespace plannora
