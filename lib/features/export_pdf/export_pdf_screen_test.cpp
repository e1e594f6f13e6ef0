// The export screen on the app's route table, as a student uses it from the settings: monthly
// shows year and month, weekly adds the start day and the week; Export shows the picture while
// the PDF is made, opens the saved file, says which file was saved without its folder, and
// "Done" goes back; a failure says so and leaves the form to try again.
#include <gtest/gtest.h>

#include "lib/app/app_pages.h"
#include "lib/app/app_theme_view.h"
#include "lib/app/global_repository_fake_testing.h"
#include "lib/app/navigator_registration_testing.h"
#include "lib/design/widgets/tab_bar/custom_style15_bottom_bar.h"
#include "lib/managers/analytics_service.h"
#include "lib/network/one_shot.h"
#include "lib/services/global_use_cases.h"
#include "lib/shell/app_cubit.h"
#include "lib/shell/shell_stores_testing.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/device/document_viewer.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/toast.h"

namespace plannora {
namespace export_pdf_screen_test {
namespace {

namespace find = ui::find;
using namespace std::chrono_literals;

// Opens the export screen inside the app's real router, with a repository and a document viewer
// that record their calls put into the service locator. Screens registers the services, starts on
// the settings page and taps through to the export screen. Tests then tap and read what is drawn,
// and compare the queries that reached the repository and the paths that reached the viewer.
// Between the two run the real use case, cubit and screen. The repository's gate can hold an
// answer back, so the loading picture can be examined.
class ExportRepository final : public testing::FakeGlobalRepository {
 public:
  std::vector<ExportPDFParams> sent;
  // A long path on purpose: the toast test needs folders in front of the file name to see that
  // they are left out.
  Result<std::string> answer = std::string("/home/student/.local/share/plannora/Documents/schedule_1741600800000.pdf");
  // Left empty, the answer comes without waiting. Set it before tapping Export to keep the screen
  // in its loading state.
  std::shared_ptr<OneShot<bool>> gate;
  Task<Result<std::string>> exportPDF(ExportPDFParams params) override {
    sent.push_back(params);
    if (gate) {
      // A local reference keeps the OneShot alive while the coroutine is suspended on it.
      const auto held = gate;
      co_await held->wait();
    }
    co_return answer;
  }
};

// Reports each file as shown, so the cubit goes on to success without logging a warning.
class RecordingViewer final : public DocumentViewer {
 public:
  std::vector<std::string> opened;
  Task<bool> open(std::string path) override {
    opened.push_back(std::move(path));
    co_return true;
  }
};

// Sets up the locator, the app cubit and the router, and leaves the tester on the export screen
// with its default choices. The locator is shared by the whole process, so whatever the
// constructor registers the destructor has to take out again, or the next test would meet it.
struct Screens {
  testing::ScopedNavigatorService navigation;
  ui::WidgetTester tester;
  testing::DeviceStores stores;
  std::shared_ptr<ExportRepository> repository = std::make_shared<ExportRepository>();
  std::shared_ptr<RecordingViewer> viewer = std::make_shared<RecordingViewer>();
  std::shared_ptr<AppCubit> app = std::make_shared<AppCubit>(AppCubit::Deps{.preferences = stores.preferences});
  std::shared_ptr<ui::GoRouter> router;

