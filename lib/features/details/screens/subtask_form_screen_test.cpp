// The subtask form as a student uses it from a task's subtask list: "Add subtask" opens the
// sheet, the three fields are required, a save sends the body and hands the new subtask back
// as the sheet closes; the repeating sheet sets a new subtask's choice; an existing subtask
// opens for update with its completion and delete buttons.
#include "lib/features/details/screens/subtask_form_screen.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/features/common/testing/editor_testing.h"
#include "lib/features/details/widgets/subtask_container_view.h"
#include "platform/core/service_locator.h"
#include "platform/ui/date_picker_dialog.h"
#include "platform/ui/editable_text_view.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace subtask_form_screen_test {
namespace {

namespace find = ui::find;
using namespace std::chrono_literals;
using testing::RecordingUseCase;
using SaveSubtask = RecordingUseCase<SaveSubTaskModel, SubtaskUploadParams>;
using DeleteSubtask = RecordingUseCase<bool, std::string>;

// A stored subtask with fixed details apart from id and title. It starts and ends at the same
// moment, 12 March 2025 at 16:00, which lies before the end of the task built in SubtaskList.
SubtaskItemModel stored(const char* id, const char* title) {
  SubtaskItemModel s = SubtaskItemModel::empty();
  s.id = id;
  s.title = title;
  s.type = SubTasksTypes::owned;
  s.startTime = DateTime::local(2025, 3, 12, 16, 0);
  s.endTime = s.startTime;
  return s;
}

// Puts a subtask container inside a Navigator and lets it open the form as the app would. The
// cubit is a real one and only its three use cases are recorders, so a tap runs through widgets
// and cubit and ends up in calls. What the form hands back collects in actions.
struct SubtaskList {
  static constexpr const char* kName = "subtask-form-test";
  ui::WidgetTester tester;  // the clock reads 2025-03-10
  // The answer to a create has the id "st-9", which no other subtask here has. Finding it in
  // actions shows that the form returned the answer and not just the typed text.
  std::shared_ptr<SaveSubtask> create = std::make_shared<SaveSubtask>(SaveSubTaskModel{.data = stored("st-9", "Outline")});
  std::shared_ptr<SaveSubtask> edit = std::make_shared<SaveSubtask>(SaveSubTaskModel{});
  std::shared_ptr<DeleteSubtask> remove = std::make_shared<DeleteSubtask>(true);
  std::shared_ptr<SubtaskScreenCubit> cubit = std::make_shared<SubtaskScreenCubit>(
      SubtaskScreenCubit::Deps{.createSubtask = create, .editSubtask = edit, .deleteSubtask = remove});
  std::vector<SubtaskActionModel> actions;

