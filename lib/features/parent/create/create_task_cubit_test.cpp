// The parent's task form: the exact body it sends (with the student's id as the query and the
// parent's name and e-mail), the subject gate (never a placeholder's empty id), an answer for a
// student no longer shown, and what a save tells the portal (also when the form closed meanwhile).
#include "lib/features/parent/create/create_task_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/parent/create/create_form_testing.h"

namespace plannora {
namespace create_task_cubit_test {
namespace {

using testing::RecordingUseCase;
using GetSubjects = RecordingUseCase<ManageSubjectResponseModel, std::string>;
using AddTasks = RecordingUseCase<ScheduleItem, TasksParams>;

// Builds a subject record with just the fields the form reads: id, name and colour.
SubjectModel subject(const char* id, const char* name, const char* color) {
  return SubjectModel{.id = id, .color = color, .title = name};
}

// Without a preferred date the task is due tomorrow, 2025-03-11 on the tester's clock.
const CreateFormArgs kArgs{.childId = "kid-1",
                           .studentName = "Emma Stone",
                           .grade = "Grade 8",
                           .parentName = "Ada Lovelace",
                           .parentEmail = "ada@example.com"};

// An open task form with fakes for loading subjects and saving. By default the student has one
// subject and the load succeeds; `subjectsFail` turns the load into an error.
struct TaskForm {
  explicit TaskForm(CreateFormArgs args = kArgs, std::vector<SubjectModel> subjects = {subject("s-1", "Maths", "#112233")},
                    bool subjectsFail = false) {
    getSubjects->answer = ManageSubjectResponseModel{.success = true, .data = std::move(subjects)};
    // Replaces the answer set just above, so the `subjects` argument has no effect when the load
    // fails.
    if (subjectsFail) getSubjects->answer = std::unexpected(ServerFailure("No Internet Connection"));
    // Has to come after the answer is set, because create() starts the subject load at once.
    // Analytics is left out, which means nothing is logged.
    cubit = CreateTaskCubit::create({.getSubjects = getSubjects, .addTasks = add, .scheduleChanged = changed}, args);
    changed->addListener([this] { ++signals; });
    // Lets the load finish, so tests can use the subjects straight after construction.
    tester.runAsync();
  }
  // Closes the form while the tester and the fakes are still alive.
  ~TaskForm() { cubit->close(); }
  // Saves and answers the body sent ("none" when nothing was sent) and whether it was created.
  std::pair<std::string, bool> save() { return testing::submitForm(tester, cubit, *add); }

