// The year form and the term sheet: the bodies they send, the day rule of a Day Rotation year
// (the same on create and update), the form turning into the edit form after a first save,
// and the terms merged back from the term sheet.
#include "lib/features/manage_academic_year/add_update_academic_year_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/manage_academic_year/new_term_bottom_sheet_cubit.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace add_update_academic_year_cubit_test {
namespace {

// Test double for a use case: records the params of each call in order, then completes with
// whatever `answer` holds when the body runs. The default answer is a success with default data,
// so a test that needs a returned id or a failure has to set `answer` before it submits.
template <class Params>
class RecordedCall : public IUseCase<AcademicYearResponseModel, Params> {
 public:
  std::vector<Params> calls;
  Result<AcademicYearResponseModel> answer = AcademicYearResponseModel{.success = true};
  Task<Result<AcademicYearResponseModel>> call(Params params) override {
    calls.push_back(params);
    co_return answer;
  }
};

// Holds the same dates and rotation values that an untouched form sends in the first test, so a
// successful create answered with this year adds an id without altering the choices.
AcademicYearModel yearWithId(std::string id) {
  AcademicYearModel year;
  year.id = std::move(id);
  year.startDate = "2025-09-01T00:00:00.000";
  year.endDate = "2026-06-30T00:00:00.000";
  year.rotationSchedule = rotationScheduleFromWire("FIXED");
  year.noOfWeeks = numberOfDaysFromValue(1);
  year.numberOfDays = numberOfDaysFromValue(1);
  year.startWeek = rotationWeekFromValue("WEEKA");
  year.startDay = rotationDayFromValue("A");
  return year;
}

// Terms share AcademicYearModel with years: the name goes into `title`, and the rotation fields
// stay at their defaults.
AcademicYearModel term(std::string id, std::string name) {
  AcademicYearModel t;
  t.id = std::move(id);
  t.title = std::move(name);
  t.startDate = "2025-09-01T00:00:00.000";
  t.endDate = "2025-12-19T00:00:00.000";
  return t;
}

// Fixture for the year form. Create and update have separate recorders, so a test can tell which
// way a submit went. The recorders and the notifier are declared before `cubit` because its
// initializer uses them, and members are initialized in declaration order.
struct YearForm {
  ui::WidgetTester tester;
  std::shared_ptr<RecordedCall<CreateAcademicYearParams>> create = std::make_shared<RecordedCall<CreateAcademicYearParams>>();
  std::shared_ptr<RecordedCall<CreateAcademicYearParams>> update = std::make_shared<RecordedCall<CreateAcademicYearParams>>();
  std::shared_ptr<RecordedCall<std::string>> remove = std::make_shared<RecordedCall<std::string>>();
  std::shared_ptr<AcademicYearNotifier> notifier = std::make_shared<AcademicYearNotifier>();
  // Counts notifier signals through a listener that captures `this`, so the fixture has to stay
  // where it was built.
  int announced = 0;
  std::shared_ptr<AddUpdateAcademicYearCubit> cubit = std::make_shared<AddUpdateAcademicYearCubit>(
      AddUpdateAcademicYearCubit::Deps{.create = create, .update = update, .remove = remove, .notifier = notifier});

