// The parent's event form: the exact body of a one-off and a weekly event (with the place, the
// student's id as the query and the parent's name and e-mail), and the checks that keep a
// request from going out.
#include "lib/features/parent/create/create_event_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/parent/create/create_form_testing.h"

namespace plannora {
namespace create_event_cubit_test {
namespace {

using testing::RecordingUseCase;
using AddXtra = RecordingUseCase<ScheduleItem, XtraParams>;

// No preferred date here, so a form opened with these arguments falls back to tomorrow. With the
// tester's clock at 2025-03-10, that is 2025-03-11.
const CreateFormArgs kArgs{.childId = "kid-1",
                           .studentName = "Emma Stone",
                           .grade = "Grade 8",
                           .parentName = "Ada Lovelace",
                           .parentEmail = "ada@example.com"};

// One open event form together with its fake backend. The constructor body runs after the member
// initialisers below, so `add` and `changed` already exist when they are handed to the cubit.
// `tester` is declared first, so it is built before the other members and destroyed after them.
struct EventForm {
  explicit EventForm(CreateFormArgs args = kArgs) {
    cubit = CreateEventCubit::create({.addXtra = add, .scheduleChanged = changed}, args);
    // The listener captures `this`, so a form has to stay where it was built; the tests keep it as
    // a local and do not copy it.
    changed->addListener([this] { ++signals; });
  }
  // Closing happens before the members are destroyed, while the tester and the fakes still exist.
  ~EventForm() { cubit->close(); }
  std::pair<std::string, bool> save() { return testing::submitForm(tester, cubit, *add); }

