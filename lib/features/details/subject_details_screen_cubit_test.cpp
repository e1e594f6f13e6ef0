// The class and exam details state: the score save's exact body (the exam's other details
// kept), a failed save, the reload window and overtaken reloads, the tasks' query and the
// word for a class.
#include "lib/features/details/subject_details_screen_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/details/details_testing.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace subject_details_screen_cubit_test {
namespace {

using testing::DetailScriptedUseCase;
using Calendar = DetailScriptedUseCase<CalendarEventsDataModel, CalendarPageParam>;
using Tasks = DetailScriptedUseCase<ActivitiesModel, GetActivitiesTasksListParams>;
using UpdateExams = DetailScriptedUseCase<ExamsResponseModel, ExamsUpdateParams>;

// Mode, link, platform, note and duration are filled so the save test can show that they survive.
// Seat, room and module stay unset and are absent from the expected body, and the unset occurrence
// is what goes out as "ONCE".
ScheduleItem exam() {
  ScheduleItem e;
  e.id = "occ-9";
  e.scheduleId = "exam-9";
  e.subjectId = "sub-3";
  e.entityType = ScheduleItemType::exam;
  e.startTime = "2025-05-20T09:00:00.000";
  e.metaData.type = AllScheduleTaskType::exam;
  e.metaData.mode = {"Online", ModesListEnum::online};
  e.metaData.onlineUrl = "https://meet.example/x";
  e.metaData.platformName = "Meet";
  e.metaData.note = "Bring a calculator";
  e.metaData.duration = 90;
  return e;
}

// The fakes are declared before the cubit because its initializer copies their pointers. The two
// other refresh signals are left null, so every save here also runs without them. Closing in the
// destructor removes any listener while the notifier and tester still exist.
struct Page {
  ui::WidgetTester tester;
  std::shared_ptr<Calendar> calendar = std::make_shared<Calendar>(CalendarEventsDataModel{});
  std::shared_ptr<Tasks> tasks = std::make_shared<Tasks>(ActivitiesModel{});
  std::shared_ptr<UpdateExams> update = std::make_shared<UpdateExams>(ExamsResponseModel{});
  std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate = std::make_shared<ScheduleUpdateNotifier>();
  std::shared_ptr<SettingsDataNotifier> settings = std::make_shared<SettingsDataNotifier>();
  std::shared_ptr<SubjectDetailsScreenCubit> cubit = std::make_shared<SubjectDetailsScreenCubit>(SubjectDetailsScreenCubit::Deps{
      .getCalendarData = calendar, .getTasks = tasks, .updateExams = update, .scheduleUpdate = scheduleUpdate,
      .settings = settings});
  ~Page() { cubit->close(); }
};

TEST(SubjectDetailsScore, SaveKeepsTheExamsDetailsAndStoresTheText) {
  Page page;
  page.cubit->onScheduleItem(exam());
  // Lets the reload finish first. The calendar answers with an empty list, so no occurrence
  // matches and the opened exam stays shown.
  page.tester.runAsync();
  page.cubit->onScoreSave({"Number", ScoreType::number}, "", "18", "20");
  // onScoreSave emits this state before it launches the request, so it can be seen before the loop
  // runs.
  EXPECT_EQ(page.cubit->state().stateEnum, SubjectDetailsStateEnum::inProgress);
  page.tester.runAsync();
  ASSERT_EQ(page.update->calls.size(), 1u);
  // Compares the whole serialized body, so a dropped, added or reordered field fails the test. The
  // "18" and "20" passed in arrive as "18/20".
  EXPECT_EQ(boost::json::serialize(page.update->calls[0].toJson()),
            R"({"id":"occ-9","entity_type":"EXAM","type":"ONCE","meta_data":{"resit":false,"type":"exam",)"
            R"("mode":"online","duration":90,"online_url":"https://meet.example/x","platform_name":"Meet",)"
            R"("score_type":"number","score":"18/20","note":"Bring a calculator"},"subject_id":"sub-3","pinned":false})");
  EXPECT_FALSE(page.update->calls[0].childId.has_value());
  EXPECT_EQ(page.cubit->state().stateEnum, SubjectDetailsStateEnum::none);
  // The fake's response is an empty model, so these values can only come from the cubit writing
  // the sent text and type into the item it shows.
  EXPECT_EQ(page.cubit->state().subjectItem.metaData.score, "18/20");
  EXPECT_EQ(page.cubit->state().subjectItem.metaData.scoreType.value, ScoreType::number);
  EXPECT_EQ(page.cubit->state().subjectItem.metaData.note, "Bring a calculator");
}

TEST(SubjectDetailsScore, AFailedSaveKeepsTheStoredScore) {
  Page page;
  ScheduleItem scored = exam();
  // The stored 70 differs from the 90 being saved, which shows that a failure leaves the item's
  // metadata untouched.
  scored.metaData.score = "70";
  page.cubit->onScheduleItem(scored);
  page.tester.runAsync();
  page.update->answers = {std::unexpected(Failure(ServerFailure("offline")))};
  page.cubit->onScoreSave({"Percent", ScoreType::percent}, "", "90", "");
  page.tester.runAsync();
  EXPECT_EQ(page.cubit->state().stateEnum, SubjectDetailsStateEnum::failure);
  EXPECT_EQ(page.cubit->state().subjectItem.metaData.score, "70");
}

TEST(SubjectDetailsReload, WindowAndOvertakenAnswers) {
  Page page;
  ScheduleItem first = exam();
  ScheduleItem second = exam();
  // Both items share one scheduleId and differ in id and note; the "(server)" notes tell a
  // reloaded item from the one that was opened.
  second.id = "occ-10";
  second.metaData.note = "second";
  ScheduleItem firstFromServer = first;
  firstFromServer.metaData.note = "first (server)";
  ScheduleItem secondFromServer = second;
  secondFromServer.metaData.note = "second (server)";
  page.calendar->answers = {CalendarEventsDataModel{.data = {firstFromServer}}, CalendarEventsDataModel{.data = {secondFromServer}}};
  // The first reload answers after five seconds and the second after one, so the answers arrive in
  // reverse order.
  page.calendar->waits = {std::chrono::seconds(5), std::chrono::seconds(1)};
  page.cubit->onScheduleItem(first);
  page.cubit->onScheduleItem(second);
  // At two seconds only the second reload has answered.
  page.tester.pump(std::chrono::seconds(2));
  EXPECT_EQ(page.cubit->state().subjectItem.metaData.note, "second (server)");
  // At seven seconds the first answer is in too, but it carries generation 1 while the cubit is at
  // 2.
  page.tester.pump(std::chrono::seconds(5));
  EXPECT_EQ(page.cubit->state().subjectItem.metaData.note, "second (server)") << "the older answer came last and is dropped";
  ASSERT_EQ(page.calendar->calls.size(), 2u);
  // Seven days before the exam's start on 20 May, and on the next line seventy days after it, both
  // at the same time of day.
  EXPECT_EQ(page.calendar->calls[0].startDate, "2025-05-13T09:00:00.000");
  EXPECT_EQ(page.calendar->calls[0].endDate, "2025-07-29T09:00:00.000");
}

TEST(SubjectDetailsTasks, QueryAndReloadOnTaskChanges) {
  Page page;
  ScheduleItem task;
  task.id = "t1";
  page.tasks->answers = {ActivitiesModel{.success = true, .data = {task}}};
  page.cubit->onScheduleItem(exam());
  page.cubit->initSubjectDetailsUpdateListener();
  page.cubit->getData();
  page.tester.runAsync();
  ASSERT_EQ(page.tasks->calls.size(), 1u);
  // The subject id comes from the item shown, which is why onScheduleItem runs before getData. The
  // single call also shows that adding the listener loads nothing by itself.
  EXPECT_EQ(page.tasks->calls[0], (GetActivitiesTasksListParams{.subjectId = "sub-3", .order = "present", .page = 1, .limit = 10}));
  EXPECT_EQ(page.cubit->state().todayTasks.size(), 1u);
  // A change of kind exam must leave the call count at one; the tasks kind below raises it to two.
  page.scheduleUpdate->setValue({.kind = ScheduleUpdateNotifierEnum::exam});
  page.tester.runAsync();
  EXPECT_EQ(page.tasks->calls.size(), 1u);
  page.scheduleUpdate->setValue({.kind = ScheduleUpdateNotifierEnum::tasks});
  page.tester.runAsync();
  EXPECT_EQ(page.tasks->calls.size(), 2u);
  page.tasks->answers = {std::unexpected(Failure(ServerFailure("x")))};
  page.cubit->onRefresh();
  page.tester.runAsync();
  EXPECT_EQ(page.cubit->state().todayTasks.size(), 1u) << "a failed load keeps the list";
}

TEST(SubjectDetailsNames, TheWordForAClass) {
  Page page;
  GlobalSettingsData settings = page.settings->value();
  settings.taughtSessionName = {"Lessons", TaughtSessionsEnum::lessons};
  page.settings->setValue(settings);
  // The cubit does not listen to the settings, so the test calls this again after each change.
  page.cubit->getPersonalisedSettingsNameInitialValue();
  EXPECT_EQ(page.cubit->state().taughtSessionName, "Lesson");
  settings.taughtSessionName = {"Classes", TaughtSessionsEnum::classes};
  page.settings->setValue(settings);
  page.cubit->getPersonalisedSettingsNameInitialValue();
  EXPECT_EQ(page.cubit->state().taughtSessionName, "Class");
}

}  // namespace
}  // namespace subject_details_screen_cubit_test
}  // namespace plannora
