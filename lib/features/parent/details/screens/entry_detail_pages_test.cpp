// The entry detail pages as a parent uses them: tagging a task and writing a note, then leaving
// with the back button while the note field still has the focus: the note is saved (and the
// portal told) before the opener gets the result; a note saved when the field loses the focus;
// the activity's checklist; and what each kind shows or leaves out.
#include "lib/features/parent/details/screens/entry_detail_pages.h"

#include <gtest/gtest.h>

#include "lib/features/parent/common/parent_fakes_testing.h"
#include "lib/features/parent/details/entry_detail_routes.h"
#include "platform/core/task.h"
#include "platform/ui/go_router.h"
#include "platform/ui/semantics.h"
#include "platform/ui/testing/finder.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace plannora {
namespace entry_detail_pages_test {
namespace {

namespace find = ui::find;
using testing::AnsweringUseCase;

// A pushed page's result, as the opener receives it.
struct Opened {
  bool done = false;
  // Stays empty until a page hands back a value, which is why the first test asserts on it before
  // reading through it.
  std::optional<TaskDetailsResult> result;
  // The note the portal had been told of when the result arrived.
  std::string announcedNote;
};

// The pages under test open on the Today tab, whose own exam page a linked exam must open.
constexpr const char* kDetailOnToday = "/parent-portal-today-screen/detail";
// Shares its first path segment with the detail route above, so the location alone tells a test
// which tab the exam was opened on.
constexpr const char* kExamOnToday = "/parent-portal-today-screen/parent-portal-exam-details-screen";

// One small app per test: a router over stub pages, the fakes the pages call, and the result the
// opener got. The route builder and waitForResult() both keep a raw pointer to the session, so it
// has to stay where it was built and must not be copied or moved.
struct DetailSession {
  ui::WidgetTester tester;
  std::shared_ptr<AnsweringUseCase<bool, UpdateParentMetadataParams>> marks =
      std::make_shared<AnsweringUseCase<bool, UpdateParentMetadataParams>>();
  std::shared_ptr<AnsweringUseCase<bool, SetFollowUpParams>> flag = std::make_shared<AnsweringUseCase<bool, SetFollowUpParams>>();
  std::shared_ptr<AnsweringUseCase<int, NoParams>> count = std::make_shared<AnsweringUseCase<int, NoParams>>();
  std::shared_ptr<ParentMetadataChangedNotifier> metadata = std::make_shared<ParentMetadataChangedNotifier>();
  std::shared_ptr<FollowUpBadgeNotifier> badge = std::make_shared<FollowUpBadgeNotifier>();
  std::shared_ptr<ui::GoRouter> router;
  std::any record;
  Opened opened;

