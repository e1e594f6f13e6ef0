// The task creation form: the request it builds for each kind of task (exact JSON), the
// occurrence switch, what it takes from the repeat panel, the double tap, the late answer
// after a reset, failures and the quick-capture title.
#include "lib/features/editors/tasks_screen_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/common/testing/editor_testing.h"

namespace plannora {
namespace tasks_screen_cubit_test {
namespace {

using testing::RecordingUseCase;
using AddTasks = RecordingUseCase<ScheduleItem, TasksParams>;

ScheduleItem savedTask() {
  ScheduleItem item;
  item.id = "t1";
  item.scheduleId = "s-t1";
  return item;
}

// Each test builds its own form around a real cubit, a recording use case and live notifiers, with
// getTimeFormat left unset because it is optional. A valid title and subject are filled in at
// construction, so a test that wants a blank or invalid form has to clear the title itself.
struct TaskForm {
  ui::WidgetTester tester;  // the clock reads 2025-03-10
  ui::GlobalKey<ui::FormState> formKey;
  std::shared_ptr<AddTasks> add = std::make_shared<AddTasks>(savedTask());
  std::shared_ptr<PendingQuickCaptureTitleNotifier> pendingTitle = std::make_shared<PendingQuickCaptureTitleNotifier>();
  std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate = std::make_shared<ScheduleUpdateNotifier>();
  std::shared_ptr<RefreshNotifyModel> refresh = std::make_shared<RefreshNotifyModel>();
  std::shared_ptr<CalendarRefreshNotifyModel> calendarRefresh = std::make_shared<CalendarRefreshNotifyModel>();
  // Members are initialised in declaration order, so the use case and the notifiers have to stay
  // declared above the cubit that receives them; moved below it, they would be read before they
  // are constructed.
  std::shared_ptr<TasksScreenCubit> cubit = std::make_shared<TasksScreenCubit>(TasksScreenCubit::Deps{
      .addTasks = add, .pendingTitle = pendingTitle, .scheduleUpdate = scheduleUpdate, .refresh = refresh,
      .calendarRefresh = calendarRefresh});

