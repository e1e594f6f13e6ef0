// The Tasks page of the new-entry hub, as a student uses it: nothing is sent until the form is
// complete, a one-off task without a time is due at the end of its day, the repeat panel
// replaces the due date while "Repeating" and its weekdays go out in the order picked, and a
// save clears the form.
#include "lib/features/editors/screens/tasks_form_screen.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/ui/focus.h"

#include "lib/app/navigator_registration_testing.h"
#include "lib/design/design_testing.h"
#include "lib/entries/entry_service_testing.h"
#include "lib/features/manage_subject/screens/subject_add_form_screen.h"
#include "lib/features/schedule/form_bottom_sheet_dependencies.h"
#include "lib/features/schedule/screens/form_bottom_sheet_view.h"
#include "platform/core/service_locator.h"
#include "platform/ui/editable_text_view.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace new_entry_tasks_page_test {
namespace {

namespace find = ui::find;
using namespace std::chrono_literals;

// Runs the real hub view on top of a recording network layer. Members are destroyed in reverse
// order, so the tester goes first and the navigation service last, after everything declared below
// it.
struct Hub {
  // A save reports its entry through the navigation service.
  testing::ScopedNavigatorService navigation;
  std::shared_ptr<SettingsDataNotifier> settings = std::make_shared<SettingsDataNotifier>();
  std::shared_ptr<UsersSubjectsListNotifier> subjects = std::make_shared<UsersSubjectsListNotifier>();
  // Kept under its concrete type so that tests can read calls and change answer, while the locator
  // hands the same object out as IDioWrapper.
  std::shared_ptr<testing::RecordingDioWrapper> dio = std::make_shared<testing::RecordingDioWrapper>();
  FormBottomSheetDependencies scope;
  ui::WidgetTester tester;  // the clock reads 2025-03-10