  DetailSession() {
    marks->answers = {true};
    flag->answers = {true};
    count->answers = {1};
    ui::GoRouter::Config config;
    config.initialLocation = "/home";
    // The two exam routes draw different texts, so a test can tell an exam opened on the Today tab
    // from one opened on another tab.
    config.routes = {
        ui::GoRoute{.path = "/home", .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                      return ui::Text{.data = "home"};
                    }},
        ui::GoRoute{.path = kDetailOnToday, .builder = [this](ui::BuildContext&, const ui::GoRouterState& s) -> ui::Widget {
                      // The record pushed along with the route decides which of the four detail
                      // pages is built.
                      return page(s.extra);
                    }},
        ui::GoRoute{.path = kExamOnToday, .builder = [](ui::BuildContext&, const ui::GoRouterState& s) -> ui::Widget {
                      // The text shows whether a record travelled with the push, so a test can
                      // check that none did.
                      return ui::Text{.data = s.extra.has_value() ? "exam page with a record" : "exam page"};
                    }},
        ui::GoRoute{.path = kExamDetailsRoute, .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                      return ui::Text{.data = "exam page on another tab"};
                    }}};
    router = std::make_shared<ui::GoRouter>(std::move(config));
    tester.pumpWidget(ui::GoRouterView{.router = router});
    tester.pump();
  }
  // Going home takes down a page that is still open, and the two drains let its frames and pending
  // async work finish here, while the fakes, the router and `opened` still exist. The coroutine
  // started by open() writes through a raw session pointer, so nothing of it may run later than
  // this.
  ~DetailSession() {
    router->go("/home");
    tester.pumpAndSettle();
    tester.runAsync();
  }
  // Hands out the same shared fakes each time, so a test reads the calls and notifier values of
  // whichever page it opened.
  EntryDetailDeps deps() {
    return {.updateParentMetadata = marks, .setFollowUp = flag, .getFollowUpCount = count, .parentMetadata = metadata,
            .followUpBadge = badge};
  }
  // Each test uses the exact record type: std::any matches only the type that was stored, with no
  // conversion. The pointer form of any_cast gives null on a mismatch, so the chain moves on to
  // the next kind.
  ui::Widget page(const std::any& extra) {
    if (auto* t = std::any_cast<TaskDetailsData>(&extra)) return TaskDetailsPage{.data = *t, .cubit = std::make_shared<TaskDetailsCubit>(*t, deps())};
    if (auto* c = std::any_cast<ClassDetailsData>(&extra)) return ClassDetailsPage{.data = *c, .cubit = std::make_shared<ClassDetailsCubit>(*c, deps())};
    if (auto* e = std::any_cast<ExamDetailsData>(&extra)) return ExamDetailsPage{.data = *e, .cubit = std::make_shared<ExamDetailsCubit>(*e, deps())};
    // The last kind uses the value form, so an empty `extra` or a record of a foreign type throws
    // std::bad_any_cast instead of building a wrong page.
    const auto x = std::any_cast<XtraDetailsData>(extra);
    return XtraDetailsPage{.data = x, .cubit = std::make_shared<XtraDetailsCubit>(x, deps())};
  }
  // Returns with the page on screen. The spawned coroutine stays suspended in the push until the
  // page is popped, so `opened.done` is still false when the test starts to act.
  void open(std::any data) {
    spawn(tester.executor(), waitForResult(this, std::move(data)), "open detail");
    tester.pump();
    tester.pumpAndSettle();
  }
  // A static function that takes the data by value: the coroutine frame then owns the record after
  // open() has returned.
  static Task<void> waitForResult(DetailSession* self, std::any data) {
    auto page = self->router->push<TaskDetailsResult>(kDetailOnToday, std::move(data));
    self->opened.result = co_await std::move(page);
    self->opened.done = true;
    // Read right after the resume, with no further suspension in between, so the note found here
    // is what the portal knew when the result arrived. A note published later would leave
    // announcedNote empty and fail the first test.
    const auto notes = self->metadata->noteOverrides();
    if (auto it = notes.find("task-1"); it != notes.end()) self->opened.announcedNote = it->second;
  }
};

// The entry id must stay "task-1", the key waitForResult() looks up. Assigning the whole followUp
// also drops the sample's values: fields not named here, such as the note and the tag label, take
// their defaults.
TaskDetailsData essay() {
  TaskDetailsData task = TaskDetailsData::sample();
  task.student = {"Maya Lopez", "ML", ui::Color{0xFFC7D6EE}};
  task.title = "Essay draft";
  task.followUp = {.entryId = "task-1", .parentName = "Ana", .parentEmail = "ana@example.com"};
  return task;
}