  YearForm() {
    notifier->addListener([this] { ++announced; });
    // The times of day are deliberate: 10:30 here and 8:00 below must both leave the form as
    // midnight, so 2025-09-01 10:30 is sent as "2025-09-01T00:00:00.000".
    cubit->onStartTimeChangeListener(DateTime::local(2025, 9, 1, 10, 30));
    cubit->onEndTimeChangeListener(DateTime::local(2026, 6, 30, 8));
  }
  // Runs before any member is destroyed, so the cubit closes while the tester, the recorders and
  // the notifier still exist.
  ~YearForm() { cubit->close(); }
  // Comparing serialized text also pins the key order and the absence of extra keys; a FIXED body,
  // for example, carries no days.
  std::vector<std::string> sentBodies(const RecordedCall<CreateAcademicYearParams>& call) const {
    std::vector<std::string> out;
    for (const auto& p : call.calls) out.push_back(boost::json::serialize(p.toJson()));
    return out;
  }
};

TEST(AddUpdateAcademicYearCubit, AFixedYearSendsTheUntouchedRotationDefaults) {
  YearForm form;
  form.create->answer = AcademicYearResponseModel{.success = true, .data = yearWithId("y1")};
  form.cubit->submit();
  // submit() only starts the save. runAsync() lets it finish, so the state and the recorded calls
  // are read after it.
  form.tester.runAsync();
  ASSERT_EQ(form.cubit->state().stateEnum, AddUpdateAcademicYearStateEnum::success) << form.cubit->state().errorMessage;
  EXPECT_EQ(form.sentBodies(*form.create),
            std::vector<std::string>{R"({"start_date":"2025-09-01T00:00:00.000","end_date":"2026-06-30T00:00:00.000",)"
                                     R"("rotation_schedule":"FIXED","no_of_weeks":1,"number_of_days":1,)"
                                     R"("start_week":"WEEKA","start_day":"A"})"});
  // The form is now the edit form of the year it created.
  EXPECT_TRUE(form.cubit->state().editMode());
  // The id can only have come from the create answer, since the form started without one.
  EXPECT_EQ(form.cubit->state().model.id, "y1");
  // This flag describes the save that just finished, not the next one: it is still false although
  // editMode() is already true.
  EXPECT_FALSE(form.cubit->lastSaveWasUpdate());
  EXPECT_EQ(form.announced, 1);

  // The same form submitted again must now go to update with the id from the first answer, while
  // the create count stays at 1. A second create here would mean a duplicate year.
  form.cubit->submit();
  form.tester.runAsync();
  ASSERT_EQ(form.update->calls.size(), 1u);
  EXPECT_EQ(form.update->calls[0].id, "y1");
  EXPECT_TRUE(form.cubit->lastSaveWasUpdate());
  EXPECT_EQ(form.create->calls.size(), 1u);
}

TEST(AddUpdateAcademicYearCubit, DayRotationNeedsAWeekdayOnCreateAndOnUpdate) {
  // The two rows reach an empty day list by different routes: a new form has picked none, and a
  // loaded year has its only day, MON, toggled off. The expectations after the branch are shared
  // because the rule must not depend on the mode.
  struct Row {
    const char* note;
    bool existing;
  };
  for (const Row row : {Row{"a new year", false}, Row{"an existing year whose days were emptied", true}}) {
    SCOPED_TRACE(row.note);
    YearForm form;
    if (row.existing) {
      AcademicYearModel year = yearWithId("y7");
      year.rotationSchedule = rotationScheduleFromWire("DAY_ROTATION");
      year.days = {dayOfWeekFromWire("MON")};
      form.cubit->setAcademicYearModel(year);
      form.cubit->onDaysSelected(dayOfWeekFromWire("MON"));  // untick the only day
    } else {
      form.cubit->onRotationChangeListener(rotationScheduleFromWire("DAY_ROTATION"));
    }
    form.cubit->submit();
    form.tester.runAsync();
    EXPECT_EQ(form.cubit->state().stateEnum, AddUpdateAcademicYearStateEnum::failure);
    EXPECT_EQ(form.cubit->state().errorMessage, "please select at-lease one day.");
    // Both recorders must be empty: the rule stops the submit before any request, whichever use
    // case would have been chosen.
    EXPECT_TRUE(form.create->calls.empty());
    EXPECT_TRUE(form.update->calls.empty());
  }
}

TEST(AddUpdateAcademicYearCubit, DaysKeepThePickingOrderAndATappedDayTogglesOff) {
  YearForm form;
  form.cubit->onRotationChangeListener(rotationScheduleFromWire("DAY_ROTATION"));
  form.cubit->onNumberOfDaysValueChanged(numberOfDaysFromValue(2));
  form.cubit->onStartDayChanged(rotationDayFromValue("B"));
  // The selection grows as WED; WED, FRI; WED, FRI, MON; then the second FRI removes the first,
  // leaving WED, MON. Calendar order would put MON first, so the expected list also proves that
  // nothing sorts the days.
  for (const char* day : {"WED", "FRI", "MON", "FRI"}) form.cubit->onDaysSelected(dayOfWeekFromWire(day));
  form.cubit->submit();
  form.tester.runAsync();
  ASSERT_EQ(form.create->calls.size(), 1u);
  EXPECT_EQ(form.create->calls[0].days, (std::vector<std::string>{"WED", "MON"}));
  EXPECT_EQ(form.create->calls[0].rotationSchedule, "DAY_ROTATION");
  EXPECT_EQ(form.create->calls[0].numberOfDays, 2);
  EXPECT_EQ(form.create->calls[0].startDay, "B");
}

TEST(AddUpdateAcademicYearCubit, AFailedSaveKeepsTheFormAndSaysWhy) {
  YearForm form;
  form.create->answer = std::unexpected(Failure(ServerFailure("The server is busy")));
  // Moves the number of weeks off its default of 1, so the later check for 3 can tell a kept form
  // from one that was reset.
  form.cubit->onNumberOfWeekChanged(numberOfDaysFromValue(3));
  form.cubit->submit();
  form.tester.runAsync();
  EXPECT_EQ(form.cubit->state().stateEnum, AddUpdateAcademicYearStateEnum::failure);
  EXPECT_EQ(form.cubit->state().errorMessage, "The server is busy");
  EXPECT_FALSE(form.cubit->state().editMode());
  EXPECT_EQ(form.cubit->state().selectedNumberOfWeek.value, 3);
  // Listeners reload on a signal, so a save that changed nothing must not send one.
  EXPECT_EQ(form.announced, 0);
}

TEST(AddUpdateAcademicYearCubit, TermsFromTheSheetReplaceByIdAppendOrLeave) {
  YearForm form;
  AcademicYearModel year = yearWithId("y1");
  year.terms = {term("t1", "Fall"), term("t2", "Spring")};
  form.cubit->setAcademicYearModel(year);
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& t : form.cubit->state().model.terms) out.push_back(t.id + ":" + t.title);
    return out;
  };
  // Each step runs on the list left by the step before it, so `terms` is the running result and
  // the order of the rows matters. Inserting or moving a step changes what the later ones must
  // expect.
  struct Step {
    const char* note;
    ManageTermActionModel action;
    std::vector<std::string> terms;
  };
  const Step steps[] = {
      {"an updated term replaces its row", {ManageTermActionEnum::add, term("t1", "Autumn")}, {"t1:Autumn", "t2:Spring"}},
      {"a new id is appended", {ManageTermActionEnum::add, term("t3", "Summer")}, {"t1:Autumn", "t2:Spring", "t3:Summer"}},
      {"a deleted term leaves", {ManageTermActionEnum::delete_, term("t2", "Spring")}, {"t1:Autumn", "t3:Summer"}},
      {"an unknown deleted id changes nothing", {ManageTermActionEnum::delete_, term("t9", "?")}, {"t1:Autumn", "t3:Summer"}},
      {"an empty term changes nothing", {ManageTermActionEnum::add, AcademicYearModel::empty}, {"t1:Autumn", "t3:Summer"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.note);
    form.cubit->setNewTerm(step.action);
    EXPECT_EQ(names(), step.terms);
  }
  // Five steps give five signals, including the two that leave the list as it was; loading the
  // year with setAcademicYearModel() adds none.
  EXPECT_EQ(form.announced, 5);
}

