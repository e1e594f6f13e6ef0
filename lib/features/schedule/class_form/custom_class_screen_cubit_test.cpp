// The class form's state holder: default times and the end following the start, the weekly
// and rotation slot edits, the date-range choice, and a save's outcome and signals.
#include "lib/features/schedule/class_form/custom_class_screen_cubit.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include "platform/core/clock.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace custom_class_screen_cubit_test {
namespace {

// One fixed day, so that times compare equal whenever hour and minute match.
DateTime at(int hour, int minute = 0) { return DateTime::local(2025, 1, 1, hour, minute); }
// Indexes the list by the enum's value, so it relies on the list following the enum's order.
const DayOfWeekModel& weekday(DayOfWeekEnum day) { return dayOfWeekList()[static_cast<std::size_t>(day)]; }

// Answers class creates with the scripted result and keeps the last body.
class FakeRepository final : public IBottomSheetCreateRepository {
 public:
  Result<ScheduleItem> answer = ScheduleItem::empty;
  // Stays empty until a create arrives, which is how a test proves that nothing was sent.
  std::optional<CustomClassParams> sent;
  Task<Result<ScheduleItem>> addNewClass(CustomClassParams params) override {
    sent = params;
    co_return answer;
  }
  // The remaining overrides only satisfy the interface; these tests exercise class creation alone.
  Task<Result<CreateResponseModel>> updateClass(UpdateClassParams) override { co_return CreateResponseModel{}; }
  Task<Result<ScheduleItem>> addNewTasks(TasksParams) override { co_return ScheduleItem::empty; }
  Task<Result<TaskResponseModel>> updateTasks(UpdateTasksParams) override { co_return TaskResponseModel::empty; }
  Task<Result<ScheduleItem>> addNewExams(ExamsParams) override { co_return ScheduleItem::empty; }
  Task<Result<ExamsResponseModel>> updateExams(ExamsUpdateParams) override { co_return ExamsResponseModel::empty; }
  Task<Result<ScheduleItem>> addNewHoliday(HolidayParams) override { co_return ScheduleItem::empty; }
  Task<Result<HolidayUpdateResponseModel>> updateHoliday(UpdateHolidayParams) override {
    co_return HolidayUpdateResponseModel::empty;
  }
  Task<Result<ScheduleItem>> addNewXtra(XtraParams) override { co_return ScheduleItem::empty; }
  Task<Result<bool>> updateXtra(UpdateXtraParams) override { co_return true; }
  Task<Result<bool>> deleteSchedule(DeleteScheduleParams) override { co_return true; }
};

// Member order matters: the clock needs io, and the cubit is built last from the repository and
// notifiers. Destruction runs the other way, after the destructor body has closed the cubit and
// ended any pending save. getUserPreferTime is left null, which is fine as no test calls onInit.
struct Fixture {
  boost::asio::io_context io;
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(io, 0);
  ScopedClockForTesting installed{clock};
  std::shared_ptr<FakeRepository> repository = std::make_shared<FakeRepository>();
  std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate = std::make_shared<ScheduleUpdateNotifier>();
  std::shared_ptr<RefreshNotifyModel> refresh = std::make_shared<RefreshNotifyModel>();
  std::shared_ptr<CalendarRefreshNotifyModel> calendar = std::make_shared<CalendarRefreshNotifyModel>();
  std::shared_ptr<CustomClassScreenCubit> cubit = std::make_shared<CustomClassScreenCubit>(CustomClassScreenCubit::Dependencies{
      .addCustomClass = std::make_shared<AddCustomClassUseCase>(repository),
      .refresh = refresh,
      .calendarRefresh = calendar,
      .scheduleUpdate = scheduleUpdate});
  ~Fixture() { cubit->close(); }