TEST(EntryDetailPages, ATaggedTaskWithANoteComesBackSavedWhenTheParentLeavesWithTheFieldFocused) {
  DetailSession s;
  s.open(essay());
  EXPECT_TRUE(s.tester.any(find::text("Essay draft")));
  EXPECT_TRUE(s.tester.any(find::text("Maya Lopez")));
  EXPECT_TRUE(s.tester.any(find::text("JUST FOR YOU")));
  EXPECT_TRUE(s.tester.any(find::text("No subtasks added yet. Your student can break this down in their app.")));

  // essay() sets no tag label, so the chip changes to the default text, "Check in tonight".
  s.tester.tap(find::text("Tag for follow-up"));
  s.tester.pump();
  EXPECT_TRUE(s.tester.any(find::text("Check in tonight")));
  EXPECT_FALSE(s.tester.any(find::text("Tag for follow-up")));
  s.tester.enterText(find::byType<ui::TextField>(), "Ask about the essay plan");
  s.tester.pump();

  s.tester.tap(find::bySemanticsLabel("Back"));  // the field still has the focus
  s.tester.pumpAndSettle();
  // The result and the announced note are checked before runAsync(), so they must already be in
  // place once the page has closed.
  ASSERT_TRUE(s.opened.done);
  ASSERT_TRUE(s.opened.result);
  EXPECT_EQ(*s.opened.result, (TaskDetailsResult{.isTagged = true, .noteText = "Ask about the essay plan"}));
  EXPECT_EQ(s.opened.announcedNote, "Ask about the essay plan") << "the portal knows the note before the opener shows it";
  // Lets the pending use case calls finish before the recorded calls and the badge are checked.
  s.tester.runAsync();
  ASSERT_EQ(s.flag->calls.size(), 1u);
  EXPECT_TRUE(s.flag->calls[0].followUp);
  // Tagging alone already sends one metadata save, as the checklist test shows, so the number of
  // calls is left open here. The last one has to carry both the note and the flag.
  ASSERT_FALSE(s.marks->calls.empty());
  EXPECT_EQ(s.marks->calls.back().note, "Ask about the essay plan");
  EXPECT_TRUE(s.marks->calls.back().followUp);
  EXPECT_EQ(s.marks->calls.back().name, "Ana");
  // The 1 is the answer the session gave to the follow-up count fake.
  EXPECT_EQ(s.badge->value(), 1);
}

TEST(EntryDetailPages, ANoteIsSavedWhenTheFieldLosesTheFocus) {
  DetailSession s;
  TaskDetailsData task = essay();
  // A stored note must appear in the field on opening, so the later save is a real change from
  // "old note" to "new note".
  task.followUp.note = "old note";
  s.open(task);
  EXPECT_EQ(s.tester.widget<ui::TextField>(find::byType<ui::TextField>()).controller->text(), "old note");
  s.tester.enterText(find::byType<ui::TextField>(), "new note");
  s.tester.pump();
  EXPECT_TRUE(s.marks->calls.empty()) << "typing sends nothing";
  s.tester.tap(find::text("Essay draft"));  // anywhere outside the field
  s.tester.pump();
  s.tester.runAsync();
  // Exactly one save for the whole edit, sent by the loss of focus. It carries the untouched
  // follow-up flag, which is false because this task was never tagged.
  ASSERT_EQ(s.marks->calls.size(), 1u);
  EXPECT_EQ(s.marks->calls[0].note, "new note");
  EXPECT_FALSE(s.marks->calls[0].followUp);
  EXPECT_EQ(s.metadata->noteOverrides().at("task-1"), "new note");
}

TEST(EntryDetailPages, TheActivityChecklistTicksOnThePageOnly) {
  DetailSession s;
  XtraDetailsData football = XtraDetailsData::sample();
  // With its own tag label the chip must show "Pack the boots" once tagged, not the default text.
  football.followUp.entryId = "x-1";
  football.followUp.tagLabel = "Pack the boots";
  football.logistics = {{"Boots", "In the hall", false}, {"Lift home", "", false}};
  s.open(football);
  EXPECT_TRUE(s.tester.any(find::text("Logistics")));
  EXPECT_TRUE(s.tester.any(find::text("In the hall")));
  s.tester.tap(find::text("Boots"));
  s.tester.pump();
  // The tick is read from the row's semantics, so this checks that the card was rebuilt with the
  // changed item.
  EXPECT_EQ(s.tester.widget<ui::Semantics>(find::bySemanticsLabel("Boots")).checked, true);
  s.tester.tap(find::text("Tag for follow-up"));
  s.tester.pump();
  EXPECT_TRUE(s.tester.any(find::text("Pack the boots"))) << "the activity shows its own tag label";
  s.tester.runAsync();
  // One call of each kind comes from the tag. Had the earlier tick on "Boots" been sent as well,
  // the second count would be 2.
  EXPECT_EQ(s.flag->calls.size(), 1u);
  EXPECT_EQ(s.marks->calls.size(), 1u) << "ticks are never sent";
}