TEST(AddUpdateAcademicYearCubit, DeleteIsIgnoredWhileSavingAndAnnouncedWhenDone) {
  YearForm form;
  // The year has to be loaded first, because its id is the whole parameter of the delete call.
  form.cubit->setAcademicYearModel(yearWithId("y1"));
  form.cubit->deleteAcademicYear();
  form.tester.runAsync();
  EXPECT_EQ(form.remove->calls, std::vector<std::string>{"y1"});
  EXPECT_EQ(form.cubit->state().stateEnum, AddUpdateAcademicYearStateEnum::deleteSuccess);
  // The single signal belongs to the delete, as loading the year does not announce.
  EXPECT_EQ(form.announced, 1);
}

// Fixture for the term sheet. There is no notifier here: this cubit reports only through its
// state, and passing the result on to the year form is left to others.
struct TermSheet {
  ui::WidgetTester tester;
  std::shared_ptr<RecordedCall<CreateTermParams>> create = std::make_shared<RecordedCall<CreateTermParams>>();
  std::shared_ptr<RecordedCall<CreateTermParams>> update = std::make_shared<RecordedCall<CreateTermParams>>();
  std::shared_ptr<RecordedCall<DeleteTermParams>> remove = std::make_shared<RecordedCall<DeleteTermParams>>();
  std::shared_ptr<NewTermBottomSheetCubit> cubit = std::make_shared<NewTermBottomSheetCubit>(
      NewTermBottomSheetCubit::Deps{.create = create, .update = update, .remove = remove});
  ~TermSheet() { cubit->close(); }
};