  Screens() {
    // Preferences are stored before the app cubit sets up its initial theme and before a page is
    // built.
    stores.preferences->setVexaIntroSeen(true);
    stores.preferences->setTheme("light");
    sl().registerSingleton<ISharedPreferenceService>(stores.preferences);
    sl().registerSingleton<IGlobalRepository>(repository);
    // The real use case over the recording repository, so a query in sent has passed through the
    // same layer as in the app.
    sl().registerSingleton<ExportPDFUseCase>(std::make_shared<ExportPDFUseCase>(repository));
    sl().registerSingleton<DocumentViewer>(viewer);
    sl().registerSingleton<IAnalyticsService>(navigation.analytics);
    sl().registerSingleton<AppCubit>(app);
    app->initInitialThemeState();
    // Starting on the settings and tapping through leaves a page below the export screen, which
    // Back and Done need to return to.
    router = AppPages::create("/activities-screen/settings-screen");
    tester.pumpWidget(AppThemeView{.child = ui::GoRouterView{.router = router}});
    tester.pump();
    tester.tap(find::text("Export Schedule as PDF"));
    tester.pumpAndSettle();
  }
  ~Screens() {
    // Leaving the route first removes the export screen's scope, and closes its cubit, while the
    // services it uses are still registered. The services then go in reverse order of
    // registration.
    router->go("/login-screen");
    tester.pumpAndSettle();
    sl().unregister<AppCubit>();
    sl().unregister<IAnalyticsService>();
    sl().unregister<DocumentViewer>();
    sl().unregister<ExportPDFUseCase>();
    sl().unregister<IGlobalRepository>();
    sl().unregister<ISharedPreferenceService>();
  }
  // Picks an option in a drop-down. The menu is opened by tapping the value it shows now, so shown
  // must be the current selection, and the first settle is needed for the option to be there to
  // tap.
  void choose(const std::string& shown, const std::string& option) {
    tester.tap(find::text(shown));
    tester.pumpAndSettle();
    tester.tap(find::text(option));
    tester.pumpAndSettle();
  }
  // Gives an empty string when no toast is on screen, so a comparison fails with a readable
  // message.
  std::string toastText() {
    return tester.any(find::byType<ui::ToastView>()) ? tester.widget<ui::ToastView>(find::byType<ui::ToastView>()).options.message : "";
  }
};

TEST(ExportPDFScreen, MonthlyShowsYearAndMonthWeeklyAddsTheStartDayAndTheWeek) {
  Screens s;
  ASSERT_TRUE(s.tester.any(find::text("Export as PDF")));
  for (const char* text : {"Monthly", "Weekly", "Year", "2025", "Month", "January", "Export"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(s.tester.any(find::text(text)));
  }
  EXPECT_EQ(s.tester.selected(find::bySemanticsLabel("Monthly")), true);
  EXPECT_FALSE(s.tester.any(find::text("Start day")));
  // The finder matches whole texts: "Weekly" is on screen at this point and does not count as
  // "Week".
  EXPECT_FALSE(s.tester.any(find::text("Week")));

  s.tester.tap(find::bySemanticsLabel("Weekly"));
  s.tester.pumpAndSettle();
  EXPECT_EQ(s.tester.selected(find::bySemanticsLabel("Weekly")), true);
  EXPECT_TRUE(s.tester.any(find::text("Start day")));
  EXPECT_TRUE(s.tester.any(find::text("Monday")));
  EXPECT_TRUE(s.tester.any(find::text("Week")));
  // 1 January 2025 is a Wednesday, so the first Monday week begins on Dec 30.
  EXPECT_TRUE(s.tester.any(find::text("Dec 30 - Jan 5")));

  s.choose("January", "March");
  // The new month brings its own weeks and selects the first one; 1 March 2025 is a Saturday, in
  // the week from Feb 24.
  EXPECT_TRUE(s.tester.any(find::text("Feb 24 - Mar 2")));
  s.choose("Feb 24 - Mar 2", "Mar 10 - Mar 16");
  EXPECT_TRUE(s.tester.any(find::text("Mar 10 - Mar 16")));
  s.tester.tap(find::text("Export"));
  s.tester.pumpAndSettle();
  ASSERT_EQ(s.repository->sent.size(), 1u);
  // The week goes out as Monday 10 at midnight to Sunday 16 at 23:59:59, with the start day the
  // form began with.
  EXPECT_EQ(s.repository->sent.front(),
            (ExportPDFParams{"2025-03-10 00:00:00.000", "2025-03-16 23:59:59.000", "WEEKLY", "Mon"}));
  s.tester.pump(3s);  // the toast goes
}

// The settings live in the apps tab, under the floating tab bar; the export screen, with its button
// at the bottom, opens above the tab shell: a tap where the bar lies reaches the screen, and
// "Done" returns to the settings with the bar.
TEST(ExportPDFScreen, OpensAboveTheTabBar) {
  Screens s;
  ui::NavigatorState& root = *s.router->navigatorKey().currentState();
  // Compares addresses: the navigator nearest to the title must be the very object held by the
  // router's root key.
  EXPECT_EQ(&ui::Navigator::of(s.tester.element(find::text("Export as PDF"))), &root)
      << "the screen is a route of the root navigator, not of the apps tab's";

  s.tester.tap(find::bySemanticsLabel("Back"));
  s.tester.pumpAndSettle();
  ASSERT_TRUE(s.tester.any(find::text("Export Schedule as PDF")));
  ASSERT_TRUE(s.tester.any(find::byType<CustomStyle15BottomBar>())) << "the settings show the tab bar";
  // Measured on the settings page, where the bar is visible, so the taps below can aim at the same
  // place once the export screen covers it.
  const ui::Rect bar = s.tester.getRect(find::byType<CustomStyle15BottomBar>());

  s.tester.tap(find::text("Export Schedule as PDF"));
  s.tester.pumpAndSettle();
  const std::string exportPath = s.router->location();
  for (double x : {0.1, 0.3, 0.7, 0.9}) {  // each tab's slot, below the screen's button
    s.tester.tapAt({bar.left + bar.width * x, bar.bottom() - 8});
    s.tester.pumpAndSettle();
    // An assertion that stops the test, because after a switch of tab the later taps would land on
    // another page.
    ASSERT_EQ(s.router->location(), exportPath) << "the tap at " << x << " reached the tab bar";
  }
  EXPECT_TRUE(s.tester.any(find::text("Export as PDF")));
  // None of the taps hit the Export button either, so the unchanged location is not the side
  // effect of an export.
  EXPECT_TRUE(s.repository->sent.empty());
  EXPECT_GT(s.tester.getRect(find::text("Export")).top, bar.top) << "the button sits low, where the bar was";

  s.tester.tap(find::bySemanticsLabel("Back"));
  s.tester.pumpAndSettle();
  EXPECT_TRUE(s.tester.any(find::text("Export Schedule as PDF")));
  EXPECT_TRUE(s.tester.any(find::byType<CustomStyle15BottomBar>()));
}

TEST(ExportPDFScreen, ExportShowsThePictureOpensTheFileNamesItAndDoneGoesBack) {
  Screens s;
  s.choose("January", "February");
  // The download now stops inside the repository, which keeps the picture up for the checks that
  // follow.
  s.repository->gate = std::make_shared<OneShot<bool>>();
  s.tester.tap(find::text("Export"));
  s.tester.pump();
  EXPECT_TRUE(s.tester.any(find::bySemanticsLabel("Exporting PDF")));
  EXPECT_FALSE(s.tester.any(find::text("Month")));
  EXPECT_TRUE(s.viewer->opened.empty());

  s.repository->gate->set(true);
  // These pumps let the released download run on through the viewer to success and draw the
  // result.
  s.tester.pump();
  s.tester.pump();
  const std::string saved = "/home/student/.local/share/plannora/Documents/schedule_1741600800000.pdf";
  EXPECT_EQ(s.viewer->opened, std::vector<std::string>{saved});
  EXPECT_EQ(s.toastText(), "Saved schedule_1741600800000.pdf");
  ASSERT_TRUE(s.tester.any(find::text("Done")));
  // February 2025 has 28 days, so the month ends on the 28th.
  EXPECT_EQ(s.repository->sent.front(),
            (ExportPDFParams{"2025-02-01 00:00:00.000", "2025-02-28 23:59:59.000", "MONTHLY", "Mon"}));

  s.tester.tap(find::text("Done"));
  s.tester.pumpAndSettle();
  EXPECT_FALSE(s.tester.any(find::text("Export as PDF")));
  EXPECT_TRUE(s.tester.any(find::text("Export Schedule as PDF")));
}

TEST(ExportPDFScreen, AFailureSaysSoAndTheFormStaysToTryAgain) {
  Screens s;
  // The server's own text must not reach the user; the toast shows the cubit's fixed message in
  // its place.
  s.repository->answer = std::unexpected(Failure(ServerFailure("Empty file received from server")));
  s.tester.tap(find::text("Export"));
  s.tester.pump();
  s.tester.pump();
  EXPECT_EQ(s.toastText(), "Schedules not found for the selected dates");
  EXPECT_TRUE(s.viewer->opened.empty());
  EXPECT_TRUE(s.tester.any(find::text("Month")));
  ASSERT_TRUE(s.tester.any(find::text("Export")));
  // The button is inactive while loading, so being enabled here shows that the failure ended that
  // state and another try is possible.
  EXPECT_EQ(s.tester.enabled(find::text("Export")), true);
  // Lets the toast run out before the fixture is taken down.
  s.tester.pump(3s);
}

}  // namespace
}  // namespace export_pdf_screen_test
}  // namespace plannora