TEST(EntryDetailPages, WhatEachKindShowsOrLeavesOut) {
  ExamDetailsData percent = ExamDetailsData::sample();
  percent.status = ExamStatus::graded, percent.score = "92", percent.scoreType = "percent", percent.seen = true;
  // Starts as a copy of the percent exam, so it is graded too; the score fields and `seen` must be
  // overridden after the copy.
  ExamDetailsData bare = percent;
  bare.score = "18", bare.scoreType = "number", bare.scoreOutOf = "", bare.seen = false;
  ClassDetailsData sameSubtitle = ClassDetailsData::sample();
  // Differs from the title only in case and outer spaces, so it counts as a repeat and is left
  // out.
  sameSubtitle.title = "Maths", sameSubtitle.subtitle = "  MATHS ";
  sameSubtitle.linkedItems = {{LinkedItemType::exam, "Algebra quiz", "Fri, 14 Mar", ""}};
  TaskDetailsData quiet = TaskDetailsData::sample();
  quiet.emptySubtasksText.clear();
  TaskDetailsData split = TaskDetailsData::sample();
  // One of three done gives the "33% done" expected below.
  split.subtasks = {{"Outline", true}, {"Draft", false}, {"Edit", false}};
  XtraDetailsData bareActivity = XtraDetailsData::sample();
  bareActivity.emptyLogisticsText.clear();
  struct Case {
    const char* note;
    std::any data;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
  } cases[] = {
      {"graded percent exam", percent, {"Graded · 92%", "SEEN", "Revision tasks", "50% done", "EXAM"}, {}},
      {"a number score without an out-of is bare", bare, {"Graded · 18"}, {"SEEN", "Graded · 18/"}},
      {"class subtitle equal to the title", sameSubtitle, {"CLASS", "Linked to this class", "Algebra quiz"}, {"  MATHS ", "SEEN"}},
      {"task without subtasks or text", quiet, {"TASK", "Upcoming"}, {"Subtasks"}},
      {"task with subtasks", split, {"Subtasks", "33% done", "Outline"}, {}},
      {"activity without logistics or text", bareActivity, {"ACTIVITY"}, {"Logistics", "SEEN"}},
  };
  // A new session for each case, so no text of an earlier page can satisfy or break a later check.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    DetailSession s;
    s.open(c.data);
    for (const auto& text : c.shown) EXPECT_TRUE(s.tester.any(find::text(text))) << text;
    for (const auto& text : c.hidden) EXPECT_FALSE(s.tester.any(find::text(text))) << text;
  }
}

TEST(EntryDetailPages, ALinkedExamOpensTheExamPage) {
  DetailSession s;
  ClassDetailsData maths = ClassDetailsData::sample();
  maths.linkedItems = {{LinkedItemType::exam, "Algebra quiz", "Fri, 14 Mar", ""}};
  s.open(maths);
  s.tester.tap(find::text("Algebra quiz"));
  s.tester.pumpAndSettle();
  // The stub would read "exam page with a record" had the tap passed one on.
  EXPECT_TRUE(s.tester.any(find::text("exam page"))) << "without a record: the page shows its sample";
  EXPECT_EQ(s.router->location(), kExamOnToday) << "the page keeps the tab the class was opened on";
}

}  // namespace
}  // namespace entry_detail_pages_test
}  // namespace plannora
