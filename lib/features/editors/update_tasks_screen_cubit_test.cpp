// The task edit form: how it fills from the entry, the update it sends for each scope (exact
// JSON, only what changed for a series), deletes, and one request per double tap.
#include "lib/features/editors/update_tasks_screen_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/common/testing/editor_testing.h"
#include "lib/features/common/testing/signed_in_backend_testing.h"
#include "lib/features/details/edit_scope.h"
#include "lib/network/api_paths.h"

namespace plannora {
namespace update_tasks_screen_cubit_test {
namespace {

using testing::RecordingUseCase;
using UpdateTasks = RecordingUseCase<TaskResponseModel, UpdateTasksParams>;
using DeleteSchedule = RecordingUseCase<bool, DeleteScheduleParams>;

// Keeps the order of the names given. The order matters because the update lists weekdays as the
// form holds them, while the check for a change ignores it.
std::vector<DayOfWeekModel> days(std::initializer_list<const char*> wires) {
  std::vector<DayOfWeekModel> out;
  for (const char* w : wires) out.push_back(dayOfWeekFromWire(w));
  return out;
}

// An occurrence (12 March, 09:00) of a weekly series on Monday and Wednesday, 1 March - 30 June.
ScheduleItem weeklyOccurrence() {
  ScheduleItem e;
  // The two ids tell the scopes apart: an update or delete of this occurrence goes to occ1, one of
  // the whole series to ser1.
  e.id = "occ1";
  e.scheduleId = "ser1";
  e.entityType = ScheduleItemType::task;
  e.subjectId = "sub1";
  e.subject.name = "History";
  e.subject.color = "#aa0000";
  e.metaData.title = "Read";
  e.metaData.type = AllScheduleTaskType::essay;
  e.occurrenceModel = generalOccurrenceList()[1];
  e.type = "WEEKLY";
  e.days = days({"MON", "WED"});
  // 12 March 2025 is a Wednesday, one of the series' own weekdays, and two days after the clock's
  // 10 March. A due date therefore shows whether its day came from the entry or from the clock.
  e.startTime = "2025-03-12T09:00:00.000";
  e.endTime = "2025-03-12T09:00:00.000";
  e.taskHasTime = true;
  e.reoccuranceStart = "2025-03-01T00:00:00.000";
  e.reoccuranceEnd = "2025-06-30T00:00:00.000";
  return e;
}

// Built from the weekly occurrence, so id, subject and title stay the same. Without a time the
// start sits at 23:59:59, and an update that sets no time sends that back. endTime still reads 12
// March, so an expected due date on the 14th must come from startTime.
ScheduleItem oneOffTask() {
  ScheduleItem e = weeklyOccurrence();
  e.occurrenceModel = onceOccurrence();
  e.type = "ONCE";
  e.days = {};
  e.reoccuranceStart = e.reoccuranceEnd = "";
  e.taskHasTime = false;
  e.startTime = "2025-03-14T23:59:59.000";
  return e;
}

// Holds the edit form with recorded use cases in place of the network. Each update or delete is
// kept in calls, answer is what it returns, and wait delays that answer on the tester's clock.
struct EditForm {
  ui::WidgetTester tester;  // the clock reads 2025-03-10
  ui::GlobalKey<ui::FormState> formKey;
  std::shared_ptr<UpdateTasks> update = std::make_shared<UpdateTasks>(TaskResponseModel{.success = true});
  std::shared_ptr<DeleteSchedule> remove = std::make_shared<DeleteSchedule>(true);
  std::shared_ptr<RefreshNotifyModel> refresh = std::make_shared<RefreshNotifyModel>();
  std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate = std::make_shared<ScheduleUpdateNotifier>();
  // Members are initialised in the order they are declared, so the use cases and notifiers handed
  // over here must stay above the cubit. The optional dependencies not named stay null.
  std::shared_ptr<UpdateTasksScreenCubit> cubit = std::make_shared<UpdateTasksScreenCubit>(UpdateTasksScreenCubit::Deps{
      .updateTasks = update, .deleteSchedule = remove, .scheduleUpdate = scheduleUpdate, .refresh = refresh});

