// The holiday and activity details state: the picture change's exact update, the overlay ending
// on every failure (an upload without an address included), the announcements, the day count
// of a holiday, and reloads where only the newest answer applies.
#include "lib/features/details/picture_details_cubits.h"

#include <gtest/gtest.h>

#include "lib/features/details/details_testing.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace picture_details_cubits_test {
namespace {

using testing::DetailScriptedUseCase;
using Calendar = DetailScriptedUseCase<CalendarEventsDataModel, CalendarPageParam>;
using Upload = DetailScriptedUseCase<std::string, UploadPictureParams>;
using UpdateXtra = DetailScriptedUseCase<bool, UpdateXtraParams>;
using UpdateHoliday = DetailScriptedUseCase<HolidayUpdateResponseModel, UpdateHolidayParams>;

// The occurrence id and the schedule id differ, so a test can tell which of the two was sent. The
// occurrence is marked repeating, so a request that says is_reoccuring false must have overridden
// this value, not copied it.
ScheduleItem activity() {
  ScheduleItem a;
  a.id = "occ-4";
  a.scheduleId = "xtra-4";
  a.entityType = ScheduleItemType::extras;
  a.academic = true;
  a.startTime = "2025-03-12T16:00:00.000";
  a.occurrenceModel = {"Repeating", GeneralOccurrenceListEnum::repeating};
  a.metaData.name = "Chess club";
  a.metaData.details = "Room 4";
  a.metaData.eventType = AllScheduleTaskType::academic;
  return a;
}

ScheduleItem holiday() {
  ScheduleItem h;
  h.id = "hol-1";
  h.entityType = ScheduleItemType::holiday;
  h.startTime = "2025-03-05T00:00:00.000";
  h.endTime = "2025-03-09T23:59:59.000";
  h.metaData.name = "Spring break";
  h.metaData.photo = "https://img/old.jpg";
  return h;
}

// Members are built in the order declared, so the fakes and the notifier must stay above deps, and
// deps above the two cubits. Both cubits take the same deps and therefore share the calendar and
// upload fakes and the notifier. The destructor body closes the cubits while the members they use
// still exist, because members are destroyed only after it has run.
struct Pages {
  ui::WidgetTester tester;
  std::shared_ptr<Calendar> calendar = std::make_shared<Calendar>(CalendarEventsDataModel{});
  std::shared_ptr<Upload> upload = std::make_shared<Upload>(std::string("https://img/new.jpg"));
  std::shared_ptr<UpdateXtra> updateXtra = std::make_shared<UpdateXtra>(true);
  std::shared_ptr<UpdateHoliday> updateHoliday = std::make_shared<UpdateHoliday>(HolidayUpdateResponseModel{});
  std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate = std::make_shared<ScheduleUpdateNotifier>();
  PictureDetailsDeps deps{.getCalendarData = calendar, .uploadPicture = upload, .scheduleUpdate = scheduleUpdate};
  std::shared_ptr<ExtraDetailsScreenCubit> extra = std::make_shared<ExtraDetailsScreenCubit>(deps, updateXtra);
  std::shared_ptr<HolidayDetailsScreenCubit> hol = std::make_shared<HolidayDetailsScreenCubit>(deps, updateHoliday);
  ~Pages() {
    extra->close();
    hol->close();
  }
};

TEST(ExtraDetailsPicture, ChangeSendsTheOccurrenceNotRepeatingAndAnnouncesExtra) {
  Pages p;
  std::vector<ScheduleUpdateNotifierEnum> heard;
  // Keeps the announcements in order, so the comparison with a one-element list at the end also
  // fails on a duplicate.
  p.scheduleUpdate->addListener([&] { heard.push_back(p.scheduleUpdate->value().kind); });
  p.extra->onSetData(activity());
  // Lets the reload begun by onSetData settle before the upload starts. The calendar fake answers
  // with an empty model, yet the name checked below is still the fixture's.
  p.tester.runAsync();
  p.extra->uploadPictureAndUpdateXtra("/tmp/pic.jpg");
  // Checked before the loop runs again: the overlay state has to be set within the call itself,
  // not when the upload answers.
  EXPECT_EQ(p.extra->state().stateEnum, XtraDetailsStateEnum::inProgress);
  p.tester.runAsync();
  ASSERT_EQ(p.upload->calls.size(), 1u);
  EXPECT_EQ(p.upload->calls[0], (UploadPictureParams{.imagePath = "/tmp/pic.jpg", .uploadingFor = UploadingForEnum::userImage}));
  ASSERT_EQ(p.updateXtra->calls.size(), 1u);
  const UpdateXtraParams& sent = p.updateXtra->calls[0];
  EXPECT_TRUE(sent.onlyThisEvent);
  EXPECT_EQ(sent.id, "occ-4");
  EXPECT_FALSE(sent.childId.has_value());
  // The text comparison pins the key order and the exact set of keys as well as the values, so an
  // additional field in the body fails it too.
  EXPECT_EQ(boost::json::serialize(sent.toJson()),
            R"({"entity_type":"EXTRA","type":"WEEKLY","meta_data":{"eventType":"academic","name":"Chess club","photo":"https://img/new.jpg",)"
            R"("details":"Room 4"},"is_reoccuring":false,"academic":true})");
  EXPECT_EQ(p.extra->state().stateEnum, XtraDetailsStateEnum::success);
  EXPECT_EQ(p.extra->state().item.metaData.photo, "https://img/new.jpg");
  EXPECT_EQ(heard, std::vector<ScheduleUpdateNotifierEnum>{ScheduleUpdateNotifierEnum::extra});
}

// Each row stops the chain of upload, then update, at a different point and names the end state of
// both cubits. The activity tells a failed upload from a failed update, whereas the holiday
// reports failed in all three rows.
TEST(PictureDetails, EveryFailureEndsTheOverlayAndKeepsTheOldPicture) {
  struct Row {
    const char* note;
    Result<std::string> upload;
    bool updateFails;
    XtraDetailsStateEnum extraEnd;
    HolidayDetailsStateEnum holidayEnd;
  };
  const Row rows[] = {
      {"the upload fails", std::unexpected(Failure(ServerFailure("413"))), false, XtraDetailsStateEnum::uploadFailed,
       HolidayDetailsStateEnum::failed},
      {"the upload answers no address", std::string(), false, XtraDetailsStateEnum::uploadFailed, HolidayDetailsStateEnum::failed},
      {"the update fails", std::string("https://img/new.jpg"), true, XtraDetailsStateEnum::failure, HolidayDetailsStateEnum::failed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    Pages p;
    p.upload->answers = {row.upload};
    if (row.updateFails) {
      p.updateXtra->answers = {std::unexpected(Failure(ServerFailure("500")))};
      p.updateHoliday->answers = {std::unexpected(Failure(ServerFailure("500")))};
    }
    p.extra->onSetData(activity());
    p.hol->onSetData(holiday());
    p.tester.runAsync();
    p.extra->uploadPictureAndUpdateXtra("/tmp/a.jpg");
    p.hol->uploadPictureAndUpdateXtra("/tmp/b.jpg");
    p.tester.runAsync();
    EXPECT_EQ(p.extra->state().stateEnum, row.extraEnd);
    EXPECT_EQ(p.hol->state().stateEnum, row.holidayEnd);
    EXPECT_EQ(p.hol->state().item.metaData.photo, "https://img/old.jpg");
    // An upload that fails or gives an empty address must not reach the update at all. When the
    // update itself fails it has been called once, so there is no retry.
    EXPECT_EQ(p.updateXtra->calls.size(), row.updateFails ? 1u : 0u);
  }
}

TEST(HolidayDetailsPicture, ChangeSendsNameDetailsAndPhotoAndAnnouncesHoliday) {
  Pages p;
  p.hol->onSetData(holiday());
  p.tester.runAsync();
  p.hol->uploadPictureAndUpdateXtra("/tmp/b.jpg");
  p.tester.runAsync();
  ASSERT_EQ(p.updateHoliday->calls.size(), 1u);
  EXPECT_EQ(p.updateHoliday->calls[0], holidayPictureUpdate(holiday(), "https://img/new.jpg"));
  EXPECT_EQ(p.updateHoliday->calls[0].id, "hol-1");
  EXPECT_EQ(p.scheduleUpdate->value().kind, ScheduleUpdateNotifierEnum::holiday);
  EXPECT_EQ(p.hol->state().item.metaData.photo, "https://img/new.jpg");
  EXPECT_EQ(p.hol->state().stateEnum, HolidayDetailsStateEnum::success);
}

// Counts calendar days with both ends included. London clocks go forward on 30 March 2025, so 28
// March to 3 April lasts 166 hours, 59 minutes and 59 seconds. That is only six whole 24-hour
// days, yet the text must be 7 days. A missing end gives an empty text.
TEST(HolidayDetails, DayCountAcrossDaylightSaving) {
  ZonePin london("Europe/London");
  struct Row {
    const char *start, *end, *text;
  };
  const Row rows[] = {{"2025-03-05T00:00:00.000", "2025-03-09T23:59:59.000", "5 days"},
                      {"2025-03-05T00:00:00.000", "2025-03-05T23:59:59.000", "1 day"},
                      {"2025-03-28T00:00:00.000", "2025-04-03T23:59:59.000", "7 days"},
                      {"2025-03-05T00:00:00.000", "", ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.start + std::string(" .. ") + row.end);
    ScheduleItem h;
    h.startTime = row.start;
    h.endTime = row.end;
    EXPECT_EQ(holidayDayCountText(h), row.text);
  }
}

TEST(HolidayDetails, OvertakenReloadIsDroppedAndTheNameFollowsTheSettings) {
  Pages p;
  ScheduleItem first = holiday();
  ScheduleItem second = holiday();
  second.id = "hol-2";
  ScheduleItem firstFromServer = first;
  firstFromServer.metaData.name = "first (server)";
  ScheduleItem secondFromServer = second;
  secondFromServer.metaData.name = "second (server)";
  p.calendar->answers = {CalendarEventsDataModel{.data = {firstFromServer}}, CalendarEventsDataModel{.data = {secondFromServer}}};
  // The first answer takes 5 seconds and the second 1. At 2 seconds the second is in; by 7 seconds
  // the first has come too and must not replace it.
  p.calendar->waits = {std::chrono::seconds(5), std::chrono::seconds(1)};
  p.hol->onSetData(first);
  EXPECT_TRUE(p.hol->state().isRefreshingOccurrence);
  p.hol->onSetData(second);
  p.tester.pump(std::chrono::seconds(2));
  EXPECT_EQ(p.hol->state().item.metaData.name, "second (server)");
  // The flag falls with the newest answer, although the first one is still under way.
  EXPECT_FALSE(p.hol->state().isRefreshingOccurrence);
  p.tester.pump(std::chrono::seconds(5));
  EXPECT_EQ(p.hol->state().item.metaData.name, "second (server)");

  p.hol->getPersonalisedSettingsNameInitialValue();
  EXPECT_EQ(p.hol->state().holidayName, "Holiday");
  auto personalised = std::make_shared<PersonalizedSettingsNotifier>();
  PersonalizedSettingsNotifierModel model;
  model.daysOffName = {"Vacations", model.daysOffName.value};
  personalised->setValue(model);
  // This cubit is not a member of Pages, whose destructor therefore does not close it; the test
  // does so itself.
  auto named = std::make_shared<HolidayDetailsScreenCubit>(p.deps, p.updateHoliday, personalised);
  named->getPersonalisedSettingsNameInitialValue();
  EXPECT_EQ(named->state().holidayName, "Vacations");
  named->close();
}

}  // namespace
}  // namespace picture_details_cubits_test
}  // namespace plannora
