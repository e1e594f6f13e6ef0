// The class edit's state holder over the real entry services and a recording HTTP wrapper:
// what it loads from an entry, what one occurrence may not change, the exact request of a save
// or delete by scope, failing answers, the year the class belongs to, and the slot edits with
// the day-kind clash.
#include "lib/features/schedule/class_update/update_class_cubit.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/json/parse.hpp>

#include "lib/app/global_repository_fake_testing.h"
#include "lib/entries/bottom_sheet_create_repository.h"
#include "lib/entries/entry_service_testing.h"
#include "platform/core/clock.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace update_class_cubit_test {
namespace {

// The year is fixed at 2025, so a call gives just month, day and time: at(9, 1, 9) is 1 September
// 2025, 09:00 local, the start that storedClass carries as a string.
DateTime at(int month, int day, int hour, int minute = 0) { return DateTime::local(2025, month, day, hour, minute); }
// Uses the enum's numeric value as an index, so dayOfWeekList() has to keep the order of
// DayOfWeekEnum; a reordered list would hand the tests another day than the one they name.
const DayOfWeekModel& weekday(DayOfWeekEnum day) { return dayOfWeekList()[static_cast<std::size_t>(day)]; }

// Builds the entry each test starts from. The wire type and the occurrence kind are separate
// arguments because the kind alone does not settle the form: "WEEKLY" and "WEEKLY_V2" are both
// repeating but are edited and saved differently. No academic year, range or slots are set, so a
// test that needs them adds them before opening.
ScheduleItem storedClass(const std::string& type, GeneralOccurrenceListEnum kind) {
  ScheduleItem e;
  // The two ids differ so that a request shows its scope: occ-1 ends the path of a one-occurrence
  // call, sch-1 that of a series call.
  e.id = "occ-1";
  e.scheduleId = "sch-1";
  e.entityType = ScheduleItemType::subject;
  e.subjectId = "s1";
  e.subject = {"Biology", "#112233", ""};
  e.startTime = "2025-09-01T09:00:00.000";
  e.endTime = "2025-09-01T10:00:00.000";
  e.type = type;
  // Takes the list's own model for the kind. If no entry matches, the default occurrenceModel
  // stays and no error is raised here.
  for (const auto& o : generalOccurrenceList())
    if (o.value == kind) e.occurrenceModel = o;
  // 1 September 2025 is a Monday, so the repeat day agrees with the start date. This single day is
  // the base against which the save tests add or toggle days.
  e.days = {weekday(DayOfWeekEnum::mon)};
  e.metaData.mode = inPersonMode();
  e.metaData.module = "Cells";
  e.metaData.room = "Lab 1";
  e.metaData.teacher = "Ms Reed";
  return e;
}

// Answers the year lookup with whatever the test put in year and notes each id asked for. Without
// set-up the answer is a failure, so a test has to supply a year before it can expect one.
class YearRepository final : public testing::FakeGlobalRepository {
 public:
  Result<AcademicYearResponseModel> year = std::unexpected(ServerFailure("Not found"));
  std::vector<std::string> asked;
  // The answer is copied out of the member, so one set-up serves repeated lookups.
  Task<Result<AcademicYearResponseModel>> getAcademicYear(std::string id) override {
    asked.push_back(id);
    co_return year;
  }
};

// Wires a cubit to real use cases and a real repository, with fakes only at the HTTP wrapper, the
// year lookup and the clock. Members are built in the order written, and later ones use earlier
// ones: the clock needs io, the repository needs dio, and the cubit needs nearly all the rest.
// Moving a member above something it uses would read an unbuilt object.
struct Fixture {
  boost::asio::io_context io;
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(io, 0);
  ScopedClockForTesting installed{clock};
  std::shared_ptr<testing::RecordingDioWrapper> dio = std::make_shared<testing::RecordingDioWrapper>();
  // The real data source sits on the recording wrapper, so method, path and body can be checked as
  // the app would send them.
  std::shared_ptr<IBottomSheetCreateRepository> repository = std::make_shared<BottomSheetCreateRepositoryImpl>(
      std::make_shared<BottomSheetCreateRemoteDataSourceImpl>(dio));
  std::shared_ptr<YearRepository> years = std::make_shared<YearRepository>();
  std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate = std::make_shared<ScheduleUpdateNotifier>();
  std::shared_ptr<RefreshNotifyModel> refresh = std::make_shared<RefreshNotifyModel>();
  std::shared_ptr<CalendarRefreshNotifyModel> calendar = std::make_shared<CalendarRefreshNotifyModel>();
  std::shared_ptr<SettingsDataNotifier> settings = std::make_shared<SettingsDataNotifier>();
  std::shared_ptr<UsersSubjectsListNotifier> subjects = std::make_shared<UsersSubjectsListNotifier>();
  std::shared_ptr<UpdateClassCubit> cubit = std::make_shared<UpdateClassCubit>(UpdateClassCubit::Dependencies{
      .updateClass = std::make_shared<UpdateClassUseCase>(repository),
      .deleteSchedule = std::make_shared<DeleteScheduleUsecase>(repository),
      .getAcademicYear = std::make_shared<GetAcademicYearUseCase>(years),
      .settings = settings,
      .subjects = subjects,
      .refresh = refresh,
      .calendarRefresh = calendar,
      .scheduleUpdate = scheduleUpdate});
  // A destructor's body runs before its members are destroyed, so the cubit closes while the
  // notifiers, the clock and io still exist.
  ~Fixture() { cubit->close(); }

