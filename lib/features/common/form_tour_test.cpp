// The creation forms' first-run tours, on the app's real pages: a tour shows when the app
// tutorial's step is due, walks its targets in order, and skipping or finishing it stores the
// step in the preferences, so the form opens without it afterwards (also after a restart).
#include "lib/features/common/form_tour.h"

#include <gtest/gtest.h>

#include "lib/app/app_pages.h"
#include "lib/design/design_testing.h"
#include "lib/features/common/testing/signed_in_backend_testing.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/service_locator.h"
#include "platform/ui/go_router.h"

namespace plannora {
namespace form_tour_test {
namespace {

namespace find = ui::find;
using testing::SignedInBackend;
using Section = AppTutorialSectionEnum;

constexpr int kTasksPage = 0;
constexpr int kClassesPage = 1;

const std::string kClassSubjectText =
    "First, you choose the subject for your class. You can pick from our list or add your own.";
const std::string kClassNameText =
    "What\u2019s your class called? This is the name you\u2019ll see in your calendar. Keep it simple - or make it "
    "\u2728aesthetic\u2728. Once you\u2019re done, you will just need to hit \u2018Save\u2019 to lock it in.";
const std::vector<std::string> kTaskTexts = {
    "What\u2019s this task called? This is the name you\u2019ll see in your calendar. Keep it short and clear \u2014 or "
    "add your own \u2728creative touch\u2728. Once you\u2019re ready, hit Save to lock it in.",
    "What\u2019s this task for? When adding a task, you can pick the subject it belongs to, then give your task a name "
    "you\u2019ll easily spot in your planner.",
    "When\u2019s this due? You can set the due date and time so we can remind you before it creeps up. Once you\u2019re "
    "done, just tap \u2018Save Task\u2019 to lock it in.",
    "Will this task happen just once, or does it repeat? If it\u2019s a one-off - like an essay deadline or meeting - "
    "you can choose \u2018Once\u2019. If it\u2019s something that will happen regularly - like weekly homework - use "
    "\u2018Repeating\u2019.",
};

// The signed-in app on the home page, with an app tutorial of its own (as start-up makes one).
struct App {
  SignedInBackend backend;
  ui::WidgetTester& tester = backend.tester;
  std::shared_ptr<AppTutorialCubit> tutorial;
  std::shared_ptr<ui::GoRouter> router;

