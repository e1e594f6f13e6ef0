// The parent's class page as a parent uses it: a weekly class picked day by day and saved with
// its toast (a plain apostrophe, unlike the task's and the event's), and a week rotation whose
// week switched on hands the form that week's days.
#include "lib/features/parent/create/screens/create_class_screen.h"

#include <gtest/gtest.h>

#include "lib/features/common/testing/editor_testing.h"
#include "lib/features/parent/create/screens/create_page_testing.h"
#include "platform/ui/testing/overlay_queries.h"
#include "platform/ui/toggles.h"

namespace plannora {
namespace create_class_screen_test {
namespace {

using namespace std::chrono_literals;
using testing::RecordingUseCase;
namespace find = ui::find;

// The full name matters to the save test: its toast says "Emma's", so only the first word of
// studentName may appear there.
const CreateFormArgs kArgs{.childId = "kid-1", .studentName = "Emma Stone", .parentName = "Ada Lovelace",
                           .parentEmail = "ada@example.com"};

// Opens the page on a cubit fed by recording use cases. The host is declared before the cubit, but
// its lambda reads the cubit member only when it builds the page, and the constructor opens the
// host after assigning it.
struct ClassPage {
  explicit ClassPage(const char* rotation) {
    GlobalSettingsData settings = GlobalSettingsData::makeEmpty();
    settings.rotationSchedule = rotationScheduleFromWire(rotation);
    settings.startWeek = rotationWeekFromValue("WEEKA");
    settings.noOfWeeks = numberOfDaysFromValue(2);
    // Set before the cubit is created, so that however early it asks for settings it gets these
    // and not the empty default response.
    getSettings->answer = SettingsScreenResponseModel{.success = true, .data = settings};
    cubit = CreateClassCubit::create(
        {.getSubjects = getSubjects, .getSettings = getSettings, .getAcademicYears = getYears, .addClass = add}, kArgs);
    host.open();
    tester.pump(500ms);
  }
  // The page is closed first, while the cubit it uses is still there; the cubit is closed after
  // it.
  ~ClassPage() {
    host.close();
    cubit->close();
    tester.runAsync();
  }
  // Finds the field by its placeholder, so it works only while no subject is chosen. "Maths" is
  // the title of the one subject that getSubjects answers with.
  void chooseMaths() {
    tester.tap(find::text("Select subject"));
    tester.pumpAndSettle();
    tester.tap(find::text("Maths"));
    tester.pump();
    tester.tap(find::text("Done"));
    tester.pumpAndSettle();
  }

  testing::CreatePageHost host{[this] { return ui::Widget(CreateClassScreen{.args = kArgs, .cubit = cubit}); }};
  ui::WidgetTester& tester = host.tester;
  std::shared_ptr<RecordingUseCase<ManageSubjectResponseModel, std::string>> getSubjects =
      std::make_shared<RecordingUseCase<ManageSubjectResponseModel, std::string>>(
          ManageSubjectResponseModel{.success = true, .data = {SubjectModel{.id = "s-1", .color = "#112233", .title = "Maths"}}});
  std::shared_ptr<RecordingUseCase<SettingsScreenResponseModel, std::string>> getSettings =
      std::make_shared<RecordingUseCase<SettingsScreenResponseModel, std::string>>(SettingsScreenResponseModel{});
  std::shared_ptr<RecordingUseCase<AcademicYearListingResponseModel, std::string>> getYears =
      std::make_shared<RecordingUseCase<AcademicYearListingResponseModel, std::string>>(AcademicYearListingResponseModel{});
  std::shared_ptr<RecordingUseCase<ScheduleItem, CustomClassParams>> add =
      std::make_shared<RecordingUseCase<ScheduleItem, CustomClassParams>>(ScheduleItem{});
  std::shared_ptr<CreateClassCubit> cubit;
};

TEST(CreateClassScreen, AWeeklyClassIsPickedDayByDayAndSaved) {
  ClassPage page("FIXED");
  EXPECT_TRUE(page.tester.any(find::text("Log a class")));
  // The slot card is there without a tap on a type chip, so the form starts out as a repeating
  // class with one slot.
  EXPECT_TRUE(page.tester.any(find::text("TIME SLOT 1")));
  page.tester.enterText(find::bySemanticsLabel("Class name"), "Algebra II");
  page.chooseMaths();
  page.tester.tap(find::text("Save"));
  page.tester.pump();
  // With a name and subject but no day, the first save must stop at this message.
  EXPECT_EQ(ui::openToasts(page.tester), std::vector<std::string>{"Please select at least one day for each time slot"});
  page.tester.tap(find::text("Mon"));
  page.tester.tap(find::text("Thu"));
  page.tester.pump();
  // Gives the first toast time to go away, because the last check expects the list of open toasts
  // to hold the success message alone.
  page.tester.pump(3s);
  page.tester.tap(find::text("Save"));
  page.tester.pump();
  // Exactly one call shows that the refused save did not reach addClass and the second one did.
  ASSERT_EQ(page.add->calls.size(), 1u);
  ASSERT_EQ(page.add->calls[0].rotationalData.size(), 1u);
  EXPECT_EQ(page.add->calls[0].rotationalData[0].days, (std::vector<std::string>{"MON", "THU"}));
  EXPECT_EQ(ui::openToasts(page.tester), std::vector<std::string>{"Class added to Emma's calendar"});
}

TEST(CreateClassScreen, AWeekSwitchedOnGivesTheFormThatWeeksDays) {
  ClassPage page("WEEK_ROTATION");
  page.tester.setSurfaceSize({393, 2000});  // the whole form in view
  page.tester.tap(find::text("Rotational"));
  page.tester.pump();
  EXPECT_TRUE(page.tester.any(find::text("Week A")));
  EXPECT_TRUE(page.tester.any(find::text("Week B")));
  // Switches are counted from zero, so this one belongs to Week B.
  page.tester.tap(find::byType<ui::Switch>().at(1));
  page.tester.pump();
  ASSERT_TRUE(page.tester.any(find::text("SELECT DAY")));
  page.tester.tap(find::text("Tue"));
  page.tester.pump();
  EXPECT_EQ(page.tester.selected(find::bySemanticsLabel("Tue")), std::optional<bool>(true));
  // Week A was left off and must add no entry, so the single slot is Week B's, holding only the
  // tapped day.
  const auto& slots = page.cubit->state().weeklySlots;
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_EQ(slots[0].type, "WEEKB");
  EXPECT_EQ(slots[0].days, (std::vector<std::string>{"TUE"}));
}

}  // namespace
}  // namespace create_class_screen_test
}  // namespace plannora
