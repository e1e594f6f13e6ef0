// The subject list and sheet on the app's route table, as a student uses them: the kicker
// counts the subjects and names the current term, a search offers to create the subject it
// names (in the sheet, with the name filled in and the next free colour), and a subject is
// deleted from its sheet only after a confirmation that says what goes with it.
#include <gtest/gtest.h>

#include "lib/app/app_pages.h"
#include "lib/app/app_theme_view.h"
#include "lib/app/global_repository_fake_testing.h"
#include "lib/app/navigator_registration_testing.h"
#include "lib/managers/analytics_service.h"
#include "lib/network/dio_wrapper.h"
#include "lib/shell/app_cubit.h"
#include "lib/shell/shell_stores_testing.h"
#include "platform/core/service_locator.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace subject_screens_test {
namespace {

namespace find = ui::find;
using namespace std::chrono_literals;

// The one id fills both id and subjectId, so a lookup by either finds the same subject. It is
// copied twice for that reason, while name and colour are moved.
SubjectModel subject(std::string id, std::string name, std::string colour) {
  return {.id = id, .subjectId = id, .color = std::move(colour), .title = std::move(name)};
}

class SubjectsRepository final : public testing::FakeGlobalRepository {
 public:
  // The two colours differ, which the delete test relies on when it expects no "Also used by Art"
  // hint.
  std::vector<SubjectModel> subjects{subject("s1", "Chemistry", "#FF7A59"), subject("s2", "Art", "#FF5A7A")};
  Task<Result<ManageSubjectResponseModel>> getManageSubjectList(std::string) override {
    co_return ManageSubjectResponseModel{.success = true, .data = subjects};
  }
  // The dates are relative to today, from 30 days ago to 200 days ahead, so "Spring" is the
  // current term whenever the test runs. The term starts as a copy of the year and so has the same
  // range.
  Task<Result<AcademicYearListingResponseModel>> getAllAcademicYear() override {
    AcademicYearModel year;
    year.id = "y1";
    year.startDate = DateTime::now().addDays(-30).toIso8601String();
    year.endDate = DateTime::now().addDays(200).toIso8601String();
    AcademicYearModel term = year;
    term.id = "t1";
    term.title = "Spring";
    year.terms = {term};
    co_return AcademicYearListingResponseModel{.success = true, .data = {year}};
  }
};

// The subject requests, recorded; the usage says Chemistry has two classes and one exam.
class SubjectDio final : public IDioWrapper {
 public:
  // Each entry is the method and path, such as "DELETE /user-subject/s1", which lets a test count
  // how often a request was made.
  std::vector<std::string> sent;
  // Records the request and answers with status 200 and a success envelope around the data, so no
  // request made through it fails.
  Result<ApiResponse> reply(const std::string& line, boost::json::value data) {
    sent.push_back(line);
    return ApiResponse{.statusCode = 200, .data = boost::json::value{{"success", true}, {"data", std::move(data)}}};
  }
  Task<Result<ApiResponse>> onGet(APIModel a, QueryParameters, std::optional<CancelToken>) override {
    co_return reply("GET " + a.path, boost::json::array{});
  }
  Task<Result<ApiResponse>> onPost(APIModel a, std::optional<boost::json::value>, QueryParameters,
                                   std::optional<CancelToken>) override {
    // Feeds two texts: the equal minimum and maximum of 2 become "2 classes a week" in the list,
    // and the counts become "2 classes and 1 exam" in the sheet, where the zero tasks are left
    // out. Art, s2, has no entry.
    if (a.path == "/user-subject/usage")
      co_return reply("POST " + a.path,
                      boost::json::array{{{"subject_id", "s1"}, {"classes", 2}, {"tasks", 0}, {"exams", 1},
                                          {"classes_per_week", {{"min", 2}, {"max", 2}}}}});
    co_return reply("POST " + a.path, boost::json::object{});
  }
  Task<Result<ApiResponse>> onPatch(APIModel a, std::optional<boost::json::value>, QueryParameters) override {
    co_return reply("PATCH " + a.path, boost::json::object{});
  }
  Task<Result<ApiResponse>> onDelete(APIModel a, std::optional<boost::json::value>) override {
    co_return reply("DELETE " + a.path, boost::json::object{});
  }
  Task<Result<ApiResponse>> onPostImageData(APIModel a, UploadPictureParams) override { co_return reply("IMAGE " + a.path, {}); }
  Task<Result<ApiResponse>> onPostScheduleImage(APIModel a, std::string) override { co_return reply("SCAN " + a.path, {}); }
  Task<Result<std::string>> onDownloadFile(APIModel, QueryParameters) override { co_return std::string(); }
  Task<Result<ApiResponse>> onMockResponse(std::string path) override { co_return reply("MOCK " + path, {}); }
};

// Member order matters: app is built from stores.preferences, so stores must be declared before
// it.
struct Screens {
  testing::ScopedNavigatorService navigation;
  ui::WidgetTester tester;
  testing::DeviceStores stores;
  std::shared_ptr<SubjectsRepository> repository = std::make_shared<SubjectsRepository>();
  std::shared_ptr<SubjectDio> dio = std::make_shared<SubjectDio>();
  std::shared_ptr<UsersSubjectsListNotifier> subjects = std::make_shared<UsersSubjectsListNotifier>();
  std::shared_ptr<AppCubit> app = std::make_shared<AppCubit>(AppCubit::Deps{.preferences = stores.preferences});
  std::shared_ptr<ui::GoRouter> router;