  App() {
    newTutorial();
    router = AppPages::create("/home-screen");
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
    settle();
  }
  ~App() {
    tester.pumpWidget(ui::SizedBox{});
    tutorial->close();
  }
  // As after a restart: a new tutorial that reads the stored step.
  void newTutorial() {
    if (tutorial) tutorial->close();
    if (sl().isRegistered<AppTutorialCubit>()) sl().unregister<AppTutorialCubit>();
    tutorial = std::make_shared<AppTutorialCubit>(sl().get<GetAppTutorialUseCase>(), sl().get<SetAppTutorialUseCase>(),
                                                  sl().get<UpdateUserLoginFlow>(), sl().get<UserDataModelNotifier>());
    sl().registerSingleton<AppTutorialCubit>(tutorial);
  }
  void settle() {
    for (int i = 0; i < 3; ++i) {
      backend.settle();
      tester.pumpAndSettle();
    }
  }
  void open(int page) {
    router->go("/home-screen");
    settle();
    router->go("/add-new-event-screen", page);
    settle();
  }
  void tap(const std::string& label) {
    tester.tap(find::text(label));
    settle();
  }
  bool shows(const std::string& text) { return tester.any(find::text(text)); }
  bool touring() { return tester.any(find::byType<ui::TourOverlay>()); }
  // Whether the tour's cut-out lies around the widget keyed `key`.
  bool cutsOut(const std::string& key) {
    const ui::Rect hole = tester.getRect(find::byType<ui::TourCutout>());
    const ui::Rect target = tester.getRect(find::byKey(ui::ValueKey<std::string>(key)));
    return hole.left <= target.left && hole.top <= target.top && hole.right() >= target.right() &&
           hole.bottom() >= target.bottom();
  }
  std::string stored() { return sl().get<ISharedPreferenceService>()->getAppTutorial(); }
};

TEST(FormTour, ClassFormTourShowsOnceWhetherSkippedOrFinished) {
  for (bool skip : {true, false}) {
    SCOPED_TRACE(skip ? "skipped on its first step" : "finished");
    App app;
    app.tutorial->onUpdateTutorialState(AppTutorialLastActionEnum::homeTutorial, AppTutorialLastActionEnum::createTutorial, Section::classSubject);
    app.settle();
    ASSERT_TRUE(app.tutorial->isCreateTutorialShow());

    app.open(kClassesPage);
    ASSERT_TRUE(app.touring());
    EXPECT_TRUE(app.shows(kClassSubjectText));
    EXPECT_FALSE(app.shows(kClassNameText));
    EXPECT_TRUE(app.cutsOut("class-subject"));
    if (skip) {
      app.tap("Skip");
    } else {
      app.tap("Next");
      EXPECT_TRUE(app.shows(kClassNameText));
      EXPECT_FALSE(app.shows(kClassSubjectText));
      EXPECT_TRUE(app.cutsOut("class-name"));
      EXPECT_TRUE(app.shows("Skip")) << "every step can be skipped";
      app.tap("Done");
    }
    EXPECT_FALSE(app.touring());
    EXPECT_EQ(app.tutorial->state().tutorialLastAction, AppTutorialLastActionEnum::classesScreen);
    EXPECT_EQ(app.tutorial->state().nextAction, AppTutorialLastActionEnum::tutorialStateScreen);
    EXPECT_EQ(app.tutorial->state().selectedSection, Section::tutorialState);
    EXPECT_NE(app.stored().find("classes_screen"), std::string::npos) << app.stored();
    EXPECT_TRUE(app.shows("New Class")) << "the form stays open";

    app.open(kClassesPage);
    EXPECT_FALSE(app.touring()) << "seen: not again";
    app.newTutorial();
    app.tutorial->onInit();
    app.settle();
    app.open(kClassesPage);
    EXPECT_FALSE(app.touring()) << "not after a restart either";
  }
}

TEST(FormTour, ClassFormWithoutTheTutorialStepShowsNoTour) {
  App app;
  app.tutorial->onUpdateTutorialState(AppTutorialLastActionEnum::classesScreen, AppTutorialLastActionEnum::createTutorial, Section::classSubject);
  app.settle();
  app.open(kClassesPage);
  EXPECT_TRUE(app.shows("New Class"));
  EXPECT_FALSE(app.touring());
}

TEST(FormTour, TaskFormTourWalksItsStepsAndFinishesAtHome) {
  App app;
  app.tutorial->onUpdateTutorialState(AppTutorialLastActionEnum::inTutorialState, std::nullopt, std::nullopt);
  app.settle();
  app.open(kTasksPage);
  ASSERT_TRUE(app.touring());
  EXPECT_TRUE(app.shows(kTaskTexts[0]));
  EXPECT_TRUE(app.cutsOut("task-title"));
  EXPECT_FALSE(app.shows("Previous")) << "nothing before the first step";
  app.tap("Next");
  EXPECT_TRUE(app.shows(kTaskTexts[1]));
  app.tap("Previous");
  EXPECT_TRUE(app.shows(kTaskTexts[0]));
  for (std::size_t i = 1; i < kTaskTexts.size(); ++i) {
    SCOPED_TRACE(i);
    app.tap("Next");
    EXPECT_TRUE(app.shows(kTaskTexts[i]));
    EXPECT_FALSE(app.shows(kTaskTexts[i - 1]));
    EXPECT_TRUE(app.shows("Previous"));
  }
  EXPECT_TRUE(app.touring());
  app.tap("Next");  // the last step's Next ends the tour
  EXPECT_FALSE(app.touring());
  EXPECT_EQ(app.router->location(), "/home-screen");
  EXPECT_EQ(app.tutorial->state().tutorialLastAction, AppTutorialLastActionEnum::tasksScreen);
  EXPECT_EQ(app.tutorial->state().nextAction, AppTutorialLastActionEnum::endTutorial);
  EXPECT_EQ(app.tutorial->state().selectedSection, Section::endTutorial);
  EXPECT_NE(app.stored().find("tasks_screen"), std::string::npos) << app.stored();

  app.open(kTasksPage);
  EXPECT_FALSE(app.touring()) << "seen: not again";
}

TEST(FormTour, SkippingTheTaskFormTourMarksItSeenAndKeepsTheForm) {
  App app;
  app.tutorial->onUpdateTutorialState(AppTutorialLastActionEnum::inTutorialState, std::nullopt, std::nullopt);
  app.settle();
  app.open(kTasksPage);
  ASSERT_TRUE(app.touring());
  app.tap("Next");
  app.tap("Skip");
  EXPECT_FALSE(app.touring());
  EXPECT_EQ(app.tutorial->state().tutorialLastAction, AppTutorialLastActionEnum::tasksScreen);
  EXPECT_NE(app.router->location().find("/add-new-event-screen"), std::string::npos) << app.router->location();
  EXPECT_TRUE(app.shows("Save task"));

  app.newTutorial();
  app.tutorial->onInit();
  app.settle();
  app.open(kTasksPage);
  EXPECT_FALSE(app.touring());
}

// The tab host follows the tutorial that start-up registers: for a student whose sign-up flow is
// still open it moves the tour on to the class step, so the class form's tour is due.
TEST(FormTour, TheTabHostLeadsAStudentInTheSignUpFlowToTheClassFormTour) {
  App app;
  app.backend.run([]() -> Task<void> {
    UpdateUserLoginFlowParams params{.loginFlow = false};
    auto done = co_await sl().get<UpdateUserLoginFlow>()->call(std::move(params));
    EXPECT_TRUE(done.has_value());
  }());
  // Signed in afresh: the sign-out before it cleared the stored step (the first tab host kept
  // one), and a new tab host with the app's tutorial loads the profile.
  app.router->go("/connect-student-explainer-screen");
  app.settle();
  sl().get<ISharedPreferenceService>()->setAppTutorial("");
  app.newTutorial();
  app.router->go("/home-screen");
  app.settle();
  EXPECT_EQ(app.tutorial->state().tutorialLastAction, AppTutorialLastActionEnum::homeTutorial);
  EXPECT_EQ(app.tutorial->state().selectedSection, Section::classSubject);
  ASSERT_TRUE(app.tutorial->isCreateTutorialShow());

  app.open(kClassesPage);
  EXPECT_TRUE(app.touring());
  EXPECT_TRUE(app.shows(kClassSubjectText));
}

// At the task step the tab host itself opens the new-entry tab, where the task form's tour shows.
TEST(FormTour, TheTabHostOpensTheTaskFormAtTheTaskStep) {
  App app;
  ASSERT_EQ(app.router->location(), "/home-screen");
  app.tutorial->onUpdateTutorialState(AppTutorialLastActionEnum::inTutorialState, std::nullopt, std::nullopt);
  app.settle();
  EXPECT_NE(app.router->location().find("/add-new-event-screen"), std::string::npos) << app.router->location();
  EXPECT_TRUE(app.touring());
  EXPECT_TRUE(app.shows(kTaskTexts[0]));
}

}  // namespace
}  // namespace form_tour_test
}  // namespace plannora
