// The welcome wizard as a student walks it in the app's route table: the name, the study kind
// and the schedule choice; the school-year check; a class typed in and created; the success
// screen counting it; the review of sample classes; the class form's rules.
#include "lib/features/onboarding/welcome/welcome_onboarding_screen.h"

#include <gtest/gtest.h>

#include "lib/app/app_pages.h"
#include "lib/app/app_services_testing.h"
#include "lib/design/design_testing.h"
#include "lib/features/chat/chat_testing.h"
#include "lib/features/common/chat/chat_adjust_actions_sheet.h"
#include "lib/features/onboarding/welcome/onboarding_chat_assistant_screen.h"
#include "lib/features/onboarding/welcome/onboarding_class_screens.h"
#include "lib/features/onboarding/welcome/onboarding_schedule_setup_screen.h"
#include "lib/features/onboarding/welcome/welcome_onboarding_cubit.h"
#include "lib/features/onboarding/welcome/welcome_onboarding_loading_screen.h"
#include "lib/services/shared_preference_service.h"
#include "lib/shell/app_tutorial_cubit.h"
#include "platform/core/service_locator.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/go_router.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace plannora {
namespace welcome_onboarding_screens_test {
namespace {

namespace find = ui::find;

// Test double for a use case: it notes the parameters of each call in order and replies with
// `answer`, so a test can check both what was sent and that nothing was sent.
template <class R, class P>
class Recorded : public IUseCase<R, P> {
 public:
  std::vector<P> calls;
  // Starts as a success holding a default-built R. A test that needs ids in the reply must set it
  // before the call, as Wizard does for the year and the subject; the profile and class doubles
  // keep the empty value.
  Result<R> answer = R{};
  // `params` is taken by value because this is a coroutine: the frame then owns its copy, whatever
  // the caller does with the original.
  Task<Result<R>> call(P params) override {
    calls.push_back(params);
    co_return answer;
  }
};

// Fixture that puts a real cubit over four recorded use cases and shows the app's route table on a
// widget tester. Member order matters: `services` is built from the tester's executor, so `tester`
// must be declared first and is destroyed after it.
struct Wizard {
  // Pinned before the other members are built, so local dates and times in the tests do not depend
  // on the machine's own zone.
  ZonePin zone{"Europe/Berlin"};
  ui::WidgetTester tester;
  testing::AppServices services{tester.executor()};
  std::shared_ptr<ui::GoRouter> router;
  // The doubles are shared pointers because the cubit and the test hold the same objects: the
  // cubit calls them, the test reads their `calls`.
  std::shared_ptr<Recorded<UserModel, ProfileUpdateParams>> profile = std::make_shared<Recorded<UserModel, ProfileUpdateParams>>();
  std::shared_ptr<Recorded<ScheduleItem, CustomClassParams>> classes = std::make_shared<Recorded<ScheduleItem, CustomClassParams>>();
  std::shared_ptr<Recorded<AcademicYearResponseModel, CreateAcademicYearParams>> years =
      std::make_shared<Recorded<AcademicYearResponseModel, CreateAcademicYearParams>>();
  std::shared_ptr<Recorded<AddSubjectResponseModel, AddSubjectParams>> subjects =
      std::make_shared<Recorded<AddSubjectResponseModel, AddSubjectParams>>();
  std::shared_ptr<WelcomeOnboardingCubit> cubit;

  // Gives the replies their ids before the cubit exists. The year answers with id "y1" and a
  // single term "t1", and the walk below expects "y1" to come back as the cubit's academicYearId.
  Wizard() {
    AcademicYearModel year;
    year.id = "y1";
    AcademicYearModel term;
    term.id = "t1";
    year.terms = {term};
    years->answer = AcademicYearResponseModel{.success = true, .data = year};
    subjects->answer = AddSubjectResponseModel{.success = true, .data = SubjectModel{.id = "s1"}};
    // Registered before the wizard's scope runs, which then keeps it.
    cubit = std::make_shared<WelcomeOnboardingCubit>(WelcomeOnboardingCubit::Deps{
        .updateProfile = profile, .addCustomClass = classes, .createAcademicYear = years, .addSubject = subjects});
    sl().registerSingleton<WelcomeOnboardingCubit>(cubit);
  }
  // Runs before the members are destroyed, so the cubit closes while the services still exist. The
  // registration is checked first because it may already be gone by then, and removing it keeps
  // the next test from finding a closed cubit.
  ~Wizard() {
    cubit->close();
    if (sl().isRegistered<WelcomeOnboardingCubit>()) sl().unregister<WelcomeOnboardingCubit>();
  }