  // Services are registered before the router and the widgets are created, because the screens
  // fetch them from the service locator. The notifier starts with the same two subjects that the
  // repository returns.
  Screens() {
    stores.preferences->setVexaIntroSeen(true);
    stores.preferences->setTheme("light");
    subjects->setValue(repository->subjects);
    sl().registerSingleton<ISharedPreferenceService>(stores.preferences);
    sl().registerSingleton<IGlobalRepository>(repository);
    sl().registerSingleton<IDioWrapper>(dio);
    sl().registerSingleton<IAnalyticsService>(navigation.analytics);
    sl().registerSingleton<UsersSubjectsListNotifier>(subjects);
    sl().registerSingleton<AppCubit>(app);
    app->initInitialThemeState();
    router = AppPages::create("/activities-screen/settings-screen/manage-subject-screen");
    tester.pumpWidget(AppThemeView{.child = ui::GoRouterView{.router = router}});
    settle();
  }
  // Leaving for the login route first lets the subject screen be disposed, and leave its notifier,
  // while the services are still registered. They are then removed in reverse order, so the next
  // test can register its own.
  ~Screens() {
    router->go("/login-screen");
    tester.pumpAndSettle();
    sl().unregister<AppCubit>();
    sl().unregister<UsersSubjectsListNotifier>();
    sl().unregister<IAnalyticsService>();
    sl().unregister<IDioWrapper>();
    sl().unregister<IGlobalRepository>();
    sl().unregister<ISharedPreferenceService>();
  }
  // One answer may cause a rebuild that starts another request, so frames and asynchronous work
  // alternate for four rounds. The last pump moves the clock on 800 ms for transitions such as a
  // sheet opening.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      tester.pump();
      tester.runAsync();
    }
    tester.pump(800ms);
  }
};

TEST(ManageSubjectScreen, TheKickerCountsAndASearchOffersToCreateWhatItNames) {
  Screens s;
  EXPECT_TRUE(s.tester.any(find::text("Manage Subjects")));
  EXPECT_TRUE(s.tester.any(find::text("2 subjects · Spring")));
  EXPECT_TRUE(s.tester.any(find::text("2 classes a week")));
  EXPECT_TRUE(s.tester.any(find::text("Your subjects")));

  // Neither Chemistry nor Art matches "Physics", so the search has no result and the offer to
  // create the subject appears.
  s.tester.enterText(find::bySemanticsLabel("Search subjects"), "Physics");
  s.tester.pump();
  EXPECT_TRUE(s.tester.any(find::text("No subject called “Physics”.")));
  EXPECT_TRUE(s.tester.any(find::text("Results")));
  s.tester.tap(find::text("Create “Physics”"));
  s.settle();
  EXPECT_TRUE(s.tester.any(find::text("New subject")));
  EXPECT_TRUE(s.tester.any(find::text("Colour")));
  EXPECT_TRUE(s.tester.any(find::text("Optional")));
}

TEST(SubjectAddFormScreen, DeleteAsksFirstAndSaysWhatGoesWithTheSubject) {
  Screens s;
  s.tester.tap(find::bySemanticsLabel("Chemistry"));
  s.settle();
  ASSERT_TRUE(s.tester.any(find::text("Edit subject")));
  EXPECT_TRUE(s.tester.any(find::text("Used by 2 classes and 1 exam. Changes apply everywhere.")));
  // Chemistry is #FF7A59 and Art is #FF5A7A, so the hint must be absent.
  EXPECT_TRUE(s.tester.any(find::text("Also used by Art. That's fine, but a different colour is easier to tell apart.")) ==
              false);

  s.tester.tap(find::bySemanticsLabel("Delete subject"));
  s.settle();
  ASSERT_TRUE(s.tester.any(find::text("Delete Chemistry?")));
  EXPECT_TRUE(s.tester.any(find::text("Its 2 classes and 1 exam will be deleted too.")));
  // The subject sheet has its own "Cancel" underneath; last() picks the one in the confirmation,
  // which opened on top.
  s.tester.tap(find::bySemanticsLabel("Cancel").last());
  s.settle();
  // Opening the question and cancelling it must not send a deletion.
  EXPECT_EQ(std::count(s.dio->sent.begin(), s.dio->sent.end(), "DELETE /user-subject/s1"), 0);

  s.tester.tap(find::bySemanticsLabel("Delete subject"));
  s.settle();
  // Both the sheet's button and the confirming one carry this label, so last() is needed again.
  s.tester.tap(find::bySemanticsLabel("Delete subject").last());
  s.settle();
  EXPECT_EQ(std::count(s.dio->sent.begin(), s.dio->sent.end(), "DELETE /user-subject/s1"), 1);
  EXPECT_FALSE(s.tester.any(find::text("Edit subject")));
  // The fake repository still returns both subjects after the deletion, so the shorter list shows
  // that Chemistry was taken out of the notifier itself.
  ASSERT_EQ(s.subjects->value().size(), 1u);
  EXPECT_EQ(s.subjects->value()[0].id, "s2");
  // Three seconds outlast the 2200 ms of the "Deleted" toast, so it has run out before the fixture
  // is torn down.
  s.tester.pump(3s);
}

}  // namespace
}  // namespace subject_screens_test
}  // namespace plannora