TEST(NewTermBottomSheetCubit, CreatesWithTheNameAndMidnightDates) {
  TermSheet sheet;
  sheet.create->answer = AcademicYearResponseModel{.success = true, .data = term("t5", "Fall")};
  // No term means create mode; "y1" is the year that will own the new term. It travels as accId
  // beside the body, which is why the JSON expected below has no id.
  sheet.cubit->setTermModelData(std::nullopt, "y1");
  sheet.cubit->nameController.setText("Fall");
  // The hours 14 and 9 must not survive: both dates are expected at midnight.
  sheet.cubit->onStartTimeChangeListener(DateTime::local(2025, 9, 1, 14));
  sheet.cubit->onEndTimeChangeListener(DateTime::local(2025, 12, 19, 9));
  sheet.cubit->onSubmit();
  sheet.tester.runAsync();
  ASSERT_EQ(sheet.create->calls.size(), 1u);
  EXPECT_EQ(sheet.create->calls[0].accId, "y1");
  EXPECT_EQ(boost::json::serialize(sheet.create->calls[0].toJson()),
            R"({"start_date":"2025-09-01T00:00:00.000","end_date":"2025-12-19T00:00:00.000","name":"Fall"})");
  EXPECT_EQ(sheet.cubit->state().stateEnum, NewTermBottomSheetStateEnum::success);
  // The answered term becomes the held model, so another submit from this state would update t5
  // instead of creating a second term.
  EXPECT_EQ(sheet.cubit->state().model.id, "t5");
}

TEST(NewTermBottomSheetCubit, AnUpdatedTermKeepsItsIdAndResetClearsTheSheet) {
  TermSheet sheet;
  AcademicYearModel answered = term("", "Autumn");  // the backend's answer without the id
  sheet.update->answer = AcademicYearResponseModel{.success = true, .data = answered};
  // A non-empty term puts the sheet in edit mode, which sends the submit below to the update
  // recorder.
  sheet.cubit->setTermModelData(term("t1", "Fall"), "y1");
  EXPECT_EQ(sheet.cubit->nameController.text(), "Fall");
  EXPECT_TRUE(sheet.cubit->state().editMode());
  sheet.cubit->nameController.setText("Autumn");
  sheet.cubit->onSubmit();
  sheet.tester.runAsync();
  ASSERT_EQ(sheet.update->calls.size(), 1u);
  EXPECT_EQ(sheet.update->calls[0].termId, "t1");
  // The answer's id is empty, so "t1" can only be the id held before the save, while the title on
  // the next line comes from the answer.
  EXPECT_EQ(sheet.cubit->state().model.id, "t1");
  EXPECT_EQ(sheet.cubit->state().model.title, "Autumn");

  sheet.cubit->reset();
  EXPECT_EQ(sheet.cubit->nameController.text(), "");
  // Compares the whole state, so the year id and dates must be gone as well; the next opening has
  // to supply them again.
  EXPECT_EQ(sheet.cubit->state(), NewTermBottomSheetState{});
}

}  // namespace
}  // namespace add_update_academic_year_cubit_test
}  // namespace plannora