  // Without further arguments the form edits the whole series of the signed-in user's own task.
  // The form is pumped here because onSubmit validates through formKey.
  explicit EditForm(const ScheduleItem& entry, bool onlyThis = false, std::string childId = "") {
    testing::pumpForm(tester, formKey, [] { return std::string(); });
    cubit->setArguments({.scheduleItem = entry, .thisOccurrenceOnly = onlyThis, .childId = std::move(childId)});
  }
  ~EditForm() { cubit->close(); }
  // Runs the repeat panel from the form's own starting state and hands its result back.
  void panel(const std::function<void(RepeatSettingBottomSheetCubit&)>& change) {
    // The sheet starts from what the form holds, so a change that touches one setting hands all
    // the others back as they were.
    auto sheet = std::make_shared<RepeatSettingBottomSheetCubit>(cubit->initialRepeatPanelState());
    change(*sheet);
    cubit->onRepeatingSettingsSaved(sheet->state());
    sheet->close();
  }
  // Returns the JSON body of the latest update, or an empty string when none was sent. The scope
  // flag and the child id are not in the body, so tests that care about them read the recorded
  // call.
  std::string submit() {
    cubit->onSubmit(formKey);
    tester.runAsync();
    return update->calls.empty() ? std::string() : boost::json::serialize(update->calls.back().toJson());
  }
};

// The opening brace is there only to keep the literal readable: users put their own id first and
// append kHead + 1, which skips it. Comparing whole strings also fixes the order of the keys.
constexpr const char* kHead = R"({"entity_type":"TASK","subject_id":"sub1","meta_data":{"title":"Read","type":"essay"},)";

TEST(UpdateTasksScreenCubit, FillsFromTheEntry) {
  EditForm form(weeklyOccurrence());
  const auto& s = form.cubit->state();
  EXPECT_EQ(form.cubit->titleController.text(), "Read");
  EXPECT_EQ(s.selectedSubject, (CustomSubjectModel{"History", "#aa0000", "sub1"}));
  EXPECT_EQ(s.selectTaskType.label, "Essay");
  EXPECT_EQ(s.selectedRepeatingType.label, "Weekly");
  EXPECT_EQ(s.repeatingStartTime, DateTime::local(2025, 3, 12, 9));
  // Follows from the stored repetition start; an entry without one leaves this off.
  EXPECT_TRUE(s.addStartEndDateEnable);
  EXPECT_EQ(s.selectedMonthDay, 10) << "no month day stored: today's";
  const RepeatSettingBottomSheetState panel = form.cubit->initialRepeatPanelState();
  EXPECT_EQ(panel.selectedWeekTime, (TimeOfDay{9, 0}));
  EXPECT_EQ(panel.selectedWeekStartDate, DateTime::local(2025, 3, 1));
  // Only the set of the current repeat type is filled. The entry is weekly, so 09:00 goes to the
  // weekly time and the daily one stays empty.
  EXPECT_FALSE(panel.selectedDayTime);
  EXPECT_EQ(dayWires(panel.selectedRepeatDay), (std::vector<std::string>{"MON", "WED"}));
}

TEST(UpdateTasksScreenCubit, SeriesUpdatesSendOnlyWhatChanged) {
  struct Row {
    const char* note;
    std::function<void(EditForm&)> change;
    std::string json;
  };
  // For a series the due date is the clock's day joined with the form's time. The occurrence's 12
  // March at 09:00 thus goes out as 10 March at 09:00 in the rows that leave the time alone.
  const std::string head = std::string(R"({"id":"ser1",)") + (kHead + 1);
  const Row rows[] = {
      {"weekdays only reordered, dates untouched: no days, no dates",
       [](EditForm& f) {
         f.panel([](RepeatSettingBottomSheetCubit& p) {
           // The first tap takes MON out and leaves WED; the second appends it at the end. The set
           // of days is the same as before, so nothing about days may be sent.
           p.onWeekRepeatDaySelectListener(dayOfWeekFromWire("MON"));
           p.onWeekRepeatDaySelectListener(dayOfWeekFromWire("MON"));  // now WED, MON
         });
       },
       head + R"("type":"WEEKLY","is_reoccuring":true,"due_date":"2025-03-10T09:00:00.000","task_has_time":true})"},
      {"a weekday added, the start moved within its day, the end moved to another day",
       [](EditForm& f) {
         f.panel([](RepeatSettingBottomSheetCubit& p) {
           // One added day sends the full list, MON, WED and FRI, not just the difference.
           p.onWeekRepeatDaySelectListener(dayOfWeekFromWire("FRI"));
           // The stored start is midnight of 1 March, and noon of that day is still the same
           // calendar day, so reoccurance_start stays out. The end moves from 30 June to 15 July
           // and is sent.
           p.onWeekStartDateChange(DateTime::local(2025, 3, 1, 12));
           p.onWeekEndDateChange(DateTime::local(2025, 7, 15));
         });
       },
       head + R"("type":"WEEKLY","is_reoccuring":true,"due_date":"2025-03-10T09:00:00.000",)"
              R"("days":["MON","WED","FRI"],"reoccurance_end":"2025-07-15T00:00:00.000","task_has_time":true})"},
      {"weekly to monthly: the month day is always sent after a change of frequency; the monthly set "
       "has no time, so the form keeps the one it had",
       [](EditForm& f) {
         f.panel([](RepeatSettingBottomSheetCubit& p) {
           // Index 2 is the monthly type. The weekdays belonged to the weekly rule, so the update
           // drops them and carries month_day instead.
           p.onRepeatingChangeListener(repeatingTypeList()[2]);
           p.onMonthDaySelect(5);
         });
       },
       head + R"("type":"MONTHLY","is_reoccuring":true,"due_date":"2025-03-10T09:00:00.000","task_has_time":true,)"
              R"("month_day":5})"},
      {"weekly to daily with a new time",
       [](EditForm& f) {
         f.panel([](RepeatSettingBottomSheetCubit& p) {
           // Index 0 is the daily type. The panel's 17:30 replaces the form's 09:00 in the due
           // date, while the day stays the clock's.
           p.onRepeatingChangeListener(repeatingTypeList()[0]);
           p.onDayTimeChange({17, 30});
         });
       },
       head + R"("type":"DAILY","is_reoccuring":true,"due_date":"2025-03-10T17:30:00.000","task_has_time":true})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    // A fresh form for each row, so that one row's edits and recorded calls can't leak into the
    // next.
    EditForm form(weeklyOccurrence());
    row.change(form);
    EXPECT_EQ(form.submit(), row.json);
    EXPECT_EQ(form.update->calls.back().onlyThisEvent, false);
  }
}

TEST(UpdateTasksScreenCubit, AMonthlySeriesSendsItsMonthDayOnlyWhenItMoved) {
  ScheduleItem e = weeklyOccurrence();
  e.type = "MONTHLY";
  e.days = {};
  e.monthDay = 12;
  // 12 equals the stored month day, so picking it again counts as no change and the field stays
  // unset; 20 differs and is sent.
  for (int chosen : {12, 20}) {
    SCOPED_TRACE(chosen);
    EditForm form(e);
    form.panel([&](RepeatSettingBottomSheetCubit& p) { p.onMonthDaySelect(chosen); });
    form.submit();
    ASSERT_EQ(form.update->calls.size(), 1u);
    EXPECT_EQ(form.update->calls[0].monthDay, chosen == 12 ? std::nullopt : std::optional<int>(20));
  }
}

TEST(UpdateTasksScreenCubit, ARotationSeriesKeepsItsFrequencyUnlessItsWeekdaysChange) {
  struct Row {
    const char* note;
    std::vector<std::string> occurrenceDays;  // what the occurrence itself lists
    std::function<void(RepeatSettingBottomSheetCubit&)> change;
    const char* type;
    std::vector<std::string> days;
  };
  const Row rows[] = {
      {"untouched: still on its slots, no days", {"THU", "TUE"}, nullptr, "WEEKLY_V2", {}},
      {"untouched, the occurrence lists no days: the first slot's show", {}, nullptr, "WEEKLY_V2", {}},
      {"a weekday added: plainly weekly on the new days", {"THU", "TUE"},
       [](RepeatSettingBottomSheetCubit& p) { p.onWeekRepeatDaySelectListener(dayOfWeekFromWire("FRI")); }, "WEEKLY",
       {"THU", "TUE", "FRI"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    auto series = std::make_shared<ScheduleItem>(weeklyOccurrence());
    // The occurrence itself still says WEEKLY; only its series carries the rotation type. That is
    // why frequency() has to look at the series first.
    series->type = "WEEKLY_V2";
    // The slot lists TUE before THU and the occurrence the other way round. The last row expects
    // THU, TUE, FRI, so the occurrence's own list wins whenever it has one.
    series->rotationalDates = {RotationalDate{.type = "WEEKA", .days = {"TUE", "THU"}}};
    ScheduleItem e = weeklyOccurrence();
    e.userSchedule = series;
    e.days.clear();
    for (const std::string& wire : row.occurrenceDays) e.days.push_back(dayOfWeekFromWire(wire));
    EditForm form(e);
    EXPECT_EQ(form.cubit->frequency(), "WEEKLY_V2");
    // Two days in each row: from the occurrence when it lists them, otherwise from the slot's TUE
    // and THU.
    EXPECT_EQ(form.cubit->state().selectedDays.size(), 2u);
    // A null change saves without opening the repeat panel at all.
    if (row.change) form.panel(row.change);
    form.submit();
    ASSERT_EQ(form.update->calls.size(), 1u);
    EXPECT_EQ(form.update->calls[0].repeatType, row.type);
    // A series that stays on its slots sends an empty list. Once FRI is added the full list goes
    // out and the type turns to WEEKLY with it.
    EXPECT_EQ(form.update->calls[0].days, row.days);
  }
}

TEST(UpdateTasksScreenCubit, ASeriesWithoutAStoredStartNeverSendsOne) {
  ScheduleItem e = weeklyOccurrence();
  e.reoccuranceStart = "";
  EditForm form(e);
  // The entry still has its end on 30 June, yet the switch is off: it depends on the stored start.
  EXPECT_FALSE(form.cubit->state().addStartEndDateEnable);
  // The panel accepts 1 April, but the update has to leave the start empty because the series had
  // none to change.
  form.panel([](RepeatSettingBottomSheetCubit& p) { p.onWeekStartDateChange(DateTime::local(2025, 4, 1)); });
  form.submit();
  ASSERT_EQ(form.update->calls.size(), 1u);
  EXPECT_EQ(form.update->calls[0].reoccuranceStart, "");
}

TEST(UpdateTasksScreenCubit, OneOccurrenceAndOneOffUpdates) {
  struct Row {
    const char* note;
    ScheduleItem entry;
    std::function<void(UpdateTasksScreenCubit&)> change;
    std::string json;
  };
  // Each setter takes only its own part of the value it is given. A time picked as 10 March 14:15
  // lands on the occurrence's 12 March, and 08:05 on the one-off's 14 March, where it also turns
  // task_has_time on. A new day, 20 March, keeps the 23:59:59 that goes with having no time.
  const Row rows[] = {
      {"one occurrence of a weekly series keeps the series' frequency and its own day",
       weeklyOccurrence(),
       [](UpdateTasksScreenCubit& c) { c.onRepeatingStartTimeChangeListener(DateTime::local(2025, 3, 10, 14, 15)); },
       std::string(R"({"id":"occ1",)") + (kHead + 1) +
           R"("type":"WEEKLY","is_reoccuring":true,"due_date":"2025-03-12T14:15:00.000","task_has_time":true})"},
      {"a one-off task moved to another day, still without a time",
       oneOffTask(),
       [](UpdateTasksScreenCubit& c) { c.onDateChangeListener(DateTime::local(2025, 3, 20)); },
       std::string(R"({"id":"occ1",)") + (kHead + 1) +
           R"("type":"ONCE","is_reoccuring":false,"due_date":"2025-03-20T23:59:59.000","task_has_time":false})"},
      {"a one-off task given a time",
       oneOffTask(),
       [](UpdateTasksScreenCubit& c) { c.onEndTimeChangeListener(DateTime::local(2025, 3, 10, 8, 5)); },
       std::string(R"({"id":"occ1",)") + (kHead + 1) +
           R"("type":"ONCE","is_reoccuring":false,"due_date":"2025-03-14T08:05:00.000","task_has_time":true})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    // The one-off task is opened in the same scope as the single occurrence, so both send occ1 as
    // the id.
    EditForm form(row.entry, /*onlyThis=*/true);
    row.change(*form.cubit);
    EXPECT_EQ(form.submit(), row.json);
    EXPECT_TRUE(form.update->calls.back().onlyThisEvent);
    EXPECT_EQ(form.cubit->state().stateEnum, UpdateTaskStateEnum::success);
  }
}

TEST(UpdateTasksScreenCubit, AChildsTaskGoesWithTheChildQuery) {
  EditForm form(oneOffTask(), true, "kid7");
  form.submit();
  ASSERT_EQ(form.update->calls.size(), 1u);
  // The child is named in the query rather than in the JSON body, so submit()'s result would not
  // show it.
  EXPECT_EQ(boost::json::serialize(form.update->calls[0].queryParams()), R"({"child_id":"kid7"})");
}

TEST(UpdateTasksScreenCubit, ADoubleTapOnUpdateOrDeleteSendsOneRequest) {
  EditForm form(weeklyOccurrence());
  // The answer is held back for a second on the tester's clock. The first request is therefore
  // still in flight when the second tap and the delete arrive.
  form.update->wait = std::chrono::seconds(1);
  form.cubit->onSubmit(form.formKey);
  form.tester.runAsync();
  form.cubit->onSubmit(form.formKey);
  // Update and delete share one guard, so a delete during a running update is dropped too, not
  // queued for later.
  form.cubit->onDeleteSchedule();
  // Moves past the one-second wait so that the answer arrives. The state, refresh and schedule
  // notifiers checked below change as a result of that success.
  form.tester.clock().advance(std::chrono::seconds(2));
  EXPECT_EQ(form.update->calls.size(), 1u);
  EXPECT_TRUE(form.remove->calls.empty());
  EXPECT_EQ(form.cubit->state().stateEnum, UpdateTaskStateEnum::success);
  EXPECT_EQ(form.refresh->value(), RefreshModes::dashboard);
  EXPECT_EQ(form.scheduleUpdate->value().kind, ScheduleUpdateNotifierEnum::tasks);
}

TEST(UpdateTasksScreenCubit, DeleteRemovesTheOccurrenceOrTheSeries) {
  for (bool onlyThis : {true, false}) {
    SCOPED_TRACE(onlyThis);
    EditForm form(weeklyOccurrence(), onlyThis);
    form.cubit->onDeleteSchedule();
    // The state switches before any asynchronous work has run, which lets the screen show progress
    // and the guard hold from the first tap on.
    EXPECT_EQ(form.cubit->state().stateEnum, UpdateTaskStateEnum::deleteInProgress);
    form.tester.runAsync();
    ASSERT_EQ(form.remove->calls.size(), 1u);
    // The id follows the scope flag: true pairs with occ1, false with ser1.
    EXPECT_EQ(form.remove->calls[0], (DeleteScheduleParams{.id = onlyThis ? "occ1" : "ser1", .onlyThisEvent = onlyThis}));
    EXPECT_EQ(form.cubit->state().stateEnum, UpdateTaskStateEnum::deleted);
  }
}

TEST(UpdateTasksScreenCubit, FailuresKeepTheForm) {
  EditForm form(weeklyOccurrence());
  form.update->answer = std::unexpected(Failure(ServerFailure("boom")));
  form.remove->answer = std::unexpected(Failure(ServerFailure("boom")));
  form.submit();
  EXPECT_EQ(form.cubit->state().stateEnum, UpdateTaskStateEnum::failure);
  // A failed update no longer counts as in flight, so the delete goes through and ends in its own
  // failure state.
  form.cubit->onDeleteSchedule();
  form.tester.runAsync();
  EXPECT_EQ(form.cubit->state().stateEnum, UpdateTaskStateEnum::deleteFailed);
  EXPECT_EQ(form.cubit->titleController.text(), "Read");
  // Still at its starting value: a failure announces nothing to the rest of the app.
  EXPECT_EQ(form.refresh->value(), RefreshModes::none);
}

// The whole chain a student takes: a weekly task saved on two weekdays, read back from the
// backend's calendar, opened for the whole series. The form shows the series' weekdays, time
// and month day, and saving it untouched sends none of them.
TEST(UpdateTasksScreenCubit, AWholeSeriesReadFromTheBackendShowsItsRepeatRule) {
  testing::SignedInBackend backend;
  backend.createEntry({{"entity_type", "TASK"}, {"type", "WEEKLY"}, {"is_reoccuring", true},
                       {"days", boost::json::array{"TUE", "THU"}}, {"due_date", "2025-03-10T16:30:00.000"},
                       {"task_has_time", true}, {"reoccurance_start", "2025-03-10T00:00:00.000"},
                       {"reoccurance_end", "2025-04-10T00:00:00.000"},
                       {"meta_data", boost::json::object{{"title", "Vocabulary"}}}});
  // Declared outside the coroutine, which writes the response through a pointer. The pointer and
  // the wrapper are passed as arguments because captures would live in the temporary lambda, not
  // in the coroutine's frame.
  std::optional<Result<ApiResponse>> answer;
  backend.run([](IDioWrapper& w, std::optional<Result<ApiResponse>>* out) -> Task<void> {
    // The window covers Thursday 13 March only. The series also falls on Tuesdays, so a wider
    // range could return more than the single item expected below.
    QueryParameters day{{"start_date", {std::string("2025-03-13T00:00:00.000")}},
                        {"end_date", {std::string("2025-03-13T23:59:59.000")}}};
    out->emplace(co_await w.onGet(APIPaths::calendar(), std::move(day)));
  }(*backend.wrapper, &answer));
  // Checks in turn that the coroutine finished, that the request succeeded and that the response
  // has data, since the next line dereferences all three.
  ASSERT_TRUE(answer && *answer && (*answer)->data);
  const auto& items = (*answer)->data->at("data").as_array();
  ASSERT_EQ(items.size(), 1u);
  const ScheduleItem thursday = ScheduleItem::fromJson(items.at(0));

  ui::GlobalKey<ui::FormState> formKey;
  // The form uses the backend's tester, so both run on the same loop and clock.
  testing::pumpForm(backend.tester, formKey, [] { return std::string(); });
  // The update is only recorded here. It never reaches the backend, so the stored entry stays as
  // it was created.
  auto update = std::make_shared<UpdateTasks>(TaskResponseModel{.success = true});
  auto cubit = std::make_shared<UpdateTasksScreenCubit>(UpdateTasksScreenCubit::Deps{
      .updateTasks = update, .deleteSchedule = std::make_shared<DeleteSchedule>(true)});
  // taskEditAll prepares the arguments for the whole series although the entry read back is a
  // single Thursday. The panel must then show both weekdays.
  cubit->setArguments(taskEditAll(thursday, "/home-screen", ""));
  const RepeatSettingBottomSheetState panel = cubit->initialRepeatPanelState();
  EXPECT_EQ(panel.selectedRepeating.label, "Weekly");
  EXPECT_EQ(dayWires(panel.selectedRepeatDay), (std::vector<std::string>{"TUE", "THU"}));
  EXPECT_EQ(panel.selectedWeekTime, (TimeOfDay{16, 30}));
  EXPECT_EQ(panel.selectedWeekStartDate, DateTime::local(2025, 3, 10));
  EXPECT_EQ(panel.selectedWeekEndDate, DateTime::local(2025, 4, 10));

  cubit->onSubmit(formKey);
  backend.runUntil([&] { return !update->calls.empty(); });
  const boost::json::object sent = update->calls.back().toJson();
  EXPECT_EQ(sent.at("type"), "WEEKLY");
  // The form still holds TUE and THU, but they match the stored days, so the key is left out
  // altogether rather than sent as an empty list.
  EXPECT_FALSE(sent.contains("days")) << boost::json::serialize(sent);
  EXPECT_EQ(sent.at("task_has_time"), true);
  cubit->close();
}

}  // namespace
}  // namespace update_tasks_screen_cubit_test
}  // namespace plannora