  void withSettings(int defaultHour, int defaultMinute, int length) {
    GlobalSettingsData s;
    s.defaultTime = at(defaultHour, defaultMinute);
    // The label is left blank; the length in minutes is what the end times are computed from.
    s.duration = {"", length};
    cubit->setSettingsData(s);
  }
  // Runs the launched save to its end; before this call the state is still inProgress.
  void settle() { clock->runUntilIdle(); }
};

TEST(CustomClassScreenCubit, DefaultTimesAndTheEndFollowingTheStart) {
  Fixture f;
  f.withSettings(9, 0, 45);
  EXPECT_EQ(f.cubit->state().startTime, at(9));
  EXPECT_EQ(f.cubit->state().endTime, at(9, 45));
  EXPECT_EQ(f.cubit->state().timeSlots.front().startTime, at(9));
  EXPECT_EQ(f.cubit->state().timeSlots.front().endTime, at(9, 45));

  f.cubit->onStartTimeChangeListener(at(10, 15));
  // 10:15 plus 45 minutes.
  EXPECT_EQ(f.cubit->state().endTime, at(11));
  f.cubit->onEndTimeChangeListener(at(12));
  EXPECT_EQ(f.cubit->state().endTime, at(12));
  // New settings do not overwrite a time the user picked.
  f.withSettings(8, 0, 60);
  EXPECT_EQ(f.cubit->state().startTime, at(10, 15));
  EXPECT_EQ(f.cubit->state().endTime, at(12));
  f.cubit->onStartTimeChangeListener(at(13));
  // The second settings left the times alone but did replace the length: 13:00 plus the new 60
  // minutes is 14:00.
  EXPECT_EQ(f.cubit->state().endTime, at(14));
}

TEST(CustomClassScreenCubit, WeeklySlots) {
  Fixture f;
  f.withSettings(9, 30, 90);
  f.cubit->addTimeSlot();
  f.cubit->addTimeSlot();
  // The initial state already holds one slot, so two additions make three, with ids 1 to 3.
  ASSERT_EQ(f.cubit->state().timeSlots.size(), 3u);
  EXPECT_EQ(f.cubit->state().timeSlots[2].id, 3);
  EXPECT_EQ(f.cubit->state().timeSlots[2].endTime, at(11)) << "9:30 plus 90 minutes";

  f.cubit->onSlotDayToggled(1, weekday(DayOfWeekEnum::wed));
  f.cubit->onSlotDayToggled(1, weekday(DayOfWeekEnum::mon));
  f.cubit->onSlotDayToggled(2, weekday(DayOfWeekEnum::mon));
  f.cubit->onSlotDayToggled(3, weekday(DayOfWeekEnum::fri));
  // The second toggle unticks Friday again, so slot 3 adds no day to the list below.
  f.cubit->onSlotDayToggled(3, weekday(DayOfWeekEnum::fri));
  const std::vector<DayOfWeekModel> ticked{weekday(DayOfWeekEnum::wed), weekday(DayOfWeekEnum::mon), weekday(DayOfWeekEnum::mon)};
  EXPECT_EQ(f.cubit->state().selectedDays, ticked) << "in the order ticked, a day in two slots twice";

  f.cubit->onSlotStartTimeChanged(2, at(13));
  EXPECT_EQ(f.cubit->state().timeSlots[1].endTime, at(11)) << "a slot that has an end keeps it";
  f.cubit->onSlotEndTimeChanged(2, at(14));
  // Slot 2, now 13:00 to 14:00, becomes the first, and slot 1 takes its Wednesday and its Monday
  // with it.
  f.cubit->removeTimeSlot(1);
  EXPECT_EQ(f.cubit->state().startTime, at(13)) << "the form's times follow the new first slot";
  EXPECT_EQ(f.cubit->state().endTime, at(14));
  EXPECT_EQ(f.cubit->state().selectedDays, std::vector<DayOfWeekModel>{weekday(DayOfWeekEnum::mon)});
  f.cubit->removeTimeSlot(3);
  // Slot 2 is the only one left by now, so this call is refused.
  f.cubit->removeTimeSlot(2);
  EXPECT_EQ(f.cubit->state().timeSlots.size(), 1u) << "the last slot stays";
}

TEST(CustomClassScreenCubit, RotationSlotsAndRange) {
  Fixture f;
  f.withSettings(9, 0, 60);
  f.cubit->onRotDayTypeChanged(newTimeDayTypeList()[1]);
  ASSERT_EQ(f.cubit->state().newTimes.size(), 1u);
  EXPECT_EQ(f.cubit->state().newTimes[0].type, "ROTATION_DAY");
  f.cubit->updateRotationalSlotDay(0, "A");
  f.cubit->updateRotationalSlotDay(0, "C");
  // Toggling A a second time removes it and leaves C.
  f.cubit->updateRotationalSlotDay(0, "A");
  EXPECT_EQ(f.cubit->state().newTimes[0].days, std::vector<std::string>{"C"});
  f.cubit->updateRotationalSlotStartTime(0, at(10));
  // The fresh slot had no end, so 10:00 plus the 60 minutes from the settings fills it in.
  EXPECT_EQ(f.cubit->state().newTimes[0].endTime, at(11));
  f.cubit->addEmptyRotationalSlot();
  EXPECT_EQ(f.cubit->state().newTimes[1].type, "ROTATION_DAY");
  f.cubit->removeRotationalNewTime(0);
  // The first removal shifts the added slot to index 0; the second finds a single slot and keeps
  // it.
  f.cubit->removeRotationalNewTime(0);
  EXPECT_EQ(f.cubit->state().newTimes.size(), 1u);

  AcademicYearModel year;
  year.id = "y1";
  f.cubit->onDateSelectionChangeListener(DatesSelectionModel::academicYear());
  f.cubit->onAcademicYearSelection(year);
  EXPECT_TRUE(f.cubit->state().hasYearOrTerm());
  // Any choice other than the academic year resets academicYearModel, which hasYearOrTerm() then
  // reflects.
  f.cubit->onDateSelectionChangeListener(DatesSelectionModel::initial());
  EXPECT_FALSE(f.cubit->state().hasYearOrTerm()) << "leaving \"Term\" forgets the term";
}

TEST(CustomClassScreenCubit, SaveSendsTheBodyAndSignalsTheChange) {
  Fixture f;
  f.withSettings(9, 0, 45);
  // Passing true says the form's fields are fine, so the refusal comes from classFormMessages,
  // which checks the state as well.
  f.cubit->onSubmit(true);
  EXPECT_TRUE(f.cubit->state().hasAttemptedSubmit);
  EXPECT_FALSE(f.repository->sent) << "no subject, no date: nothing is sent";

  f.cubit->onSubjectChangeListener({"Biology", "#112233", "s1"});
  f.cubit->onDateChangedListener(DateTime::local(2025, 3, 11));
  // The name goes in through its controller, not the state, and must still reach the body.
  f.cubit->moduleController.setText("Bio 101");
  ScheduleItem saved;
  saved.id = "o1";
  f.repository->answer = saved;
  f.cubit->onSubmit(true);
  // The state changes before onSubmit returns, while the request itself completes only in
  // settle().
  EXPECT_EQ(f.cubit->state().stateEnum, CreateClassStateEnum::inProgress);
  f.settle();
  ASSERT_TRUE(f.repository->sent);
  EXPECT_EQ(f.repository->sent->metaData.module, "Bio 101");
  // The day comes from the chosen date and the hour from the default time, although that default
  // is dated 1 January.
  EXPECT_EQ(f.repository->sent->startTime, "2025-03-11T09:00:00.000");
  EXPECT_EQ(f.cubit->state().stateEnum, CreateClassStateEnum::success);
  EXPECT_EQ(f.cubit->state().savedItem->id, "o1");
  // One save has to reach all three notifiers: the schedule, the dashboard and the calendar.
  EXPECT_EQ(f.scheduleUpdate->value().kind, ScheduleUpdateNotifierEnum::classes);
  EXPECT_EQ(f.refresh->value(), RefreshModes::dashboard);
  EXPECT_TRUE(f.calendar->value().has_value());

  f.cubit->onClearState();
  EXPECT_EQ(f.cubit->moduleController.text(), "");
  // Comparing the whole state shows that the settings are gone too, which reset() would have kept.
  EXPECT_EQ(f.cubit->state(), CustomClassScreenState::initial());
}

TEST(CustomClassScreenCubit, FailedSaveKeepsTheInput) {
  Fixture f;
  f.withSettings(9, 0, 45);
  f.cubit->onSubjectChangeListener({"Biology", "#112233", "s1"});
  f.cubit->onDateChangedListener(DateTime::local(2025, 3, 11));
  f.cubit->roomController.setText("B12");
  // The failure's message is expected to arrive unchanged in errorMessage.
  f.repository->answer = std::unexpected(Failure(ServerFailure("Subject not found")));
  f.cubit->onSubmit(true);
  f.settle();
  EXPECT_EQ(f.cubit->state().stateEnum, CreateClassStateEnum::failure);
  EXPECT_EQ(f.cubit->state().errorMessage, "Subject not found");
  // Both kinds of input are checked, the controller's text here and the state's choice below,
  // since either could be cleared separately.
  EXPECT_EQ(f.cubit->roomController.text(), "B12");
  EXPECT_EQ(f.cubit->state().selectedSubject.id, "s1");
}

}  // namespace
}  // namespace custom_class_screen_cubit_test
}  // namespace plannora
