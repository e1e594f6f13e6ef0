// The class and exam details page as a student uses it: an exam's score entered through the
// sheet (with its checks), a class's task heading, and where edit leads.
#include "lib/features/details/screens/class_details_screen.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/features/details/details_testing.h"
#include "lib/features/details/subject_details_screen_cubit.h"
#include "platform/core/service_locator.h"
#include "platform/ui/go_router.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace class_details_screen_test {
namespace {

namespace find = ui::find;
using namespace std::chrono_literals;
using Calendar = testing::DetailScriptedUseCase<CalendarEventsDataModel, CalendarPageParam>;
using Tasks = testing::DetailScriptedUseCase<ActivitiesModel, GetActivitiesTasksListParams>;
using UpdateExams = testing::DetailScriptedUseCase<ExamsResponseModel, ExamsUpdateParams>;

// Builds one item that suits both kinds of page. The test passes exam or subject, and the meta
// data's type follows it: exam gives exam, any other kind gives none. Room "B2" and building
// "North" are what the page joins into "B2, North".
ScheduleItem entry(ScheduleItemType kind) {
  ScheduleItem e;  // no ids: the page does not reload
  e.entityType = kind;
  e.subject.name = "Maths";
  e.subjectId = "m1";
  e.startTime = "2025-03-12T09:00:00.000";
  e.endTime = "2025-03-12T10:00:00.000";
  e.metaData.type = kind == ScheduleItemType::exam ? AllScheduleTaskType::exam : AllScheduleTaskType::none;
  e.metaData.room = "B2";
  e.metaData.building = "North";
  return e;
}

// Hosts the page in a router with scripted use cases behind a real cubit. Member order matters:
// `update` and `tasks` are initialised before `cubit`, whose initialiser uses them, and `tester`,
// declared first, is destroyed last.
struct ClassPage {
  static constexpr const char* kName = "SubjectDetailsScreenDependencies::SubjectDetailsScreenCubit-test";
  ui::WidgetTester tester;
  std::shared_ptr<UpdateExams> update = std::make_shared<UpdateExams>(ExamsResponseModel{});
  std::shared_ptr<Tasks> tasks = std::make_shared<Tasks>(ActivitiesModel{});
  std::shared_ptr<SubjectDetailsScreenCubit> cubit = std::make_shared<SubjectDetailsScreenCubit>(SubjectDetailsScreenCubit::Deps{
      .getCalendarData = std::make_shared<Calendar>(CalendarEventsDataModel{}), .getTasks = tasks, .updateExams = update});
  std::shared_ptr<ui::GoRouter> router;

