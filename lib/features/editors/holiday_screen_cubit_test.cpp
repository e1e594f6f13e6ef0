// The holiday editor: the date presets and length texts at fixed dates (across a
// daylight-saving change), the whole-day bounds, the picture upload, the create and update
// requests (exact JSON) and the names the settings give a break.
#include "lib/features/editors/holiday_screen_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/common/testing/editor_testing.h"
#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace holiday_screen_cubit_test {
namespace {

using testing::RecordingUseCase;
using AddHoliday = RecordingUseCase<ScheduleItem, HolidayParams>;
using UpdateHoliday = RecordingUseCase<HolidayUpdateResponseModel, UpdateHolidayParams>;
using DeleteSchedule = RecordingUseCase<bool, DeleteScheduleParams>;
using UploadPicture = RecordingUseCase<std::string, UploadPictureParams>;

// The first ten characters of the ISO text are the date, so the time of day plays no part in these
// comparisons. A missing date gives readable text instead of dereferencing an empty optional.
std::string day(const std::optional<DateTime>& d) { return d ? d->toIso8601String().substr(0, 10) : "none"; }

TEST(HolidayDateRange, PresetsAndLengthTexts) {
  // The tester has to exist before the first range is made, because initial takes today's date
  // from the clock.
  ui::WidgetTester tester;  // the clock reads 2025-03-10
  const HolidayDateRange fresh = HolidayDateRange::initial(std::nullopt, std::nullopt);
  EXPECT_EQ(fresh.mode, DatePicker::oneDay);
  EXPECT_EQ(day(fresh.start), "2025-03-10");
  EXPECT_EQ(day(fresh.end), "2025-03-10");
  EXPECT_EQ(fresh.totalDaysText(), "1 day");

  // The range is still in the one-day preset, so its end moves to 3 March along with the start.
  const HolidayDateRange march3 = fresh.withStart(DateTime::local(2025, 3, 3));
  struct Row {
    DatePicker option;
    const char* end;
    const char* text;
  };
  // A preset's end lies one day less than its length after the start: 3 + 6 = 9 March and 3 + 13 =
  // 16 March. Custom keeps the end that march3 already has, which is why its row reads one day.
  const Row rows[] = {{DatePicker::oneDay, "2025-03-03", "1 day"},
                      {DatePicker::oneWeek, "2025-03-09", "7 school days"},
                      {DatePicker::twoWeek, "2025-03-16", "14 school days"},
                      {DatePicker::custom, "2025-03-03", "1 day"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(datePickerLabel(row.option));
    // The options are applied to march3 itself, so no row depends on the one before it.
    const HolidayDateRange chosen = march3.withOption(row.option);
    EXPECT_EQ(day(chosen.start), "2025-03-03");
    EXPECT_EQ(day(chosen.end), row.end);
    EXPECT_EQ(chosen.totalDaysText(), row.text);
  }
}

TEST(HolidayDateRange, APresetsEndFollowsTheStartButCustomsDoesNot) {
  ui::WidgetTester tester;
  HolidayDateRange week = HolidayDateRange::initial(std::nullopt, std::nullopt).withOption(DatePicker::oneWeek);
  // The end moves with the new start while the week preset is active: 14 + 6 = 20 April.
  week = week.withStart(DateTime::local(2025, 4, 14));
  EXPECT_EQ(day(week.end), "2025-04-20");
  // Switching to custom keeps 20 April, and from then on moving the start to the 16th leaves the
  // end alone.
  HolidayDateRange custom = week.withOption(DatePicker::custom).withStart(DateTime::local(2025, 4, 16));
  EXPECT_EQ(day(custom.end), "2025-04-20");
  custom = custom.withEnd(DateTime::local(2025, 4, 30));
  // Both ends count: 16 to 30 April is 14 days apart, which makes 15 days.
  EXPECT_EQ(custom.totalDaysText(), "15 school days");
}

TEST(HolidayDateRange, StoredHolidaysOpenInThePresetOfTheirLengthAcrossDaylightSaving) {
  // The rows below are built from local times, so the zone is pinned before them.
  ZonePin london("Europe/London");  // clocks go forward on 30 March 2025
  struct Row {
    const char* note;
    DateTime start, end;
    DatePicker mode;
    const char* text;
  };
  // Ends appear both at midnight and at 23:59:59, and the time must not change the count. From 3
  // to 7 March is 4 days apart, so 5 days and no preset. From 28 March to 3 April is 6 calendar
  // days apart but only 143 hours, and from 20 October to 2 November is 13 days apart but 313
  // hours. Dividing hours by 24 would miss the spring week.
  const Row rows[] = {
      {"five days", DateTime::local(2025, 3, 3), DateTime::local(2025, 3, 7, 23, 59, 59), DatePicker::custom,
       "5 school days"},
      {"end six days after the start", DateTime::local(2025, 3, 3), DateTime::local(2025, 3, 9, 23, 59, 59),
       DatePicker::oneWeek, "7 school days"},
      {"a week over the spring change (an hour short of 6 x 24 h)", DateTime::local(2025, 3, 28),
       DateTime::local(2025, 4, 3), DatePicker::oneWeek, "7 school days"},
      {"two weeks over the autumn change", DateTime::local(2025, 10, 20), DateTime::local(2025, 11, 2),
       DatePicker::twoWeek, "14 school days"},
      {"one day", DateTime::local(2025, 3, 30), DateTime::local(2025, 3, 30, 23, 59, 59), DatePicker::oneDay, "1 day"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    const HolidayDateRange range = HolidayDateRange::initial(row.start, row.end);
    EXPECT_EQ(range.mode, row.mode);
    EXPECT_EQ(range.totalDaysText(), row.text);
  }
  // The preset itself lands on the right day across the change.
  const HolidayDateRange week = HolidayDateRange{DatePicker::custom, DateTime::local(2025, 3, 28), std::nullopt}
                                    .withOption(DatePicker::oneWeek);
  // The full timestamp is compared because the hour matters here. Adding 6 x 24 hours to midnight
  // on 28 March would give 01:00 on 3 April, while stepping by calendar days stays at midnight.
  EXPECT_EQ(week.end->toIso8601String(), "2025-04-03T00:00:00.000");
}

TEST(HolidayNames, FollowTheDaysOffSetting) {
  struct Row {
    DaysOffEnum setting;
    const char* name;
  };
  for (const Row& row : {Row{DaysOffEnum::holidays, "Holiday"}, Row{DaysOffEnum::vacations, "Vacation"},
                         Row{DaysOffEnum::daysOff, "Day Off"}}) {
    GlobalSettingsData settings = GlobalSettingsData::makeEmpty();
    // getDaysOffName switches on the value alone, so the first member has no influence on the
    // result.
    settings.daysOffName = {"", row.setting};
    EXPECT_EQ(getDaysOffName(settings), row.name);
  }
}

// A create form ready to submit, with recording use cases in place of the real ones. The tests
// keep shared pointers to them in order to change an answer or read the calls. Members are
// initialized in declaration order, so add, upload and scheduleUpdate must stay above cubit, whose
// Deps copy them.
struct HolidayForm {
  ui::WidgetTester tester;
  ui::GlobalKey<ui::FormState> formKey;
  std::shared_ptr<AddHoliday> add = std::make_shared<AddHoliday>(ScheduleItem{});
  std::shared_ptr<UploadPicture> upload = std::make_shared<UploadPicture>(std::string("https://cdn.example/p/1.jpg"));
  std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate = std::make_shared<ScheduleUpdateNotifier>();
  std::shared_ptr<HolidayScreenCubit> cubit = std::make_shared<HolidayScreenCubit>(HolidayScreenCubit::Deps{
      .addHoliday = add, .uploadPicture = upload, .notifiers = {.scheduleUpdate = scheduleUpdate}});
  HolidayForm() {
    // The validator returns an empty text, meaning no error, so submitting gets past the form
    // check.
    testing::pumpForm(tester, formKey, [] { return std::string(); });
    cubit->nameController.setText("Easter");
    cubit->onStartDateChangeListener(DateTime::local(2025, 4, 14));
    cubit->onEndDateChangeListener(DateTime::local(2025, 4, 20));
  }
  // A destructor's body runs before the members are destroyed, so the cubit closes while the
  // tester and the form key still exist.
  ~HolidayForm() { cubit->close(); }
};

TEST(HolidayScreenCubit, CreateRequests) {
  struct Row {
    const char* note;
    std::string photo;
    bool uploadFails;
    const char* json;
  };
  // The JSON is compared as exact text, which also pins the field order. Without an uploaded
  // picture the photo key is missing altogether. The dates set by the fixture, 14 and 20 April,
  // come out as the first and last second of the holiday.
  const Row rows[] = {
      {"no picture", "", false,
       R"({"type":"ONCE","entity_type":"HOLIDAY","meta_data":{"name":"Easter","details":"family"},)"
       R"("start_time":"2025-04-14T00:00:00.000","end_time":"2025-04-20T23:59:59.000"})"},
      {"a picture, uploaded first", "/photos/beach.jpg", false,
       R"({"type":"ONCE","entity_type":"HOLIDAY","meta_data":{"name":"Easter","photo":"https://cdn.example/p/1.jpg",)"
       R"("details":"family"},"start_time":"2025-04-14T00:00:00.000","end_time":"2025-04-20T23:59:59.000"})"},
      {"a failed upload: saved without the picture", "/photos/beach.jpg", true,
       R"({"type":"ONCE","entity_type":"HOLIDAY","meta_data":{"name":"Easter","details":"family"},)"
       R"("start_time":"2025-04-14T00:00:00.000","end_time":"2025-04-20T23:59:59.000"})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    HolidayForm form;
    form.cubit->notesController.setText("family");
    form.cubit->onImagePickListener(row.photo);
    if (row.uploadFails) form.upload->answer = std::unexpected(Failure(ServerFailure("too big")));
    std::vector<CreateHolidayStateEnum> seen;
    // Listening starts before the submit because the upload states are passed through on the way
    // and cannot be read from the final state.
    auto sub = form.cubit->stream().listen([&](const HolidayScreenState& s) { seen.push_back(s.stateEnum); });
    form.cubit->onSubmit(form.formKey);
    // No pending work has run yet, so this second submit meets a save in flight. The single
    // recorded add call below shows that it was ignored.
    form.cubit->onSubmit(form.formKey);
    form.tester.runAsync();
    ASSERT_EQ(form.add->calls.size(), 1u);
    EXPECT_EQ(boost::json::serialize(form.add->calls[0].toJson()), row.json);
    // A failed upload also counts as one call, so the failing row shows that it is not retried.
    EXPECT_EQ(form.upload->calls.size(), row.photo.empty() ? 0u : 1u);
    if (!row.photo.empty()) {
      EXPECT_EQ(form.upload->calls[0], (UploadPictureParams{.imagePath = row.photo}));
      EXPECT_NE(std::find(seen.begin(), seen.end(),
                          row.uploadFails ? CreateHolidayStateEnum::uploadFailed : CreateHolidayStateEnum::uploadSuccess),
                seen.end());
    }
    // Success is expected in the failed-upload row too, since losing the picture does not stop the
    // save.
    EXPECT_EQ(form.cubit->state().stateEnum, CreateHolidayStateEnum::success);
    EXPECT_EQ(form.scheduleUpdate->value().kind, ScheduleUpdateNotifierEnum::holiday);
  }
}

// The times are text, as in a stored entry, and already cover whole days. Loading and saving them
// untouched must therefore give the same text again.
ScheduleItem storedHoliday() {
  ScheduleItem e;
  e.id = "h1";
  e.entityType = ScheduleItemType::holiday;
  e.startTime = "2025-04-14T00:00:00.000";
  e.endTime = "2025-04-20T23:59:59.000";
  e.metaData.name = "Easter";
  e.metaData.details = "family";
  e.metaData.photo = "https://cdn.example/p/1.jpg";
  return e;
}

// An edit screen already loaded with the stored holiday. The upload answers with a different
// picture from the stored one, so a request shows which of the two was sent. The notifiers are
// left at their defaults, so announcements are not checked with this fixture.
struct HolidayEdit {
  ui::WidgetTester tester;
  ui::GlobalKey<ui::FormState> formKey;
  std::shared_ptr<UpdateHoliday> update = std::make_shared<UpdateHoliday>(HolidayUpdateResponseModel{.success = true});
  std::shared_ptr<DeleteSchedule> remove = std::make_shared<DeleteSchedule>(true);
  std::shared_ptr<UploadPicture> upload = std::make_shared<UploadPicture>(std::string("https://cdn.example/p/2.jpg"));
  std::shared_ptr<UpdateHolidayEditScreenCubit> cubit = std::make_shared<UpdateHolidayEditScreenCubit>(
      UpdateHolidayEditScreenCubit::Deps{.updateHoliday = update, .deleteSchedule = remove, .uploadPicture = upload});
  explicit HolidayEdit(std::string childId = "") {
    testing::pumpForm(tester, formKey, [] { return std::string(); });
    cubit->onSetData({.item = storedHoliday(), .dayOffName = "Vacation", .childId = std::move(childId)});
  }
  ~HolidayEdit() { cubit->close(); }
};

TEST(UpdateHolidayEditScreenCubit, AnUntouchedPictureIsSentBackWithoutAnUpload) {
  HolidayEdit edit;
  EXPECT_TRUE(edit.cubit->isFileImage());
  EXPECT_EQ(edit.cubit->nameController.text(), "Easter");
  EXPECT_EQ(edit.cubit->state().dayOffName, "Vacation");
  // Only the end date changes. The request should then end on 21 April at 23:59:59, while the
  // start and the picture match what was loaded.
  edit.cubit->onEndDateChangeListener(DateTime::local(2025, 4, 21));
  edit.cubit->onSubmit(edit.formKey);
  edit.tester.runAsync();
  EXPECT_TRUE(edit.upload->calls.empty());
  ASSERT_EQ(edit.update->calls.size(), 1u);
  EXPECT_EQ(edit.update->calls[0].id, "h1");
  EXPECT_EQ(boost::json::serialize(edit.update->calls[0].toJson()),
            R"({"type":"ONCE","entity_type":"HOLIDAY","meta_data":{"name":"Easter","photo":"https://cdn.example/p/1.jpg",)"
            R"("details":"family"},"start_time":"2025-04-14T00:00:00.000","end_time":"2025-04-21T23:59:59.000"})");
  EXPECT_EQ(boost::json::serialize(edit.update->calls[0].queryParams()), "{}") << "no child, no bare child_id";
  EXPECT_EQ(edit.cubit->state().stateEnum, UpdateHolidayEditScreenEnum::success);
  // An empty name together with the success state shows both halves of onUpdated: the form is
  // cleared and the result is still reported.
  EXPECT_EQ(edit.cubit->nameController.text(), "");
}

TEST(UpdateHolidayEditScreenCubit, ANewPictureIsUploadedAndReplacesTheStoredOne) {
  HolidayEdit edit("kid3");
  // A file path is not a web address, so the submit treats it as a new pick and uploads it before
  // updating.
  edit.cubit->onImagePickListener("/photos/new.jpg");
  EXPECT_FALSE(edit.cubit->isFileImage());
  edit.cubit->onSubmit(edit.formKey);
  edit.tester.runAsync();
  ASSERT_EQ(edit.upload->calls.size(), 1u);
  ASSERT_EQ(edit.update->calls.size(), 1u);
  EXPECT_EQ(edit.update->calls[0].metaData.photo, "https://cdn.example/p/2.jpg");
  // A non-empty child id reaches the query, the counterpart of the empty one in the test above.
  EXPECT_EQ(boost::json::serialize(edit.update->calls[0].queryParams()), R"({"child_id":"kid3"})");
}

TEST(UpdateHolidayEditScreenCubit, DeleteOnceAndFailuresKeepTheForm) {
  HolidayEdit edit;
  edit.remove->answer = std::unexpected(Failure(ServerFailure("gone")));
  edit.cubit->onDeleteSchedule();
  // The first delete has not run yet, so this call must be dropped by the busy check.
  edit.cubit->onDeleteSchedule();
  edit.tester.runAsync();
  ASSERT_EQ(edit.remove->calls.size(), 1u);
  EXPECT_EQ(edit.remove->calls[0], (DeleteScheduleParams{.id = "h1", .onlyThisEvent = true}));
  EXPECT_EQ(edit.cubit->state().stateEnum, UpdateHolidayEditScreenEnum::deleteFailed);
  // The text is cleared only after a successful update, so a failed delete leaves the user's form
  // as it was.
  EXPECT_EQ(edit.cubit->nameController.text(), "Easter");
}

}  // namespace
}  // namespace holiday_screen_cubit_test
}  // namespace plannora
