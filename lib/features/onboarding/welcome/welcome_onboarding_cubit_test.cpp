// The wizard's state holder: its steps, the name field following the signed-in user, the
// profile update, the school year (and the term a year without one gets) and the classes
// saved one by one, with each failure's text.
#include "lib/features/onboarding/welcome/welcome_onboarding_cubit.h"

#include <gtest/gtest.h>

#include "platform/core/zone_pin_testing.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace welcome_onboarding_cubit_test {
namespace {

// Stands in for a use case: it notes the params of each call and gives back the prepared answer.
// Without one set, the answer is a success holding a default R, so tests set it before the call
// when the ids or a failure matter.
template <class R, class P>
class Recorded : public IUseCase<R, P> {
 public:
  std::vector<P> calls;
  Result<R> answer = R{};
  Task<Result<R>> call(P params) override {
    calls.push_back(params);
    co_return answer;
  }
};

// A model with nothing but an id. It serves for years and for terms, since a year's terms are held
// as the same type.
AcademicYearModel withId(std::string id) {
  AcademicYearModel m;
  m.id = std::move(id);
  return m;
}

// A cubit wired to recording use cases, a real user notifier and a fixed clock. The recorders stay
// reachable, so a test can prepare answers before an operation and read the sent params after it.
struct Wizard {
  ZonePin zone{"Europe/Berlin"};
  ui::WidgetTester tester;
  std::shared_ptr<Recorded<UserModel, ProfileUpdateParams>> profile = std::make_shared<Recorded<UserModel, ProfileUpdateParams>>();
  std::shared_ptr<Recorded<ScheduleItem, CustomClassParams>> classes = std::make_shared<Recorded<ScheduleItem, CustomClassParams>>();
  std::shared_ptr<Recorded<AcademicYearResponseModel, CreateAcademicYearParams>> years =
      std::make_shared<Recorded<AcademicYearResponseModel, CreateAcademicYearParams>>();
  std::shared_ptr<Recorded<AcademicYearResponseModel, CreateTermParams>> terms =
      std::make_shared<Recorded<AcademicYearResponseModel, CreateTermParams>>();
  std::shared_ptr<Recorded<AddSubjectResponseModel, AddSubjectParams>> subjects =
      std::make_shared<Recorded<AddSubjectResponseModel, AddSubjectParams>>();
  std::shared_ptr<UserDataModelNotifier> user = std::make_shared<UserDataModelNotifier>();
  std::shared_ptr<WelcomeOnboardingCubit> cubit;

  // The user is filled in before the cubit is made, because the constructor copies the first name
  // into the field straight away.
  Wizard() {
    UserModel u;
    u.firstName = "Ada";
    u.lastName = "Lovelace";
    u.picture = "http://img/ada.png";
    user->setValue(u);
    cubit = std::make_shared<WelcomeOnboardingCubit>(WelcomeOnboardingCubit::Deps{
        .updateProfile = profile, .addCustomClass = classes, .createAcademicYear = years, .createTerm = terms,
        .addSubject = subjects, .user = user, .now = [] { return DateTime::local(2026, 12, 15, 8); }});
  }
  // Takes the cubit's listener off the user notifier before the members are destroyed. One test
  // has closed the cubit already by then, so closing twice has to work.
  ~Wizard() { cubit->close(); }

  // Drives a coroutine to its end on the tester's loop and hands back its value. The optional
  // tells "did not finish" from a result, and a default T is returned in the first case. The check
  // is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
  template <class T>
  T run(Task<T> task) {
    std::optional<T> out;
    spawn(tester.executor(), std::move(task), [&out](std::exception_ptr, T value) { out = std::move(value); });
    tester.runAsync();
    EXPECT_TRUE(out.has_value()) << "the operation did not finish";
    return out.value_or(T{});
  }