  // The order matters: the notifiers get their values first, then the services are registered,
  // then the scope sets up its dependencies, and only then is the view built. Building the view
  // earlier would have it look up services that are not there yet.
  explicit Hub(PlannoraThemeEnum theme = PlannoraThemeEnum::light) {
    settings->setValue(GlobalSettingsData::makeEmpty());
    // The one subject on offer. Tests rely on its id "sub1" in request bodies and on the list
    // having a size of 1.
    subjects->setValue({SubjectModel{.id = "sub1", .color = "#aa0000", .title = "History"}});
    sl().registerSingleton<IDioWrapper>(dio);
    sl().registerSingleton<SettingsDataNotifier>(settings);
    sl().registerSingleton<UsersSubjectsListNotifier>(subjects);
    scope.dependencies();
    // A navigator above the hub holds the overlay the toasts float in.
    tester.pumpWidget(testing::themed(theme, ui::Navigator{.pages = {ui::Page{.key = "home", .child = FormBottomSheetView{}}}}));
    tester.pumpAndSettle();
  }
  ~Hub() {
    // Replacing the tree takes the hub's widgets down while the scope and the services still
    // exist. Unregistering afterwards leaves the locator free for the next test's Hub to register
    // the same types.
    tester.pumpWidget(ui::SizedBox{});
    scope.dispose();
    sl().unregister<SettingsDataNotifier>();
    sl().unregister<UsersSubjectsListNotifier>();
    sl().unregister<IDioWrapper>();
  }
  std::shared_ptr<TasksScreenCubit> form() { return sl().get<TasksScreenCubit>(); }
  std::shared_ptr<RepeatSettingBottomSheetCubit> panel() {
    // Read from the live screen state at each call, so the panel returned after a save can be
    // another object than the one returned before it.
    return tester.state<TasksFormScreenState>(find::byType<TasksFormScreen>()).panel();
  }
  void typeTitle(const std::string& title) {
    // The title is the first editable text of the page and the details field is the last, which is
    // how the tests tell them apart.
    tester.enterText(find::descendant(find::byType<TasksFormScreen>(), find::byType<ui::EditableTextView>()).first(), title);
    tester.pump();
  }
  void chooseHistory() {
    // Calls the cubit directly and skips the picker sheet, which has its own tests below. The
    // values are title, colour and id, and match the subject registered in the constructor.
    form()->onSubjectChangeListener(CustomSubjectModel{"History", "#aa0000", "sub1"});
    tester.pump();
  }
  // Picks a day of the shown month in the date dialog the field with `placeholder` opens.
  void pickDay(const std::string& placeholder, const std::string& day) {
    tester.tap(find::text(placeholder).first());
    tester.pump();
    // Gives the dialog 400 ms of test time to open before a day in it is tapped; the same wait
    // after "OK" lets it close.
    tester.pump(400ms);
    // last() takes the latest match, in case the page under the dialog shows the same text.
    tester.tap(find::text(day).last());
    tester.pump();
    tester.tap(find::text("OK"));
    tester.pump();
    tester.pump(400ms);
  }
  // Taps a text of the Tasks page (the hub keeps its neighbouring pages built too).
  void tapText(const std::string& text) {
    tester.tap(find::descendant(find::byType<TasksFormScreen>(), find::text(text)).first());
    tester.pump();
    tester.pump(400ms);
  }
  void scrollTo(double fraction) {
    // The fraction runs from 0.0 at the top of the page to 1.0 at its end.
    tester.scrollToFraction(find::descendant(find::byType<TasksFormScreen>(), find::byType<ui::SingleChildScrollView>()), fraction);
    tester.pump();
  }
  void save() {
    // The button sits at the end of the page and has to be in view to take the tap. The page stays
    // scrolled down afterwards, so a test that goes on with fields near the top must scroll back
    // first.
    scrollTo(1.0);
    tester.tap(find::text("Save task"));
    tester.pump();
    // The tap only starts the save. runAsync() lets the pending work finish, and the pump after it
    // draws the outcome, such as a message or a toast.
    tester.runAsync();
    tester.pump();
  }
};

TEST(TasksFormScreen, NothingIsSentUntilTheFormIsComplete) {
  Hub hub;
  // A new form starts as a one-off task, with the due date shown and no repeat panel.
  EXPECT_TRUE(hub.tester.any(find::text("DUE DATE")));
  EXPECT_FALSE(hub.tester.any(find::text("FREQUENCY")));
  hub.save();
  // One tap must report all three missing fields together and still send no request.
  EXPECT_TRUE(hub.dio->calls.empty());
  EXPECT_TRUE(hub.tester.any(find::text("Please enter task title")));
  EXPECT_TRUE(hub.tester.any(find::text("Please select subject")));
  EXPECT_TRUE(hub.tester.any(find::text("Please select date")));
}

TEST(TasksFormScreen, AOneOffTaskWithoutATimeIsDueAtTheEndOfItsDay) {
  Hub hub;
  hub.typeTitle("Essay draft");
  hub.chooseHistory();
  // The dialog opens on the month of the tester's clock, March 2025, so "14" means Friday 14
  // March.
  hub.pickDay("Select date", "14");
  EXPECT_TRUE(hub.tester.any(find::text("Fri, 14 Mar 2025")));
  hub.save();
  // An ASSERT, since the lines below index calls[0] and must not run on an empty list.
  ASSERT_EQ(hub.dio->calls.size(), 1u);
  EXPECT_EQ(hub.dio->calls[0].method, "POST");
  // The whole body is compared as text, so the order of the keys counts too. With no time picked,
  // 14 March goes out as 23:59:59 of that day with task_has_time false, and the blank details
  // field adds no key to meta_data.
  EXPECT_EQ(hub.dio->calls[0].body.value_or(""),
            R"({"entity_type":"TASK","subject_id":"sub1","meta_data":{"title":"Essay draft"},"type":"ONCE",)"
            R"("is_reoccuring":false,"due_date":"2025-03-14T23:59:59.000","task_has_time":false})");
  EXPECT_TRUE(hub.tester.any(find::text("Saved")));
  EXPECT_EQ(std::ranges::count(hub.navigation.analytics->events, "first_task_added"), 1);
  {
    // The event's keys and values as the analytics catalogue names them.
    const auto& events = hub.navigation.analytics->events;
    // events and properties run in parallel: the position of a name in the first is the position
    // of its values in the second.
    const auto found = std::find(events.begin(), events.end(), std::string("first_task_added"));
    ASSERT_NE(found, events.end());
    const boost::json::object& sent =
        hub.navigation.analytics->properties[static_cast<std::size_t>(found - events.begin())];
    std::vector<std::string> keys;
    for (const auto& property : sent) keys.emplace_back(property.key());
    // A JSON object here iterates in the order its keys were inserted, so this checks the order as
    // well as the names.
    EXPECT_EQ(keys, (std::vector<std::string>{"description", "task_id", "task_name", "subject", "due_date", "timestamp"}));
    EXPECT_EQ(sent.at("description"), "Triggered when a user inputs their first task.");
    EXPECT_EQ(sent.at("task_id"), "");
    EXPECT_EQ(sent.at("task_name"), "Essay draft");
    EXPECT_EQ(sent.at("subject"), "History");
  }
  hub.tester.pump(3s);
  // Searches the whole tree and not just the form, so the old title must be gone from everywhere
  // on screen.
  EXPECT_FALSE(hub.tester.any(find::text("Essay draft"))) << "the form is cleared after a save";
  // Clearing drops the chosen subject but keeps the list to choose from, so a second task can be
  // entered right away.
  EXPECT_TRUE(hub.form()->state().selectedSubject == CustomSubjectModel::empty);
  EXPECT_EQ(hub.form()->state().allSubjects.size(), 1u) << "the subjects stay offered";
}

TEST(TasksFormScreen, TheKeyboardsDoneRowClosesTheKeyboardOverTitleAndDetails) {
  Hub hub;
  // A finder is only a description that any() and tap() evaluate anew, so it can be made before
  // the row exists and reused after it has gone.
  const auto done = find::descendant(find::byType<TasksFormScreen>(), find::text("Done"));
  EXPECT_FALSE(hub.tester.any(done));
  hub.tester.tap(find::descendant(find::byType<TasksFormScreen>(), find::byType<ui::EditableTextView>()).first());
  hub.tester.pump();
  hub.typeTitle("Essay draft");
  ASSERT_TRUE(hub.tester.any(done)) << "the title has the keyboard";
  hub.tester.tap(done);
  hub.tester.pump();
  EXPECT_FALSE(hub.tester.any(done));
  // Closing the keyboard means that no field holds the focus any more, not that the focus moved to
  // the details field.
  EXPECT_EQ(ui::FocusManager::instance().primaryFocus(), nullptr);
  EXPECT_EQ(hub.form()->titleController.text(), "Essay draft") << "the form keeps what was typed";
  // The details field brings it too.
  hub.tester.tap(find::descendant(find::byType<TasksFormScreen>(), find::byType<ui::EditableTextView>()).last());
  hub.tester.pump();
  EXPECT_TRUE(hub.tester.any(done));
}

TEST(TasksFormScreen, ARepeatingTaskTakesThePanelsChoices) {
  Hub hub;
  hub.typeTitle("Vocabulary");
  hub.chooseHistory();
  hub.tapText("Repeating");
  // The repeat panel takes the place of the due date, so the two must not show together.
  EXPECT_FALSE(hub.tester.any(find::text("DUE DATE")));
  EXPECT_TRUE(hub.tester.any(find::text("FREQUENCY")));
  hub.tapText("Weekly");
  EXPECT_TRUE(hub.tester.any(find::text("REPEAT ON")));

  // Without weekdays and dates the panel's fields stop the save.
  hub.save();
  // Title and subject are already filled in, so only the panel's own fields can be holding the
  // save back.
  EXPECT_TRUE(hub.dio->calls.empty());
  EXPECT_TRUE(hub.tester.any(find::text("Please select day")));
  EXPECT_TRUE(hub.tester.any(find::text("Please select date")));

  // save() left the page scrolled to its end; the weekday chips are tapped from the top.
  hub.scrollTo(0.0);
  hub.tapText("W");
  EXPECT_EQ(dayWires(hub.form()->state().selectedDays), (std::vector<std::string>{"WED"}));
  // Tapped after Wednesday on purpose: the list must read WED, MON, the order of the taps, and not
  // the order of the week.
  hub.tapText("M");
  // Holding the pointer keeps this panel alive past the save, so that it can be compared with the
  // new one and asked whether it was closed.
  auto panel = hub.panel();
  hub.pickDay("No start date", "10");
  hub.pickDay("No end date", "30");
  EXPECT_EQ(dayWires(hub.form()->state().selectedDays), (std::vector<std::string>{"WED", "MON"}));
  hub.save();
  ASSERT_EQ(hub.dio->calls.size(), 1u);
  // A weekly task sends its days and a start and end at midnight, here 10 and 30 March, in place
  // of due_date. The days keep the order of the taps, WED before MON.
  EXPECT_EQ(hub.dio->calls[0].body.value_or(""),
            R"({"entity_type":"TASK","subject_id":"sub1","meta_data":{"title":"Vocabulary"},"type":"WEEKLY",)"
            R"("is_reoccuring":true,"days":["WED","MON"],"reoccurance_start":"2025-03-10T00:00:00.000",)"
            R"("reoccurance_end":"2025-03-30T00:00:00.000","task_has_time":false})");
  hub.tester.pump(3s);
  EXPECT_NE(hub.panel(), panel) << "a new task starts from a new panel";
  EXPECT_TRUE(panel->isClosed());
}

TEST(TasksFormScreen, BackToOnceShowsTheDueDateAgain) {
  Hub hub;
  hub.tapText("Repeating");
  hub.tapText("Weekly");
  // Picks a weekday so that there is something for the switch back to "Once" to clear.
  hub.tapText("F");
  hub.tapText("Once");
  EXPECT_TRUE(hub.tester.any(find::text("DUE DATE")));
  EXPECT_FALSE(hub.tester.any(find::text("FREQUENCY")));
  // Days left behind here would belong to a repeat that the user has given up.
  EXPECT_TRUE(hub.form()->state().selectedDays.empty());
  // The due date field shown again opens its dialog.
  hub.pickDay("Select date", "14");
  EXPECT_TRUE(hub.tester.any(find::text("Fri, 14 Mar 2025")));
}

TEST(TasksFormScreen, DrawsInTheDarkTheme) {
  // Checks that the page and its repeat panel build under the dark theme; colours are not
  // compared.
  Hub hub(PlannoraThemeEnum::dark);
  hub.tapText("Repeating");
  EXPECT_TRUE(hub.tester.any(find::text("Save task")));
  EXPECT_TRUE(hub.tester.any(find::text("FREQUENCY")));
}

}  // namespace
}  // namespace new_entry_tasks_page_test
}  // namespace plannora

