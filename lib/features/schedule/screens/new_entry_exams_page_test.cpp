// The Exams page of the new-entry hub, as a student uses it: nothing is sent until a subject,
// a date and a time are chosen; a save sends the exam with its duration and clears the form.
#include "lib/features/editors/screens/exams_form_screen.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "lib/app/navigator_registration_testing.h"
#include "lib/design/design_testing.h"
#include "lib/entries/entry_service_testing.h"
#include "lib/features/schedule/form_bottom_sheet_dependencies.h"
#include "lib/features/schedule/screens/form_bottom_sheet_view.h"
#include "platform/core/service_locator.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/editable_text_view.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace new_entry_exams_page_test {
namespace {

namespace find = ui::find;
using namespace std::chrono_literals;

// Position of the exams entry in the category list; it has to change if that list is reordered.
constexpr int kExamsPage = 2;

struct Hub {
  // A save reports its entry through the navigation service.
  testing::ScopedNavigatorService navigation;
  // The dialogs' times are local: pinned, so a zone another test left behind cannot move them.
  ZonePin zone{"UTC"};
  std::shared_ptr<SettingsDataNotifier> settings = std::make_shared<SettingsDataNotifier>();
  std::shared_ptr<UsersSubjectsListNotifier> subjects = std::make_shared<UsersSubjectsListNotifier>();
  // Kept as a member so that the tests can read the recorded requests.
  std::shared_ptr<testing::RecordingDioWrapper> dio = std::make_shared<testing::RecordingDioWrapper>();
  FormBottomSheetDependencies scope;
  ui::WidgetTester tester;  // the clock reads 2025-03-10

