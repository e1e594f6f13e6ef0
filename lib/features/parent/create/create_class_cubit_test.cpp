// The parent's class form: the exact body of each kind of class (once, weekly time slots, week
// rotation, lettered day rotation) with its date range, the student's settings deciding the
// default time and the rotation letters, and the checks that keep a request from going out.
#include "lib/features/parent/create/create_class_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/parent/create/create_form_testing.h"

namespace plannora {
namespace create_class_cubit_test {
namespace {

using testing::RecordingUseCase;
using GetSubjects = RecordingUseCase<ManageSubjectResponseModel, std::string>;
using GetSettings = RecordingUseCase<SettingsScreenResponseModel, std::string>;
using GetYears = RecordingUseCase<AcademicYearListingResponseModel, std::string>;
using AddClass = RecordingUseCase<ScheduleItem, CustomClassParams>;

// No preferredDate here, so a form built from these arguments opens as repeating; the row that
// needs a one-off class copies them and sets a date.
const CreateFormArgs kArgs{.childId = "kid-1",
                           .studentName = "Emma Stone",
                           .grade = "Grade 8",
                           .parentName = "Ada Lovelace",
                           .parentEmail = "ada@example.com"};
// A bare fragment without outer braces. Each expected body ends with it, so the row adds the
// closing brace itself.
constexpr const char* kParent = R"("parent_metadata":{"name":"Ada Lovelace","email":"ada@example.com"})";

// The student's settings: a rotation kind, its weeks or letters, and optionally a default time.
GlobalSettingsData settings(const char* rotation, int weeks = 0, const char* startDay = "A", int days = 0) {
  // Only the rotation fields are filled in. A test that needs a default class time sets
  // defaultTime and duration on the returned record.
  GlobalSettingsData s = GlobalSettingsData::makeEmpty();
  s.rotationSchedule = rotationScheduleFromWire(rotation);
  s.startWeek = rotationWeekFromValue("WEEKA");
  s.noOfWeeks = numberOfDaysFromValue(weeks);
  // The start letter and the count work together: "H" with 5 stands for H, I, J, A, B, because the
  // letters wrap round after J.
  s.startDay = rotationDayFromValue(startDay);
  s.numberOfDays = numberOfDaysFromValue(days);
  return s;
}

// One year holding one term. The cubit offers them as a flat list, the year first and its term
// after it, which is why the rows below use academicYears.at(0) for the whole year and at(1) for
// "Spring".
AcademicYearModel year() {
  AcademicYearModel spring;
  spring.id = "term-2";
  spring.title = "Spring";
  AcademicYearModel y;
  y.id = "year-1";
  y.title = "2024/25";
  y.terms = {spring};
  return y;
}

// A form that is open and fully loaded, with recording use cases in place of the server. Each test
// case builds its own, so recorded calls and signals start from nothing.
struct ClassForm {
  explicit ClassForm(CreateFormArgs args = kArgs, GlobalSettingsData studentSettings = settings("FIXED")) {
    // The settings answer has to be in place before create(), because create() already starts the
    // loads.
    getSettings->answer = SettingsScreenResponseModel{.success = true, .data = std::move(studentSettings)};
    // No analytics is passed, which the cubit accepts as "log nothing".
    cubit = CreateClassCubit::create({.getSubjects = getSubjects,
                                      .getSettings = getSettings,
                                      .getAcademicYears = getYears,
                                      .addClass = add,
                                      .scheduleChanged = changed},
                                     args);
    // The listener captures this, so a ClassForm has to stay where it was built; the tests keep it
    // as a local variable.
    changed->addListener([this] { ++signals; });
    // Lets the subject, settings and year loads finish. Without it basics() would call front() on
    // a subject list that is still empty.
    tester.runAsync();
  }
  ~ClassForm() { cubit->close(); }
  // Gives the request body that went out and what submit() answered; the body reads "none" when no
  // request was made.
  std::pair<std::string, bool> save() { return testing::submitForm(tester, cubit, *add); }
  // Fills what every kind of class needs. The spaces round the name are deliberate: the state
  // keeps them, while the expected bodies hold the trimmed "Algebra II".
  void basics() {
    cubit->updateName(" Algebra II ");
    cubit->selectSubject(cubit->state().subjectChoice.subjects.front());
  }