  // Shows a location in a fresh router, so a second call in one test replaces the first tree. The
  // route table is created from a location alone, so an extra needs a second `go` to the same
  // place before the page settles; without an extra that step is skipped.
  void open(const std::string& location, std::any extra = {}) {
    router = AppPages::create(location);
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
    if (extra.has_value()) router->go(location, std::move(extra));
    tester.pumpAndSettle();
  }
  // Tells whether a screen view was logged at any time since the fixture was built, not whether it
  // was the latest. The quotes around the name keep a longer name that merely contains it from
  // matching.
  bool viewed(const std::string& screen) const {
    // `rfind` with position 0 can match only at the start of the string, which makes it a prefix
    // test.
    for (const auto& call : services.analytics->calls())
      if (call.rfind("event screen_view ", 0) == 0 && call.find("\"" + screen + "\"") != std::string::npos) return true;
    return false;
  }
  void tapAndSettle(const ui::Finder& finder) {
    tester.tap(finder);
    tester.pumpAndSettle();
  }
};

// One walk from the name step to the home tour. Each block relies on the step, dates and route
// left by the block before it, so the blocks cannot be reordered or run alone.
TEST(WelcomeOnboardingScreen, AStudentTypesAClassAndSeesItCounted) {
  Wizard w;
  w.open("/app-onboarding-screen");
  auto& t = w.tester;
  EXPECT_TRUE(t.any(find::text("What’s your name? 👋")));
  EXPECT_TRUE(w.viewed("onboarding_name"));

  // Step 1: a name is required, then it is saved.
  w.tapAndSettle(find::text("Continue"));
  EXPECT_TRUE(t.any(find::text("Please enter your name")));
  // The refused tap must leave the step where it was, not only show the message.
  EXPECT_EQ(w.cubit->state().currentStepCount, 1);
  t.enterText(find::byType<ui::TextField>(), "Ada");
  w.tapAndSettle(find::text("Continue"));
  EXPECT_EQ(w.cubit->state().currentStepCount, 2);
  // Exactly one call in all, so the earlier tap with the empty field sent nothing to the profile.
  ASSERT_EQ(w.profile->calls.size(), 1u);
  EXPECT_EQ(w.profile->calls[0].firstName, "Ada");
  EXPECT_TRUE(w.viewed("onboarding_study"));

  // Step 2: a kind must be picked.
  EXPECT_TRUE(t.any(find::text("What are you\nstudying?")));
  w.tapAndSettle(find::text("Continue"));
  EXPECT_TRUE(t.any(find::text("Please select an option")));
  EXPECT_EQ(w.cubit->state().currentStepCount, 2);
  w.tapAndSettle(find::text("High School"));
  w.tapAndSettle(find::text("Continue"));
  EXPECT_EQ(w.cubit->state().currentStepCount, 3);
  EXPECT_TRUE(w.viewed("onboarding_goals"));

  // Step 3: typing the classes in starts with the school year.
  EXPECT_TRUE(t.any(find::text("Get your\nschedule in")));
  w.tapAndSettle(find::text("Type it in"));
  EXPECT_EQ(w.router->location(), "/onboarding-schedule-setup");
  w.tapAndSettle(find::text("Continue"));
  EXPECT_TRUE(t.any(find::text("Pick your school year start and end dates")));
  // Checks that missing dates are caught before the use case is reached, not by a failed request.
  EXPECT_TRUE(w.years->calls.empty());
  // The dates go straight into the shared cubit instead of through the date pickers. The start
  // lies before the end, which the school-year check requires.
  w.cubit->onStartDateChanged(DateTime::local(2026, 9, 1));
  w.cubit->onEndDateChanged(DateTime::local(2027, 6, 30));
  t.pumpAndSettle(std::chrono::seconds(3));  // the toast goes
  w.tapAndSettle(find::text("Continue"));
  ASSERT_EQ(w.years->calls.size(), 1u);
  EXPECT_EQ(w.cubit->state().academicYearId, "y1");
  EXPECT_EQ(w.router->location(), "/onboarding-manual-entry");

  // The class form: a name and a day are needed.
  EXPECT_TRUE(t.any(find::text("Add your\nfirst class")));
  w.tapAndSettle(find::text("Add to my planner →"));
  EXPECT_TRUE(t.any(find::text("Add a class name and at least one day")));
  EXPECT_TRUE(w.classes->calls.empty());
  t.enterText(find::byType<ui::TextField>().first(), "Biology");
  // Wednesday is tapped before Monday on purpose: the expected MON, WED below shows that the days
  // are sent in week order, not in the order of the taps.
  w.tapAndSettle(find::text("Wed"));
  w.tapAndSettle(find::text("Mon"));
  t.pumpAndSettle(std::chrono::seconds(3));
  w.tapAndSettle(find::text("Add to my planner →"));
  ASSERT_EQ(w.classes->calls.size(), 1u);
  // The use case gets the days in capitals, while the success screen words the same days as "Mon,
  // Wed".
  EXPECT_EQ(w.classes->calls[0].days, (std::vector<std::string>{"MON", "WED"}));
  // The walk never picks a colour, so this is the one the form sends when it is left alone.
  EXPECT_EQ(w.subjects->calls[0].color, "#3B82F6");
  EXPECT_EQ(w.router->location(), "/onboarding-class-added");
  EXPECT_TRUE(t.any(find::text("Class added!")));
  // The times were not touched either; 9:30 to 10:30 is what the form starts with.
  EXPECT_TRUE(t.any(find::text("Mon, Wed · 9:30 AM – 10:30 AM")));
  EXPECT_TRUE(t.any(find::text("You’ve added 1 class · More anytime in the app")));

  // The success screen counts what was created.
  t.tap(find::text("Open my planner →"));
  t.pump();
  t.pump();
  EXPECT_EQ(w.router->location(), "/welcome-onboarding-loading-screen");
  EXPECT_TRUE(t.any(find::text("Smart schedule \nin progress...")));
  // At 900 ms the progress stands at 40 and the success text is absent. The further 1200 ms below
  // bring the total to 2100 ms, by which time the success view has replaced the loading one.
  t.pump(std::chrono::milliseconds(900));
  EXPECT_FALSE(t.any(find::text("You’re all set! ✨")));
  EXPECT_EQ(t.state<WelcomeOnboardingLoadingAndSuccessScreenState>(
                  find::byType<WelcomeOnboardingLoadingAndSuccessScreen>()).progress(), 40);
  t.pump(std::chrono::milliseconds(1200));
  EXPECT_TRUE(t.any(find::text("You’re all set! ✨")));
  // The count matches the single class created above.
  EXPECT_TRUE(t.any(find::text("1")));
  EXPECT_TRUE(w.viewed("onboarding_success"));
  w.tapAndSettle(find::text("Let’s get started 🚀"));
  EXPECT_TRUE(t.any(find::text("Want a Quick Walkthrough?")));
}

// Covers both ways into the review. Without an extra the page shows its four sample classes; with
// a list it shows that list, and the heading turns to the singular for one class.
TEST(OnboardingReviewClassesScreen, ListsTheGivenClassesOrSamplesAndSendsNothing) {
  Wizard w;
  w.open("/onboarding-review-classes");
  auto& t = w.tester;
  EXPECT_TRUE(t.any(find::text("Found 4 classes")));
  EXPECT_TRUE(t.any(find::text("English Literature")));
  // The item sets no times, so the 9:00 to 10:00 expected below is the item's own default, unlike
  // the form's 9:30. Its week "B" is added after the day as "(Week B)".
  w.open("/onboarding-review-classes",
         OnboardingClassItems{OnboardingReviewClassItem{.name = "Art", .days = {"Fri"}, .week = "B"}});
  EXPECT_TRUE(t.any(find::text("Found 1 class")));
  EXPECT_TRUE(t.any(find::text("Fri (Week B) · 9:00 AM – 10:00 AM")));
  w.tapAndSettle(find::text("Looks good, let’s go →"));
  EXPECT_EQ(w.router->location(), "/welcome-onboarding-loading-screen");
  // Accepting the list only moves on to the loading screen; neither a class nor a subject is
  // created from it.
  EXPECT_TRUE(w.classes->calls.empty());
  EXPECT_TRUE(w.subjects->calls.empty());
  // Gives the loading screen three seconds, more than the 2100 ms the walk above allows it, before
  // the fixture is torn down.
  t.pumpAndSettle(std::chrono::seconds(3));
}

TEST(OnboardingClassForm, BuildsAnItemOnlyWhenComplete) {
  struct Case {
    const char* note;
    std::string name;
    std::set<std::string> days;
    std::optional<std::string> week;
    OnboardingClassRotationMode mode;
    bool built;
  };
  // Each row differs from the complete one in what its note names. The mode decides only how the
  // week counts: it is required under weekRotation, and under dayRotation a given "C" neither
  // blocks the item nor ends up in it.
  const Case cases[] = {
      {"complete", " Maths ", {"Thu", "Mon"}, std::nullopt, OnboardingClassRotationMode::fixed, true},
      {"blank name", "  ", {"Mon"}, std::nullopt, OnboardingClassRotationMode::fixed, false},
      {"no day", "Maths", {}, std::nullopt, OnboardingClassRotationMode::fixed, false},
      {"week rotation needs a week", "Maths", {"Mon"}, std::nullopt, OnboardingClassRotationMode::weekRotation, false},
      {"week rotation with a week", "Maths", {"Mon"}, "C", OnboardingClassRotationMode::weekRotation, true},
      {"a week is dropped outside week rotation", "Maths", {"Mon"}, "C", OnboardingClassRotationMode::dayRotation, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    OnboardingClassFormValues values{.days = c.days, .week = c.week};
    // The teacher is a single space in every row, so each built item also shows that a blank
    // teacher becomes no teacher, just as " Maths " is trimmed to "Maths".
    auto item = buildOnboardingClassItem(c.name, " ", values, c.mode);
    ASSERT_EQ(item.has_value(), c.built);
    // Rows that must not build end here, since there is no item to look into.
    if (!item) continue;
    EXPECT_EQ(item->name, "Maths");
    EXPECT_EQ(item->teacher, std::nullopt);
    EXPECT_EQ(item->startTime, (ui::TimeOfDay{9, 30}));
    if (c.mode == OnboardingClassRotationMode::weekRotation) EXPECT_EQ(item->week, "C");
    else EXPECT_EQ(item->week, std::nullopt);
  }
  // Neither the written order nor the alphabetical one (Mon, Sun, Thu) gives the expected Mon,
  // Thu, Sun, so the builder itself must put the days in week order, with Sunday last.
  auto ordered = buildOnboardingClassItem("Maths", "", {.days = {"Thu", "Mon", "Sun"}}, OnboardingClassRotationMode::fixed);
  ASSERT_TRUE(ordered);
  EXPECT_EQ(ordered->days, (std::vector<std::string>{"Mon", "Thu", "Sun"}));
  // The week is asked for only under weekRotation; the form in the walk above, which has no
  // rotation chosen, asks just for a name and a day.
  EXPECT_EQ(onboardingIncompleteClassText(OnboardingClassRotationMode::weekRotation),
            "Add a class name, at least one day, and which week");
  EXPECT_EQ(onboardingAddedCountText(3), "You’ve added 3 classes · More anytime in the app");
}

TEST(OnboardingScheduleSetup, ChecksTheSchoolYearAndWordsItsFailures) {
  EXPECT_EQ(schoolYearDatesProblem(std::nullopt, DateTime::local(2027, 1, 1)), "Pick your school year start and end dates");
  // Equal dates are the boundary case: the end must come strictly after the start. A nullopt
  // result, as for the next pair, means there is no problem.
  EXPECT_EQ(schoolYearDatesProblem(DateTime::local(2027, 1, 1), DateTime::local(2027, 1, 1)),
            "End date must be after the start date");
  EXPECT_EQ(schoolYearDatesProblem(DateTime::local(2026, 9, 1), DateTime::local(2027, 1, 1)), std::nullopt);
  // The leading "Exception:" and the outer spaces are cut, leaving "Dates clash". When nothing
  // remains after that, as in the next two cases, a general message takes its place.
  EXPECT_EQ(schoolYearFailureText("Exception:  Dates clash "), "Dates clash");
  EXPECT_EQ(schoolYearFailureText("Exception: "), "Couldn’t set up your schedule. Try again.");
  EXPECT_EQ(schoolYearFailureText(""), "Couldn’t set up your schedule. Try again.");
}

// One and the same action must be both of type create_class and accepted. An accepted task beside
// an unanswered class is not enough; accepting the class, at index 1, turns the result to true.
TEST(OnboardingChatAssistant, DoneWaitsForAnAcceptedClass) {
  ChatState state;
  ChatMessage message;
  message.role = "assistant";
  message.suggestedActions = {SuggestedAction{.id = "a", .type = "create_task", .status = "accepted"},
                              SuggestedAction{.id = "b", .type = "create_class"}};
  state.messages = {message};
  EXPECT_FALSE(onboardingChatAcceptedAClass(state));
  state.messages[0].suggestedActions[1].status = "accepted";
  EXPECT_TRUE(onboardingChatAcceptedAClass(state));
}

// The assistant's prompt and grouped proposals in the wizard's chat lead where they lead in the
// assistant's own chat: the subject form over the chat, and the adjust sheet.
TEST(OnboardingChatAssistant, TheSubjectPromptAndAGroupsAdjustOpenTheirForms) {
  Wizard w;
  // Registered before the page opens so that the chat finds this one. The test keeps the pointer
  // to set the replies and to read what was sent and executed.
  auto repository = std::make_shared<testing::FakeChatRepository>();
  sl().registerSingleton<IChatRepository>(repository);
  // Makes a class proposal of one hour. Two of them in one reply form the group whose "adjust" is
  // tapped further down.
  const auto proposal = [](std::string id, std::string title) {
    return SuggestedAction{.id = std::move(id), .type = "create_class",
                           .payload = {{"title", std::move(title)}, {"start_time", "2026-09-07T09:00:00"},
                                       {"end_time", "2026-09-07T10:00:00"}}};
  };
  repository->replies = {ChatResponse{.conversationId = "c-1",
                                      .assistantMessage = "Let's start with your subjects",
                                      .suggestedActions = {SuggestedAction{.id = "s1", .type = "setup_subjects"},
                                                           proposal("c1", "Biology"), proposal("c2", "Chemistry")}}};
  w.open("/onboarding-chat-assistant");
  auto& t = w.tester;
  t.enterText(find::byType<ui::TextField>(), "I have biology and chemistry");
  w.tapAndSettle(find::bySemanticsLabel("Send"));
  ASSERT_EQ(repository->sent.size(), 1u);
  EXPECT_EQ(repository->sent[0].mode, "onboarding");
  ASSERT_TRUE(t.any(find::text("Set up your subjects")));

  w.tapAndSettle(find::bySemanticsLabel("Set up your subjects"));
  EXPECT_TRUE(t.any(find::text("New subject")));
  EXPECT_TRUE(repository->executed.empty()) << "the prompt is never sent as an action";
  // Cancelling must uncover the same conversation, which shows that the form was opened over the
  // chat and did not replace it.
  w.tapAndSettle(find::text("Cancel"));
  EXPECT_FALSE(t.any(find::text("New subject")));
  EXPECT_TRUE(t.any(find::text("Let's start with your subjects")));

  w.tapAndSettle(find::bySemanticsLabel("adjust"));
  ASSERT_TRUE(t.any(find::text("Adjust suggestions")));
  // The search is limited to the sheet because the chat has a text field of its own. Index 0 is
  // the title of the first proposal, "Biology", and the new title must show in the chat after
  // saving.
  t.enterText(find::descendant(find::byType<ChatAdjustActionsSheet>(), find::byType<ui::TextField>()).at(0), "Biology lab");
  w.tapAndSettle(find::bySemanticsLabel("Save"));
  EXPECT_FALSE(t.any(find::text("Adjust suggestions")));
  EXPECT_TRUE(t.any(find::text("Biology lab")));
  EXPECT_TRUE(w.classes->calls.empty()) << "adjusting creates nothing";

  // The chat leaves the tree while its repository is still registered. The registration belongs to
  // this test and the fixture does not remove it, so it has to be undone here.
  t.pumpWidget(ui::SizedBox{});
  sl().unregister<IChatRepository>();
}

// The shared "Skip" runs the action it is given and nothing else; without one it finishes the
// app tutorial and goes home.
TEST(TutorialSkipButton, RunsTheGivenActionElseFinishesTheTutorialAndGoesHome) {
  for (bool given : {true, false}) {
    SCOPED_TRACE(given ? "with an action" : "without one");
    ui::WidgetTester tester;
    testing::AppServices services{tester.executor()};
    // Each pass swaps in a tutorial cubit of its own, so nothing finished in one pass can show up
    // in the other.
    if (sl().isRegistered<AppTutorialCubit>()) sl().unregister<AppTutorialCubit>();
    auto tutorial = std::make_shared<AppTutorialCubit>(sl().get<GetAppTutorialUseCase>(), sl().get<SetAppTutorialUseCase>(),
                                                       sl().get<UpdateUserLoginFlow>(), sl().get<UserDataModelNotifier>());
    sl().registerSingleton<AppTutorialCubit>(tutorial);
    int skipped = 0;
    // Stays empty in the second pass; an empty function is how the button is told to fall back to
    // finishing the tutorial.
    std::function<void()> action;
    if (given) action = [&skipped] { ++skipped; };
    // Two routes are enough to tell staying on "/tour" from going to "/home-screen".
    auto router = std::make_shared<ui::GoRouter>(ui::GoRouter::Config{
        .routes = {ui::GoRoute{.path = "/tour",
                               .builder = [action](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                                 return TutorialSkipButton{.onSkip = action};
                               }},
                   ui::GoRoute{.path = "/home-screen",
                               .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                                 return ui::Text{.data = "home"};
                               }}},
        .initialLocation = "/tour"});
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
    tester.pumpAndSettle();
    tester.tap(find::text("Skip"));
    tester.pumpAndSettle();
    const std::string stored = sl().get<ISharedPreferenceService>()->getAppTutorial();
    // Both halves check the route and the stored tutorial text, so a given action that also
    // finished the tutorial would fail here.
    if (given) {
      EXPECT_EQ(skipped, 1);
      EXPECT_EQ(router->location(), "/tour");
      EXPECT_EQ(stored.find("completed"), std::string::npos) << stored;
    } else {
      EXPECT_EQ(router->location(), "/home-screen");
      EXPECT_NE(stored.find("completed"), std::string::npos) << stored;
    }
    // Take-down runs from the user to the used: first the button's tree, then the cubit, then its
    // registration, all before the services and tester of this pass are destroyed.
    tester.pumpWidget(ui::SizedBox{});
    tutorial->close();
    sl().unregister<AppTutorialCubit>();
  }
}

}  // namespace
}  // namespace welcome_onboarding_screens_test
}  // namespace plannora