  Hub() {
    // Settings and subjects are filled before the scope is set up, so the form has them from its
    // first frame. The id sub1 is the one expected in the request.
    settings->setValue(GlobalSettingsData::makeEmpty());
    subjects->setValue({SubjectModel{.id = "sub1", .color = "#aa0000", .title = "History"}});
    sl().registerSingleton<IDioWrapper>(dio);
    sl().registerSingleton<SettingsDataNotifier>(settings);
    sl().registerSingleton<UsersSubjectsListNotifier>(subjects);
    scope.dependencies();
    tester.pumpWidget(testing::themed(
        PlannoraThemeEnum::light,
        ui::Navigator{.pages = {ui::Page{.key = "home", .child = FormBottomSheetView{.initialIndex = kExamsPage}}}}));
    tester.pumpAndSettle();
  }
  ~Hub() {
    // The page is unmounted first, while the cubits and services it uses are still registered.
    tester.pumpWidget(ui::SizedBox{});
    scope.dispose();
    sl().unregister<SettingsDataNotifier>();
    sl().unregister<UsersSubjectsListNotifier>();
    sl().unregister<IDioWrapper>();
  }
  // Returns the registered cubit the page works with, so a test can read its state or make a
  // choice without going through the widgets.
  std::shared_ptr<ExamsScreenCubit> form() { return sl().get<ExamsScreenCubit>(); }
  // Limits a search to the exam form, since the title and the chips of the hub contain text of
  // their own.
  ui::Finder onPage(const ui::Finder& f) { return find::descendant(find::byType<ExamsFormScreen>(), f); }
  // The first pump handles the tap, the second moves the clock on by 400 ms so that an opening
  // dialog has finished its transition.
  void tap(const std::string& text) {
    tester.tap(onPage(find::text(text)).first());
    tester.pump();
    tester.pump(400ms);
  }
  void scrollTo(double fraction) {
    tester.scrollToFraction(onPage(find::byType<ui::SingleChildScrollView>()), fraction);
    tester.pump();
  }
  // The button is at the end of the scrolled form and has to be brought into view. runAsync lets
  // the request complete, and the last pump draws its result.
  void save() {
    scrollTo(1.0);
    tap("Save Exam");
    tester.runAsync();
    tester.pump();
  }
};

TEST(ExamsFormScreen, NothingIsSentWithoutASubjectADateAndATime) {
  Hub hub;
  EXPECT_TRUE(hub.tester.any(hub.onPage(find::text("EXAM NAME"))));
  // Either form of the default duration will do, with or without the unit.
  EXPECT_TRUE(hub.tester.any(hub.onPage(find::text("60"))) || hub.tester.any(hub.onPage(find::text("60 min"))))
      << "an hour to start with";
  // All three messages are expected after one save, so the checks don't stop at the first gap.
  hub.save();
  EXPECT_TRUE(hub.dio->calls.empty());
  EXPECT_TRUE(hub.tester.any(find::text("Please select subject")));
  EXPECT_TRUE(hub.tester.any(find::text("Please select date")));
  EXPECT_TRUE(hub.tester.any(find::text("Please select end time")));
}

TEST(ExamsFormScreen, ASaveSendsTheExamAndClearsTheForm) {
  Hub hub;
  hub.tester.enterText(hub.onPage(find::byType<ui::EditableTextView>()).first(), "Algebra paper");
  // The subject is set through the cubit and not through its picker. The third value is the id,
  // sent later as subject_id.
  hub.form()->onSubjectChangeListener(CustomSubjectModel{"History", "#aa0000", "sub1"});
  hub.tester.pump();
  // The date and the time from their dialogs.
  hub.tap("Select date");
  // The dialog lies above the page, so the last match is the day in its calendar. The clock is in
  // March 2025, which makes the date 2025-03-14.
  hub.tester.tap(find::text("14").last());
  hub.tester.pump();
  hub.tester.tap(find::text("OK"));
  hub.tester.pump();
  hub.tester.pump(400ms);
  hub.tap("Select time");
  // A pump after each tap lets the dialog take in one step before the next.
  for (int i = 0; i < 4; ++i) hub.tester.tap(find::text("Hour +")), hub.tester.pump();
  hub.tester.tap(find::text("OK"));
  hub.tester.pump();
  hub.tester.pump(400ms);
  // The dialog opens at the clock's hour in the process's zone: the exam starts four hours later.
  ASSERT_TRUE(hub.form()->state().endTime);
  // The state keeps the chosen time as endTime, yet the request sends it as the start and adds the
  // duration: 13:00 with 60 minutes is sent as 13:00 to 14:00.
  const int hour = hub.form()->state().endTime->hour();
  // Pads the hour to two digits, so at(9) gives "2025-03-14T09:00:00.000".
  auto at = [](int h) { return std::string("2025-03-14T") + (h < 10 ? "0" : "") + std::to_string(h) + ":00:00.000"; };
  hub.save();
  ASSERT_EQ(hub.dio->calls.size(), 1u);
  EXPECT_EQ(hub.dio->calls[0].method, "POST");
  // Compared as text, so the order of the fields counts as well as their values.
  EXPECT_EQ(hub.dio->calls[0].body.value_or(""),
            R"({"entity_type":"EXAM","type":"ONCE","meta_data":{"resit":false,"type":"exam","mode":"inPerson",)"
            R"("module":"Algebra paper","duration":60},"start_time":")" + at(hour) + R"(","end_time":")" + at(hour + 1) +
                R"(","subject_id":"sub1","pinned":false})");
  EXPECT_TRUE(hub.tester.any(find::text("Saved")));
  // One save must report exactly one event.
  EXPECT_EQ(std::ranges::count(hub.navigation.analytics->events, "exam_added"), 1);
  hub.tester.pump(3s);
  EXPECT_FALSE(hub.tester.any(find::text("Algebra paper"))) << "the form is cleared after a save";
  // Clearing the form removes what was typed but must not empty the list of subjects to choose
  // from.
  EXPECT_EQ(hub.form()->state().allSubjects.size(), 1u) << "the subjects stay offered";
}

}  // namespace
}  // namespace new_entry_exams_page_test
}  // namespace plannora