  explicit ClassPage(const ScheduleItem& item) {
    // Registered before anything is pumped, because the page looks its cubit up by this name when
    // it is built.
    sl().registerSingleton<SubjectDetailsScreenCubit>(cubit, kName);
    // The inner lambda keeps just the pointer, which is fine for the string literals passed here,
    // as they live as long as the program.
    auto stub = [](const char* text) {
      return [text](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget { return ui::Text{.data = text}; };
    };
    // The editors are stubs that show one text each, so a test can tell from the screen where an
    // edit led. "/list" lies under the page and is also its return path.
    router = std::make_shared<ui::GoRouter>(ui::GoRouter::Config{
        .routes = {ui::GoRoute{.path = "/list", .builder = stub("List")},
                   ui::GoRoute{.path = "/class",
                               .builder = [item](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                                 return ClassDetailsScreen{.item = item, .cubitName = kName, .returnPath = "/list"};
                               }},
                   ui::GoRoute{.path = "/update-exam-screen", .builder = stub("Exam editor")},
                   ui::GoRoute{.path = "/update-class-screen-route", .builder = stub("Class editor")}},
        .initialLocation = "/list"});
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
    auto pushed = router->push("/class");
    tester.pump();
    tester.pump(100ms);
  }
  // Leaving the page comes first, so it is unmounted before its cubit closes. The name is freed
  // last, which lets the next ClassPage register a cubit under the same `kName`.
  ~ClassPage() {
    router->go("/list");
    tester.pumpAndSettle();
    cubit->close();
    tester.runAsync();
    sl().unregister<SubjectDetailsScreenCubit>(kName);
  }
  // Pumps until things settle, so that a sheet or page opened by the tap is in place before the
  // next lookup.
  void tap(const ui::Finder& f) {
    tester.tap(f);
    tester.pump();
    tester.pumpAndSettle();
  }
};

TEST(ClassDetailsScreen, AnExamScoreIsCheckedSavedAndShown) {
  ClassPage page(entry(ScheduleItemType::exam));
  EXPECT_TRUE(page.tester.any(find::text("Revision Tasks")));
  EXPECT_TRUE(page.tester.any(find::text("Add revision task")));
  EXPECT_TRUE(page.tester.any(find::text("B2, North")));
  page.tap(find::text("Add Score"));
  ASSERT_TRUE(page.tester.any(find::text("Exam Score")));
  // With "Number" chosen the sheet has two fields that matter here: the first takes the score, the
  // last the total.
  page.tap(find::text("Number"));
  page.tester.enterText(find::byType<ui::TextField>().first(), "18");
  page.tester.enterText(find::byType<ui::TextField>().last(), "15");
  // 18 out of 15 fails the check, so the message appears and the use case is not called.
  page.tap(find::bySemanticsLabel("Save"));
  EXPECT_TRUE(page.tester.any(find::text("Total score should be greater than or equal to the score")));
  EXPECT_TRUE(page.update->calls.empty());
  // Just the total is retyped. The 18 stays in its field from before, which gives "18/20" on the
  // next save.
  page.tester.enterText(find::byType<ui::TextField>().last(), "20");
  page.tap(find::bySemanticsLabel("Save"));
  // One call in total also proves that the refused save sent nothing later.
  ASSERT_EQ(page.update->calls.size(), 1u);
  EXPECT_EQ(page.update->calls[0].metaData.score, "18/20");
  EXPECT_EQ(page.update->calls[0].metaData.scoreType, "number");
  EXPECT_TRUE(page.tester.any(find::text("Edit")));
  // Matches a part of the text, so the test does not depend on how the score in front of "/20" is
  // laid out.
  EXPECT_TRUE(page.tester.any(find::textContaining("/20")));
}

TEST(ClassDetailsScreen, AClassListsItsSubjectsTasksWithoutTheRevisionButton) {
  ClassPage page(entry(ScheduleItemType::subject));
  EXPECT_TRUE(page.tester.any(find::text("Tasks due for Maths")));
  EXPECT_FALSE(page.tester.any(find::text("Add revision task")));
  EXPECT_FALSE(page.tester.any(find::text("Add Score")));
}

// A class saved from the class form keeps its name in the meta data's "module": the page shows
// it under the subject instead of showing the subject alone.
TEST(ClassDetailsScreen, AClassShowsItsOwnNameUnderItsSubject) {
  // `name`, `title` and `module` are copied into the meta data; `shown` is the text the page must
  // then display.
  struct Case {
    const char* note;
    ScheduleItemType kind;
    const char *name, *title, *module;
    const char* shown;
  };
  // The rows fix the order of choice. For a class, its name wins over the module: "Set 2" beats
  // "Further Maths". For an exam, the module wins over the title: "Mock" beats "Paper 1", which
  // shows only once the module is empty.
  const Case cases[] = {
      {"a class from the class form", ScheduleItemType::subject, "", "", "Further Maths", "Further Maths"},
      {"a class with a name", ScheduleItemType::subject, "Set 2", "", "Further Maths", "Set 2"},
      {"an exam's module first", ScheduleItemType::exam, "", "Paper 1", "Mock", "Mock"},
      {"an exam without a module", ScheduleItemType::exam, "", "Paper 1", "", "Paper 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    ScheduleItem item = entry(c.kind);
    item.metaData.name = c.name;
    item.metaData.title = c.title;
    item.metaData.module = c.module;
    // Built anew on each pass and destroyed at its end, so the cubit's name is free again for the
    // next row.
    ClassPage page(item);
    EXPECT_TRUE(page.tester.any(find::text(c.shown)));
  }
}

TEST(ClassDetailsScreen, EditOfAnExamOpensTheExamEditor) {
  ClassPage page(entry(ScheduleItemType::exam));
  page.tap(find::bySemanticsLabel("Edit"));
  EXPECT_TRUE(page.tester.any(find::text("Exam editor")));
  // The pointer form of any_cast gives null when the route carries another type, where the value
  // form would throw. The next check can therefore stop the test cleanly.
  const auto* args = std::any_cast<RouteArguments<ScheduleItem>>(&page.router->currentState()->extra);
  ASSERT_NE(args, nullptr);
  EXPECT_EQ(args->text, "/list");
}

// Walks one item through the three outcomes: a one-off, a repeating class without a series record,
// and a repeating class with one.
TEST(ClassEditChoice, ScopeSheetOnlyForARepeatingClassWithASeries) {
  ScheduleItem once = entry(ScheduleItemType::subject);
  once.occurrenceModel = {"Once", GeneralOccurrenceListEnum::once};
  ClassEditChoice c = chooseClassEdit(once, "Lesson", "/list", "kid");
  EXPECT_FALSE(c.askScope);
  EXPECT_EQ(c.route, "/update-class-screen-route");
  EXPECT_TRUE(std::any_cast<UpdateScheduleScreenRouteArguments>(c.arguments).thisOccurrenceOnly);
  EXPECT_EQ(std::any_cast<UpdateScheduleScreenRouteArguments>(c.arguments).text, "Lesson");

  // The copy gains an id because, without a series record, the item's own id is what the editor
  // receives as `scheduleId`: "occ" here. The "Lesson" text goes along for the one-off but is left
  // empty for the series.
  ScheduleItem weekly = once;
  weekly.id = "occ";
  weekly.occurrenceModel = {"Repeating", GeneralOccurrenceListEnum::repeating};
  c = chooseClassEdit(weekly, "Lesson", "/list", "kid");
  EXPECT_FALSE(c.askScope);
  const auto all = std::any_cast<UpdateScheduleScreenRouteArguments>(c.arguments);
  EXPECT_FALSE(all.thisOccurrenceOnly);
  EXPECT_EQ(all.scheduleItem.scheduleId, "occ");
  EXPECT_EQ(all.text, "");

  // An empty record is enough, as it is the presence of `userSchedule` that turns the direct edit
  // into a question.
  weekly.userSchedule = std::make_shared<const ScheduleItem>();
  EXPECT_TRUE(chooseClassEdit(weekly, "Lesson", "/list", "kid").askScope);
}

}  // namespace
}  // namespace class_details_screen_test
}  // namespace plannora
