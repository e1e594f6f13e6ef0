// The exam forms: the duration stepper's limits, the start and end of an exam, the create
// request (exact JSON), the edit screen's change detection and the requests it sends.
#include "lib/features/editors/exams_screen_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/common/testing/editor_testing.h"

namespace plannora {
namespace exams_screen_cubit_test {
namespace {

using testing::RecordingUseCase;
using AddExams = RecordingUseCase<ScheduleItem, ExamsParams>;
using UpdateExams = RecordingUseCase<ExamsResponseModel, ExamsUpdateParams>;
using DeleteSchedule = RecordingUseCase<bool, DeleteScheduleParams>;

// Pins a step of 5 and what happens at both ends. A step that would overshoot is cut to the limit:
// 2878 + 5 gives 2880 and 7 - 5 gives 5.
TEST(QuantityStepperRule, DurationStepsStayWithin5And2880) {
  struct Row {
    const char* note;
    int value;
    bool up;
    // Empty means the step changes nothing, which is the case when the value already sits on the
    // limit.
    std::optional<int> next;
  };
  const Row rows[] = {
      {"plus from 60", 60, true, 65},
      {"minus from 60", 60, false, 55},
      {"minus at the lower limit does nothing", 5, false, std::nullopt},
      {"plus at the upper limit does nothing", 2880, true, std::nullopt},
      {"plus near the top stops at the limit", 2878, true, 2880},
      {"minus near the bottom stops at the limit", 7, false, 5},
      {"minus from 10 reaches the limit", 10, false, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(stepQuantity(row.value, kExamDurationStep, kExamDurationMin, kExamDurationMax, row.up), row.next);
  }
  EXPECT_EQ(clampQuantity(9000, kExamDurationMin, kExamDurationMax), 2880);
  EXPECT_EQ(clampQuantity(0, kExamDurationMin, kExamDurationMax), 5);
}

// The day comes from the first argument and the time of day from the second, so the year 2000 in
// the rows has no effect. 23:00 plus 90 minutes ends at 00:30 the next day, and 2880 minutes end
// at the same clock time two days on.
TEST(ExamFormRules, EndsAreTheDurationLaterOnTheClock) {
  ui::WidgetTester tester;
  struct Row {
    const char* note;
    DateTime time;
    int minutes;
    const char* start;
    const char* end;
  };
  const Row rows[] = {
      {"an hour", DateTime::local(2000, 1, 1, 9, 30), 60, "2025-03-14T09:30:00.000", "2025-03-14T10:30:00.000"},
      {"past midnight", DateTime::local(2000, 1, 1, 23, 0), 90, "2025-03-14T23:00:00.000", "2025-03-15T00:30:00.000"},
      {"the longest exam", DateTime::local(2000, 1, 1, 9, 0), 2880, "2025-03-14T09:00:00.000", "2025-03-16T09:00:00.000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    const ExamMoments at = examMoments(DateTime::local(2025, 3, 14), row.time, row.minutes);
    EXPECT_EQ(at.start.toIso8601String(), row.start);
    EXPECT_EQ(at.end.toIso8601String(), row.end);
  }
  EXPECT_EQ(examDurationList().size(), 22u);
  EXPECT_EQ(examDurationOf(45).label, "45 minutes");
  // 47 minutes has no preset, and -1 marks that; the edit screen uses the same lookup for a stored
  // length.
  EXPECT_EQ(examDurationOf(47).value, -1);
}

// A create form with subject, date and time already chosen, so a test sets just what it is about.
// The use case and notifier are declared before the cubit because members are built in order and
// the cubit's Deps need both.
struct ExamForm {
  ui::WidgetTester tester;
  ui::GlobalKey<ui::FormState> formKey;
  std::shared_ptr<AddExams> add = std::make_shared<AddExams>(ScheduleItem{});
  std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate = std::make_shared<ScheduleUpdateNotifier>();
  std::shared_ptr<ExamsScreenCubit> cubit = std::make_shared<ExamsScreenCubit>(
      ExamsScreenCubit::Deps{.addExams = add, .notifiers = {.scheduleUpdate = scheduleUpdate}});
  ExamForm() {
    // onSubmit needs a form behind the key: without one validateForm returns false and no request
    // goes out.
    testing::pumpForm(tester, formKey, [] { return std::string(); });
    cubit->onSubjectChangeListener({"Maths", "#0000ff", "m1"});
    cubit->onDateChangeListener(DateTime::local(2025, 6, 2));
    cubit->onEndTimeChangeListener(DateTime::local(2000, 1, 1, 9, 0));
  }
  // Closes the cubit while the other members it works with still exist.
  ~ExamForm() { cubit->close(); }
};

// Compares the whole JSON text, so key order and left-out fields count. The rows also fill fields
// that their mode must not send: the link in person, the room online.
TEST(ExamsScreenCubit, CreateRequests) {
  struct Row {
    const char* note;
    std::function<void(ExamsScreenCubit&)> fill;
    const char* json;
  };
  const Row rows[] = {
      {"in person, room and seat",
       [](ExamsScreenCubit& c) {
         c.fields.module.setText("Algebra paper 1");
         c.fields.room.setText("Hall B");
         c.fields.seat.setText("42");
         c.fields.meetingLink.setText("ignored.example");
       },
       R"({"entity_type":"EXAM","type":"ONCE","meta_data":{"resit":false,"type":"exam","mode":"inPerson",)"
       R"("module":"Algebra paper 1","seat":"42","room":"Hall B","duration":60},)"
       R"("start_time":"2025-06-02T09:00:00.000","end_time":"2025-06-02T10:00:00.000","subject_id":"m1","pinned":false})"},
      {"online quiz: the link gets its scheme, no room or seat",
       [](ExamsScreenCubit& c) {
         // Index 1 is the quiz, and index 1 of the modes is online. The 95 minutes set below,
         // counted from 09:00, give the expected end of 10:35.
         c.onExamTypeChangeListener(examTypeList()[1]);
         c.onModeTypeChangeListener(modeTypeList()[1]);
         c.onExamDurationChange(95);
         c.fields.room.setText("Hall B");
         c.fields.meetingLink.setText("zoom.us/j/1");
         c.fields.platformName.setText("Zoom");
       },
       R"({"entity_type":"EXAM","type":"ONCE","meta_data":{"resit":false,"type":"quiz","mode":"online",)"
       R"("duration":95,"online_url":"https://zoom.us/j/1","platform_name":"Zoom"},)"
       R"("start_time":"2025-06-02T09:00:00.000","end_time":"2025-06-02T10:35:00.000","subject_id":"m1","pinned":false})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    // A fresh form per row keeps the recorded calls and the typed texts of one row out of the
    // next.
    ExamForm form;
    row.fill(*form.cubit);
    form.cubit->onSubmit(form.formKey);
    form.cubit->onSubmit(form.formKey);  // a second tap while the first runs
    form.tester.runAsync();
    ASSERT_EQ(form.add->calls.size(), 1u);
    EXPECT_EQ(boost::json::serialize(form.add->calls[0].toJson()), row.json);
    EXPECT_EQ(form.cubit->state().stateEnum, ExamsScreenStateEnum::success);
    EXPECT_EQ(form.scheduleUpdate->value().kind, ScheduleUpdateNotifierEnum::exam);
  }
}

TEST(ExamsScreenCubit, AFailureShowsItsMessage) {
  ExamForm form;
  // The create form shows the failure's own text, where the edit form uses a fixed one when the
  // answer lacks success.
  form.add->answer = std::unexpected(Failure(ServerFailure("No subject")));
  form.cubit->onSubmit(form.formKey);
  form.tester.runAsync();
  EXPECT_EQ(form.cubit->state().stateEnum, ExamsScreenStateEnum::failed);
  EXPECT_EQ(form.cubit->state().message, "No subject");
}

// The two times lie 90 minutes apart, matching the stored duration. The edit form works out the
// end from start and duration, so a mismatch here would count as a changed time and the untouched
// row would send a request. pinned and resit are true so that a lost flag shows up in the JSON.
ScheduleItem storedExam() {
  ScheduleItem e;
  e.id = "ex1";
  e.entityType = ScheduleItemType::exam;
  e.subjectId = "m1";
  e.subject.name = "Maths";
  e.pinned = true;
  e.startTime = "2025-06-02T09:00:00.000";
  e.endTime = "2025-06-02T10:30:00.000";
  e.metaData.type = AllScheduleTaskType::test;
  e.metaData.mode = inPersonMode();
  e.metaData.module = "Algebra";
  e.metaData.room = "Hall B";
  e.metaData.duration = 90;
  e.metaData.resit = true;
  return e;
}

struct ExamEdit {
  ui::WidgetTester tester;
  ui::GlobalKey<ui::FormState> formKey;
  std::shared_ptr<UpdateExams> update = std::make_shared<UpdateExams>(ExamsResponseModel{.success = true});
  std::shared_ptr<DeleteSchedule> remove = std::make_shared<DeleteSchedule>(true);
  std::shared_ptr<ExamUpdateScreenCubit> cubit = std::make_shared<ExamUpdateScreenCubit>(
      ExamUpdateScreenCubit::Deps{.updateExams = update, .deleteSchedule = remove});
  explicit ExamEdit(std::string childId = "") {
    testing::pumpForm(tester, formKey, [] { return std::string(); });
    cubit->onSetData(storedExam(), childId);
  }
  ~ExamEdit() { cubit->close(); }
};

TEST(ExamUpdateScreenCubit, FillsFromTheStoredExamOnce) {
  ExamEdit edit;
  const auto& s = edit.cubit->state();
  EXPECT_EQ(edit.cubit->fields.module.text(), "Algebra");
  EXPECT_EQ(s.selectedExamType.label, "Test");
  EXPECT_EQ(s.examDuration, 90);
  EXPECT_EQ(s.selectedExamDuration.label, "90 minutes");
  // endTime holds the stored start of 09:00, not the stored end of 10:30.
  EXPECT_EQ(s.endTime, DateTime::local(2025, 6, 2, 9));
  edit.cubit->fields.note.setText("bring a calculator");
  // storedExam() builds a new object, so the note survives only because entries are compared by
  // value and not by address.
  edit.cubit->onSetData(storedExam(), "");  // the screen rebuilt
  EXPECT_EQ(edit.cubit->fields.note.text(), "bring a calculator");
}

// Each request carries the full meta data, while times and subject appear just when they changed.
// The expected JSON therefore proves what is left out as well as what is sent.
TEST(ExamUpdateScreenCubit, SendsOnlyWhatChanged) {
  struct Row {
    const char* note;
    std::function<void(ExamUpdateScreenCubit&)> change;
    const char* json;  // empty: no request
  };
  // The text stops inside the meta_data object, so the rows that use it add the duration and the
  // closing brace themselves.
  const char* meta = R"("meta_data":{"resit":true,"type":"test","mode":"inPerson","module":"Algebra","room":"Hall B",)";
  const std::string head = R"({"id":"ex1","entity_type":"EXAM","type":"ONCE",)";
  // Row keeps bare pointers from c_str(), so these strings must be named locals that outlive the
  // table.
  const std::string rows_note = head + meta + R"("duration":90,"note":"calculator"},"pinned":true})";
  const std::string rows_time = head + meta + R"("duration":90},"start_time":"2025-06-03T09:00:00.000",)"
                                              R"("end_time":"2025-06-03T10:30:00.000","pinned":true})";
  // The start is unchanged but still sent, since a difference in either time sends both.
  const std::string rows_duration = head + meta + R"("duration":95},"start_time":"2025-06-02T09:00:00.000",)"
                                                  R"("end_time":"2025-06-02T10:35:00.000","pinned":true})";
  const std::string rows_subject = head + meta + R"("duration":90},"subject_id":"p2","pinned":true})";
  const std::string rows_online =
      head + R"("meta_data":{"resit":true,"type":"test","mode":"online","module":"Algebra","duration":90,)"
             R"("online_url":"https://meet.example/x"},"pinned":true})";
  const Row rows[] = {
      {"untouched: success without a request", [](ExamUpdateScreenCubit&) {}, ""},
      {"only the note", [](ExamUpdateScreenCubit& c) { c.fields.note.setText("calculator"); }, rows_note.c_str()},
      {"moved a day", [](ExamUpdateScreenCubit& c) { c.onDateChangeListener(DateTime::local(2025, 6, 3)); },
       rows_time.c_str()},
      {"longer: the meta data and the end change", [](ExamUpdateScreenCubit& c) { c.onExamDurationChange(95); },
       rows_duration.c_str()},
      {"another subject", [](ExamUpdateScreenCubit& c) { c.onSubjectChangeListener({"Physics", "#111111", "p2"}); },
       rows_subject.c_str()},
      {"to online: the link, no room",
       [](ExamUpdateScreenCubit& c) {
         c.onModeTypeChangeListener(modeTypeList()[1]);
         // Going online drops the stored Hall B from the request, and the link gains the https
         // scheme.
         c.fields.meetingLink.setText("meet.example/x");
       },
       rows_online.c_str()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    ExamEdit edit;
    row.change(*edit.cubit);
    edit.cubit->onSubmit(edit.formKey);
    edit.tester.runAsync();
    EXPECT_EQ(edit.cubit->state().stateEnum, ExamUpdateScreenStateEnum::success);
    if (std::string(row.json).empty()) {
      EXPECT_TRUE(edit.update->calls.empty());
    } else {
      ASSERT_EQ(edit.update->calls.size(), 1u);
      EXPECT_EQ(boost::json::serialize(edit.update->calls[0].toJson()), row.json);
    }
  }
}

TEST(ExamUpdateScreenCubit, AnAnswerWithoutSuccessFails) {
  ExamEdit edit("kid1");
  edit.update->answer = ExamsResponseModel{.success = false};
  // Some change is needed here, or buildParams would return nothing and the edit would succeed
  // without a call.
  edit.cubit->fields.note.setText("x");
  edit.cubit->onSubmit(edit.formKey);
  edit.tester.runAsync();
  EXPECT_EQ(edit.cubit->state().stateEnum, ExamUpdateScreenStateEnum::failed);
  EXPECT_EQ(edit.cubit->state().message, "Something went wrong, try again!");
  // The child id travels in the query and not in the body.
  EXPECT_EQ(boost::json::serialize(edit.update->calls[0].queryPrams()), R"({"child_id":"kid1"})");
}

TEST(ExamUpdateScreenCubit, DeleteRemovesTheOccurrenceOnce) {
  ExamEdit edit;
  // The delay keeps the first delete in flight while the second is asked for; the two seconds on
  // the test clock then let it finish.
  edit.remove->wait = std::chrono::seconds(1);
  edit.cubit->onDeleteSchedule();
  edit.cubit->onDeleteSchedule();
  edit.tester.clock().advance(std::chrono::seconds(2));
  ASSERT_EQ(edit.remove->calls.size(), 1u);
  EXPECT_EQ(edit.remove->calls[0], (DeleteScheduleParams{.id = "ex1", .onlyThisEvent = true}));
  EXPECT_EQ(edit.cubit->state().stateEnum, ExamUpdateScreenStateEnum::deleted);
}

}  // namespace
}  // namespace exams_screen_cubit_test
}  // namespace plannora