  // Brings the cubit to the point where the form is ready. Work started by setArguments, such as
  // reading the year, is run to its end before the settings are loaded. There is no settle after
  // getSettingsScreenData, and the load test reads getSettingsSuccess straight after this call, so
  // that step has to finish at once.
  void open(const ScheduleItem& entry, bool single, std::string childId = "") {
    cubit->setArguments({.scheduleItem = entry, .thisOccurrenceOnly = single, .text = "Class", .childId = std::move(childId)});
    settle();
    cubit->getSettingsScreenData();
  }
  void settle() { clock->runUntilIdle(); }
  // The status is 200 even for a refusal; whether the call worked is told by the success flag
  // inside the envelope, which lets the tests show that the flag is looked at.
  void answer(const char* envelope) { dio->answer = ApiResponse{.statusCode = 200, .data = boost::json::parse(envelope)}; }
};

TEST(UpdateClassCubit, LoadsTheFormFromTheEntry) {
  Fixture f;
  // Set before open, so the list is there when the form loads. Its id is the entry's subjectId,
  // s1.
  f.subjects->setValue({SubjectModel{.id = "s1", .color = "#112233", .title = "Biology"}});
  ScheduleItem entry = storedClass("WEEKLY", GeneralOccurrenceListEnum::repeating);
  // A start and an end with no academicYearId make the range a manual one, which is what the form
  // is expected to choose below.
  entry.reoccuranceStart = "2025-09-01T00:00:00.000";
  entry.reoccuranceEnd = "2025-12-19T23:59:59.000";
  f.open(entry, false);
  const UpdateClassState& s = f.cubit->state();
  EXPECT_EQ(f.cubit->moduleController.text(), "Cells");
  EXPECT_EQ(f.cubit->roomController.text(), "Lab 1");
  EXPECT_EQ(f.cubit->teacherController.text(), "Ms Reed");
  EXPECT_EQ(s.selectedSubject, (CustomSubjectModel{"Biology", "#112233", "s1"}));
  EXPECT_EQ(s.allSubjects.size(), 1u);
  EXPECT_EQ(s.startTime, at(9, 1, 9));
  EXPECT_EQ(s.endTime, at(9, 1, 10));
  // The date keeps the start's time of day: it is 09:00 on 1 September, not midnight.
  EXPECT_EQ(s.selectedDate, at(9, 1, 9));
  EXPECT_EQ(s.datesSelectionModel, DatesSelectionModel::manual());
  EXPECT_EQ(s.taughtSessionName, "Class");
  EXPECT_EQ(s.stateEnum, UpdateClassStateEnum::getSettingsSuccess);
  EXPECT_TRUE(f.years->asked.empty()) << "no year to load";
}

// Calls the listeners for subject, days, range and year, which belong to the whole series, and
// expects them to do nothing when a single occurrence is edited. The lock therefore sits in the
// cubit and holds even if a widget lets a tap through.
TEST(UpdateClassCubit, OneOccurrenceKeepsTheSeriesChoicesLocked) {
  Fixture f;
  f.open(storedClass("WEEKLY", GeneralOccurrenceListEnum::repeating), true);
  // A copy, so that it still holds the old values after the calls below.
  const UpdateClassState before = f.cubit->state();
  f.cubit->onSubjectChangeListener({"Chemistry", "#445566", "s2"});
  f.cubit->onDaySelectedListener(weekday(DayOfWeekEnum::tue));
  f.cubit->onDateSelectionChangeListener(DatesSelectionModel::manual());
  f.cubit->onReocurranceEndChanged(at(12, 20, 0));
  f.cubit->onAcademicYearSelection(AcademicYearModel{.id = "y1"});
  // Compares the whole state, so a side effect of a refused call, such as a new stateEnum, would
  // fail here too.
  EXPECT_EQ(f.cubit->state(), before);
  // The times of the occurrence do change, and the end does not follow the start.
  f.cubit->onStartTimeChangeListener(at(9, 1, 9, 30));
  EXPECT_EQ(f.cubit->state().startTime, at(9, 1, 9, 30));
  // With the start moved from 9:00 to 9:30 the end is still 10:00, which leaves 30 minutes instead
  // of shifting the hour to 10:30.
  EXPECT_EQ(f.cubit->state().endTime, at(9, 1, 10));
}

// Runs open, edit, double submit and settle for each row, then checks the one request and what
// follows a success. The rows show that mode, texts, subject and type are sent whatever was
// edited, while times and days appear only when they differ from the stored entry.
TEST(UpdateClassCubit, SavesByScopeAndAnnouncesTheChange) {
  struct Case {
    const char* note;
    bool single;
    // Applied after the form has loaded and before the submit, as a user's edits would be.
    std::function<void(UpdateClassCubit&)> change;
    const char* method;
    const char* path;
    const char* body;
  };
  // Bodies are compared as text, so the order of the keys counts as well as their values; adding
  // or moving a field in the request means editing these strings.
  const std::vector<Case> cases = {
      {"room of one occurrence", true, [](UpdateClassCubit& c) { c.roomController.setText("Lab 2"); }, "PATCH",
       "/user-calendar/occ-1",
       R"({"entity_type":"CLASS","meta_data":{"mode":"inPerson","module":"Cells","teacher":"Ms Reed","room":"Lab 2"},)"
       R"("is_reoccuring":true,"subject_id":"s1","type":"WEEKLY"})"},
      {"series moved to 9:30 and a day added", false,
       [](UpdateClassCubit& c) {
         // Start and end are set separately because the test names both results: the body has to
         // carry 09:30 and 10:30 on 1 September.
         c.onStartTimeChangeListener(at(9, 1, 9, 30));
         c.onEndTimeChangeListener(at(9, 1, 10, 30));
         // Thursday joins the stored Monday, so the body has both days, ["MON","THU"], and not
         // just the added one.
         c.onDaySelectedListener(weekday(DayOfWeekEnum::thu));
       },
       "PATCH", "/user-schedule/sch-1",
       R"({"entity_type":"CLASS","meta_data":{"mode":"inPerson","module":"Cells","teacher":"Ms Reed","room":"Lab 1"},)"
       R"("is_reoccuring":true,"start_time":"2025-09-01T09:30:00.000","end_time":"2025-09-01T10:30:00.000",)"
       R"("days":["MON","THU"],"subject_id":"s1","type":"WEEKLY"})"},
      {"series: a day toggled off and on again sends no days", false,
       [](UpdateClassCubit& c) {
         // The first call takes Monday out and leaves no day; the second puts it back. The
         // selection then equals the stored one, so the body has no days key.
         c.onDaySelectedListener(weekday(DayOfWeekEnum::mon));
         c.onDaySelectedListener(weekday(DayOfWeekEnum::mon));
       },
       "PATCH", "/user-schedule/sch-1",
       R"({"entity_type":"CLASS","meta_data":{"mode":"inPerson","module":"Cells","teacher":"Ms Reed","room":"Lab 1"},)"
       R"("is_reoccuring":true,"subject_id":"s1","type":"WEEKLY"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    Fixture f;
    f.open(storedClass("WEEKLY", GeneralOccurrenceListEnum::repeating), c.single);
    c.change(*f.cubit);
    f.cubit->onSubmit(true);
    // Checked before the loop runs: the state has to change inside onSubmit itself, since that is
    // what can stop the second tap.
    EXPECT_EQ(f.cubit->state().stateEnum, UpdateClassStateEnum::inProgress);
    f.cubit->onSubmit(true);  // a second tap while the first is on its way sends nothing
    f.settle();
    // An assert and not an expect, because the lines below index the first call and would read
    // past an empty list.
    ASSERT_EQ(f.dio->calls.size(), 1u);
    EXPECT_EQ(f.dio->calls[0].method, c.method);
    EXPECT_EQ(f.dio->calls[0].path, c.path);
    EXPECT_EQ(f.dio->calls[0].body.value_or(""), c.body);
    EXPECT_EQ(f.cubit->state().stateEnum, UpdateClassStateEnum::success);
    // The text fields are emptied after a success, unlike after a failure, where the next test
    // expects them kept.
    EXPECT_EQ(f.cubit->moduleController.text(), "");
    // A success tells three listeners: the dashboard refresh, the calendar refresh and the
    // schedule update, the last one marked as a change of classes.
    EXPECT_EQ(f.refresh->value(), RefreshModes::dashboard);
    EXPECT_TRUE(f.calendar->value().has_value());
    EXPECT_EQ(f.scheduleUpdate->value().kind, ScheduleUpdateNotifierEnum::classes);
  }
}

// Sends a save and then a delete against a refusing envelope. Both must end in their own failure
// state, keep the form usable and tell no other screen to refresh.
TEST(UpdateClassCubit, AFailedAnswerIsAFailureAndKeepsTheInput) {
  struct Case {
    const char* note;
    const char* envelope;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"refused with a message", R"({"success":false,"message":"Class is locked"})", "Class is locked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    Fixture f;
    f.open(storedClass("WEEKLY", GeneralOccurrenceListEnum::repeating), false);
    // Differs from the stored "Lab 1", so the check after the failure proves that the edit was
    // kept and not reloaded from the entry.
    f.cubit->roomController.setText("Lab 9");
    f.answer(c.envelope);
    f.cubit->onSubmit(true);
    f.settle();
    EXPECT_EQ(f.cubit->state().stateEnum, UpdateClassStateEnum::failure);
    EXPECT_EQ(f.cubit->state().errorMessage, c.message);
    EXPECT_EQ(f.cubit->roomController.text(), "Lab 9");
    // The entry is still held, so its ids are there for another try; the delete below relies on
    // that.
    EXPECT_EQ(f.cubit->state().scheduleItem.id, "occ-1");
    EXPECT_EQ(f.refresh->value(), RefreshModes::none);

    // Started from the failure state, which shows that a failed save does not block the next
    // action.
    f.cubit->onDeleteSchedule();
    f.settle();
    EXPECT_EQ(f.cubit->state().stateEnum, UpdateClassStateEnum::deleteFailed);
    EXPECT_EQ(f.refresh->value(), RefreshModes::none);
  }
}

// The scope picks both the id and the path: occ-1 under user-calendar for one occurrence, sch-1
// under user-schedule for the series.
TEST(UpdateClassCubit, DeletesByScope) {
  struct Case {
    const char* note;
    bool single;
    const char* path;
  };
  const std::vector<Case> cases = {
      {"this occurrence", true, "/user-calendar/occ-1"},
      {"the series", false, "/user-schedule/sch-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    Fixture f;
    f.open(storedClass("WEEKLY_V2", GeneralOccurrenceListEnum::repeating), c.single);
    f.answer(R"({"success":true,"data":true})");
    f.cubit->onDeleteSchedule();
    // Read before settle, so the delete has to report its progress at once, as the save does.
    EXPECT_EQ(f.cubit->state().stateEnum, UpdateClassStateEnum::deleteInProgress);
    f.settle();
    ASSERT_EQ(f.dio->calls.size(), 1u);
    EXPECT_EQ(f.dio->calls[0].method, "DELETE");
    EXPECT_EQ(f.dio->calls[0].path, c.path);
    EXPECT_EQ(f.cubit->state().stateEnum, UpdateClassStateEnum::deleted);
    EXPECT_EQ(f.scheduleUpdate->value().kind, ScheduleUpdateNotifierEnum::classes);
  }
}

TEST(UpdateClassCubit, ARotationalSeriesWithoutTimesIsRefusedBeforeSending) {
  Fixture f;
  ScheduleItem entry = storedClass("ROTATIONAL", GeneralOccurrenceListEnum::rotational);
  // The slot stands on 1 January although the class is on 1 September; for a slot the time of day
  // is what matters here.
  entry.rotationalDates = {RotationalDate{.type = "DAY_OF_WEEK", .days = {"MON"}, .startTime = at(1, 1, 8), .endTime = at(1, 1, 9)}};
  f.open(entry, false);
  // The slot to remove is named by its value and not by its index, so the argument has to equal
  // the stored slot.
  f.cubit->removeRotationalNewTime(entry.rotationalDates.front());
  EXPECT_TRUE(f.cubit->state().newTimes.empty()) << "the list may become empty";
  f.cubit->onSubmit(true);
  EXPECT_EQ(f.cubit->state().stateEnum, UpdateClassStateEnum::wrongDayTypeSelectionError);
  EXPECT_EQ(f.cubit->state().errorMessage, "Please add at least one time");
  // The same refusal again is announced again.
  std::vector<UpdateClassStateEnum> seen;
  // Listening starts after the first refusal and goes on through settle, as the states may arrive
  // with the loop. The subscription is kept in a variable for that time.
  auto sub = f.cubit->stream().listen([&](const UpdateClassState& s) { seen.push_back(s.stateEnum); });
  f.cubit->onSubmit(true);
  f.settle();
  EXPECT_EQ(seen.back(), UpdateClassStateEnum::wrongDayTypeSelectionError);
  EXPECT_TRUE(f.dio->calls.empty());
  // A form that does not validate sends nothing either.
  f.cubit->onSubmit(false);
  f.settle();
  EXPECT_TRUE(f.dio->calls.empty());
}

// Opens an entry bound to year y1 with various term ids and checks what the form is bound to. An
// unknown term falls back to its year, and a failed lookup leaves the range at its initial choice.
TEST(UpdateClassCubit, LoadsTheYearOrTermTheClassBelongsTo) {
  AcademicYearModel year{.id = "y1", .title = "2025/26"};
  year.rotationSchedule = {"Day Rotation", RotationScheduleTypeEnum::lettered};
  AcademicYearModel autumn{.id = "t1", .title = "Autumn"};
  autumn.rotationSchedule = year.rotationSchedule;  // a term carries its year's rotation
  // The term is copied into the year here, so its rotation has to be set before this line; a later
  // change to autumn would not reach the year.
  year.terms = {autumn};
  struct Case {
    const char* note;
    std::string termId;
    bool found;
    bool term;
  };
  const std::vector<Case> cases = {
      {"the year", "", true, false},
      {"a term of the year", "t1", true, true},
      {"a term the year no longer has: the year", "t9", true, false},
      {"the year cannot be read: the range stays", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    Fixture f;
    // Without this the repository keeps its default failure, which is what the last row needs.
    if (c.found) f.years->year = AcademicYearResponseModel{.success = true, .data = year};
    ScheduleItem entry = storedClass("WEEKLY", GeneralOccurrenceListEnum::repeating);
    entry.academicYearId = "y1";
    entry.termId = c.termId;
    f.open(entry, false);
    // One lookup, for the year, in every row: a term is searched for among the loaded year's terms
    // and has no request of its own.
    EXPECT_EQ(f.years->asked, std::vector<std::string>{"y1"});
    const UpdateClassState& s = f.cubit->state();
    if (!c.found) {
      EXPECT_EQ(s.datesSelectionModel, DatesSelectionModel::initial());
      // std::get throws if the variant holds a term, so this line also checks that the year
      // alternative is the one in place.
      EXPECT_EQ(std::get<AcademicYearModel>(s.academicYearModel), AcademicYearModel::empty);
      continue;
    }
    EXPECT_EQ(s.datesSelectionModel, DatesSelectionModel::academicYear());
    if (c.term) {
      const auto* chosen = std::get_if<TermModel>(&s.academicYearModel);
      ASSERT_NE(chosen, nullptr);
      EXPECT_EQ(chosen->id, "t1");
      // The autumn model names no year, so y1 has to be filled in while the term is being chosen.
      EXPECT_EQ(chosen->academicYearId, "y1");
    } else {
      EXPECT_EQ(std::get<AcademicYearModel>(s.academicYearModel).id, "y1");
    }
    // The fixture's user settings hold no lettered rotation, so this value must come from the
    // chosen year or term, which takes the place of the user's own.
    EXPECT_EQ(f.cubit->getSettingsData().rotationSchedule.value, RotationScheduleTypeEnum::lettered);
  }
}

// The two selections run in this order for a reason: the first shows that choosing a year does not
// by itself drop slots, the second that a change of rotation kind, from none to weekly, does. The
// remembered day kind goes with them, so the next slot starts without a kind to clash with.
TEST(UpdateClassCubit, AYearOfAnotherRotationKindEmptiesTheSlots) {
  Fixture f;
  ScheduleItem entry = storedClass("ROTATIONAL", GeneralOccurrenceListEnum::rotational);
  entry.rotationalDates = {RotationalDate{.type = "DAY_OF_WEEK", .days = {"MON"}, .startTime = at(1, 1, 8), .endTime = at(1, 1, 9)}};
  f.open(entry, false);
  AcademicYearModel weekRotation{.id = "y2"};
  weekRotation.rotationSchedule = {"Week Rotation", RotationScheduleTypeEnum::weekly};
  AcademicYearModel fixed{.id = "y3"};
  fixed.rotationSchedule = {"Fixed", RotationScheduleTypeEnum::none};

  f.cubit->onAcademicYearSelection(fixed);  // same kind as the user's settings: slots kept
  EXPECT_EQ(f.cubit->state().newTimes.size(), 1u);
  f.cubit->onAcademicYearSelection(weekRotation);
  EXPECT_TRUE(f.cubit->state().newTimes.empty());
  EXPECT_EQ(f.cubit->state().rotationalDayType, "");
}

TEST(UpdateClassCubit, WeeklySlotEdits) {
  Fixture f;
  GlobalSettingsData settings;
  // The slot added below still runs from 9:00 to 10:00, the class's own hour, so this 45 must not
  // shape it.
  settings.duration = {"", 45};
  f.settings->setValue(settings);
  ScheduleItem entry = storedClass("WEEKLY_V2", GeneralOccurrenceListEnum::repeating);
  entry.rotationalDates = {RotationalDate{.days = {"MON"}, .startTime = at(1, 1, 9), .endTime = at(1, 1, 10)}};
  f.open(entry, false);

  f.cubit->removeWeeklyTimeSlot(0);  // the only slot stays
  EXPECT_EQ(f.cubit->state().newTimes.size(), 1u);
  f.cubit->addWeeklyTimeSlot();
  ASSERT_EQ(f.cubit->state().newTimes.size(), 2u);
  // The date tells where the times come from: 1 September is the form's own start and end, while
  // the first slot has the same hours on 1 January. Days and type stay empty until the user picks
  // them.
  EXPECT_EQ(f.cubit->state().newTimes[1], (RotationalDate{.startTime = at(9, 1, 9), .endTime = at(9, 1, 10)}));
  // Each call toggles one day: Wednesday is added, then Friday, then Wednesday is taken out again,
  // which leaves ["FRI"].
  f.cubit->updateWeeklySlotDay(1, weekday(DayOfWeekEnum::wed));
  f.cubit->updateWeeklySlotDay(1, weekday(DayOfWeekEnum::fri));
  f.cubit->updateWeeklySlotDay(1, weekday(DayOfWeekEnum::wed));
  EXPECT_EQ(f.cubit->state().newTimes[1].days, std::vector<std::string>{"FRI"});
  f.cubit->updateWeeklySlotDay(7, weekday(DayOfWeekEnum::wed));  // outside the list: ignored
  // The end is moved first: the slot goes from 9:00-10:00 to 9:00-15:00 and then to 14:00-15:00,
  // so the start does not pass the end on the way.
  f.cubit->updateWeeklySlotEndTime(1, at(1, 1, 15));
  f.cubit->updateWeeklySlotStartTime(1, at(1, 1, 14));
  EXPECT_EQ(f.cubit->state().newTimes[1].startTime, at(1, 1, 14));
  EXPECT_EQ(f.cubit->state().newTimes[1].endTime, at(1, 1, 15)) << "an end already set stays";
  // Taking out index 0 moves the Friday slot down to index 0, so indexes held from before a
  // removal no longer fit.
  f.cubit->removeWeeklyTimeSlot(0);
  ASSERT_EQ(f.cubit->state().newTimes.size(), 1u);
  EXPECT_EQ(f.cubit->state().newTimes[0].days, std::vector<std::string>{"FRI"});

  f.cubit->onSubmit(true);
  f.settle();
  ASSERT_EQ(f.dio->calls.size(), 1u);
  // The remaining slot shows up twice. The outer times put its hours on the class's date,
  // 2025-09-01, while rotational_data keeps the slot's own 2025-01-01. The slot has no type, so
  // none is written for it.
  EXPECT_EQ(f.dio->calls[0].body.value_or(""),
            R"({"entity_type":"CLASS","meta_data":{"mode":"inPerson","module":"Cells","teacher":"Ms Reed","room":"Lab 1"},)"
            R"("is_reoccuring":true,"start_time":"2025-09-01T14:00:00.000","end_time":"2025-09-01T15:00:00.000",)"
            R"("subject_id":"s1","type":"WEEKLY_V2","rotational_data":[{"days":["FRI"],)"
            R"("start_time":"2025-01-01T14:00:00.000","end_time":"2025-01-01T15:00:00.000"}]})");
}

// In a day rotation the slots of a class must share one day kind. Each row starts from a list of
// slots, adds or replaces one, and gives the list and message expected.
TEST(UpdateClassCubit, DayKindClashOnADayRotation) {
  const RotationalDate monday{.type = "DAY_OF_WEEK", .days = {"MON"}, .startTime = at(1, 1, 8), .endTime = at(1, 1, 9)};
  const RotationalDate tuesday{.type = "DAY_OF_WEEK", .days = {"TUE"}, .startTime = at(1, 1, 8), .endTime = at(1, 1, 9)};
  const RotationalDate letterA{.type = "ROTATION_DAY", .days = {"A"}, .startTime = at(1, 1, 10), .endTime = at(1, 1, 11)};
  struct Case {
    const char* note;
    std::vector<RotationalDate> slots;
    std::optional<RotationalDate> replacing;  // none: a new slot
    RotationalDate added;
    std::vector<RotationalDate> expected;
    const char* message;  // "" when accepted
  };
  // A replacement is checked against the slots that remain without the old one. Replacing Monday
  // in {Monday} leaves nothing to clash with, so letter A is taken; replacing Tuesday in {Monday,
  // Tuesday} leaves Monday, so letter A is refused and Tuesday stays.
  const std::vector<Case> cases = {
      {"same kind is added", {monday}, std::nullopt, tuesday, {monday, tuesday}, ""},
      {"another kind is refused, the list kept", {monday}, std::nullopt, letterA, {monday},
       "ROTATION_DAY cannot be selected with DAY_OF_WEEK."},
      {"the first slot of an empty list may be any kind", {}, std::nullopt, letterA, {letterA}, ""},
      {"replacing the only slot by another kind is fine", {monday}, monday, letterA, {letterA}, ""},
      {"a clashing replacement keeps the slot it was editing", {monday, tuesday}, tuesday, letterA, {monday, tuesday},
       "ROTATION_DAY cannot be selected with DAY_OF_WEEK."},
      {"a replacement of the same kind takes the old one's place at the end", {monday, tuesday}, monday,
       RotationalDate{.type = "DAY_OF_WEEK", .days = {"FRI"}}, {tuesday, RotationalDate{.type = "DAY_OF_WEEK", .days = {"FRI"}}},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    Fixture f;
    GlobalSettingsData settings;
    // The kind check applies to this rotation, and the settings have to be in place before open,
    // when the form reads them.
    settings.rotationSchedule = {"Day Rotation", RotationScheduleTypeEnum::lettered};
    f.settings->setValue(settings);
    ScheduleItem entry = storedClass("ROTATIONAL", GeneralOccurrenceListEnum::rotational);
    entry.rotationalDates = c.slots;
    f.open(entry, false);
    const RotationalNewTimeSelectedModelWithType result{.slot = c.added, .type = c.added.type};
    if (c.replacing) f.cubit->onNewTimeUpdated(*c.replacing, result);
    else f.cubit->onRotationalNewTimeSaved(result);
    EXPECT_EQ(f.cubit->state().newTimes, c.expected);
    // Tests the first character: an empty string starts with the terminating zero, which counts as
    // false and means the slot was accepted.
    if (*c.message) {
      EXPECT_EQ(f.cubit->state().stateEnum, UpdateClassStateEnum::wrongDayTypeSelectionError);
      EXPECT_EQ(f.cubit->state().errorMessage, c.message);
    } else {
      // The day kind follows the accepted slot, also when the only slot was replaced by one of
      // another kind.
      EXPECT_EQ(f.cubit->state().rotationalDayType, c.added.type);
    }
  }
}

// Slots of WEEKA and WEEKB differ in type just as MON and A do in the test above, but in a week
// rotation the type is the slot's week, so both are kept and no day kind is remembered.
TEST(UpdateClassCubit, OtherRotationsNeverClash) {
  Fixture f;
  GlobalSettingsData settings;
  settings.rotationSchedule = {"Week Rotation", RotationScheduleTypeEnum::weekly};
  f.settings->setValue(settings);
  ScheduleItem entry = storedClass("ROTATIONAL", GeneralOccurrenceListEnum::rotational);
  entry.rotationalDates = {RotationalDate{.type = "WEEKA", .days = {"MON"}}};
  f.open(entry, false);
  f.cubit->onRotationalNewTimeSaved({.slot = RotationalDate{.type = "WEEKB", .days = {"TUE"}}, .type = "WEEKB"});
  EXPECT_EQ(f.cubit->state().newTimes.size(), 2u);
  EXPECT_EQ(f.cubit->state().rotationalDayType, "") << "only a day rotation keeps a day kind";
}

}  // namespace
}  // namespace update_class_cubit_test
}  // namespace plannora
