// The assistant's sheet as a student uses it: the greeting and chips of an empty chat, sending,
// proposals as single and grouped cards (accept, retry, add all, adjust), the offline state,
// the history sidebar with its delete confirmation, and the pure helpers (relative times,
// greetings, markdown runs, dot opacities, group headers).
#include "lib/features/chat/widgets/chat_bottom_sheet.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/features/chat/chat_testing.h"
#include "lib/features/common/chat/chat_adjust_actions_sheet.h"
#include "lib/features/common/chat/chat_input_bar.h"
#include "lib/features/common/chat/chat_message_bubble.h"
#include "lib/features/common/chat/inline_markdown.h"
#include "lib/network/connectivity_status_notifier.h"
#include "lib/network/network_info.h"
#include "platform/core/service_locator.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/device/connectivity_monitor.h"
#include "platform/ui/dialog.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/testing/overlay_queries.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text_field.h"

namespace plannora {
namespace chat_bottom_sheet_test {
namespace {

namespace find = ui::find;
using testing::FakeChatRepository;

// Builds a suggested action as the assistant would send it. Times are ISO text without a zone, and
// an empty one is left out of the payload altogether instead of being stored as an empty string.
SuggestedAction proposal(std::string id, std::string type, std::string title, std::string start = "",
                         std::string end = "") {
  SuggestedAction a{.id = std::move(id), .type = std::move(type), .payload = {{"title", std::move(title)}}};
  if (!start.empty()) a.payload["start_time"] = start;
  if (!end.empty()) a.payload["end_time"] = end;
  return a;
}

// The sheet opened over a plain page; the tester's clock stands at Monday 10 March 2025, 10:00
// in London.
struct SheetApp {
  // Declared first so that the zone is pinned before the tester is built and released only after
  // it is destroyed. The clock texts and dates expected below depend on it.
  ZonePin zone{"Europe/London"};
  ui::WidgetTester tester;
  // Shared with the locator, so a test can script replies before an action and read what was sent
  // or executed afterwards.
  std::shared_ptr<FakeChatRepository> repository = std::make_shared<FakeChatRepository>();
  // Filled in by the probe while the constructor pumps the first frame. open() dereferences it, so
  // it must not be called before that.
  ui::BuildContext* page = nullptr;