  // Declared first so that it is destroyed last, after the cubit and the use cases that ran on it.
  ui::WidgetTester tester;  // the clock reads 2025-03-10
  std::shared_ptr<GetSubjects> getSubjects = std::make_shared<GetSubjects>(
      ManageSubjectResponseModel{.success = true, .data = {SubjectModel{.id = "s-1", .color = "#112233", .title = "Maths"}}});
  // A placeholder answer; the constructor replaces it before the cubit exists.
  std::shared_ptr<GetSettings> getSettings = std::make_shared<GetSettings>(SettingsScreenResponseModel{});
  std::shared_ptr<GetYears> getYears =
      std::make_shared<GetYears>(AcademicYearListingResponseModel{.success = true, .data = {year()}});
  std::shared_ptr<AddClass> add = std::make_shared<AddClass>(ScheduleItem{});
  std::shared_ptr<ParentScheduleChangedNotifier> changed = std::make_shared<ParentScheduleChangedNotifier>();
  // Null until the constructor body sets it, since the loads must not start before the settings
  // answer is ready.
  std::shared_ptr<CreateClassCubit> cubit;
  int signals = 0;
};

// Runs each kind of class from opened form to sent body. The body is compared as an exact string,
// so a changed field order or an extra key fails the row as surely as a wrong value.
TEST(CreateClassCubit, SendsEachKindOfClassToTheStudentsPlanner) {
  struct Row {
    const char* note;
    CreateFormArgs args;
    GlobalSettingsData studentSettings;
    std::function<void(CreateClassCubit&)> fill;
    std::string body;
  };
  CreateFormArgs fromCell = kArgs;
  // A date in the arguments opens the form as "once", so this row never sets the schedule type.
  // Only the day is taken from it: the body has 08:15 from updateStartTime on 14 March, not 09:00.
  fromCell.preferredDate = DateTime::local(2025, 3, 14, 9, 0);
  const Row rows[] = {
      {"once on the cell's date, with teacher and room", fromCell, settings("FIXED"),
       [](CreateClassCubit& c) {
         c.updateTeacher(" Ms Rivera ");
         c.updateRoom("Rm 301");
         c.updateStartTime({8, 15});
         c.updateEndTime({9, 0});
       },
       R"({"entity_type":"CLASS","type":"ONCE","meta_data":{"mode":"inPerson","module":"Algebra II","teacher":"Ms Rivera",)"
       R"("room":"Rm 301"},"is_reoccuring":false,"start_time":"2025-03-14T08:15:00.000","end_time":"2025-03-14T09:00:00.000",)"
       R"("subject_id":"s-1",)" + std::string(kParent) + "}"},
      {"weekly time slots in a term: days in week order, each slot its own times", kArgs, settings("FIXED"),
       [](CreateClassCubit& c) {
         // Wednesday is switched on before Monday, yet the body lists MON, WED: a time slot keeps
         // its days in a set, which sorts them.
         c.toggleTimeSlotDay(1, RepeatDay::wednesday);
         c.toggleTimeSlotDay(1, RepeatDay::monday);
         // The new slot gets id 2, which the next calls use. The top-level start_time and end_time
         // still come from the first slot, 11:00 to 12:05, while Friday's 14:00 to 15:00 appears
         // only in rotational_data.
         c.addTimeSlot();
         c.toggleTimeSlotDay(2, RepeatDay::friday);
         c.updateTimeSlotStartTime(2, {14, 0});
         c.updateTimeSlotEndTime(2, {15, 0});
         c.updateDatesSelection(DatesSelectionEnum::academicYear);
         // Choosing a term sends two ids, the year it belongs to and its own.
         c.selectAcademicYear(c.state().academicYears.at(1));  // the year's term
       },
       R"({"entity_type":"CLASS","type":"WEEKLY_V2","meta_data":{"mode":"inPerson","module":"Algebra II"},)"
       R"("is_reoccuring":true,"start_time":"2025-03-10T11:00:00.000","end_time":"2025-03-10T12:05:00.000",)"
       R"("subject_id":"s-1","rotational_data":[{"days":["MON","WED"],"start_time":"2025-03-10T11:00:00.000",)"
       R"("end_time":"2025-03-10T12:05:00.000"},{"days":["FRI"],"start_time":"2025-03-10T14:00:00.000",)"
       R"("end_time":"2025-03-10T15:00:00.000"}],"academic_year_id":"year-1","term_id":"term-2",)" + std::string(kParent) + "}"},
      {"a week rotation over a manual range", kArgs, settings("WEEK_ROTATION", 2),
       [](CreateClassCubit& c) {
         c.updateScheduleType(ParentClassScheduleType::rotational);
         // Week rotations hand over their slots whole. The top-level times follow the slot, 13:00
         // to 14:00, not the form's initial 11:00 to 12:05.
         c.onWeeklySlotsChanged({RotationalDate{.type = "WEEKB",
                                                .days = {"TUE"},
                                                .startTime = DateTime::local(2025, 3, 10, 13, 0),
                                                .endTime = DateTime::local(2025, 3, 10, 14, 0)}});
         c.updateDatesSelection(DatesSelectionEnum::manual);
         c.updateReocurranceStart(DateTime::local(2025, 3, 17));
         // The 08:00 is there to be dropped: the range must include its last day in full, so the
         // body ends it at 23:59:59 on 30 June.
         c.updateReocurranceEnd(DateTime::local(2025, 6, 30, 8, 0));
       },
       R"({"entity_type":"CLASS","type":"ROTATIONAL","meta_data":{"mode":"inPerson","module":"Algebra II"},)"
       R"("is_reoccuring":true,"start_time":"2025-03-10T13:00:00.000","end_time":"2025-03-10T14:00:00.000",)"
       R"("subject_id":"s-1","reoccurance_start":"2025-03-17T00:00:00.000","reoccurance_end":"2025-06-30T23:59:59.000",)"
       R"("rotational_data":[{"type":"WEEKB","days":["TUE"],"start_time":"2025-03-10T13:00:00.000",)"
       R"("end_time":"2025-03-10T14:00:00.000"}],"rotation_type":"WEEK_ROTATION","day_type":"DAY_OF_WEEK",)" +
           std::string(kParent) + "}"},
      {"lettered days in a whole year: only the year's id", kArgs, settings("DAY_ROTATION", 0, "H", 5),
       [](CreateClassCubit& c) {
         c.updateScheduleType(ParentClassScheduleType::rotational);
         // Switches the slots from days of the week to letters, which gives both the slot's type
         // and day_type the value ROTATION_DAY.
         c.updateRotDayType(NewTimeDayTypeEnum::rotational);
         // H before A must come out as H, A. Rotation slots keep their days in a vector in the
         // order chosen, unlike the sorted set of a weekly time slot.
         c.toggleRotSlotDay(1, "H");
         c.toggleRotSlotDay(1, "A");
         c.updateDatesSelection(DatesSelectionEnum::academicYear);
         // The first entry is the year itself, so no term_id may appear in the body.
         c.selectAcademicYear(c.state().academicYears.at(0));
       },
       R"({"entity_type":"CLASS","type":"ROTATIONAL","meta_data":{"mode":"inPerson","module":"Algebra II"},)"
       R"("is_reoccuring":true,"start_time":"2025-03-10T11:00:00.000","end_time":"2025-03-10T12:05:00.000",)"
       R"("subject_id":"s-1","rotational_data":[{"type":"ROTATION_DAY","days":["H","A"],)"
       R"("start_time":"2025-03-10T11:00:00.000","end_time":"2025-03-10T12:05:00.000"}],"rotation_type":"DAY_ROTATION",)"
       R"("day_type":"ROTATION_DAY","academic_year_id":"year-1",)" + std::string(kParent) + "}"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    ClassForm form(row.args, row.studentSettings);
    form.basics();
    row.fill(*form.cubit);
    auto [body, created] = form.save();
    EXPECT_EQ(body, row.body);
    EXPECT_TRUE(created);
    EXPECT_EQ(form.signals, 1);
    // An ASSERT, because the next line indexes calls[0] and must not run when nothing was
    // recorded.
    ASSERT_EQ(form.add->calls.size(), 1u);
    // The student's id travels in the query and is absent from the body, so the body comparison
    // alone would not notice a wrong student.
    EXPECT_EQ(boost::json::serialize(form.add->calls[0].queryParams()), R"({"child_id":"kid-1"})");
  }
}

// Covers what the student's settings decide: the default time, the rotation letters and weeks, and
// when the default gives way to a time the parent has chosen.
TEST(CreateClassCubit, TheStudentsSettingsGiveTheDefaultTimeAndTheRotationLetters) {
  GlobalSettingsData lettered = settings("DAY_ROTATION", 0, "H", 5);
  // Only the time of day matters; the January date must not reach the form. 8:30 plus the 50
  // minutes below gives an end of 9:20.
  lettered.defaultTime = DateTime::local(2025, 1, 1, 8, 30);
  lettered.duration = CustomDurationModel{"50 minutes", 50};
  ClassForm form(kArgs, lettered);
  const CreateClassState& s = form.cubit->state();
  EXPECT_EQ(s.scheduleType, ParentClassScheduleType::repeating);  // opened from "+"
  EXPECT_EQ(s.startTime, (TimeOfDay{8, 30}));
  EXPECT_EQ(s.endTime, (TimeOfDay{9, 20}));
  // The default also goes into the slot that already exists, not just into the form's own start
  // and end.
  EXPECT_EQ(s.timeSlots.front().endTime, (TimeOfDay{9, 20}));
  EXPECT_EQ(form.cubit->letteredDays(), (std::vector<std::string>{"H", "I", "J", "A", "B"}));
  EXPECT_TRUE(form.cubit->weekLetters().empty());
  EXPECT_EQ(form.cubit->rotationalScheduleType(), RotationScheduleTypeEnum::lettered);
  // New slots start at 11:00 whatever the settings say.
  form.cubit->addTimeSlot();
  EXPECT_EQ(form.cubit->state().timeSlots.back().startTime, (TimeOfDay{11, 0}));

  // A time the parent chose first stays when the settings arrive later.
  ClassForm late;
  // The form has already loaded with its first settings, so only the reload that changeChild()
  // starts sees this answer.
  late.getSettings->answer = SettingsScreenResponseModel{.success = true, .data = lettered};
  // The delay holds the settings back, so that updateStartTime() below lands while they are still
  // loading.
  late.getSettings->wait = std::chrono::seconds(1);
  late.cubit->changeChild(Children{.childId = "kid-2", .childName = "Leo"});
  late.cubit->updateStartTime({7, 0});
  // Two seconds outlast the one-second wait; runAsync() then delivers the settings.
  late.tester.clock().advance(std::chrono::seconds(2));
  late.tester.runAsync();
  EXPECT_EQ(late.cubit->state().startTime, (TimeOfDay{7, 0}));
  // One chosen time holds off the whole default, not just its own half: the end stays at the
  // initial 12:05 instead of moving to 9:20.
  EXPECT_EQ(late.cubit->state().endTime, (TimeOfDay{12, 5}));

  // Three weeks counted from week A give the labels A, B and C.
  ClassForm weeks(kArgs, settings("WEEK_ROTATION", 3));
  std::vector<std::string> labels;
  for (const auto& w : weeks.cubit->weekLetters()) labels.push_back(w.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"Week A", "Week B", "Week C"}));
}

// Covers the slot rules, and what a change of schedule type throws away and what it keeps.
TEST(CreateClassCubit, SlotsAndTheTypeChangeAsTheFormSays) {
  ClassForm form;
  form.basics();
  form.cubit->updateTeacher("Ms Rivera");
  form.cubit->removeTimeSlot(1);  // the only slot stays
  EXPECT_EQ(form.cubit->state().timeSlots.size(), 1u);
  form.cubit->addTimeSlot();
  form.cubit->addTimeSlot();
  // Ids are not renumbered after a removal: taking 2 out of 1, 2, 3 leaves 1 and 3, so an id held
  // by the page still points at the same slot.
  form.cubit->removeTimeSlot(2);
  std::vector<int> ids;
  for (const auto& slot : form.cubit->state().timeSlots) ids.push_back(slot.id);
  EXPECT_EQ(ids, (std::vector<int>{1, 3}));
  // Set only so that the type change has a date to clear.
  form.cubit->updateSelectedDate(DateTime::local(2025, 3, 20));
  // The change to "once" goes back to a single slot and drops the date, but keeps the name,
  // teacher and subject. A date therefore has to be picked after the type, not before.
  form.cubit->updateScheduleType(ParentClassScheduleType::once);
  const CreateClassState& s = form.cubit->state();
  EXPECT_EQ(s.timeSlots.size(), 1u);
  EXPECT_FALSE(s.selectedDate.has_value());
  EXPECT_EQ(s.name, " Algebra II ");
  EXPECT_EQ(s.teacher, "Ms Rivera");
  EXPECT_TRUE(s.subjectChoice.selectedSubject.has_value());
}

// Checks each refusal twice, as validate()'s message and as a submit() that sends nothing.
// validate() reports only the first problem, so each row fills in whatever is checked earlier and
// leaves one thing wrong.
TEST(CreateClassCubit, RefusesWhatCannotBeSaved) {
  struct Row {
    const char* note;
    GlobalSettingsData studentSettings;
    std::function<void(CreateClassCubit&)> fill;
    // Optional only to match what validate() returns, so the two compare directly; each row sets a
    // message.
    std::optional<std::string> problem;
  };
  const Row rows[] = {
      {"a blank name", settings("FIXED"), [](CreateClassCubit& c) { c.updateName(" "); }, "Please enter a class name"},
      {"no subject", settings("FIXED"), [](CreateClassCubit& c) { c.updateName("Art"); }, "Please choose a subject"},
      {"once without a date", settings("FIXED"),
       [](CreateClassCubit& c) {
         c.updateName("Art");
         c.selectSubject(c.state().subjectChoice.subjects.front());
         // The arguments carry no date and none is picked afterwards, so the date is what is
         // missing.
         c.updateScheduleType(ParentClassScheduleType::once);
       },
       "Please select a date"},
      {"a time slot without a day", settings("FIXED"),
       [](CreateClassCubit& c) {
         c.updateName("Art");
         c.selectSubject(c.state().subjectChoice.subjects.front());
       },
       "Please select at least one day for each time slot"},
      {"a slot ending before it starts", settings("FIXED"),
       [](CreateClassCubit& c) {
         c.updateName("Art");
         c.selectSubject(c.state().subjectChoice.subjects.front());
         // Without a day the row would stop at the message about missing days and never reach the
         // times.
         c.toggleTimeSlotDay(1, RepeatDay::monday);
         // The start stays at 11:00, so an end of 10:00 comes before it.
         c.updateTimeSlotEndTime(1, {10, 0});
       },
       "End time must be after start time in each slot"},
      {"rotational for a student without a rotation", settings("FIXED"),
       [](CreateClassCubit& c) {
         c.updateName("Art");
         c.selectSubject(c.state().subjectChoice.subjects.front());
         c.updateScheduleType(ParentClassScheduleType::rotational);
       },
       "Rotational scheduling is not configured for this student"},
      {"a week rotation without a week", settings("WEEK_ROTATION", 2),
       [](CreateClassCubit& c) {
         c.updateName("Art");
         c.selectSubject(c.state().subjectChoice.subjects.front());
         // The settings do have a rotation of two weeks, so the "not configured" check passes and
         // the missing week slots are what is reported.
         c.updateScheduleType(ParentClassScheduleType::rotational);
       },
       "Please enable at least one rotation week and select its days"},
      {"a term range without a term", settings("FIXED"),
       [](CreateClassCubit& c) {
         c.updateName("Art");
         c.selectSubject(c.state().subjectChoice.subjects.front());
         c.toggleTimeSlotDay(1, RepeatDay::monday);
         // The range type is chosen but no year or term, so the selection is still the empty
         // model.
         c.updateDatesSelection(DatesSelectionEnum::academicYear);
       },
       "Please select a term"},
      {"a manual range without its end", settings("FIXED"),
       [](CreateClassCubit& c) {
         c.updateName("Art");
         c.selectSubject(c.state().subjectChoice.subjects.front());
         c.toggleTimeSlotDay(1, RepeatDay::monday);
         c.updateDatesSelection(DatesSelectionEnum::manual);
         c.updateReocurranceStart(DateTime::local(2025, 3, 17));
       },
       "Please select an end date"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    ClassForm form(kArgs, row.studentSettings);
    row.fill(*form.cubit);
    EXPECT_EQ(form.cubit->validate(), row.problem);
    // submit() has to refuse by itself, even when the page has not asked validate() first.
    auto [body, created] = form.save();
    EXPECT_FALSE(created);
    EXPECT_EQ(body, "none");
    EXPECT_EQ(form.signals, 0);
  }
}

}  // namespace
}  // namespace create_class_cubit_test
}  // namespace plannora