namespace plannora {
namespace new_entry_tasks_page_test {
namespace {

TEST(TasksFormScreen, ASubjectPickedInTheSubjectSheetShowsInTheField) {
  Hub hub;
  hub.tapText("Select subject");
  // The capital S matters: "Select Subject" is the sheet's title, while "Select subject" is the
  // hint in the form's field. The checks below tell an open sheet from an empty field by that
  // letter.
  ASSERT_TRUE(hub.tester.any(ui::find::text("Select Subject")));
  hub.tester.tap(ui::find::text("History").last());
  hub.tester.pump();
  hub.tester.pump(std::chrono::milliseconds(400));
  EXPECT_FALSE(hub.tester.any(ui::find::text("Select Subject"))) << "the sheet closes on a pick";
  EXPECT_EQ(hub.form()->state().selectedSubject.id, "sub1");
  // Limited to the form, so that a subject name shown elsewhere in the tree cannot satisfy the
  // check.
  EXPECT_TRUE(hub.tester.any(ui::find::descendant(ui::find::byType<TasksFormScreen>(), ui::find::text("History"))));
  EXPECT_FALSE(hub.tester.any(ui::find::descendant(ui::find::byType<TasksFormScreen>(), ui::find::text("Select subject"))));
}

// A student whose subject is missing adds it from the picker without leaving the form: the new
// subject is chosen at once and the task is saved with it.
TEST(TasksFormScreen, ASubjectAddedFromThePickerIsChosenAndTheTaskIsSavedWithIt) {
  Hub hub;
  hub.typeTitle("Lab report");
  hub.tapText("Select subject");
  hub.tester.tap(ui::find::text("Add new subject"));
  hub.tester.pumpAndSettle();
  ASSERT_TRUE(hub.tester.any(ui::find::text("New subject")));
  hub.tester.enterText(ui::find::descendant(ui::find::byType<SubjectAddFormScreen>(), ui::find::byType<ui::EditableTextView>()).first(),
                       "Chemistry");
  hub.tester.pump();
  // One recorder answers both requests of this test. Its usual answer is kept here and put back
  // before the task is saved, or the save would be answered with the reply for a new subject.
  const auto entryAnswer = hub.dio->answer;
  hub.dio->answer = ApiResponse{
      .statusCode = 201,
      .data = boost::json::parse(R"({"success":true,"statusCode":201,"message":"Subject created",)"
                                 R"("data":{"id":"sub2","name":"Chemistry","color":"#2E7D32"}})")};
  hub.tester.tap(ui::find::descendant(ui::find::byType<SubjectAddFormScreen>(), ui::find::text("Save")));
  hub.tester.runAsync();
  hub.tester.pumpAndSettle();
  EXPECT_FALSE(hub.tester.any(ui::find::text("New subject"))) << "the sheet closed";
  // All three values come from the reply's data: the name, the colour and the id "sub2" that the
  // server gave.
  EXPECT_EQ(hub.form()->state().selectedSubject, (CustomSubjectModel{"Chemistry", "#2E7D32", "sub2"}));
  EXPECT_TRUE(hub.tester.any(ui::find::descendant(ui::find::byType<TasksFormScreen>(), ui::find::text("Chemistry"))));
  // The registered History and the new Chemistry.
  EXPECT_EQ(hub.form()->state().allSubjects.size(), 2u);

  hub.dio->answer = entryAnswer;
  hub.pickDay("Select date", "14");
  hub.save();
  ASSERT_FALSE(hub.dio->calls.empty());
  // back() is the latest call, the task's save; the request that created the subject went through
  // the same recorder before it.
  EXPECT_EQ(hub.dio->calls.back().method, "POST");
  // Looks only for the subject id, as the full body of a one-off task is compared in an earlier
  // test.
  EXPECT_NE(hub.dio->calls.back().body.value_or("").find(R"("subject_id":"sub2")"), std::string::npos)
      << hub.dio->calls.back().body.value_or("");
}

}  // namespace
}  // namespace new_entry_tasks_page_test
}  // namespace plannora
