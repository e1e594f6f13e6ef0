// The quick-capture card on the dashboard: which class it asks about, when it shows, and the
// paths of a typed sentence: the confirmation sheet, a task created, a failed acceptance, no
// proposal (the manual form), and the busy state ending on each of them.
#include "lib/features/home/widgets/vexa_task_card.h"

#include <gtest/gtest.h>

#include "lib/features/common/testing/dashboard_entries_testing.h"
#include "lib/features/home/screens/home_page_testing.h"
#include "lib/features/home/widgets/vexa_mic_button.h"
#include "lib/features/home/widgets/vexa_parsed_result_sheet.h"
#include "platform/core/service_locator.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/overlay_queries.h"

namespace plannora {
namespace vexa_task_card_test {
namespace {

using namespace testing;
namespace find = ui::find;

// Makes a class whose subject id is "s-" plus the subject, so "Biology" gets "s-Biology", the
// value the sent messages are checked for.
ScheduleItem classOf(std::string id, std::string subject, std::string start, std::string end, std::string created) {
  // Derived first, because subject is moved from in the call below.
  const std::string subjectId = "s-" + subject;
  ScheduleItem item = classAt({.id = std::move(id), .subject = std::move(subject), .subjectId = subjectId,
                               .start = std::move(start), .end = std::move(end)});
  // Set afterwards and unchecked, so a test can pass a text that is not a time.
  item.createdAt = std::move(created);
  return item;
}

// Time is pinned to 09:00 in Berlin on 10 March. Against that, "b" (08:30 to 09:30) is running,
// "c" (13:00) is still to come, and "a", "d" and "e" are over.
TEST(VexaTaskCard, TheTargetIsTheClassOnNowOrNextElseTheNewest) {
  ZonePin zone("Europe/Berlin");
  FixedNow now("Europe/Berlin", 2026, 3, 10, 9, 0);
  const ScheduleItem early = classOf("a", "Maths", "2026-03-10T07:00:00.000", "2026-03-10T08:00:00.000", "2026-01-05T10:00:00Z");
  const ScheduleItem onNow = classOf("b", "Art", "2026-03-10T08:30:00.000", "2026-03-10T09:30:00.000", "2026-01-01T10:00:00Z");
  const ScheduleItem later = classOf("c", "Music", "2026-03-10T13:00:00.000", "2026-03-10T14:00:00.000", "2026-02-01T10:00:00Z");
  const ScheduleItem newest = classOf("d", "Drama", "2026-03-10T06:00:00.000", "2026-03-10T07:00:00.000", "2026-03-01T10:00:00Z");
  const ScheduleItem unreadable = classOf("e", "Dance", "2026-03-10T05:00:00.000", "2026-03-10T06:00:00.000", "yesterday");
  // A task due at 10:00, so still ahead. It must be filtered out by its type and not for being in
  // the past.
  ScheduleItem task = taskDue({.id = "t", .title = "Essay", .due = "2026-03-10T10:00:00.000"});
  struct Case {
    const char* note;
    std::vector<ScheduleItem> items;
    std::optional<std::string> target;
  };
  // The last two cases reach the creation-time fallback. In the fourth, "d" from 1 March beats "a"
  // from 5 January. In the fifth, "yesterday" does not parse and counts as 0, so "a" wins although
  // it is listed second.
  const Case cases[] = {
      {"no class", {task}, std::nullopt},
      {"the class on now even when another was created later", {later, onNow, newest}, "b"},
      {"the class up next", {early, later}, "c"},
      {"all finished: the most recently created", {early, newest, unreadable}, "d"},
      {"an unreadable creation time counts as the epoch", {unreadable, early}, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const auto target = VexaTaskCard::targetClassFor(c.items);
    // Compares ids as optionals, so an unexpected target fails just as a missing one does.
    EXPECT_EQ(target ? std::optional(target->id) : std::nullopt, c.target);
  }
}

// A day with two classes and no task: the card shows, asking about the class up next.
HomeScreenResponseModel classesOnly() {
  // Maths has ended before Biology begins, which leaves Biology as the target that the label in
  // type() relies on.
  HomeScreenResponseModel day = dayOf({classOf("c1", "Maths", "2026-03-10T07:00:00.000", "2026-03-10T08:00:00.000", ""),
                                       classOf("c2", "Biology", "2026-03-10T11:00:00.000", "2026-03-10T12:00:00.000", "")});
  // Keeps the day's own count in step with the two classes listed above.
  day.data.classCount = 2;
  return day;
}

// Brings the dashboard to the point where the card is showing. The order matters: show() starts
// the loading, then the screen load and the side loads are answered.
struct CardApp : DashboardScreenApp {
  CardApp() {
    show();
    answerScreenLoad(classesOnly());
    answerSideLoads(classesOnly(), weekOf({}));
  }
  // Looks the state up afresh on each call, so it also works after the card has been rebuilt.
  VexaTaskCardState& card() { return tester.state<VexaTaskCardState>(find::byType<VexaTaskCard>()); }
  // Goes the way a keyboard send does, through onSubmitted, so the sentence is read from the input
  // field. The field is found by its label, which contains the target class's name.
  void type(const std::string& text) {
    tester.enterText(find::bySemanticsLabel("What's due for Biology?"), text);
    tester.sendTextInputAction(ui::TextInputAction::send);
    settle();
  }
};

TEST(VexaTaskCard, ShowsOnlyOnUnfilteredDaysWithClassesAndNoTaskUntilDismissed) {
  CardApp app;
  ASSERT_TRUE(app.tester.any(find::byType<VexaTaskCard>()));
  EXPECT_TRUE(app.tester.any(find::text("VEXA AI")));
  EXPECT_TRUE(app.tester.any(find::textContaining("You've added Biology. What's due for it?")));
  EXPECT_FALSE(app.tester.any(find::text("Track your task progress"))) << "the card takes the prompt's place";

  // Dismissing has two effects to check: the usual prompt returns at once, and the choice is
  // stored in the preferences.
  app.tester.tap(find::bySemanticsLabel("Dismiss"));
  app.settle();
  EXPECT_FALSE(app.tester.any(find::byType<VexaTaskCard>()));
  EXPECT_TRUE(app.tester.any(find::text("Track your task progress")));
  EXPECT_TRUE(app.stores.preferences->getFirstTaskCardDismissed()) << "never again once dismissed";
}

TEST(VexaTaskCard, ABlankSentenceOrASecondSubmitDoesNothing) {
  CardApp app;
  // Trimming leaves nothing of three spaces, so onSubmit returns before it sets the busy flag.
  app.type("   ");
  EXPECT_TRUE(app.chat->sent.empty());
  EXPECT_FALSE(app.card().submitting());

  // Holds the reply back, so that the card stays busy after settle() and the second submit falls
  // inside that time.
  app.chat->holdSends = std::make_shared<OneShot<bool>>();
  app.type("maths homework due friday");
  EXPECT_TRUE(app.card().submitting());
  // The chip is still drawn while the card is busy but has no tap handler, so this tap must not
  // lead to a second message.
  app.tester.tap(find::text(kVexaExampleTest));
  app.settle();
  ASSERT_EQ(app.chat->sent.size(), 1u) << "a second submit while one runs does nothing";
  EXPECT_EQ(app.chat->sent[0].at("message"), "maths homework due friday");
  // Comes from the extra body fields that makeChat supplies, which ties the message to the card's
  // target class.
  EXPECT_EQ(app.chat->sent[0].at("subject_id"), "s-Biology");
  EXPECT_EQ(app.chat->sent[0].at("timezone"), "Europe/Berlin");
  // Put in place before the hold is released, so it is there when the waiting send goes on.
  app.chat->reply = studyTaskReply({{"title", "Maths homework"}, {"start_time", "2026-03-13T17:00:00.000"}});
  app.chat->holdSends->set(true);
  app.settle();
  EXPECT_TRUE(app.tester.any(find::text("Here's what Vexa got")));
}

TEST(VexaTaskCard, AProposalIsConfirmedAndTheDashboardReloads) {
  CardApp app;
  // The payload carries a start time, so the sheet should show it in both its forms and not mark
  // the date as a default.
  app.chat->reply = studyTaskReply({{"title", "Maths homework"}, {"start_time", "2026-03-13T17:00:00.000"}});
  app.type("maths homework due friday");
  ASSERT_EQ(ui::openBottomSheets(app.tester).size(), 1u);
  EXPECT_EQ(app.tester.text(find::text("Maths homework")), "Maths homework");
  EXPECT_TRUE(app.tester.any(find::text("Read as Fri 13 Mar · 5pm.")));
  EXPECT_TRUE(app.tester.any(find::text("Fri, Mar 13")));
  EXPECT_FALSE(app.tester.any(find::text("(default)")));

  // Counted just before the tap, so the check below measures only the reload that adding the task
  // causes.
  const std::size_t loads = app.screenLoads().size();
  app.tester.tap(find::text("Add task"));
  app.settle();
  ASSERT_EQ(app.chat->executed.size(), 1u);
  // Nothing was edited in the sheet, so the accepted payload must carry the proposal's title and
  // time unchanged.
  EXPECT_EQ(app.chat->executed[0].payload.at("title"), "Maths homework");
  EXPECT_EQ(app.chat->executed[0].payload.at("start_time"), "2026-03-13T17:00:00.000");
  EXPECT_TRUE(ui::openBottomSheets(app.tester).empty());
  EXPECT_FALSE(app.card().submitting());
  EXPECT_EQ(app.screenLoads().size(), loads + 1) << "the dashboard reloads to show the new task";
  EXPECT_EQ(app.tester.text(find::bySemanticsLabel("What's due for Biology?")), "") << "the input is cleared";
}

// In the app the dashboard lives in its tab's navigator with the tab bar floating over it: the
// confirmation opens above the tab bar, so its due date and both buttons take taps.
struct ShellCardApp : DashboardScreenApp {
  // Builds on DashboardScreenApp directly, because CardApp's constructor offers no way to pass
  // this argument. That is why the loading steps and type() appear again here.
  ShellCardApp() : DashboardScreenApp(true) {
    show();
    answerScreenLoad(classesOnly());
    answerSideLoads(classesOnly(), weekOf({}));
  }
  void type(const std::string& text) {
    tester.enterText(find::bySemanticsLabel("What's due for Biology?"), text);
    tester.sendTextInputAction(ui::TextInputAction::send);
    settle();
  }
};

TEST(VexaTaskCard, TheConfirmationOpensAboveTheTabBar) {
  ShellCardApp app;
  app.chat->reply = studyTaskReply({{"title", "Maths homework"}, {"start_time", "2026-03-13T17:00:00.000"}});
  app.type("maths homework due friday");
  ASSERT_EQ(ui::openBottomSheets(app.tester).size(), 1u);
  // The router's own key leads to the root navigator, which the sheet's navigator is compared with
  // by address.
  ui::NavigatorState& root = *app.router->navigatorKey().currentState();
  EXPECT_EQ(&ui::Navigator::of(app.tester.element(find::text("Here's what Vexa got"))), &root)
      << "the sheet is a route of the root navigator, not of the tab's";

  // "Change details" opens the adjust sheet (also above the bar); closing it keeps the confirmation.
  app.tester.tap(find::text("Change details"));
  app.settle();
  EXPECT_EQ(ui::openBottomSheets(app.tester).size(), 2u);
  // The counter would rise if the tab bar took the tap instead of the button, so zero shows that
  // the sheet lies on top.
  EXPECT_EQ(app.tabBarTaps, 0);
  // Pops the topmost root route, here the adjust sheet, without choosing anything. The
  // confirmation beneath must still be open and usable.
  root.pop();
  app.settle();
  ASSERT_EQ(ui::openBottomSheets(app.tester).size(), 1u);

  app.tester.tap(find::bySemanticsLabel("Due date"));
  app.settle();
  EXPECT_EQ(app.tabBarTaps, 0) << "the due date row is not under the tab bar";
  root.pop();  // the date picker
  // The picker was closed without a date, so the test goes on with the proposal's own due date.
  app.settle();

  app.tester.tap(find::text("Add task"));
  app.settle();
  EXPECT_EQ(app.tabBarTaps, 0);
  ASSERT_EQ(app.chat->executed.size(), 1u);
  EXPECT_TRUE(ui::openBottomSheets(app.tester).empty());
}

TEST(VexaTaskCard, AFailedAcceptanceStaysOpenAndSaysSo) {
  CardApp app;
  // Has no start time, which is what makes the sheet fall back to a default date and say so.
  app.chat->reply = studyTaskReply({{"title", "Maths homework"}});
  // Only the acceptance fails. The send itself succeeds, so the sheet opens as usual.
  app.chat->acceptance = std::unexpected(Failure(ServerFailure("Subject not found")));
  app.type("maths homework");
  EXPECT_EQ(app.tester.count(find::text("(default)")), 1u) << "the due date was defaulted";
  EXPECT_TRUE(app.tester.any(find::text("Didn't catch a due date — defaulted to today.")));
  EXPECT_TRUE(app.tester.any(find::text("Pick a date")));

  // Taken before the failing tap. The number must be the same afterwards, since a reload would
  // suggest that a task was created.
  const std::size_t loads = app.screenLoads().size();
  app.tester.tap(find::text("Add task"));
  app.settle();
  EXPECT_EQ(ui::openBottomSheets(app.tester).size(), 1u) << "nothing was added, so the sheet does not say so";
  EXPECT_TRUE(app.tester.any(find::text("Subject not found")));
  EXPECT_EQ(app.screenLoads().size(), loads);
  // An enabled button shows that the sheet has left its own adding state after the failure.
  EXPECT_EQ(app.tester.enabled(find::bySemanticsLabel("Add task")), std::optional<bool>(true)) << "the student can try again";

  // Closing the sheet ends the busy state; the sentence stays for another go.
  ui::Navigator::pop(app.tester.element(find::text("Here's what Vexa got")));
  app.settle();
  // This pop carries no true result, so submit ends the busy state but skips both clearing the
  // input and reloading the dashboard.
  EXPECT_FALSE(app.card().submitting());
  EXPECT_TRUE(app.tester.any(find::text("maths homework")));
}

// Three different replies must end the same way, because submit asks only whether the last message
// proposes a study task.
TEST(VexaTaskCard, WithoutAProposalTheSentenceGoesToTheManualFormAndTheCardIsNotLeftBusy) {
  struct Case {
    const char* note;
    Result<ChatResponse> reply;
  };
  ChatResponse plain;
  plain.assistantMessage = "I'm a rule-based assistant.";
  // Starts as a valid study task and has only its type changed, so the type alone must be what
  // rules it out.
  ChatResponse otherKind = studyTaskReply({{"title", "Maths"}});
  otherKind.suggestedActions[0].type = "create_class";
  const Case cases[] = {
      {"a plain reply", plain},
      {"only other kinds of action", otherKind},
      {"the assistant failing", std::unexpected(Failure(ServerFailure("Something went wrong")))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new app for each case, so a pending title or route left by one case cannot satisfy the
    // next.
    CardApp app;
    app.chat->reply = c.reply;
    app.type("read chapter four");
    EXPECT_EQ(app.router->location(), "/add-new-event-screen");
    EXPECT_TRUE(app.tester.any(find::text("New entry 0")));
    // The typed sentence must reach the form as its title, so the student does not have to write
    // it again.
    EXPECT_EQ(app.pendingTitle->value(), std::optional<std::string>("read chapter four"));
    EXPECT_EQ(app.createOrigin->value(), std::optional<std::string>("/home-screen"));
    // Returns to the dashboard to look at the card again: its busy flag must have been dropped on
    // the way out to the form.
    app.router->go("/home-screen");
    app.settle();
    EXPECT_FALSE(app.card().submitting()) << "back on the dashboard the card takes input again";
  }
}

// The card with a recogniser the test speaks for.
struct SpeakingCardApp : CardApp {
  // Initialised after the CardApp base, whose constructor has already shown the card. The first
  // microphone button was therefore built without this recogniser.
  std::shared_ptr<HeadlessSpeechRecognizer> speech = std::make_shared<HeadlessSpeechRecognizer>();
  SpeakingCardApp() {
    sl().registerSingleton<SpeechRecognizer>(speech);
    // The card's button reads the recogniser when it is built: show the card again.
    cubit->onStudyItemTypeSelected(DashboardScreenFiltersEnum::exams);
    // The exams filter takes the card off the screen and clearing the filter builds a new one.
    // Both changes start a screen load, and each has to be answered for the dashboard to go on.
    settle();
    answerScreenLoad(classesOnly());
    cubit->onStudyItemTypeSelected(DashboardScreenFiltersEnum::none);
    settle();
    answerScreenLoad(classesOnly());
    answerSideLoads(classesOnly(), weekOf({}));
  }
  // Removes the registration, so a later app in the same process can register its own recogniser
  // and none is left over for other tests.
  ~SpeakingCardApp() { sl().unregister<SpeechRecognizer>(); }
};

TEST(VexaMicButton, SpokenWordsFillTheInputAndTheFinalOnesAreSubmitted) {
  SpeakingCardApp app;
  app.speech->setAvailable(true);
  // Keeps the submit pending, so the busy state can still be seen after the final words have been
  // sent.
  app.chat->holdSends = std::make_shared<OneShot<bool>>();
  app.tester.tap(find::bySemanticsLabel("Add a task by speaking"));
  app.settle();
  EXPECT_TRUE(app.tester.any(find::bySemanticsLabel("Stop listening")));
  // Partial words only fill the input. The single message checked below shows that they were not
  // submitted as well.
  app.speech->hear("maths home");
  app.tester.pump();
  EXPECT_TRUE(app.tester.any(find::text("maths home")));
  app.speech->finish("maths homework due friday");
  app.settle();
  ASSERT_EQ(app.chat->sent.size(), 1u);
  EXPECT_EQ(app.chat->sent[0].at("message"), "maths homework due friday");
  EXPECT_TRUE(app.card().submitting());
  // Releases the held send with an empty reply, so the submit runs to its end before the app is
  // torn down.
  app.chat->reply = ChatResponse{};
  app.chat->holdSends->set(true);
  app.settle();
}

// The two blocks are separate scopes, because the first app must unregister its recogniser before
// the second registers another.
TEST(VexaMicButton, StoppingSubmitsTheWordsHeardAndLeavingStopsTheRecogniser) {
  {
    SpeakingCardApp app;
    app.speech->setAvailable(true);
    app.tester.tap(find::bySemanticsLabel("Add a task by speaking"));
    app.settle();
    app.speech->hear("lab write-up");
    // No final result has come from the recogniser at this point, so the words last heard are what
    // must be sent.
    app.tester.tap(find::bySemanticsLabel("Stop listening"));
    app.settle();
    EXPECT_EQ(app.speech->calls(), (std::vector<std::string>{"initialize", "listen", "stop"}));
    ASSERT_EQ(app.chat->sent.size(), 1u);
    EXPECT_EQ(app.chat->sent[0].at("message"), "lab write-up");
    EXPECT_EQ(app.pendingTitle->value(), std::optional<std::string>("lab write-up")) << "no proposal: the manual form";
  }
  {
    SpeakingCardApp app;
    app.speech->setAvailable(true);
    app.tester.tap(find::bySemanticsLabel("Add a task by speaking"));
    app.settle();
    ASSERT_TRUE(app.speech->isListening());
    // Dismissing takes the button out of the tree while it is listening. That must stop the
    // recogniser without sending anything.
    app.tester.tap(find::bySemanticsLabel("Dismiss"));
    app.settle();
    EXPECT_FALSE(app.tester.any(find::byType<VexaMicButton>()));
    EXPECT_FALSE(app.speech->isListening()) << "leaving while listening stops the recogniser";
    EXPECT_TRUE(app.chat->sent.empty());
  }
}

TEST(VexaMicButton, WithoutSpeechRecognitionTheButtonIsMutedForGood) {
  SpeakingCardApp app;
  // Availability was not switched on, so this first tap is what finds speech recognition missing.
  app.tester.tap(find::bySemanticsLabel("Add a task by speaking"));
  app.settle();
  EXPECT_EQ(app.tester.enabled(find::bySemanticsLabel("Add a task by speaking")), std::optional<bool>(false));
  // Recognition becomes available too late: the button stays disabled, and the call list must
  // still hold the single "initialize".
  app.speech->setAvailable(true);
  app.tester.tap(find::bySemanticsLabel("Add a task by speaking"));
  app.settle();
  EXPECT_EQ(app.speech->calls(), std::vector<std::string>{"initialize"}) << "a disabled button starts nothing";
}

// Calls the two free functions directly, without a sheet. The pinned date matters because the
// wording of the due day is relative to it.
TEST(VexaParsedResultSheet, TheExplanationAndTheEditedAction) {
  ZonePin zone("Europe/Berlin");
  FixedNow now("Europe/Berlin", 2026, 3, 10, 9, 0);
  SuggestedAction action{.id = "a", .type = "create_study_task", .payload = {{"title", "Essay"}}};
  EXPECT_EQ(vexaDueExplanation(action, true), "Didn't catch a due date — defaulted to today.");
  // 11 March is the day after the pinned 10 March, so the date reads as "Tomorrow" and 17:00 as
  // "5pm".
  action.payload["start_time"] = "2026-03-11T17:00:00.000";
  EXPECT_EQ(vexaDueExplanation(action, false), "Read as Tomorrow · 5pm.");
  // A reason given by the assistant takes the place of the generated sentence, even though the
  // start time is still there.
  action.payload["reason"] = "You said tomorrow.";
  EXPECT_EQ(vexaDueExplanation(action, false), "You said tomorrow.");

  // The spaces around the title are trimmed, and the picked 18:30 is written in the payload's own
  // time format. Keys that are not edited, such as the reason, must survive.
  const SuggestedAction edited = vexaEditedAction(action, "  Essay plan ", DateTime::local(2026, 3, 12, 18, 30));
  EXPECT_EQ(edited.payload.at("title"), "Essay plan");
  EXPECT_EQ(edited.payload.at("start_time"), "2026-03-12T18:30:00.000");
  EXPECT_EQ(edited.payload.at("reason"), "You said tomorrow.");
  // Without a due date the start time stays as it was. It is still 17:00 here, which also shows
  // that the edit above worked on a copy and left action alone.
  EXPECT_EQ(vexaEditedAction(action, "x", std::nullopt).payload.at("start_time"), "2026-03-11T17:00:00.000");
}

}  // namespace
}  // namespace vexa_task_card_test
}  // namespace plannora