  explicit SheetApp(PlannoraThemeEnum theme = PlannoraThemeEnum::light) {
    // Registered before any sheet opens, because showChatBottomSheet looks the repository up at
    // the call and would otherwise build the real one.
    sl().registerSingleton<IChatRepository>(repository);
    tester.pumpWidget(testing::themed(
        theme, ui::Navigator{.pages = {ui::Page{.key = "home", .child = testing::ContextProbe{.onBuild = [this](ui::BuildContext& c) {
                                                                 page = &c;
                                                               }}}}}));
  }
  // Kept apart from the constructor so that a test can first set the stored conversation or list,
  // which the sheet loads as soon as it is shown.
  void open() {
    showChatBottomSheet(*page);
    tester.pumpAndSettle();
  }
  // Closes a sheet the test left open before removing the repository, so that the cubit shuts down
  // while everything it uses is still in place. The locator is global, and the next test registers
  // its own fake.
  ~SheetApp() {
    if (!ui::openBottomSheets(tester).empty()) {
      tester.tap(find::bySemanticsLabel("Close"));
      tester.pumpAndSettle();
    }
    sl().unregister<IChatRepository>();
  }
  // Expects a single text field on screen, so it is meant for times when no form or adjust sheet
  // is open.
  std::string hint() { return tester.widget<ui::TextField>(find::byType<ui::TextField>()).decoration.hintText; }
  void type(const std::string& text) {
    tester.enterText(find::byType<ui::TextField>(), text);
    tester.tap(find::bySemanticsLabel("Send"));
    tester.pumpAndSettle();
  }
};

TEST(ChatSheet, AnEmptyChatGreetsAndAChipSendsItsText) {
  SheetApp app;
  app.open();
  EXPECT_TRUE(app.tester.any(find::text("Vexa")));
  EXPECT_TRUE(app.tester.any(find::text("morning! let's get you sorted")));
  // Covers the whole path of the greeting: the pinned hour picks the morning text, and the
  // formatted time is lowercased from "10:00 AM".
  EXPECT_TRUE(app.tester.any(find::text("it's 10:00 am — what's first on your list?")));
  for (const char* chip : {"what's due this week?", "build a study plan", "tomorrow's schedule", "add an event"})
    EXPECT_TRUE(app.tester.any(find::text(chip))) << chip;
  EXPECT_EQ(app.hint(), kChatDefaultHint);

  // The reply has to be queued before the tap, because the fake answers during the settle that
  // follows.
  app.repository->replies = {ChatResponse{.conversationId = "c-1", .assistantMessage = "Here's **your** week"}};
  app.tester.tap(find::text("build a study plan"));
  app.tester.pumpAndSettle();
  ASSERT_EQ(app.repository->sent.size(), 1u);
  EXPECT_EQ(app.repository->sent[0].message, "build a study plan");
  EXPECT_TRUE(app.tester.any(find::text("build a study plan")));
  EXPECT_TRUE(app.tester.any(find::text("Here's your week"))) << "the reply with its markers removed";
}

TEST(ChatSheet, ATypedTaskIsProposedAcceptedAndSaysWhereItWent) {
  SheetApp app;
  app.open();
  // Holds the reply back until the test sets it, which makes the state between sending and
  // answering visible.
  app.repository->hold = std::make_shared<OneShot<bool>>();
  app.repository->replies = {ChatResponse{
      .conversationId = "c-1",
      .assistantMessage = "I read that as the task.",
      .suggestedActions = {proposal("a1", "create_study_task", "Maths homework", "2025-03-14T17:00:00")}}};
  app.tester.enterText(find::byType<ui::TextField>(), "add maths homework due friday at 5pm");
  app.tester.tap(find::bySemanticsLabel("Send"));
  // A single pump and not pumpAndSettle: the reply is still held and the typing row is on screen,
  // so the test looks at a moment in progress.
  app.tester.pump();
  EXPECT_EQ(app.hint(), "vexa is writing…");
  EXPECT_TRUE(app.tester.any(find::bySemanticsLabel("Vexa is typing")));
  EXPECT_TRUE(app.tester.any(find::bySemanticsLabel("Stop")));
  // Releases the reply, and the settle below then carries it through to the proposal card.
  app.repository->hold->set(true);
  app.tester.pumpAndSettle();
  EXPECT_FALSE(app.tester.any(find::bySemanticsLabel("Vexa is typing")));
  EXPECT_TRUE(app.tester.any(find::text("Maths homework")));
  // The payload's 2025-03-14T17:00:00 is the Friday after the pinned Monday, and a full hour is
  // shown without minutes.
  EXPECT_TRUE(app.tester.any(find::text("Fri 14 Mar · 5pm")));

  app.tester.tap(find::bySemanticsLabel("Accept"));
  app.tester.pumpAndSettle();
  ASSERT_EQ(app.repository->executed.size(), 1u);
  EXPECT_EQ(app.repository->executed[0].id, "a1");
  EXPECT_TRUE(app.tester.any(find::text("Added to your schedule")));
  // Once accepted, the card offers no second accept, so the same task cannot be added twice from
  // it.
  EXPECT_FALSE(app.tester.any(find::bySemanticsLabel("Accept")));
}

TEST(ChatSheet, AFailedActionShowsItsErrorAndCanBeRetried) {
  SheetApp app;
  // Set before open(), since the latest conversation is loaded when the sheet's state starts.
  app.repository->latest = ConversationHistory{
      .conversationId = "c-1",
      .messages = {ChatMessage{.id = "m1", .role = "assistant", .content = "Try these",
                               .suggestedActions = {proposal("e1", "create_exam", "Maths mock"),
                                                    proposal("t1", "create_study_task", "Essay")}}}};
  // Makes carrying out an action fail until the value is replaced below. The message is expected
  // to appear on the card word for word.
  app.repository->execution = std::unexpected(Failure(ServerFailure("create_exam: missing subject_id")));
  app.open();
  EXPECT_EQ(app.tester.count(find::bySemanticsLabel("Accept")), 2u) << "two kinds: two separate cards";
  // The first Accept belongs to the exam, which comes first in the message.
  app.tester.tap(find::bySemanticsLabel("Accept").first());
  app.tester.pumpAndSettle();
  EXPECT_TRUE(app.tester.any(find::text("create_exam: missing subject_id")));
  EXPECT_TRUE(app.tester.any(find::bySemanticsLabel("Retry")));
  // An empty value puts the fake back to success, so the retry of the same action goes through.
  app.repository->execution = {};
  app.tester.tap(find::bySemanticsLabel("Retry"));
  app.tester.pumpAndSettle();
  EXPECT_TRUE(app.tester.any(find::text("Added to your exams")));
  app.tester.tap(find::bySemanticsLabel("Dismiss"));
  app.tester.pumpAndSettle();
  EXPECT_TRUE(app.tester.any(find::text("Dismissed")));
}

// Follows a group of proposals of one type from display through editing to adding. Running it in
// the dark theme also exercises those colours.
TEST(ChatSheet, ClassesOfOneKindAreGroupedAddedTogetherAndAdjusted) {
  SheetApp app(PlannoraThemeEnum::dark);
  app.repository->latest = ConversationHistory{
      .conversationId = "c-1",
      .messages = {ChatMessage{.id = "m1", .role = "assistant", .content = "Your timetable",
                               .suggestedActions = {proposal("c1", "create_class", "Biology", "2025-03-11T09:00:00", "2025-03-11T10:00:00"),
                                                    proposal("c2", "create_class", "Chemistry", "2025-03-12T09:00:00", "2025-03-12T10:00:00"),
                                                    proposal("c3", "create_class", "Physics", "2025-03-13T09:00:00", "2025-03-13T10:00:00")}}}};
  app.open();
  EXPECT_TRUE(app.tester.any(find::text("3 CLASSES")));
  // The label carries the size of the group, three here.
  EXPECT_TRUE(app.tester.any(find::bySemanticsLabel("add all 3")));

  app.tester.tap(find::bySemanticsLabel("adjust"));
  app.tester.pumpAndSettle();
  EXPECT_TRUE(app.tester.any(find::text("Adjust suggestions")));
  EXPECT_TRUE(app.tester.any(find::text("Suggestion 3")));
  // The chat's input bar is a text field too, so the search is limited to the adjust sheet. Index
  // 0 is the title of the first suggestion and index 1 that of the second.
  const auto titleField = [](std::size_t i) {
    return find::descendant(find::byType<ChatAdjustActionsSheet>(), find::byType<ui::TextField>()).at(i);
  };
  app.tester.enterText(titleField(0), "Biology lab");
  // Spaces alone count as an empty title. Save must then keep the sheet open and show the error,
  // so that the title can be corrected.
  app.tester.enterText(titleField(1), "  ");
  app.tester.tap(find::bySemanticsLabel("Save"));
  app.tester.pumpAndSettle();
  EXPECT_TRUE(app.tester.any(find::text("Title is required"))) << "an emptied title is refused";
  app.tester.enterText(titleField(1), "Chemistry");
  app.tester.tap(find::bySemanticsLabel("Save"));
  app.tester.pumpAndSettle();
  EXPECT_FALSE(app.tester.any(find::text("Adjust suggestions")));
  // The edit is visible on the card before anything has been added to the planner.
  EXPECT_TRUE(app.tester.any(find::text("Biology lab")));

  app.tester.tap(find::bySemanticsLabel("add all 3"));
  app.tester.pumpAndSettle();
  ASSERT_EQ(app.repository->executed.size(), 3u);
  // The action carried out has the edited title, which shows that the edits replaced the original
  // proposals.
  EXPECT_EQ(app.repository->executed[0].title(), "Biology lab");
  // The start time was not edited, yet it comes back in another form: "09:00:00" went in and
  // "09:00:00.000" comes out of the adjust sheet.
  EXPECT_EQ(app.repository->executed[0].payload.at("start_time"), "2025-03-11T09:00:00.000");
  EXPECT_TRUE(app.tester.any(find::text("Added to your timetable")));
  EXPECT_FALSE(app.tester.any(find::bySemanticsLabel("add all 3"))) << "all accepted: only the pill";
}

TEST(ChatSheet, OfflineTheInputWaitsAndSaysWhy) {
  SheetApp app;
  // The notifier is the real one, built over a monitor the test controls, so the change travels
  // through the same classes as in the app.
  auto monitor = std::make_shared<ConnectivityMonitor>();
  auto info = std::make_shared<NetworkInfoImpl>(app.tester.executor(), monitor);
  auto notifier = ConnectivityStatusNotifier::create(app.tester.executor(), info);
  // Must be registered before open(), because the sheet looks for it while building and otherwise
  // treats the app as online.
  sl().registerSingleton<ConnectivityStatusNotifier>(notifier);
  app.tester.runAsync();
  app.open();
  EXPECT_TRUE(app.tester.widget<ui::TextField>(find::byType<ui::TextField>()).enabled);

  // Dropping all connections should reach the open sheet with no new chat state, through the
  // listener on the notifier alone.
  monitor->setConnections({ConnectivityResult::none});
  app.tester.runAsync();
  app.tester.pumpAndSettle();
  EXPECT_FALSE(notifier->value());
  EXPECT_FALSE(app.tester.widget<ui::TextField>(find::byType<ui::TextField>()).enabled);
  EXPECT_TRUE(app.tester.any(find::text("you're offline — i can't reach your planner right now")));
  // The hint gives the reason for the disabled bar, and the field is dimmed to 0.45 opacity as
  // well.
  EXPECT_EQ(app.hint(), "reconnecting…");
  EXPECT_DOUBLE_EQ(app.tester.opacity(find::byType<ui::TextField>()), 0.45);
  // Entering text and tapping Send checks that the bar is really inactive and not merely drawn
  // that way.
  app.tester.enterText(find::byType<ui::TextField>(), "essay due friday");
  app.tester.tap(find::bySemanticsLabel("Send"));
  app.tester.pumpAndSettle();
  EXPECT_TRUE(app.repository->sent.empty()) << "a disabled bar sends nothing";

  monitor->setConnections({ConnectivityResult::wifi});
  app.tester.runAsync();
  app.tester.pumpAndSettle();
  EXPECT_EQ(app.hint(), kChatDefaultHint);
  EXPECT_DOUBLE_EQ(app.tester.opacity(find::byType<ui::TextField>()), 1.0);
  // The sheet is closed here and not left to the destructor, because it listens to the notifier
  // that is disposed next. The destructor then finds no open sheet and skips its own tap.
  app.tester.tap(find::bySemanticsLabel("Close"));
  app.tester.pumpAndSettle();
  notifier->dispose();
  sl().unregister<ConnectivityStatusNotifier>();
}

TEST(ChatSheet, TheHistorySidebarOpensSwitchesAndDeletesAfterConfirming) {
  SheetApp app;
  // The times are chosen around the pinned clock: 90 minutes ago reads "1h ago", and 28 February
  // is ten days back, past the seven-day limit, so it shows as a date. The second title is empty
  // to bring out the fallback name.
  app.repository->list = std::vector<ConversationSummary>{
      {.id = "c-1", .title = "Essay plan", .lastMessageAt = DateTime::now().subtract(std::chrono::minutes(90))},
      {.id = "c-2", .title = "", .lastMessageAt = DateTime::local(2025, 2, 28, 9, 0)}};
  // The content served when the second conversation is opened at the end of the test.
  app.repository->byId["c-2"] = ConversationHistory{
      .conversationId = "c-2", .messages = {ChatMessage{.id = "m9", .role = "assistant", .content = "Older chat"}}};
  app.open();
  app.tester.tap(find::bySemanticsLabel("Chat history"));
  app.tester.pumpAndSettle();
  EXPECT_TRUE(app.tester.any(find::text("Chats")));
  EXPECT_TRUE(app.tester.any(find::text("Essay plan")));
  EXPECT_TRUE(app.tester.any(find::text("1h ago")));
  // The untitled conversation is listed as "New chat". The header button has the same words as its
  // label but shows only an icon, so it does not match a text search.
  EXPECT_TRUE(app.tester.any(find::text("New chat")));
  EXPECT_TRUE(app.tester.any(find::text("28/2/2025")));

  // Each row has its own Delete, and the first belongs to "Essay plan".
  app.tester.tap(find::bySemanticsLabel("Delete").first());
  app.tester.pumpAndSettle();
  EXPECT_TRUE(app.tester.any(find::text("Delete this chat?")));
  EXPECT_TRUE(app.tester.any(find::text(
      "\"Essay plan\" will be removed for good. Anything Vexa already added to your planner stays.")));
  app.tester.tap(find::bySemanticsLabel("Cancel"));
  app.tester.pumpAndSettle();
  EXPECT_TRUE(app.repository->deleted.empty()) << "only Delete deletes";
  app.tester.tap(find::bySemanticsLabel("Delete").first());
  app.tester.pumpAndSettle();
  // The icons in the sidebar carry the same label as the dialog's button, so the search is limited
  // to the dialog.
  app.tester.tap(find::descendant(find::byType<ui::AlertDialog>(), find::bySemanticsLabel("Delete")));
  app.tester.pumpAndSettle();
  EXPECT_EQ(app.repository->deleted, std::vector<std::string>{"c-1"});
  // The row vanishes without the history being reopened, since the sidebar is redrawn from the
  // cubit's state.
  EXPECT_FALSE(app.tester.any(find::text("Essay plan")));

  // The label is shared by the header button and the untitled row, hence first(). The sidebar is
  // closed after this tap, so the next step has to open it again.
  app.tester.tap(find::bySemanticsLabel("New chat").first());
  app.tester.pumpAndSettle();
  app.tester.tap(find::bySemanticsLabel("Chat history"));
  app.tester.pumpAndSettle();
  // Searching by text picks the row and not the header button, so this tap switches to the stored
  // conversation.
  app.tester.tap(find::text("New chat"));
  app.tester.pumpAndSettle();
  EXPECT_TRUE(app.tester.any(find::text("Older chat")));
  EXPECT_FALSE(app.tester.any(find::text("Chats"))) << "the sidebar closes";
}

// Leaves the fake's list untouched, so the sidebar shows its hint text in place of rows.
TEST(ChatSheet, AnEmptyHistorySaysSo) {
  SheetApp app;
  app.open();
  app.tester.tap(find::bySemanticsLabel("Chat history"));
  app.tester.pumpAndSettle();
  EXPECT_TRUE(app.tester.any(find::text("No chats yet")));
  EXPECT_TRUE(app.tester.any(find::text("Start one and it'll be saved here across your devices.")));
  // A tap on the scrim beside the list closes it.
  app.tester.tapAt(ui::Offset{385, 400});
  app.tester.pumpAndSettle();
  EXPECT_FALSE(app.tester.any(find::text("No chats yet")));
}

TEST(ChatSheet, AFailedSendAndTheSupportCard) {
  SheetApp app;
  // The outcome on the message is what brings up the support card with its contact buttons; the
  // message text itself is ordinary.
  app.repository->latest = ConversationHistory{
      .conversationId = "c-1",
      .messages = {ChatMessage{.id = "m1", .role = "assistant", .content = "Please reach out.", .outcome = "self_harm"}}};
  app.open();
  EXPECT_TRUE(app.tester.any(find::text("You’re not alone")));
  EXPECT_TRUE(app.tester.any(find::bySemanticsLabel("Text SHOUT")));
  EXPECT_TRUE(app.tester.any(find::bySemanticsLabel("Call 116 123")));

  // Replies are used in order: the first send fails, and the retry receives the second.
  app.repository->replies = {std::unexpected(Failure(ServerFailure("boom"))), ChatResponse{.conversationId = "c-1", .assistantMessage = "Sorted"}};
  app.type("essay due friday");
  EXPECT_TRUE(app.tester.any(find::text("something went wrong on my end. nothing was changed in your planner — try again?")));
  app.tester.tap(find::bySemanticsLabel("couldn't send · tap to retry"));
  app.tester.pumpAndSettle();
  EXPECT_TRUE(app.tester.any(find::text("Sorted")));
  // The retry reaches the repository as a send of its own, so the count is the failed attempt plus
  // the repeated one.
  EXPECT_EQ(app.repository->sent.size(), 2u);
}

TEST(ChatSheet, ASetupPromptIsACardOfItsOwnBeforeTheProposals) {
  SheetApp app;
  // The prompt is listed after the essay on purpose, so that the position check below proves it is
  // moved to the front.
  app.repository->latest = ConversationHistory{
      .conversationId = "c-1",
      .messages = {ChatMessage{.id = "m1", .role = "assistant", .content = "First things first",
                               .suggestedActions = {proposal("t1", "create_study_task", "Essay"),
                                                    SuggestedAction{.id = "s1", .type = "setup_subjects"}}}}};
  app.open();
  EXPECT_TRUE(app.tester.any(find::text("Set up your subjects")));
  EXPECT_TRUE(app.tester.any(find::text("📚")));
  EXPECT_TRUE(app.tester.any(find::bySemanticsLabel("Set up your subjects")));
  // Of the two suggestions only the essay offers Accept.
  EXPECT_EQ(app.tester.count(find::bySemanticsLabel("Accept")), 1u) << "the prompt is never carried out";
  // A smaller top edge means higher on the screen.
  EXPECT_LT(app.tester.getRect(find::text("Set up your subjects")).top, app.tester.getRect(find::text("Essay")).top);

  // A tap opens the subject form over the chat; cancelling it comes back to the same chat.
  app.tester.tap(find::bySemanticsLabel("Set up your subjects"));
  app.tester.pumpAndSettle();
  EXPECT_TRUE(app.tester.any(find::text("New subject")));
  EXPECT_TRUE(app.repository->executed.empty()) << "the prompt is never sent as an action";
  app.tester.tap(find::text("Cancel"));
  app.tester.pumpAndSettle();
  EXPECT_FALSE(app.tester.any(find::text("New subject")));
  EXPECT_TRUE(app.tester.any(find::text("First things first")));
}

TEST(ChatWidgets, PureHelpers) {
  // A fixed time keeps the ages below independent of when the test runs.
  const DateTime now = DateTime::local(2025, 9, 13, 12, 0);
  EXPECT_EQ(chatRelativeTime(now.subtract(std::chrono::seconds(30)), now), "Just now");
  EXPECT_EQ(chatRelativeTime(now.subtract(std::chrono::minutes(5)), now), "5m ago");
  // 90 / 60 rounds down to 1, so an hour and a half still reads as one hour.
  EXPECT_EQ(chatRelativeTime(now.subtract(std::chrono::minutes(90)), now), "1h ago");
  EXPECT_EQ(chatRelativeTime(now.subtract(std::chrono::hours(72)), now), "3d ago");
  // Ten days is past the limit of seven, so the date is printed, with day before month and no
  // zeros.
  EXPECT_EQ(chatRelativeTime(DateTime::local(2025, 9, 3, 12, 0), now), "3/9/2025");

  // The hours 11, 12, 16 and 17 sit on both sides of each change of greeting.
  EXPECT_EQ(chatGreeting(11, "11:59 am").first, "morning! let's get you sorted");
  EXPECT_EQ(chatGreeting(12, "12:00 pm").second, "it's 12:00 pm — let's knock something out.");
  // Any time text will do here, because the title does not use it.
  EXPECT_EQ(chatGreeting(16, "x").first, "afternoon slump? let's fix that");
  EXPECT_EQ(chatGreeting(17, "5:00 pm").second, "it's 5:00 pm — i'd keep it short and sharp tonight.");

  using K = MarkdownRun::Kind;
  EXPECT_EQ(parseInlineMarkdown("a **big** and _small_ step"),
            (std::vector<MarkdownRun>{{"a ", K::plain}, {"big", K::bold}, {" and ", K::plain}, {"small", K::italic},
                                      {" step", K::plain}}));
  // Asterisks with spaces around them are arithmetic and not emphasis, so the text stays one plain
  // run with nothing removed.
  EXPECT_EQ(parseInlineMarkdown("2 * 3 * 4"), (std::vector<MarkdownRun>{{"2 * 3 * 4", K::plain}}));
  // Doubled underscores mean bold, while the single ones above mean italic.
  EXPECT_EQ(parseInlineMarkdown("__x__"), (std::vector<MarkdownRun>{{"x", K::bold}}));
  EXPECT_TRUE(parseInlineMarkdown("").empty());

  // A dot is brightest halfway through its cycle and falls to 0.3 at the start. Each further dot
  // runs 0.2 behind, so the second peaks at 0.7 and the third at 0.5 + 2 × 0.2 = 0.9.
  EXPECT_DOUBLE_EQ(typingDotOpacity(0.5, 0), 1.0);
  EXPECT_DOUBLE_EQ(typingDotOpacity(0.0, 0), 0.3);
  EXPECT_DOUBLE_EQ(typingDotOpacity(0.7, 1), 1.0) << "a fifth of the cycle behind";
  // Compared with a tolerance, since 0.9 and 0.2 have no exact binary form and the result may miss
  // 1.0 by a rounding error.
  EXPECT_NEAR(typingDotOpacity(0.9, 2), 1.0, 1e-9);

  EXPECT_EQ(chatGroupHeader({proposal("a", "create_class", "x"), proposal("b", "create_class", "y"),
                             proposal("c", "create_class", "z")}),
            "3 CLASSES");
  EXPECT_EQ(chatGroupHeader({proposal("a", "create_exam", "x")}), "1 EXAM");
  // A type without a noun of its own falls back to the general word, here in the plural for two.
  EXPECT_EQ(chatGroupHeader({proposal("a", "create_subject", "x"), proposal("b", "create_subject", "y")}), "2 ACTIONS");
  EXPECT_EQ(chatAcceptedLabel("mark_task_done"), "Marked done");
  EXPECT_EQ(chatAcceptedLabel("setup_subjects"), "Done");
}

}  // namespace
}  // namespace chat_bottom_sheet_test
}  // namespace plannora