  ui::WidgetTester tester;  // the clock reads 2025-03-10
  std::shared_ptr<AddXtra> add = std::make_shared<AddXtra>(ScheduleItem{});
  std::shared_ptr<ParentScheduleChangedNotifier> changed = std::make_shared<ParentScheduleChangedNotifier>();
  std::shared_ptr<CreateEventCubit> cubit;
  // How often the schedule-changed notifier fired: one for a created event, zero for a failed
  // save.
  int signals = 0;
};

// Compares the serialized body as a whole string, so key order, omitted keys and time formatting
// are all part of what is checked.
TEST(CreateEventCubit, SendsTheEventWithItsPlaceToTheStudentsPlanner) {
  struct Row {
    const char* note;
    CreateFormArgs args;
    std::function<void(CreateEventCubit&)> fill;
    const char* body;
  };
  CreateFormArgs fromCell = kArgs;
  // The 9:00 must not leak into the request: the row that uses this date for a one-off event picks
  // 8:15 and expects 2025-03-14T08:15.
  fromCell.preferredDate = DateTime::local(2025, 3, 14, 9, 0);
  const Row rows[] = {
      {"once, tomorrow by default, with a place", kArgs,
       [](CreateEventCubit& c) {
         // The padding around the name and the place is there to show that both are trimmed in the
         // body.
         c.updateName(" Track practice ");
         c.updateLocation(" Field B ");
       },
       R"({"entity_type":"EXTRA","type":"ONCE","meta_data":{"eventType":"nonAcademic","name":"Track practice",)"
       R"("location":"Field B"},"is_reoccuring":false,"academic":false,"start_time":"2025-03-11T16:30:00.000",)"
       R"("end_time":"2025-03-11T18:00:00.000","parent_metadata":{"name":"Ada Lovelace","email":"ada@example.com"}})"},
      {"once from a date cell, academic, with details and own times", fromCell,
       [](CreateEventCubit& c) {
         c.selectCategory(EventCategory::academic);
         c.updateName("Science fair");
         c.updateDetails("bring the poster");
         // Replaces the default 16:30 to 18:00 seen in the first row; the date still comes from
         // the cell.
         c.updateStartTime({8, 15});
         c.updateEndTime({12, 0});
       },
       R"({"entity_type":"EXTRA","type":"ONCE","meta_data":{"eventType":"academic","name":"Science fair",)"
       R"("details":"bring the poster"},"is_reoccuring":false,"academic":true,"start_time":"2025-03-14T08:15:00.000",)"
       R"("end_time":"2025-03-14T12:00:00.000","parent_metadata":{"name":"Ada Lovelace","email":"ada@example.com"}})"},
      {"weekly: times on today's date whatever the start, days in the order switched on, the range's ends", fromCell,
       [](CreateEventCubit& c) {
         c.updateName("Choir");
         c.selectOccurrence(EventOccurrence::repeating);
         // Thursday goes on before Monday, and the body must keep that order rather than sort by
         // weekday. Friday is toggled twice, which adds and then removes it, leaving
         // ["THU","MON"].
         c.toggleDay(RepeatDay::thursday);
         c.toggleDay(RepeatDay::monday);
         c.toggleDay(RepeatDay::friday);
         c.toggleDay(RepeatDay::friday);
         // Given at 13:00 but expected as 00:00:00, while the end given at midnight is expected as
         // 23:59:59, so both end days count in full.
         c.updateRepeatStart(DateTime::local(2025, 3, 17, 13, 0));
         c.updateRepeatEnd(DateTime::local(2025, 6, 30));
       },
       R"({"entity_type":"EXTRA","type":"WEEKLY","meta_data":{"eventType":"nonAcademic","name":"Choir"},)"
       R"("is_reoccuring":true,"academic":false,"start_time":"2025-03-10T16:30:00.000","end_time":"2025-03-10T18:00:00.000",)"
       R"("days":["THU","MON"],"reoccurance_start":"2025-03-17T00:00:00.000","reoccurance_end":"2025-06-30T23:59:59.000",)"
       R"("parent_metadata":{"name":"Ada Lovelace","email":"ada@example.com"}})"},
      {"weekly without a range: no range keys", kArgs,
       [](CreateEventCubit& c) {
         c.updateName("Swim");
         c.selectOccurrence(EventOccurrence::repeating);
         c.toggleDay(RepeatDay::saturday);
         // Set and then cleared: the body must look as if no end had been picked, with neither
         // range key present.
         c.updateRepeatEnd(DateTime::local(2025, 6, 30));
         c.clearRepeatEnd();
       },
       R"({"entity_type":"EXTRA","type":"WEEKLY","meta_data":{"eventType":"nonAcademic","name":"Swim"},)"
       R"("is_reoccuring":true,"academic":false,"start_time":"2025-03-10T16:30:00.000","end_time":"2025-03-10T18:00:00.000",)"
       R"("days":["SAT"],"parent_metadata":{"name":"Ada Lovelace","email":"ada@example.com"}})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    // A fresh form for each row starts the call list and the signal count at zero, so the exact
    // counts below hold.
    EventForm form(row.args);
    row.fill(*form.cubit);
    auto [body, created] = form.save();
    EXPECT_EQ(body, row.body);
    EXPECT_TRUE(created);
    EXPECT_EQ(form.signals, 1);
    // An assertion rather than an expectation, because the next check indexes the first call.
    ASSERT_EQ(form.add->calls.size(), 1u);
    // The student's id travels in the query; the expected bodies above do not contain it.
    EXPECT_EQ(boost::json::serialize(form.add->calls[0].queryParams()), R"({"child_id":"kid-1"})");
  }
}

// Each row fills a form, then checks that validate() and submit() agree: a problem means no
// request, and no problem means one goes out.
TEST(CreateEventCubit, RefusesWhatCannotBeSavedBeforeSending) {
  struct Row {
    const char* note;
    std::function<void(CreateEventCubit&)> fill;
    std::optional<std::string> problem;
  };
  const Row rows[] = {
      {"a blank name", [](CreateEventCubit& c) { c.updateName("  "); }, "Please enter a name"},
      {"weekly without a day",
       [](CreateEventCubit& c) {
         c.updateName("Choir");
         // Switching to repeating selects no day by itself, so the name alone is not enough.
         c.selectOccurrence(EventOccurrence::repeating);
       },
       "Please select at least one day"},
      {"once never checks days", [](CreateEventCubit& c) { c.updateName("Trip"); }, std::nullopt},
      {"a start moved past the end",
       [](CreateEventCubit& c) {
         c.updateName("Trip");
         // The default end is 18:00, so this makes start and end equal. An event of zero length is
         // refused too, not just one that ends before it starts.
         c.updateStartTime({18, 0});
       },
       "End time must be after start time"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    EventForm form;
    row.fill(*form.cubit);
    EXPECT_EQ(form.cubit->validate(), row.problem);
    auto [body, created] = form.save();
    EXPECT_EQ(created, !row.problem.has_value());
    // Checked in both directions: "none" exactly when there is a problem, so a valid row must also
    // have sent something.
    EXPECT_EQ(body == "none", row.problem.has_value());
  }
}

// The server's refusal has to reach the state as a message, leave the typed name in place so the
// parent can retry, and release the saving flag.
TEST(CreateEventCubit, AFailedSaveKeepsTheFormAndTellsNobody) {
  EventForm form;
  form.cubit->updateName("Trip");
  // Set before saving, since the submit runs to its end inside save().
  form.add->answer = std::unexpected(ServerFailure("Not connected to this student"));
  auto [body, created] = form.save();
  EXPECT_FALSE(created);
  EXPECT_EQ(form.signals, 0);
  EXPECT_EQ(form.cubit->state().errorMessage, "Not connected to this student");
  EXPECT_EQ(form.cubit->state().name, "Trip");
  EXPECT_FALSE(form.cubit->state().isSaving);
}

}  // namespace
}  // namespace create_event_cubit_test
}  // namespace plannora