  ui::WidgetTester tester;  // the clock reads 2025-03-10
  std::shared_ptr<GetSubjects> getSubjects = std::make_shared<GetSubjects>(ManageSubjectResponseModel{});
  std::shared_ptr<AddTasks> add = std::make_shared<AddTasks>(ScheduleItem{});
  std::shared_ptr<ParentScheduleChangedNotifier> changed = std::make_shared<ParentScheduleChangedNotifier>();
  std::shared_ptr<CreateTaskCubit> cubit;
  // Counts how often the portal was told that the schedule changed.
  int signals = 0;
};

// Compares whole serialized bodies, so a missing optional key is checked as strictly as a present
// one.
TEST(CreateTaskCubit, SendsTheTaskToTheStudentsPlannerWithTheParentsName) {
  struct Row {
    const char* note;
    CreateFormArgs args;
    std::vector<SubjectModel> subjects;
    std::function<void(CreateTaskCubit&)> fill;
    const char* body;
  };
  CreateFormArgs fromCell = kArgs;
  // The 15:45 is a decoy: the row expects the picked 07:05 on this day.
  fromCell.preferredDate = DateTime::local(2025, 3, 14, 15, 45);
  CreateFormArgs noParent = kArgs;
  // The e-mail stays set, which shows that a blank name alone is enough to drop parent_metadata
  // from the body.
  noParent.parentName = "";
  const Row rows[] = {
      {"from \"+\": due tomorrow at 23:00, trimmed title, no details",
       kArgs, {subject("s-1", "Maths", "#112233")},
       [](CreateTaskCubit& c) {
         c.updateTitle("  Practice set 9 ");
         // Safe to take the front, as the fixture has already run the load and this row supplies a
         // subject.
         c.selectSubject(c.state().subjectChoice.subjects.front());
       },
       R"({"entity_type":"TASK","subject_id":"s-1","meta_data":{"title":"Practice set 9","type":"assignment"},)"
       R"("type":"ONCE","is_reoccuring":false,"due_date":"2025-03-11T23:00:00.000","task_has_time":true,)"
       R"("parent_metadata":{"name":"Ada Lovelace","email":"ada@example.com"}})"},
      {"from a date cell, with a kind, a picked time and details",
       fromCell, {subject("s-1", "Maths", "#112233"), subject("s-2", "Art", "#445566")},
       [](CreateTaskCubit& c) {
         c.updateTitle("Essay draft");
         c.selectSubject(c.state().subjectChoice.subjects[1]);
         // The one kind whose wire text has a capital inside, so it would reveal a plain
         // lower-casing of the name.
         c.selectTaskType(ParentTaskType::groupProject);
         c.updateDueTime({7, 5});
         // Expected as "two pages": details are trimmed like the title, and rows that leave them
         // blank have no description key.
         c.updateDetails(" two pages ");
       },
       R"({"entity_type":"TASK","subject_id":"s-2","meta_data":{"title":"Essay draft","description":"two pages",)"
       R"("type":"groupProject"},"type":"ONCE","is_reoccuring":false,"due_date":"2025-03-14T07:05:00.000",)"
       R"("task_has_time":true,"parent_metadata":{"name":"Ada Lovelace","email":"ada@example.com"}})"},
      {"a student without subjects: saved without one",
       kArgs, {},
       [](CreateTaskCubit& c) {
         // No subject is selected; because the loaded list is empty, the save goes through and the
         // body has no subject_id.
         c.updateTitle("Read chapter 3");
         c.selectTaskType(ParentTaskType::reading);
       },
       R"({"entity_type":"TASK","meta_data":{"title":"Read chapter 3","type":"reading"},"type":"ONCE",)"
       R"("is_reoccuring":false,"due_date":"2025-03-11T23:00:00.000","task_has_time":true,)"
       R"("parent_metadata":{"name":"Ada Lovelace","email":"ada@example.com"}})"},
      {"no parent name: no parent_metadata",
       noParent, {subject("s-1", "Maths", "#112233")},
       [](CreateTaskCubit& c) {
         c.updateTitle("Quiz");
         c.selectSubject(c.state().subjectChoice.subjects.front());
       },
       R"({"entity_type":"TASK","subject_id":"s-1","meta_data":{"title":"Quiz","type":"assignment"},)"
       R"("type":"ONCE","is_reoccuring":false,"due_date":"2025-03-11T23:00:00.000","task_has_time":true})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    TaskForm form(row.args, row.subjects);
    row.fill(*form.cubit);
    auto [body, created] = form.save();
    EXPECT_EQ(body, row.body);
    EXPECT_TRUE(created);
    // Stops here if the count is wrong, since the next line reads the first call.
    ASSERT_EQ(form.add->calls.size(), 1u);
    EXPECT_EQ(boost::json::serialize(form.add->calls[0].queryParams()), R"({"child_id":"kid-1"})");
  }
}

// Separates a student known to have no subjects, who may save without one, from a student whose
// subjects could not be loaded, who may not.
TEST(CreateTaskCubit, NeverSavesWithoutARealSubjectUnlessTheStudentHasNone) {
  struct Row {
    const char* note;
    bool answerSubjects;  // false: the subjects never arrive (the request fails)
    std::vector<SubjectModel> subjects;
    std::function<void(CreateTaskCubit&)> fill;
    std::optional<std::string> problem;
  };
  const Row rows[] = {
      {"a blank title comes first", true, {subject("s-1", "Maths", "#112233")},
       [](CreateTaskCubit& c) { c.updateTitle("   "); }, "Please enter a title"},
      {"no subject chosen", true, {subject("s-1", "Maths", "#112233")},
       [](CreateTaskCubit& c) { c.updateTitle("Quiz"); }, "Please choose a subject"},
      {"a placeholder subject (no id) while the student's subjects failed to load", false, {},
       [](CreateTaskCubit& c) {
         c.updateTitle("Quiz");
         // Placeholders carry a name and a colour but an empty id, so choosing one must leave the
         // form just as unsavable as choosing nothing.
         c.selectSubject(kDefaultSubjectOptions().front());
       },
       "Please choose a subject"},
      {"the student has no subjects", true, {}, [](CreateTaskCubit& c) { c.updateTitle("Quiz"); }, std::nullopt},
      {"a subject of the student's", true, {subject("s-1", "Maths", "#112233")},
       [](CreateTaskCubit& c) {
         c.updateTitle("Quiz");
         c.selectSubject(c.state().subjectChoice.subjects.front());
       },
       std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    // The last argument is "should fail", the opposite of the row's `answerSubjects`.
    TaskForm form(kArgs, row.subjects, !row.answerSubjects);
    // Confirms that the load ended the way the row intends before the gate is judged.
    EXPECT_EQ(form.cubit->state().subjectChoice.hasSubjectsError, !row.answerSubjects);
    row.fill(*form.cubit);
    EXPECT_EQ(form.cubit->validate(), row.problem);
    auto [body, created] = form.save();
    EXPECT_EQ(created, !row.problem.has_value());
    // For a valid row the body is left unchecked, as the previous test covers its content.
    if (row.problem) EXPECT_EQ(body, "none");
  }
}

// Two loads overlap: a slow one for the first student and a quick one for the second. Whatever
// order they finish in, the state must end with the second student's subjects.
TEST(CreateTaskCubit, AnAnswerForTheStudentBeforeAChangeIsDropped) {
  TaskForm form;
  // The first student's answer is slow and arrives after the second student's.
  form.getSubjects->wait = std::chrono::seconds(2);
  form.getSubjects->answer = ManageSubjectResponseModel{.data = {subject("old", "Old subject", "#000000")}};
  form.cubit->loadSubjects();
  // One second into the two-second wait, so the first student's reply is still pending when the
  // student changes.
  form.tester.clock().advance(std::chrono::seconds(1));
  // Takes the delay away so that the second student's request is answered straight away.
  form.getSubjects->wait.reset();
  form.getSubjects->answer = ManageSubjectResponseModel{.data = {subject("new", "Chemistry", "#00AA00")}};
  form.cubit->changeChild(Children{.childId = "kid-2", .childName = "Leo", .grade = "Grade 5"});
  // The change must show as loading at once, before the loop runs.
  EXPECT_TRUE(form.cubit->state().subjectChoice.isSubjectsLoading);
  form.tester.runAsync();
  // The old answer goes back in for the delayed reply: if that reply were applied, "old" would
  // appear in the list and the checks below would fail.
  form.getSubjects->answer = ManageSubjectResponseModel{.data = {subject("old", "Old subject", "#000000")}};
  // Brings the total to four seconds, well past the two-second wait, so the late reply has had its
  // chance to arrive.
  form.tester.clock().advance(std::chrono::seconds(3));
  form.tester.runAsync();
  const CreateTaskState& s = form.cubit->state();
  EXPECT_EQ(s.childId, "kid-2");
  EXPECT_EQ(s.studentName, "Leo");
  EXPECT_FALSE(s.subjectChoice.isSubjectsLoading);
  ASSERT_EQ(s.subjectChoice.subjects.size(), 1u);
  EXPECT_EQ(s.subjectChoice.subjects[0].id, "new");
  EXPECT_EQ(s.subjectChoice.subjects[0].color, ui::Color{0xFF00AA00});
  // The first kid-1 is the fixture's load, the second the slow reload, and kid-2 the change. The
  // late reply really was requested, so its absence means it was dropped.
  EXPECT_EQ(form.getSubjects->calls, (std::vector<std::string>{"kid-1", "kid-1", "kid-2"}));
}

// Fails a save and then repeats it on the same form, so it also shows that a failure leaves the
// form ready for another try.
TEST(CreateTaskCubit, ASaveTellsThePortalOnlyWhenTheTaskWasCreated) {
  TaskForm form;
  form.cubit->updateTitle("Quiz");
  form.cubit->selectSubject(form.cubit->state().subjectChoice.subjects.front());
  form.add->answer = std::unexpected(ServerFailure("Not connected to this student"));
  auto [failedBody, failed] = form.save();
  EXPECT_FALSE(failed);
  EXPECT_EQ(form.signals, 0);
  EXPECT_EQ(form.cubit->state().errorMessage, "Not connected to this student");
  EXPECT_FALSE(form.cubit->state().isSaving);
  EXPECT_EQ(form.cubit->state().title, "Quiz");  // the form keeps what was typed

  // Nothing else is changed before the retry: the title and the subject from the first attempt
  // must still be enough.
  form.add->answer = ScheduleItem{};
  auto [body, created] = form.save();
  EXPECT_TRUE(created);
  EXPECT_EQ(form.signals, 1);
  // Two requests but a single signal, so the failed attempt sent its request without telling the
  // portal.
  EXPECT_EQ(form.add->calls.size(), 2u);
}

// The page may go (the parent leaves) while the task is being saved: the task is on the student's
// planner all the same, so the portal still hears of it.
TEST(CreateTaskCubit, ATaskSavedWhileItsFormClosesStillReachesThePortal) {
  TaskForm form;
  form.cubit->updateTitle("Quiz");
  form.cubit->selectSubject(form.cubit->state().subjectChoice.subjects.front());
  // Keeps the save in flight long enough for the form to be closed in the middle of it.
  form.add->wait = std::chrono::seconds(2);
  // Starts as true so that the final check proves submit() really answered false.
  bool created = true;
  auto submit = [](std::shared_ptr<CreateTaskCubit> c, bool* out) -> Task<void> { *out = co_await c->submit(); };
  // Started by hand rather than through save(), because the test has to step in between sending
  // and the answer.
  spawn(clock().executor(), submit(form.cubit, &created), "submit");
  form.tester.runAsync();
  // The request must be out before the form closes, otherwise the test would not exercise a save
  // in flight.
  ASSERT_EQ(form.add->calls.size(), 1u);
  form.cubit->close();
  // Passes the two-second wait, so the answer arrives at a cubit that is already closed.
  form.tester.clock().advance(std::chrono::seconds(3));
  form.tester.runAsync();
  EXPECT_FALSE(created);  // nobody is left to show the answer
  EXPECT_EQ(form.signals, 1);
}

}  // namespace
}  // namespace create_task_cubit_test
}  // namespace plannora