  TaskForm() {
    // The validator reads the controller's text each time it runs, so clearing the title later
    // makes the same form invalid; an empty string means the field passes.
    testing::pumpForm(tester, formKey,
                      [this] { return cubit->titleController.text().empty() ? kPleaseEnterTaskTitle : ""; });
    cubit->titleController.setText("Essay");
    cubit->onSubjectChangeListener({"History", "#ff0000", "sub1"});
  }
  ~TaskForm() { cubit->close(); }
  // Serialises the i-th recorded request, counting from zero. The result is compared as text, so a
  // change in key order fails a test as much as a changed value does.
  std::string sent(std::size_t i = 0) const { return boost::json::serialize(add->calls.at(i).toJson()); }
};

TEST(TasksScreenCubit, RequestBodies) {
  struct Row {
    const char* note;
    std::function<void(TasksScreenCubit&)> fill;
    const char* json;
  };
  // WED is listed before MON so that the expected bodies show the picked order surviving; sorting
  // the days by week would break both weekly rows.
  const auto weekly = [](TasksScreenCubit& c, std::optional<TimeOfDay> time) {
    auto panel = RepeatSettingBottomSheetState{}.copyWith(
        {.selectedRepeating = repeatingTypeList()[1],
         .selectedWeekTime = time,
         .selectedWeekStartDate = std::optional<DateTime>(DateTime::local(2025, 3, 10)),
         .selectedWeekEndDate = std::optional<DateTime>(DateTime::local(2025, 6, 30)),
         .selectedRepeatDay = std::vector<DayOfWeekModel>{dayOfWeekFromWire("WED"), dayOfWeekFromWire("MON")}});
    c.onOccurChangeListener(generalOccurrenceList()[1]);
    c.onRepeatingSettingsSaved(panel);
  };
  const Row rows[] = {
      {"once, a date without a time: due at the day's last second",
       [](TasksScreenCubit& c) {
         c.onDateChangeListener(DateTime::local(2025, 3, 14));
         // Entry 3 of the type list reaches the body as "essay"; the rows that pick no type expect
         // no type key in meta_data.
         c.onTaskTypeChangeListener(tasksTypeList()[3]);
       },
       R"({"entity_type":"TASK","subject_id":"sub1","meta_data":{"title":"Essay","type":"essay"},"type":"ONCE",)"
       R"("is_reoccuring":false,"due_date":"2025-03-14T23:59:59.000","task_has_time":false})"},
      {"once, a date and a time",
       [](TasksScreenCubit& c) {
         c.onDateChangeListener(DateTime::local(2025, 3, 14));
         // Only 16:45 is taken from this value: joined to the picked 14 March it gives
         // 2025-03-14T16:45, and the 2000-01-01 part is dropped.
         c.onEndTimeChangeListener(DateTime::local(2000, 1, 1, 16, 45));
         c.descriptionController.setText("two pages");
       },
       R"({"entity_type":"TASK","subject_id":"sub1","meta_data":{"title":"Essay","description":"two pages"},)"
       R"("type":"ONCE","is_reoccuring":false,"due_date":"2025-03-14T16:45:00.000","task_has_time":true})"},
      {"weekly with a time: today at that time, days in the order picked",
       [&](TasksScreenCubit& c) { weekly(c, TimeOfDay{9, 30}); },
       R"({"entity_type":"TASK","subject_id":"sub1","meta_data":{"title":"Essay"},"type":"WEEKLY",)"
       R"("is_reoccuring":true,"due_date":"2025-03-10T09:30:00.000","days":["WED","MON"],)"
       R"("reoccurance_start":"2025-03-10T00:00:00.000","reoccurance_end":"2025-06-30T00:00:00.000",)"
       R"("task_has_time":true})"},
      {"weekly without a time: no due date",
       [&](TasksScreenCubit& c) { weekly(c, std::nullopt); },
       R"({"entity_type":"TASK","subject_id":"sub1","meta_data":{"title":"Essay"},"type":"WEEKLY",)"
       R"("is_reoccuring":true,"days":["WED","MON"],)"
       R"("reoccurance_start":"2025-03-10T00:00:00.000","reoccurance_end":"2025-06-30T00:00:00.000",)"
       R"("task_has_time":false})"},
      {"monthly: the month day, no weekdays",
       [](TasksScreenCubit& c) {
         c.onOccurChangeListener(generalOccurrenceList()[1]);
         // The panel holds FRI here, yet the expected body has no days key, which shows that a
         // monthly choice leaves weekdays behind. Month day 31 is sent as picked although April,
         // the start month, has 30 days, and with no time chosen there is no due_date.
         c.onRepeatingSettingsSaved(RepeatSettingBottomSheetState{}.copyWith(
             {.selectedRepeating = repeatingTypeList()[2],
              .selectedRepeatDay = std::vector<DayOfWeekModel>{dayOfWeekFromWire("FRI")},
              .selectedMonthStartDate = std::optional<DateTime>(DateTime::local(2025, 4, 1)),
              .selectedMonthEndDate = std::optional<DateTime>(DateTime::local(2025, 9, 1)),
              .selectedMonthDay = 31}));
       },
       R"({"entity_type":"TASK","subject_id":"sub1","meta_data":{"title":"Essay"},"type":"MONTHLY",)"
       R"("is_reoccuring":true,"reoccurance_start":"2025-04-01T00:00:00.000",)"
       R"("reoccurance_end":"2025-09-01T00:00:00.000","month_day":31,"task_has_time":false})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    // A new form per row keeps the picks and recorded calls of one row out of the next.
    TaskForm form;
    row.fill(*form.cubit);
    form.cubit->onSubmit(form.formKey);
    form.tester.runAsync();
    // sent() reads call 0, so a wrong count has to stop the test here. ASSERT returns from the
    // whole test body, which means the rows after a failing one are not run.
    ASSERT_EQ(form.add->calls.size(), 1u);
    EXPECT_EQ(form.sent(), row.json);
    EXPECT_TRUE(form.cubit->state().isFormSubmitted);
    EXPECT_FALSE(form.cubit->state().isButtonPressed);
    EXPECT_EQ(form.cubit->state().savedItem->id, "t1");
  }
}

TEST(TasksScreenCubit, ASuccessTellsTheDashboardCalendarAndLists) {
  TaskForm form;
  int pulses = 0;
  form.scheduleUpdate->addListener([&] { ++pulses; });
  form.cubit->onDateChangeListener(DateTime::local(2025, 3, 14));
  form.cubit->onSubmit(form.formKey);
  form.tester.runAsync();
  EXPECT_EQ(pulses, 1);
  EXPECT_EQ(form.scheduleUpdate->value().kind, ScheduleUpdateNotifierEnum::tasks);
  EXPECT_EQ(form.refresh->value(), RefreshModes::dashboard);
  EXPECT_TRUE(form.calendarRefresh->value().has_value());
}

TEST(TasksScreenCubit, ADoubleTapSendsOneRequest) {
  TaskForm form;
  // The two-second wait holds the save open. runAsync starts it without moving the clock that far,
  // so isButtonPressed is still true when the second tap arrives.
  form.add->wait = std::chrono::seconds(2);
  form.cubit->onDateChangeListener(DateTime::local(2025, 3, 14));
  form.cubit->onSubmit(form.formKey);
  form.tester.runAsync();
  EXPECT_TRUE(form.cubit->state().isButtonPressed);
  form.cubit->onSubmit(form.formKey);  // the second tap while the first save runs
  // Three seconds outlasts the two-second wait, so the first save finishes; a single recorded call
  // then shows that the second tap was ignored and not queued.
  form.tester.clock().advance(std::chrono::seconds(3));
  EXPECT_EQ(form.add->calls.size(), 1u);
  EXPECT_TRUE(form.cubit->state().isFormSubmitted);
}

TEST(TasksScreenCubit, AnAnswerArrivingAfterAResetIsDropped) {
  TaskForm form;
  form.add->wait = std::chrono::seconds(2);
  form.cubit->onDateChangeListener(DateTime::local(2025, 3, 14));
  form.cubit->onSubmit(form.formKey);
  form.tester.runAsync();
  // The reset raises the generation while the answer is still pending, so the answer comes back
  // carrying an older number. The request itself has gone out and stays recorded; what is dropped
  // is its effect on the state and the refresh notifier.
  form.cubit->reset();
  form.tester.clock().advance(std::chrono::seconds(3));
  EXPECT_EQ(form.add->calls.size(), 1u);
  EXPECT_FALSE(form.cubit->state().isFormSubmitted);
  EXPECT_FALSE(form.cubit->state().savedItem.has_value());
  EXPECT_EQ(form.refresh->value(), RefreshModes::none);
}

TEST(TasksScreenCubit, AnInvalidFormSendsNothingAndOnlyMarksTheAttempt) {
  TaskForm form;
  form.cubit->titleController.clear();
  // Read before the submit: an equal number afterwards shows that validation failed before a
  // generation was used up.
  const int generation = form.cubit->submitGeneration();
  form.cubit->onSubmit(form.formKey);
  form.tester.runAsync();
  EXPECT_TRUE(form.add->calls.empty());
  EXPECT_TRUE(form.cubit->state().hasAttemptedSubmit);
  EXPECT_FALSE(form.cubit->state().isButtonPressed);
  EXPECT_EQ(form.cubit->submitGeneration(), generation);
}

TEST(TasksScreenCubit, AFailureKeepsTheFormAndShowsTheMessage) {
  TaskForm form;
  form.add->answer = std::unexpected(Failure(ServerFailure("Subject not found")));
  form.cubit->onDateChangeListener(DateTime::local(2025, 3, 14));
  form.cubit->onSubmit(form.formKey);
  form.tester.runAsync();
  EXPECT_TRUE(form.cubit->state().hasError);
  EXPECT_EQ(form.cubit->state().errorMessage, "Subject not found");
  EXPECT_FALSE(form.cubit->state().isButtonPressed);
  EXPECT_EQ(form.cubit->titleController.text(), "Essay");
  EXPECT_EQ(form.cubit->state().selectedDueDate, DateTime::local(2025, 3, 14));
  // The next emission clears the error.
  form.cubit->onTaskTypeChangeListener(tasksTypeList()[0]);
  EXPECT_FALSE(form.cubit->state().hasError);
}

TEST(TasksScreenCubit, BackToOnceClearsTheRepeatChoicesButKeepsTheTime) {
  TaskForm form;
  // The move to the 15th separates three candidates for the month day: 10 from the cubit's
  // creation, 3 from the panel and 15 from the clock. The expected 15 shows that going back to
  // "Once" reads today's date again.
  form.tester.clock().advance(std::chrono::hours(24 * 5));  // 2025-03-15
  form.cubit->onRepeatingSettingsSaved(RepeatSettingBottomSheetState{}.copyWith(
      {.selectedRepeating = repeatingTypeList()[1],
       .selectedWeekTime = std::optional<TimeOfDay>(TimeOfDay{8, 0}),
       .selectedRepeatDay = std::vector<DayOfWeekModel>{dayOfWeekFromWire("TUE")},
       .selectedMonthDay = 3}));
  // Saving the panel is enough to switch the form to repeating; no occurrence was picked before
  // it.
  EXPECT_EQ(form.cubit->state().selectedOccurs.value, GeneralOccurrenceListEnum::repeating);
  form.cubit->onOccurChangeListener(onceOccurrence());
  const auto& s = form.cubit->state();
  EXPECT_TRUE(s.selectedDays.empty());
  EXPECT_EQ(s.selectedRepeatingType.label, "Daily");
  EXPECT_EQ(s.selectedMonthDay, 15);
  EXPECT_EQ(s.repeatingStartTime, (TimeOfDay{8, 0}));
}

TEST(TasksScreenCubit, ResetKeepsSubjectsAndSettingsAndForgetsThePanel) {
  TaskForm form;
  SubjectModel maths;
  maths.id = "m1";
  maths.title = "Maths";
  maths.color = "#00ff00";
  form.cubit->setSubjectsList({maths});
  // Puts a panel state in place first; without it the later check that lastRepeatSheetState is
  // empty would prove nothing about reset.
  form.cubit->onRepeatingSettingsSaved(RepeatSettingBottomSheetState{});
  form.cubit->reset();
  const auto& s = form.cubit->state();
  EXPECT_EQ(s.allSubjects, (std::vector<CustomSubjectModel>{{"Maths", "#00ff00", "m1"}}));
  EXPECT_FALSE(s.lastRepeatSheetState.has_value());
  EXPECT_EQ(s.selectedSubject, CustomSubjectModel::empty);
  EXPECT_EQ(form.cubit->titleController.text(), "");
}

TEST(TasksScreenCubit, AQuickCaptureTitleFillsTheTitleOnce) {
  TaskForm form;
  form.cubit->titleController.clear();
  form.pendingTitle->setValue(std::string("Read chapter 4"));
  form.cubit->onInit();
  EXPECT_EQ(form.cubit->titleController.text(), "Read chapter 4");
  // Taking the title also empties the notifier, which is why the second onInit below leaves a
  // cleared field blank.
  EXPECT_FALSE(form.pendingTitle->value().has_value());
  form.cubit->titleController.clear();
  form.cubit->onInit();
  EXPECT_EQ(form.cubit->titleController.text(), "");
}

}  // namespace
}  // namespace tasks_screen_cubit_test
}  // namespace plannora