  SubtaskList() {
    // Registration comes before any tap, because the form looks the cubit up by this name in its
    // initState.
    sl().registerSingleton<SubtaskScreenCubit>(cubit, kName);
    ScheduleItem task;
    task.id = "occ-1";
    task.endTime = "2025-03-14T17:00:00.000";
    task.subtasks = {stored("st-1", "Read chapter 3")};
    tester.pumpWidget(testing::themed(
        PlannoraThemeEnum::light,
        ui::Navigator{.pages = {ui::Page{
                          .key = "task",
                          .child = SubtaskContainerViewV3{
                              .entry = task,
                              .heading = "Subtasks (This occurrence)",
                              .onOpenForm = [this, task](const std::optional<SubtaskItemModel>& s) {
                                // The context has to lie below the Navigator for the sheet to be
                                // opened on it, so the container's own element is used.
                                openSubtaskForm(tester.element(find::byType<SubtaskContainerViewV3>()),
                                                {.entry = task,
                                                 .subtask = s,
                                                 .cubitName = kName,
                                                 .onAction = [this](const SubtaskActionModel& a) { actions.push_back(a); }});
                              }}}}}));
    tester.pump();
    tap("Subtasks (This occurrence)");
  }
  ~SubtaskList() {
    // The order matters: the empty tree makes an open form run its dispose, which still uses the
    // cubit. Only then is the cubit closed and its name freed, so the next test can register it
    // again.
    tester.pumpWidget(ui::SizedBox{});
    cubit->close();
    sl().unregister<SubtaskScreenCubit>(kName);
  }
  void tap(const std::string& text) {
    // A text may be on the page more than once, and last() picks one match. The first pump handles
    // the tap; the second moves the clock by 400 ms so that a sheet or dialog can finish its
    // transition.
    tester.tap(find::text(text).last());
    tester.pump();
    tester.pump(400ms);
  }
};

// Goes through the create path twice: first with empty fields, where the validators keep the
// request from being sent, then with all three filled in.
TEST(SubtaskFormScreen, ANewSubtaskNeedsItsFieldsThenIsSentAndHandedBack) {
  SubtaskList list;
  list.tap("Add subtask");
  ASSERT_TRUE(list.tester.any(find::text("New Subtask")));
  list.tap("Save");
  EXPECT_TRUE(list.create->calls.empty());
  EXPECT_TRUE(list.tester.any(find::text("Title is required")));
  EXPECT_TRUE(list.tester.any(find::text("Date is required")));
  EXPECT_TRUE(list.tester.any(find::text("Time is required")));

  list.tester.enterText(find::descendant(find::byType<SubtaskFormScreen>(), find::byType<ui::EditableTextView>()).first(),
                        "Outline");
  // The date and the time from their dialogs.
  list.tap("Select date");
  // The clock reads 10 March and the task ends on the 14th, so the 12th is a day the dialog
  // allows.
  list.tester.tap(find::text("12").last());
  list.tester.pump();
  list.tap("OK");
  list.tap("Select time");
  list.tap("OK");
  // The time dialog is accepted as it opens, so the hour is not fixed here. The expected value is
  // built from the state by subtaskDueDate, and only its day is compared with a literal.
  const std::string due = subtaskDueDate(list.cubit->state().date, list.cubit->state().time);
  EXPECT_TRUE(due.starts_with("2025-03-12T")) << due;
  list.tap("Save");
  // Lets the answer of the create call arrive; the pumps after it deliver the new state and run
  // the closing of the sheet.
  list.tester.runAsync();
  list.tester.pump();
  list.tester.pump(400ms);
  ASSERT_EQ(list.create->calls.size(), 1u);
  EXPECT_EQ(list.create->calls[0].taskId, "occ-1");
  // The body is compared as text, so the order of the keys counts as well as their values.
  EXPECT_EQ(boost::json::serialize(list.create->calls[0].toJson()),
            R"({"title":"Outline","due_date":")" + due + R"(","percentage":"0.0","type":"OWNED","completed":false})");
  EXPECT_FALSE(list.tester.any(find::text("New Subtask"))) << "the sheet closes";
  ASSERT_EQ(list.actions.size(), 1u);
  EXPECT_EQ(list.actions[0].action, SubtaskActionEnum::add);
  EXPECT_EQ(list.actions[0].subtask.id, "st-9");
  EXPECT_EQ(list.cubit->state(), SubtaskScreenState{}) << "the form resets as it goes";
}

// Follows a choice from the chip to the cubit's state. The pop must remove the upper sheet only,
// so the form has to be still there at the end.
TEST(SubtaskFormScreen, TheRepeatingSheetSetsANewSubtasksChoice) {
  SubtaskList list;
  list.tap("Add subtask");
  list.tap("Repeating?");
  ASSERT_TRUE(list.tester.any(find::text("Repeating subtask")));
  EXPECT_TRUE(list.tester.any(find::text("The subtask appears on every occurrence of this repeating task.")));
  list.tap("Every occurrence");
  EXPECT_FALSE(list.tester.any(find::text("Repeating subtask")));
  EXPECT_TRUE(list.cubit->state().isRepeating);
  EXPECT_TRUE(list.tester.any(find::text("New Subtask")));
}

// Opens a stored subtask, checks that the title field was filled from it, then that the chip opens
// no sheet, and finally deletes it.
TEST(SubtaskFormScreen, AnExistingSubtaskOpensForUpdateAndDeletes) {
  SubtaskList list;
  list.tap("Read chapter 3");
  ASSERT_TRUE(list.tester.any(find::text("Update Subtask")));
  EXPECT_TRUE(list.tester.any(find::text("Mark as Completed")));
  EXPECT_EQ(list.tester.text(find::descendant(find::byType<SubtaskFormScreen>(), find::byType<ui::EditableTextView>()).first()),
            "Read chapter 3");
  list.tap("Repeating?");
  EXPECT_FALSE(list.tester.any(find::text("Repeating subtask"))) << "an existing subtask keeps its type";
  list.tap("Delete Subtask");
  list.tester.runAsync();
  list.tester.pump();
  list.tester.pump(400ms);
  ASSERT_EQ(list.remove->calls.size(), 1u);
  // The delete call receives just the subtask's id, while the action handed back carries the
  // subtask itself.
  EXPECT_EQ(list.remove->calls[0], "st-1");
  ASSERT_EQ(list.actions.size(), 1u);
  EXPECT_EQ(list.actions[0].action, SubtaskActionEnum::delete_);
  EXPECT_EQ(list.actions[0].subtask.id, "st-1");
  EXPECT_FALSE(list.tester.any(find::text("Update Subtask")));
}

}  // namespace
}  // namespace subtask_form_screen_test
}  // namespace plannora

namespace plannora {
namespace subtask_form_screen_test {
namespace {

// The form passes the task's end to the picker as its last date. Both sides of that limit are
// checked: 14 March can be chosen, 15 March cannot.
TEST(SubtaskFormScreen, TheDateDialogEndsOnTheTasksDay) {
  SubtaskList list;
  list.tap("Add subtask");
  list.tap("Select date");
  const auto& dialog = list.tester.widget<ui::DatePickerDialog>(ui::find::byType<ui::DatePickerDialog>());
  // The limit still carries the task's hour, 17:00, so it is cut down to its day before the
  // comparison.
  EXPECT_EQ(dialog.options.lastDate.dateOnly().toIso8601String(), DateTime::local(2025, 3, 14).toIso8601String());
  EXPECT_EQ(list.tester.enabled(ui::find::bySemanticsLabel("March 14, 2025")), std::optional<bool>(true));
  EXPECT_EQ(list.tester.enabled(ui::find::bySemanticsLabel("March 15, 2025")), std::optional<bool>(false))
      << "no day after the task's";
}

}  // namespace
}  // namespace subtask_form_screen_test
}  // namespace plannora
