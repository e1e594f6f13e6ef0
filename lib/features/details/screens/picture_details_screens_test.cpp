// The holiday and activity pages as a user sees them: the header texts, the photo button's
// wording, the day count and date tiles, the edit button hidden on the parent's pages, a
// cancelled picture pick that sends nothing, and a picked picture uploaded in place.
#include "lib/features/details/screens/picture_details_screens.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/features/details/details_testing.h"
#include "lib/features/details/picture_details_cubits.h"
#include "lib/ui_common/screen_host_testing.h"
#include "platform/core/service_locator.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/go_router.h"
#include "platform/ui/text.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace picture_details_screens_test {
namespace {

namespace find = ui::find;
using namespace std::chrono_literals;
using Calendar = testing::DetailScriptedUseCase<CalendarEventsDataModel, CalendarPageParam>;
using Upload = testing::DetailScriptedUseCase<std::string, UploadPictureParams>;
using UpdateXtra = testing::DetailScriptedUseCase<bool, UpdateXtraParams>;
using UpdateHoliday = testing::DetailScriptedUseCase<HolidayUpdateResponseModel, UpdateHolidayParams>;

// Runs from the first moment of 5 March to the last second of 9 March, which the page must count
// as five days, both ends included.
ScheduleItem holiday() {
  ScheduleItem h;  // no ids: the page does not reload
  h.entityType = ScheduleItemType::holiday;
  h.startTime = "2025-03-05T00:00:00.000";
  h.endTime = "2025-03-09T23:59:59.000";
  h.metaData.name = "Spring break";
  h.metaData.details = "Pack early";
  return h;
}

// `photo` is the one thing the tests vary: an empty address leads to "Add photo", any other to
// "Change photo".
ScheduleItem activity(const std::string& photo) {
  ScheduleItem a;
  a.entityType = ScheduleItemType::extras;
  a.startTime = "2025-03-12T16:00:00.000";
  a.endTime = "2025-03-12T17:30:00.000";
  a.metaData.name = "Chess club";
  a.metaData.photo = photo;
  return a;
}

// Serves both pages: the two cubits are created and registered whichever screen is shown. Members
// are initialised in order, so the time zone is pinned to UTC before anything formats a date, and
// `upload` exists before `deps` takes it.
struct PicturePage {
  static constexpr const char* kHoliday = "HolidayDetailsScreenDependencies::HolidayDetailsScreenCubit-test";
  static constexpr const char* kExtra = "ExtraDetailsScreenDependencies::ExtraDetailsScreenCubit-test";
  ZonePin utc{"UTC"};
  testing::ScreenHost host;
  std::shared_ptr<Upload> upload = std::make_shared<Upload>(std::string("https://img/new.jpg"));
  std::shared_ptr<UpdateXtra> updateXtra = std::make_shared<UpdateXtra>(true);
  PictureDetailsDeps deps{.getCalendarData = std::make_shared<Calendar>(CalendarEventsDataModel{}), .uploadPicture = upload};
  std::shared_ptr<HolidayDetailsScreenCubit> hol =
      std::make_shared<HolidayDetailsScreenCubit>(deps, std::make_shared<UpdateHoliday>(HolidayUpdateResponseModel{}));
  // Both cubits get the same `deps`, but `updateXtra` goes to the activity's cubit alone, so its
  // calls count activity updates.
  std::shared_ptr<ExtraDetailsScreenCubit> extra = std::make_shared<ExtraDetailsScreenCubit>(deps, updateXtra);
  std::shared_ptr<ui::GoRouter> router;