  // Brings the wizard to the point where classes can be saved: dates picked, year "y1" and term
  // "t1" in the state. The year brings its own term, so no term request is recorded.
  void yearReady() {
    AcademicYearModel year = withId("y1");
    year.terms = {withId("t1")};
    years->answer = AcademicYearResponseModel{.success = true, .data = year};
    cubit->onStartDateChanged(DateTime::local(2026, 9, 1));
    cubit->onEndDateChanged(DateTime::local(2027, 6, 30));
    ASSERT_TRUE(run(cubit->createAcademicYear(GlobalSettingsData::makeEmpty())));
  }
};

// Going back from step 1 stays at 1, and seven steps forward from there stop at 5. The step back
// to 4 shows that the extra presses were not stored up.
TEST(WelcomeOnboardingCubit, StepsStayWithinTheWizard) {
  Wizard w;
  EXPECT_EQ(w.cubit->state().currentStepCount, 1);
  EXPECT_EQ(w.cubit->state().totalSteps, 5);
  w.cubit->onPreviousStep();
  EXPECT_EQ(w.cubit->state().currentStepCount, 1);
  for (int i = 0; i < 7; ++i) w.cubit->onNextStep();
  EXPECT_EQ(w.cubit->state().currentStepCount, 5);
  w.cubit->onPreviousStep();
  EXPECT_EQ(w.cubit->state().currentStepCount, 4);
  w.cubit->onStudentKindSelected(StudentKind::highSchool);
  EXPECT_EQ(w.cubit->state().selectedStudentKind, StudentKind::highSchool);
  EXPECT_EQ(studentKindLabel(StudentKind::university), "University");
}

// Covers the field's three phases: filled from the user at the start, replaced when the user
// changes, and left alone after close.
TEST(WelcomeOnboardingCubit, TheNameFollowsTheUserAndIsSavedWithTheStoredFields) {
  Wizard w;
  EXPECT_EQ(w.cubit->nameController().text(), "Ada");
  // Changes a copy of the current user, so the last name and picture stay in place for the request
  // checked below.
  UserModel renamed = w.user->value();
  renamed.firstName = "Augusta";
  w.user->setValue(renamed);
  EXPECT_EQ(w.cubit->nameController().text(), "Augusta");

  // Typed text differs from the stored "Augusta" here, so the request shows that the first name
  // comes from the field and the other two from the user.
  w.cubit->nameController().setText("Ada");
  // The runner needs a value to wait for and saveUserName gives none, so a small coroutine awaits
  // it and returns true. The cubit comes in as a parameter, which gives the coroutine's frame its
  // own pointer to it.
  w.run([](std::shared_ptr<WelcomeOnboardingCubit> c) -> Task<bool> {
    co_await c->saveUserName();
    co_return true;
  }(w.cubit));
  ASSERT_EQ(w.profile->calls.size(), 1u);
  EXPECT_EQ(boost::json::serialize(w.profile->calls[0].toJson()),
            R"({"picture":"http://img/ada.png","first_name":"Ada","last_name":"Lovelace"})");

  // After close the user's changes no longer reach the field.
  w.cubit->close();
  renamed.firstName = "Later";
  w.user->setValue(renamed);
  EXPECT_EQ(w.cubit->nameController().text(), "Ada");
}

// Follows the dates and settings into the request body and the answer's ids back into the state.
TEST(WelcomeOnboardingCubit, CreatesTheSchoolYearFromTheDatesAndTheRotation) {
  Wizard w;
  AcademicYearModel year = withId("y1");
  // Two terms, so that the test can tell the first one is taken.
  year.terms = {withId("t1"), withId("t2")};
  w.years->answer = AcademicYearResponseModel{.success = true, .data = year};
  // The 14:20 is there to be dropped: the body must carry midnight of the same day.
  w.cubit->onStartDateChanged(DateTime::local(2026, 9, 1, 14, 20));
  w.cubit->onEndDateChanged(DateTime::local(2027, 6, 30));
  // The values differ from one another (3 weeks, 1 day, week "WEEKB", day "A"), so two fields
  // swapped in the body would show up.
  GlobalSettingsData settings = GlobalSettingsData::makeEmpty().copyWith(
      {.rotationSchedule = rotationScheduleFromWire("WEEK_ROTATION"), .startWeek = rotationWeekFromValue("WEEKB"),
       .noOfWeeks = numberOfDaysFromValue(3), .numberOfDays = numberOfDaysFromValue(1),
       .startDay = rotationDayFromValue("A")});
  ASSERT_TRUE(w.run(w.cubit->createAcademicYear(settings)));
  ASSERT_EQ(w.years->calls.size(), 1u);
  EXPECT_EQ(boost::json::serialize(w.years->calls[0].toJson()),
            R"({"start_date":"2026-09-01T00:00:00.000","end_date":"2027-06-30T00:00:00.000",)"
            R"("rotation_schedule":"WEEK_ROTATION","no_of_weeks":3,"number_of_days":1,"start_week":"WEEKB",)"
            R"("start_day":"A"})");
  EXPECT_EQ(w.cubit->state().academicYearId, "y1");
  EXPECT_EQ(w.cubit->state().termId, "t1") << "the first term";
  // A year that brings a term must not get a second one.
  EXPECT_TRUE(w.terms->calls.empty());
}

// With no terms in the year's answer the cubit sends a second request. It must name the new year
// and repeat the year's dates, and the id from its answer becomes the term in the state.
TEST(WelcomeOnboardingCubit, AYearWithoutATermGetsOneOverItsDates) {
  Wizard w;
  w.years->answer = AcademicYearResponseModel{.success = true, .data = withId("y1")};
  w.terms->answer = AcademicYearResponseModel{.success = true, .data = withId("t9")};
  w.cubit->onStartDateChanged(DateTime::local(2026, 9, 1));
  w.cubit->onEndDateChanged(DateTime::local(2027, 6, 30));
  ASSERT_TRUE(w.run(w.cubit->createAcademicYear(GlobalSettingsData::makeEmpty())));
  ASSERT_EQ(w.terms->calls.size(), 1u);
  EXPECT_EQ(w.terms->calls[0].accId, "y1");
  EXPECT_EQ(w.terms->calls[0].startDate, "2026-09-01T00:00:00.000");
  EXPECT_EQ(w.terms->calls[0].endDate, "2027-06-30T00:00:00.000");
  EXPECT_EQ(w.cubit->state().termId, "t9");
}

// The message is passed on unchanged, without the prefixes that class failures get, and no year id
// is stored.
TEST(WelcomeOnboardingCubit, ASchoolYearFailureCarriesTheServersMessage) {
  Wizard w;
  w.years->answer = std::unexpected(ServerFailure("\"end_date\" must not be before \"start_date\""));
  auto outcome = w.run(w.cubit->createAcademicYear(GlobalSettingsData::makeEmpty()));
  ASSERT_FALSE(outcome);
  EXPECT_EQ(outcome.error(), "\"end_date\" must not be before \"start_date\"");
  EXPECT_EQ(w.cubit->state().academicYearId, std::nullopt);
}

// Follows one class through both requests: the id from the subject's answer must appear in the
// class body, next to the year and term ids from the state.
TEST(WelcomeOnboardingCubit, SavesAClassAsASubjectAndASeries) {
  Wizard w;
  w.yearReady();
  w.subjects->answer = AddSubjectResponseModel{.success = true, .data = SubjectModel{.id = "s1"}};
  OnboardingReviewClassItem item{.name = "Chemistry", .color = ui::Color{0xFF8B5CF6}, .days = {"Tue"},
                                 .startTime = {13, 0}, .endTime = {14, 0}};
  ASSERT_TRUE(w.run(w.cubit->persistOnboardingClass(item, "FIXED")));
  ASSERT_EQ(w.subjects->calls.size(), 1u);
  EXPECT_EQ(w.subjects->calls[0], (AddSubjectParams{.name = "Chemistry", .color = "#8B5CF6"}));
  ASSERT_EQ(w.classes->calls.size(), 1u);
  const CustomClassParams& sent = w.classes->calls[0];
  EXPECT_EQ(sent.subjectId, "s1");
  EXPECT_EQ(sent.academicYearId, "y1");
  EXPECT_EQ(sent.termId, "t1");
  EXPECT_EQ(sent.days, (std::vector<std::string>{"TUE"}));
  // The date comes from the fixed clock and the hour from the item, while the series start below
  // comes from the school year.
  EXPECT_EQ(sent.startTime, "2026-12-15T13:00:00.000");
  EXPECT_EQ(sent.reoccuranceStart, "2026-09-01T00:00:00.000");
  EXPECT_EQ(w.cubit->savedClassCount(), 1);
}

// The call counts show how far the sequence got: 0 and 0 without a year, 1 and 0 when the subject
// fails, 1 and 1 when the class does. None of the rows may raise the saved count.
TEST(WelcomeOnboardingCubit, ClassFailuresNameTheStepThatFailed) {
  struct Case {
    const char* note;
    bool yearReady;
    std::optional<std::string> subjectError;
    std::optional<std::string> classError;
    std::string expected;
    std::size_t subjectCalls, classCalls;
  };
  const Case cases[] = {
      {"no school year yet", false, std::nullopt, std::nullopt, kWelcomeYearMissing, 0, 0},
      {"the subject fails", true, "Name taken", std::nullopt, "Subject create failed: Name taken", 1, 0},
      {"the class fails (the subject stays)", true, std::nullopt, "Bad days", "Class create failed: Bad days", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new wizard for each row, so recorded calls, prepared answers and the saved count start
    // fresh.
    Wizard w;
    if (c.yearReady) w.yearReady();
    // Both requests succeed unless the row replaces an answer; the class recorder's default is
    // already a success.
    w.subjects->answer = AddSubjectResponseModel{.success = true, .data = SubjectModel{.id = "s1"}};
    if (c.subjectError) w.subjects->answer = std::unexpected(ServerFailure(*c.subjectError));
    if (c.classError) w.classes->answer = std::unexpected(ServerFailure(*c.classError));
    auto outcome = w.run(w.cubit->persistOnboardingClass(OnboardingReviewClassItem{.name = "Art", .days = {"Fri"}},
                                                         "FIXED"));
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error(), c.expected);
    EXPECT_EQ(w.subjects->calls.size(), c.subjectCalls);
    EXPECT_EQ(w.classes->calls.size(), c.classCalls);
    EXPECT_EQ(w.cubit->savedClassCount(), 0);
  }
}

}  // namespace
}  // namespace welcome_onboarding_cubit_test
}  // namespace plannora
