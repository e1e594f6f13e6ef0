// The extra-activity editor: the create requests of a one-off and of each repeat type (exact
// JSON), the picture upload, a double tap, and the update diffs of one occurrence and of the
// whole series, the delete and the type read back from a stored activity.
#include "lib/features/editors/xtra_screen_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/common/testing/editor_testing.h"

namespace plannora {
namespace xtra_screen_cubit_test {
namespace {

using testing::RecordingUseCase;
using AddXtra = RecordingUseCase<ScheduleItem, XtraParams>;
using UpdateXtra = RecordingUseCase<bool, UpdateXtraParams>;
using DeleteSchedule = RecordingUseCase<bool, DeleteScheduleParams>;
using UploadPicture = RecordingUseCase<std::string, UploadPictureParams>;

DayOfWeekModel weekday(const char* wire) { return dayOfWeekFromWire(wire); }

// Test bench for the create editor: a real cubit wired to use cases that record their calls and
// give a preset answer. The constructor fills in a name and details, so each test sets only what
// it is about and every expected JSON carries "Chess club" and "room 4". The members are built in
// the order written, and the cubit's initialiser reads the three objects above it, so it has to
// stay below them.
struct XtraForm {
  ui::WidgetTester tester;  // the clock reads 2025-03-10
  ui::GlobalKey<ui::FormState> formKey;
  std::shared_ptr<AddXtra> add = std::make_shared<AddXtra>(ScheduleItem{});
  std::shared_ptr<UploadPicture> upload = std::make_shared<UploadPicture>(std::string("https://cdn.example/p/9.jpg"));
  std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate = std::make_shared<ScheduleUpdateNotifier>();
  std::shared_ptr<XtraScreenCubit> cubit = std::make_shared<XtraScreenCubit>(
      XtraScreenCubit::Deps{.addXtra = add, .uploadPicture = upload, .notifiers = {.scheduleUpdate = scheduleUpdate}});
  // An empty text lets the form pass and any other text blocks the submit. The validator reads
  // this member through the captured this each time it runs, so a test can change it between two
  // submits, but the struct must stay where it was built.
  std::string problem;  // what the form's one field reports
  XtraForm() {
    testing::pumpForm(tester, formKey, [this] { return problem; });
    cubit->nameController.setText("Chess club");
    cubit->detailsController.setText("room 4");
  }
  ~XtraForm() { cubit->close(); }
  // Submits, lets the pending work run and returns the newest recorded request as JSON, or "none"
  // when nothing was ever sent. The calls pile up, so after one request has gone out a later
  // blocked submit would still return that earlier one; "none" proves something only on a fresh
  // form.
  std::string sent() {
    cubit->onSubmit(formKey);
    tester.runAsync();
    return add->calls.empty() ? std::string("none") : boost::json::serialize(add->calls.back().toJson());
  }
};

// Picks the repeating entry from the app's own list, so the tests use the same model the editor
// offers. If the list had no such entry the result would be a default-built model.
GeneralOccurrenceModel repeating() {
  for (const auto& o : generalOccurrenceList())
    if (o.value == GeneralOccurrenceListEnum::repeating) return o;
  return {};
}

TEST(XtraScreenCubit, AOneOffActivityIsSentOnItsDateAtItsTimes) {
  XtraForm form;
  // Entry 1 is the non-academic type, as the "nonAcademic" below shows; the request's
  // "academic":false follows from it.
  form.cubit->onEventTypeChangeListener(xtraTypeList()[1]);
  form.cubit->onDateChangedListener(DateTime::local(2025, 5, 5));
  // The times are picked on 10 March but go out on 5 May, the chosen date: 15:30 becomes
  // 2025-05-05T15:30. Only the hour and minute of a picked time count.
  form.cubit->onStartTimeChangeListener(DateTime::local(2025, 3, 10, 15, 30));
  form.cubit->onEndTimeChangeListener(DateTime::local(2025, 3, 10, 17, 0));
  // A one-off carries no weekdays, month day or repetition dates; those keys are absent, not sent
  // empty.
  EXPECT_EQ(form.sent(),
            R"({"entity_type":"EXTRA","type":"ONCE","meta_data":{"eventType":"nonAcademic","name":"Chess club",)"
            R"("details":"room 4"},"is_reoccuring":false,"academic":false,"start_time":"2025-05-05T15:30:00.000",)"
            R"("end_time":"2025-05-05T17:00:00.000"})");
  EXPECT_EQ(form.cubit->state().stateEnum, CreateXtraStateEnum::success);
  EXPECT_EQ(form.scheduleUpdate->value().kind, ScheduleUpdateNotifierEnum::extra);
}

TEST(XtraScreenCubit, RepeatingActivitiesTakeTheRuleFromThePanelAndTheTimesFromTheForm) {
  struct Row {
    const char* note;
    std::function<void(RepeatSettingBottomSheetCubit&)> choose;
    const char* rule;  // the JSON after "end_time"
    const char* type;
  };
  const Row rows[] = {
      {"daily", [](RepeatSettingBottomSheetCubit& p) {
         // No repeat type is chosen in this row, so it also pins that a new panel starts on daily.
         // The end date is picked as midnight of 30 June and sent as 23:59:59, which keeps the
         // last day inside the range.
         p.onDayStartDateChange(DateTime::local(2025, 3, 10));
         p.onDayEndDateChange(DateTime::local(2025, 6, 30));
       },
       R"("reoccurance_start":"2025-03-10T00:00:00.000","reoccurance_end":"2025-06-30T23:59:59.000")", "DAILY"},
      {"weekly, weekdays in the order tapped; the panel's own time has no effect",
       [](RepeatSettingBottomSheetCubit& p) {
         p.onRepeatingChangeListener(repeatingTypeList()[1]);
         // 07:05 turns up nowhere in the expected request; start_time stays at the form's 16:00.
         p.onWeekTimeChange({7, 5});
         // Thursday is tapped before Monday and has to stay first in "days", so sorting the list
         // into calendar order would fail this row.
         p.onWeekRepeatDaySelectListener(weekday("THU"));
         p.onWeekRepeatDaySelectListener(weekday("MON"));
         p.onWeekStartDateChange(DateTime::local(2025, 3, 11));
         p.onWeekEndDateChange(DateTime::local(2025, 7, 18));
       },
       R"("days":["THU","MON"],"reoccurance_start":"2025-03-11T00:00:00.000","reoccurance_end":"2025-07-18T23:59:59.000")",
       "WEEKLY"},
      {"monthly without an end date", [](RepeatSettingBottomSheetCubit& p) {
         // Monthly sends the day of the month instead of "days". As no end date is picked,
         // "reoccurance_end" is left out altogether.
         p.onRepeatingChangeListener(repeatingTypeList()[2]);
         p.onMonthDaySelect(22);
         p.onMonthStartDateChange(DateTime::local(2025, 4, 1));
       },
       R"("reoccurance_start":"2025-04-01T00:00:00.000","month_day":22)", "MONTHLY"},
  };
  // Each row gets its own form and panel, so no choice of an earlier row can leak into the next
  // request.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    XtraForm form;
    form.cubit->onOccurChangeListener(repeating());
    // The times are picked on 1 January, yet all three rows expect them on 2025-03-10, the day the
    // test clock reads, because no date is chosen. The monthly row shows that the repetition's
    // start does not move them: it begins on 1 April and start_time still says 10 March.
    form.cubit->onStartTimeChangeListener(DateTime::local(2025, 1, 1, 16, 0));
    form.cubit->onEndTimeChangeListener(DateTime::local(2025, 1, 1, 18, 15));
    RepeatSettingBottomSheetCubit panel;
    // Forwards the panel's states to the form's cubit, as saving the sheet would. It has to be
    // listening before row.choose runs, since the choices reach the request only by this path.
    auto sub = panel.stream().listen([&](const RepeatSettingBottomSheetState& p) { form.cubit->onRepeatingSettingsSaved(p); });
    row.choose(panel);
    // No event type is picked here, so "academic" and "academic":true are what the editor starts
    // with.
    EXPECT_EQ(form.sent(), std::string(R"({"entity_type":"EXTRA","type":")") + row.type +
                               R"(","meta_data":{"eventType":"academic","name":"Chess club","details":"room 4"},)"
                               R"("is_reoccuring":true,"academic":true,"start_time":"2025-03-10T16:00:00.000",)"
                               R"("end_time":"2025-03-10T18:15:00.000",)" +
                               row.rule + "}");
    panel.close();
  }
}

TEST(XtraScreenCubit, APictureIsUploadedFirstAndADoubleTapSendsOnce) {
  XtraForm form;
  form.cubit->onImagePickListener("/photos/club.jpg");
  // The delay holds the upload open on the test clock. Without it the first submit could finish
  // before the second tap, and the test would no longer cover a tap during a running request.
  form.upload->wait = std::chrono::milliseconds(50);
  form.cubit->onSubmit(form.formKey);
  form.tester.runAsync();
  form.cubit->onSubmit(form.formKey);  // the second tap while the upload runs
  // One second is well past the 50 ms, so the upload completes and the save that waits for its
  // address follows.
  form.tester.clock().advance(std::chrono::seconds(1));
  // These two checks stop the test on failure because the next line indexes the first call.
  ASSERT_EQ(form.upload->calls.size(), 1u);
  ASSERT_EQ(form.add->calls.size(), 1u);
  // The request holds the address the upload answered with, not the local path that was picked.
  EXPECT_EQ(form.add->calls[0].metaData.photo, "https://cdn.example/p/9.jpg");
}

TEST(XtraScreenCubit, AFailedCheckSendsNothingAndAFailedSaveKeepsTheForm) {
  XtraForm form;
  form.problem = kPleaseSelectEventType;
  EXPECT_EQ(form.sent(), "none");
  // The attempt is remembered even though the check failed and nothing was sent.
  EXPECT_TRUE(form.cubit->state().hasAttemptedSubmit);
  form.problem.clear();
  // From here the request does go out and the save itself fails, so the second half covers the
  // server's answer and not the form check. The name typed earlier has to survive so the user can
  // try again.
  form.add->answer = std::unexpected(Failure(ServerFailure("Server down")));
  form.sent();
  EXPECT_EQ(form.cubit->state().stateEnum, CreateXtraStateEnum::failed);
  EXPECT_EQ(form.cubit->state().errorMessage, "Server down");
  EXPECT_EQ(form.cubit->nameController.text(), "Chess club");
}

TEST(XtraScreenCubit, OnceClearsTheWeekdaysAndResetKeepsTheSettings) {
  XtraForm form;
  GlobalSettingsData settings = GlobalSettingsData::makeEmpty();
  settings.daysOffName.value = DaysOffEnum::vacations;
  // The settings are handed in from outside and are not part of what the user typed, so the reset
  // below has to empty the name and still leave them equal to this value.
  form.cubit->setSettingsData(settings);
  form.cubit->onOccurChangeListener(repeating());
  form.cubit->onOccurChangeListener(onceOccurrence());
  EXPECT_TRUE(form.cubit->state().selectedDays.empty());
  form.cubit->reset();
  EXPECT_EQ(form.cubit->nameController.text(), "");
  EXPECT_EQ(form.cubit->state().settingsData, settings);
  // After a reset an event type still counts as chosen, so the editor falls back to a selected
  // type and not to an empty one.
  EXPECT_FALSE(form.cubit->isEventTypeNotSelect());
}

// A weekly activity on Mondays and Wednesdays, 16:00-18:00, from 3 March to 27 June 2025, seen
// on its occurrence of Monday 10 March.
ScheduleItem storedWeekly(std::string seriesType = "WEEKLY") {
  ScheduleItem e;
  // The occurrence and its series carry different ids, so a request aimed at the wrong one shows
  // up in the id checks of the update and delete tests.
  e.id = "occ-7";
  e.scheduleId = "series-7";
  e.entityType = ScheduleItemType::extras;
  e.type = seriesType;
  e.occurrenceModel = repeating();
  e.startTime = DateTime::local(2025, 3, 10, 16, 0).toIso8601String();
  e.endTime = DateTime::local(2025, 3, 10, 18, 0).toIso8601String();
  e.days = {weekday("MON"), weekday("WED")};
  // The series starts a week before the occurrence shown. Mixing up the two dates would therefore
  // change the expected JSON.
  e.reoccuranceStart = DateTime::local(2025, 3, 3).toIso8601String();
  e.reoccuranceEnd = DateTime::local(2025, 6, 27, 23, 59, 59).toIso8601String();
  e.metaData.name = "Chess club";
  e.metaData.details = "room 4";
  e.metaData.eventType = AllScheduleTaskType::nonAcademic;
  // The stored picture is p/1.jpg and the upload bench answers p/2.jpg, so the address in a
  // request tells whether a picture was kept or replaced.
  e.metaData.photo = "https://cdn.example/p/1.jpg";
  return e;
}

// Test bench for the update editor, with the repeat panel connected as on the screen. It is built
// around one stored entry, and its requests are diffs against that entry.
struct XtraEdit {
  ui::WidgetTester tester;
  ui::GlobalKey<ui::FormState> formKey;
  std::shared_ptr<UpdateXtra> update = std::make_shared<UpdateXtra>(true);
  std::shared_ptr<DeleteSchedule> remove = std::make_shared<DeleteSchedule>(true);
  std::shared_ptr<UploadPicture> upload = std::make_shared<UploadPicture>(std::string("https://cdn.example/p/2.jpg"));
  std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate = std::make_shared<ScheduleUpdateNotifier>();
  std::shared_ptr<UpdateXtraScreenCubit> cubit = std::make_shared<UpdateXtraScreenCubit>(UpdateXtraScreenCubit::Deps{
      .updateXtra = update, .deleteSchedule = remove, .uploadPicture = upload, .notifiers = {.scheduleUpdate = scheduleUpdate}});
  std::shared_ptr<RepeatSettingBottomSheetCubit> panel;
  std::optional<StreamSubscription> sub;
  XtraEdit(ScheduleItem entry, bool onlyThis, std::string childId = "") {
    testing::pumpForm(tester, formKey, [] { return std::string(); });
    // The order matters: the cubit must know the entry before it can give the panel's starting
    // state, and the panel must exist before its changes can be listened to. A panel built earlier
    // would not start from the stored weekdays and dates.
    cubit->setArguments({.scheduleItem = std::move(entry), .thisOccurrenceOnly = onlyThis, .childId = std::move(childId)});
    panel = std::make_shared<RepeatSettingBottomSheetCubit>(cubit->initialRepeatPanelState());
    sub = panel->stream().listen([this](const RepeatSettingBottomSheetState& p) { cubit->onRepeatingSettingsSaved(p); });
  }
  ~XtraEdit() {
    // The panel feeds the cubit through the subscription, so the source is closed before the
    // receiver.
    panel->close();
    cubit->close();
  }
  std::string sent() {
    cubit->onSubmit(formKey);
    tester.runAsync();
    return update->calls.empty() ? std::string("none") : boost::json::serialize(update->calls.back().toJson());
  }
};

TEST(UpdateXtraScreenCubit, TheFormIsFilledFromTheEntry) {
  // The stored type "WEEKLY_V2" has to read back as the weekly repeat type and as the plain
  // frequency "WEEKLY".
  XtraEdit edit(storedWeekly("WEEKLY_V2"), false);
  const UpdateXtraScreenState& s = edit.cubit->state();
  EXPECT_EQ(edit.cubit->nameController.text(), "Chess club");
  EXPECT_EQ(s.selectedEventType.value, XtraTypeEnum::nonAcademic);
  EXPECT_EQ(s.selectedRepeatingType.value, RepeatingType::week);
  EXPECT_EQ(edit.cubit->frequency(), "WEEKLY");
  EXPECT_TRUE(s.addStartEndDateEnable);
  EXPECT_EQ(edit.panel->state().selectedRepeatDay.size(), 2u);
  // The panel starts from the series' first day, 3 March, and not from the occurrence of 10 March.
  EXPECT_EQ(edit.panel->state().selectedWeekStartDate, DateTime::local(2025, 3, 3));
}

TEST(UpdateXtraScreenCubit, UpdatesSendOnlyWhatChanged) {
  const std::string head = R"({"entity_type":"EXTRA","type":")";
  // This block is expected in full in every row, even when nothing in it changed. Only times,
  // weekdays, month day and repetition dates are left out when untouched.
  const std::string meta = R"(","meta_data":{"eventType":"nonAcademic","name":"Chess club","photo":"https://cdn.example/p/1.jpg",)"
                           R"("details":"room 4"},"is_reoccuring":true,)";
  struct Row {
    const char* note;
    bool onlyThis;
    std::function<void(XtraEdit&)> change;
    std::string json;
    std::string id;
  };
  // The repetition fields travel as whole groups. Moving the end to 4 July sends the untouched
  // start of 3 March with it, and adding Friday sends all three days, not just the new one.
  const Row rows[] = {
      {"the series, nothing changed", false, [](XtraEdit&) {},
       head + "WEEKLY" + meta + R"("academic":false})", "series-7"},
      {"one occurrence, later times: on its own day, keeping the series' frequency", true,
       [](XtraEdit& e) {
         // The picked date of 1 January is dropped and the hour is put on the occurrence's own
         // day: 17:00 becomes 2025-03-10T17:00.
         e.cubit->onStartTimeChangeListener(DateTime::local(2025, 1, 1, 17, 0));
         e.cubit->onEndTimeChangeListener(DateTime::local(2025, 1, 1, 19, 0));
       },
       head + "WEEKLY" + meta +
           R"("start_time":"2025-03-10T17:00:00.000","end_time":"2025-03-10T19:00:00.000","academic":false})",
       "occ-7"},
      {"the series, only the end date moved: both repetition dates", false,
       [](XtraEdit& e) { e.panel->onWeekEndDateChange(DateTime::local(2025, 7, 4)); },
       head + "WEEKLY" + meta +
           R"("academic":false,"reoccurance_start":"2025-03-03T00:00:00.000","reoccurance_end":"2025-07-04T23:59:59.000"})",
       "series-7"},
      {"the series, a weekday added", false,
       [](XtraEdit& e) { e.panel->onWeekRepeatDaySelectListener(weekday("FRI")); },
       head + "WEEKLY" + meta + R"("days":["MON","WED","FRI"],"academic":false})", "series-7"},
      {"the series turned monthly", false,
       [](XtraEdit& e) {
         // Changing the repeat type changes "type" and adds the month day. The stored weekdays are
         // not sent along, nor are the repetition dates, which nobody moved.
         e.panel->onRepeatingChangeListener(repeatingTypeList()[2]);
         e.panel->onMonthDaySelect(5);
       },
       head + "MONTHLY" + meta + R"("academic":false,"month_day":5})", "series-7"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    // A fresh editor for each row, so every diff is taken against the stored entry and not against
    // the row before.
    XtraEdit edit(storedWeekly(), row.onlyThis);
    row.change(edit);
    EXPECT_EQ(edit.sent(), row.json);
    ASSERT_EQ(edit.update->calls.size(), 1u);
    EXPECT_EQ(edit.update->calls[0].id, row.id);
    EXPECT_EQ(edit.update->calls[0].onlyThisEvent, row.onlyThis);
    EXPECT_TRUE(edit.upload->calls.empty()) << "the stored picture is sent back as it is";
    EXPECT_EQ(edit.cubit->state().stateEnum, UpdateXtraStateEnum::success);
  }
}

TEST(UpdateXtraScreenCubit, AOneOffWithOnlyANewNameSendsNoTimes) {
  ScheduleItem e = storedWeekly();
  // Turns the weekly entry into a one-off by also clearing the weekdays and repetition dates,
  // leaving nothing behind that could be taken for a series.
  e.type = "ONCE";
  e.occurrenceModel = onceOccurrence();
  e.days.clear();
  e.reoccuranceStart.clear();
  e.reoccuranceEnd.clear();
  XtraEdit edit(e, true, "kid3");
  edit.cubit->nameController.setText("Chess final");
  // A newly picked picture is uploaded first, and its new address replaces the stored one in the
  // request.
  edit.cubit->onImagePickListener("/photos/new.jpg");
  EXPECT_EQ(edit.sent(),
            R"({"entity_type":"EXTRA","type":"ONCE","meta_data":{"eventType":"nonAcademic","name":"Chess final",)"
            R"("photo":"https://cdn.example/p/2.jpg","details":"room 4"},"is_reoccuring":false,"academic":false})");
  EXPECT_EQ(edit.upload->calls.size(), 1u);
  // The child's id travels in the query parameters; the JSON body above does not contain it.
  EXPECT_EQ(boost::json::serialize(edit.update->calls[0].queryParams()), R"({"child_id":"kid3"})");
  EXPECT_EQ(edit.scheduleUpdate->value().kind, ScheduleUpdateNotifierEnum::extra);
}

TEST(UpdateXtraScreenCubit, DeleteFollowsTheScopeAndRunsOnce) {
  for (const bool onlyThis : {true, false}) {
    SCOPED_TRACE(onlyThis);
    XtraEdit edit(storedWeekly(), onlyThis);
    // Keeps the delete pending on the test clock, so the taps below arrive while it is still
    // running.
    edit.remove->wait = std::chrono::milliseconds(20);
    edit.cubit->onDeleteSchedule();
    edit.tester.runAsync();
    edit.cubit->onDeleteSchedule();  // taps while the delete runs
    // A running delete blocks saving as well: no update may be recorded, or a change could be sent
    // for an entry that is being removed.
    edit.cubit->onSubmit(edit.formKey);
    edit.tester.clock().advance(std::chrono::seconds(1));
    ASSERT_EQ(edit.remove->calls.size(), 1u);
    EXPECT_TRUE(edit.update->calls.empty());
    // The scope decides both fields together: "occ-7" with true for one occurrence, "series-7"
    // with false for the whole series.
    EXPECT_EQ(edit.remove->calls[0],
              (DeleteScheduleParams{.id = onlyThis ? "occ-7" : "series-7", .onlyThisEvent = onlyThis}));
    EXPECT_EQ(edit.cubit->state().stateEnum, UpdateXtraStateEnum::deleted);
  }
}

TEST(UpdateXtraScreenCubit, AFailedUpdateKeepsTheForm) {
  XtraEdit edit(storedWeekly(), false);
  // The request is recorded as usual and only its answer is an error, so this covers a refused
  // save and not a form that failed its check.
  edit.update->answer = std::unexpected(Failure(ServerFailure("nope")));
  edit.sent();
  EXPECT_EQ(edit.cubit->state().stateEnum, UpdateXtraStateEnum::failed);
  EXPECT_EQ(edit.cubit->nameController.text(), "Chess club");
}

}  // namespace
}  // namespace xtra_screen_cubit_test
}  // namespace plannora