  // The screen is captured by value, so the route can build it again after the constructor's
  // argument is gone.
  PicturePage(ui::Widget screen, const std::string& path) {
    sl().registerSingleton<HolidayDetailsScreenCubit>(hol, kHoliday);
    sl().registerSingleton<ExtraDetailsScreenCubit>(extra, kExtra);
    router = std::make_shared<ui::GoRouter>(ui::GoRouter::Config{
        .routes = {ui::GoRoute{.path = "/list",
                               .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget { return ui::Text{.data = "List"}; }},
                   ui::GoRoute{.path = path, .builder = [screen](ui::BuildContext&, const ui::GoRouterState&) { return screen; }}},
        .initialLocation = "/list"});
    host.tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
    // Pushed on top of "/list" rather than opened as the first page, which gives the destructor a
    // page to go back to.
    auto pushed = router->push(path);
    host.tester.pump();
    host.tester.pump(100ms);
  }
  // The page is left and unmounted before the cubits close, and the names are freed at the end so
  // that another PicturePage can use them in the same run.
  ~PicturePage() {
    router->go("/list");
    host.tester.pumpAndSettle();
    hol->close();
    extra->close();
    host.tester.runAsync();
    sl().unregister<HolidayDetailsScreenCubit>(kHoliday);
    sl().unregister<ExtraDetailsScreenCubit>(kExtra);
  }
};

TEST(HolidayDetailsScreen, ShowsDatesDaysAndNotes) {
  PicturePage page(HolidayDetailsScreen{.item = holiday(), .cubitName = PicturePage::kHoliday, .returnPath = "/activities-screen"},
                   "/holiday");
  auto& t = page.host.tester;
  EXPECT_TRUE(t.any(find::text("Spring break")));
  EXPECT_TRUE(t.any(find::text("Mar 05 — Mar 09 · 5 days")));
  EXPECT_TRUE(t.any(find::text("Starts")));
  // An exact match, so it finds the duration tile and not the longer header line that also ends in
  // "5 days".
  EXPECT_TRUE(t.any(find::text("5 days")));
  EXPECT_TRUE(t.any(find::text("Notifications and classes will automatically skip these dates.")));
  EXPECT_TRUE(t.any(find::text("Pack early")));
  EXPECT_TRUE(t.any(find::bySemanticsLabel("Edit")));
  EXPECT_TRUE(t.any(find::text("Add photo")));
}

// Tests the rule by itself and then on a built page, so a header that ignored the rule would be
// caught too.
TEST(HolidayDetailsScreen, NoEditFromTheParentsPages) {
  EXPECT_FALSE(holidayEditShown("/parent-portal-today-screen"));
  EXPECT_FALSE(holidayEditShown("/parent-portal-schedule-screen"));
  EXPECT_TRUE(holidayEditShown("/activities-screen/schedule-screen"));
  PicturePage page(HolidayDetailsScreen{.item = holiday(), .cubitName = PicturePage::kHoliday,
                                        .returnPath = "/parent-portal-today-screen"},
                   "/holiday");
  EXPECT_FALSE(page.host.tester.any(find::bySemanticsLabel("Edit")));
}

TEST(ExtraDetailsScreen, ThePlaceAParentGaveIsShownWithWhoAddedIt) {
  ScheduleItem a = activity("");
  // Read from JSON, so the test also covers the parsing of "location". This replaces the meta data
  // as a whole, which is why the name is given again.
  a.metaData = PNRScheduleMetaData::fromJson(boost::json::parse(R"({"name":"Chess club","location":"Room 4, Library"})"));
  a.parentMetadata = ParentUserInfo{.name = "Demo Parent", .email = "parent@example.com"};
  PicturePage page(ExtraDetailsScreen{.item = a, .cubitName = PicturePage::kExtra}, "/extra");
  EXPECT_TRUE(page.host.tester.any(find::text("Room 4, Library")));
  // A partial match leaves the tag free to put its own words around the name.
  EXPECT_TRUE(page.host.tester.any(find::textContaining("Demo Parent")));
}

TEST(ExtraDetailsScreen, PhotoWordingCancelledPickAndPickedPicture) {
  {
    // The inner block ends this page before the next one is made; both register their cubits under
    // the same names.
    PicturePage page(ExtraDetailsScreen{.item = activity("https://img/a.jpg"), .cubitName = PicturePage::kExtra}, "/extra");
    EXPECT_TRUE(page.host.tester.any(find::text("Change photo")));
    EXPECT_TRUE(page.host.tester.any(find::text("ACTIVITY")));
  }
  PicturePage page(ExtraDetailsScreen{.item = activity(""), .cubitName = PicturePage::kExtra}, "/extra");
  auto& t = page.host.tester;
  EXPECT_TRUE(t.any(find::text("Add photo")));
  // Cancelling comes first on purpose. The later pick on the same page works only if the cancelled
  // one released the `picking_` flag.
  page.host.imagePicker->willCancel();
  t.tap(find::text("Add photo"));
  // The pick runs as a coroutine, so the loop is pumped before the calls are counted.
  t.pump();
  t.pump();
  EXPECT_TRUE(page.upload->calls.empty()) << "a cancelled pick sends nothing";
  page.host.imagePicker->willPick("/tmp/club.jpg");
  t.tap(find::text("Add photo"));
  t.pump();
  t.pump();
  ASSERT_EQ(page.upload->calls.size(), 1u);
  // The picked path reaches the upload unchanged, and one update of the activity follows it. The
  // scripted upload answers with an address, so the button then says "Change photo" without the
  // page being opened again.
  EXPECT_EQ(page.upload->calls[0].imagePath, "/tmp/club.jpg");
  EXPECT_EQ(page.updateXtra->calls.size(), 1u);
  EXPECT_TRUE(t.any(find::text("Change photo")));
}

TEST(ExtraEditChoice, DirectForOneOffsAndSeriesWithoutARecord) {
  // The same item is changed step by step, so each result can be traced to the one field that
  // changed.
  ScheduleItem once = activity("");
  once.id = "a1";
  once.occurrenceModel = {"Once", GeneralOccurrenceListEnum::once};
  ExtraEditChoice c = chooseExtraEdit(once, "/xtra", "kid");
  EXPECT_FALSE(c.askScope);
  EXPECT_TRUE(c.direct.thisOccurrenceOnly);
  EXPECT_EQ(c.direct.childId, "kid");
  // Keeps the id "a1", which comes back as `scheduleId` because no series record supplies one.
  ScheduleItem weekly = once;
  weekly.occurrenceModel = {"Repeating", GeneralOccurrenceListEnum::repeating};
  c = chooseExtraEdit(weekly, "/xtra", "kid");
  EXPECT_FALSE(c.askScope);
  EXPECT_FALSE(c.direct.thisOccurrenceOnly);
  EXPECT_EQ(c.direct.scheduleItem.scheduleId, "a1");
  // The record is empty, as its presence alone decides that the user is asked.
  weekly.userSchedule = std::make_shared<const ScheduleItem>();
  EXPECT_TRUE(chooseExtraEdit(weekly, "/xtra", "kid").askScope);
  EXPECT_EQ(extraEditAll(weekly, "/xtra").childId, "");  // the whole series carries no child
}

}  // namespace
}  // namespace picture_details_screens_test
}  // namespace plannora
