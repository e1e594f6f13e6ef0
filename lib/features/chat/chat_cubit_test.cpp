// The assistant's state holder on the manual clock: sending (optimistic bubble, reply, stop,
// offline queue, failure and retry), opening, switching and deleting conversations, and the
// proposed actions' accept / dismiss / adjust with the decisions this device remembers.
#include "lib/features/chat/chat_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/chat/chat_outbox.h"
#include "lib/features/chat/chat_testing.h"
#include "lib/model/core/fixed_now_testing.h"
#include "lib/network/one_shot.h"
#include "lib/services/storage_keys.h"
#include "platform/core/service_locator.h"
#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace chat_cubit_test {
namespace {

using testing::FakeChatRepository;

// Leaves `status` unset; the remembered-decisions test reads such an action back as "pending", so
// actions built here start out acceptable.
SuggestedAction action(std::string id, std::string type = "create_study_task", std::string title = "Essay") {
  return SuggestedAction{.id = std::move(id), .type = std::move(type), .payload = {{"title", std::move(title)}}};
}

// The conversation id matters as much as the text, because the chat adopts it and names it in its
// next send. Pass another id when a test has to tell conversations apart.
ChatResponse reply(std::string text, std::vector<SuggestedAction> actions = {}, std::string conversation = "c-9") {
  return ChatResponse{.conversationId = std::move(conversation), .assistantMessage = std::move(text),
                      .suggestedActions = std::move(actions)};
}

ChatMessage assistantWith(std::string id, std::vector<SuggestedAction> actions) {
  return ChatMessage{.id = std::move(id), .role = "assistant", .content = "try these", .suggestedActions = std::move(actions)};
}

// Member order carries meaning. `prefs` opens a file inside `dir`, so `dir` is built first;
// destruction runs in reverse, letting go of `chat` and then `prefs` before the directory, with
// the clock last of all.
struct ChatFixture {
  FixedNow now{"Europe/London", 2026, 3, 10, 9, 0};
  TempDataDir dir;
  std::shared_ptr<PreferencesStore> prefs{std::move(*PreferencesStore::open(dir.path() / "prefs.db"))};
  std::shared_ptr<FakeChatRepository> repository = std::make_shared<FakeChatRepository>();
  std::shared_ptr<ValueNotifier<bool>> online = std::make_shared<ValueNotifier<bool>>(true);
  std::shared_ptr<ChatCubit> chat;

  // Overwrites the repository, connectivity and preferences of whatever options come in, so a test
  // passes only the mode or callbacks it cares about, and these two services do not come from the
  // service locator.
  explicit ChatFixture(ChatCubit::Options options = {}) {
    options.repository = repository;
    options.connectivity = online;
    options.preferences = prefs;
    chat = std::make_shared<ChatCubit>(std::move(options));
  }
  // Closes before running the loop, so work still on the loop gets its turn while the other
  // members are alive. A test may already have closed the chat itself, so this relies on a second
  // close() being harmless.
  ~ChatFixture() {
    chat->close();
    now.clock().runUntilIdle();
  }
  // Starts an operation and runs the loop until nothing is ready (held sends stay held).
  void start(Task<void> task) {
    spawn(now.io().get_executor(), std::move(task), "test");
    settle();
  }
  // Runs ready work without moving the time. Tests that compare an id with the current millisecond
  // depend on this.
  void settle() { now.clock().runUntilIdle(); }
  // Moves the manual clock. Bubble ids are made from the millisecond, so a test that needs two ids
  // to differ has to step the time between the sends.
  void later(std::chrono::milliseconds ms) { now.clock().advance(ms); }
  const ChatState& state() const { return chat->state(); }
  // Flattens the messages to "role: content", so one comparison checks speaker, text and order
  // together. Ids and send statuses are left out and need their own expectations.
  std::vector<std::string> contents() const {
    std::vector<std::string> out;
    for (const auto& m : state().messages) out.push_back(m.role + ": " + m.content);
    return out;
  }
};

TEST(ChatCubit, ASendShowsTheBubbleAtOnceThenTheReply) {
  ChatFixture f({.mode = "onboarding", .extraBodyBuilder = [] { return boost::json::object{{"subject_id", "s-1"}}; }});
  f.repository->replies = {reply("Added?", {action("a")}), reply("again")};
  // The gate keeps the request in flight, which is what makes the state between bubble and reply
  // observable. Without it start() would run straight through to the reply.
  f.repository->hold = std::make_shared<OneShot<bool>>();
  f.start(f.chat->sendMessage("  essay due friday "));
  ASSERT_EQ(f.state().messages.size(), 1u);
  EXPECT_EQ(f.state().messages[0].content, "essay due friday") << "trimmed";
  EXPECT_EQ(f.state().messages[0].id, std::to_string(DateTime::now().millisecondsSinceEpoch()));
  EXPECT_EQ(f.state().status, ChatStatus::sending);
  EXPECT_TRUE(f.state().isTyping);
  EXPECT_FALSE(f.state().canSend());

  // Time passes while the request is held, so the reply's id can match the current millisecond
  // only if it is stamped on arrival. An id taken at send time would be 1200 ms too small.
  f.later(std::chrono::milliseconds(1200));
  f.repository->hold->set(true);
  f.settle();
  EXPECT_EQ(f.contents(), (std::vector<std::string>{"user: essay due friday", "assistant: Added?"}));
  const ChatMessage& answer = f.state().messages[1];
  EXPECT_EQ(answer.id, "assistant-" + std::to_string(DateTime::now().millisecondsSinceEpoch()));
  EXPECT_EQ(answer.suggestedActions, std::vector<SuggestedAction>{action("a")});
  EXPECT_EQ(answer.outcome, std::optional<std::string>("ok"));
  EXPECT_EQ(f.state().status, ChatStatus::loaded);
  EXPECT_FALSE(f.state().isTyping);
  EXPECT_EQ(f.state().conversationId, std::optional<std::string>("c-9"));
  ASSERT_EQ(f.repository->sent.size(), 1u);
  EXPECT_EQ(f.repository->sent[0].message, "essay due friday");
  EXPECT_EQ(f.repository->sent[0].conversationId, std::nullopt) << "a new chat names no conversation";
  EXPECT_EQ(f.repository->sent[0].mode, "onboarding");
  EXPECT_EQ(f.repository->sent[0].extraBody, (boost::json::object{{"subject_id", "s-1"}}));

  // Takes the gate away so the second send runs to its end inside start().
  f.repository->hold.reset();
  f.start(f.chat->sendMessage("thanks"));
  EXPECT_EQ(f.repository->sent[1].conversationId, std::optional<std::string>("c-9")) << "later messages continue it";
}

TEST(ChatCubit, BlankTextSendsNothing) {
  ChatFixture f;
  const ChatState before = f.state();
  f.start(f.chat->sendMessage(" \n\t "));
  EXPECT_TRUE(f.repository->sent.empty());
  // Compares the whole state, so even a brief switch to sending that left a trace in status,
  // typing flag or messages would show up here.
  EXPECT_EQ(f.state(), before);
}

TEST(ChatCubit, StoppingLeavesTheBubbleWithoutAnError) {
  ChatFixture f;
  // This gate is never opened, so the send can end only through the cancellation that
  // stopGenerating() triggers.
  f.repository->hold = std::make_shared<OneShot<bool>>();
  f.start(f.chat->sendMessage("essay due friday"));
  f.chat->stopGenerating();
  // The stop only signals; the cancelled send still needs a turn of the loop to put status and
  // typing flag back.
  f.settle();
  EXPECT_EQ(f.contents(), std::vector<std::string>{"user: essay due friday"});
  EXPECT_EQ(f.state().messages[0].sendStatus, ChatSendStatus::sent);
  EXPECT_EQ(f.state().status, ChatStatus::loaded);
  EXPECT_FALSE(f.state().isTyping);
  EXPECT_EQ(f.state().error, std::nullopt);
  f.chat->stopGenerating();  // nothing in flight: nothing happens
}

TEST(ChatCubit, AFailedSendCanBeRetried) {
  ChatFixture f;
  f.repository->replies = {std::unexpected(Failure(ServerFailure("Internal server error"))), reply("Done")};
  f.start(f.chat->sendMessage("essay due friday"));
  ASSERT_EQ(f.state().messages.size(), 2u);
  // A copy, not a reference: the retry removes this bubble from the state, and its id is still
  // needed afterwards for the comparison.
  const ChatMessage failed = f.state().messages[0];
  EXPECT_EQ(failed.sendStatus, ChatSendStatus::failed);
  EXPECT_TRUE(f.state().messages[1].id.starts_with("error-"));
  EXPECT_TRUE(f.state().messages[1].isSendError());
  EXPECT_EQ(f.state().messages[1].content,
            "something went wrong on my end. nothing was changed in your planner — try again?");
  EXPECT_TRUE(f.state().messages[1].suggestedActions.empty());
  EXPECT_EQ(f.state().status, ChatStatus::error);
  // The state keeps the failure's own message, while the error bubble shows a fixed friendly
  // sentence. The two are meant for different readers and differ on purpose.
  EXPECT_EQ(f.state().error, std::optional<std::string>("Internal server error"));

  // Without this step the resent bubble would be stamped with the same millisecond as the failed
  // one, and the check that the ids differ would not hold.
  f.later(std::chrono::milliseconds(5));
  f.start(f.chat->retryMessage(failed));
  EXPECT_EQ(f.contents(), (std::vector<std::string>{
                              "assistant: something went wrong on my end. nothing was changed in your planner — try again?",
                              "user: essay due friday", "assistant: Done"}))
      << "the failed bubble goes, the error bubble stays, the text is sent again";
  EXPECT_NE(f.state().messages[1].id, failed.id);
  EXPECT_EQ(f.state().messages[1].sendStatus, ChatSendStatus::sent);
  EXPECT_EQ(f.state().error, std::optional<std::string>("Internal server error")) << "kept until a new chat";
}

TEST(ChatCubit, MessagesTypedOfflineAreResentInOrderIntoOneConversation) {
  ChatFixture f;
  f.online->setValue(false);
  // One failure for each offline send. Both attempts do reach the repository, since it is the
  // NetworkFailure that turns a bubble into `queued`, not the connectivity flag; the counts below
  // therefore start from two.
  f.repository->replies = {std::unexpected(Failure(NetworkFailure())), std::unexpected(Failure(NetworkFailure()))};
  f.start(f.chat->sendMessage("first"));
  f.start(f.chat->sendMessage("second"));
  ASSERT_EQ(f.state().messages.size(), 2u);
  for (const auto& m : f.state().messages) EXPECT_EQ(m.sendStatus, ChatSendStatus::queued);
  EXPECT_EQ(f.state().status, ChatStatus::error);
  EXPECT_EQ(f.state().error, std::optional<std::string>("No Internet Connection"));

  f.repository->hold = std::make_shared<OneShot<bool>>();
  f.online->setValue(true);
  f.settle();
  // Two failed attempts plus the first resend make three. A fourth entry here would mean the
  // resends overlap, and the second could then go out before the first reply has supplied a
  // conversation id.
  ASSERT_EQ(f.repository->sent.size(), 3u) << "one at a time: the second waits for the first's reply";
  EXPECT_EQ(f.repository->sent[2].message, "first");
  // Opens the gate for the waiting send before the fixture drops its pointer to it. With the
  // pointer gone by the time the loop runs, the second resend meets no gate.
  f.repository->hold->set(true);
  f.repository->hold.reset();
  f.settle();
  ASSERT_EQ(f.repository->sent.size(), 4u);
  EXPECT_EQ(f.repository->sent[3].message, "second");
  EXPECT_EQ(f.repository->sent[3].conversationId, std::optional<std::string>("c-1"))
      << "into the conversation the first reply opened";
  // The bubbles stood next to each other while queued. Each is taken out and added again when
  // resent, so every reply ends up directly under its own question.
  EXPECT_EQ(f.contents(), (std::vector<std::string>{"user: first", "assistant: ok", "user: second", "assistant: ok"}));

  // A second reconnect triggers the resend again, this time with nothing left in the queue.
  f.online->setValue(false);
  f.online->setValue(true);
  f.settle();
  EXPECT_EQ(f.repository->sent.size(), 4u) << "each queued message is resent exactly once";
}

TEST(ChatCubit, QueuedMessagesOutliveTheChatThatQueuedThem) {
  {
    ChatFixture f;
    // Shares the chat's connectivity notifier, so the outbox notices the reconnect by itself after
    // the chat has stopped listening.
    auto box = std::make_shared<ChatOutbox>(f.online);
    // Has to be registered before close(), which is when the chat hands its queued messages over.
    sl().registerSingleton<ChatOutbox>(box);
    f.online->setValue(false);
    // The first send succeeds although the notifier already says offline, which opens conversation
    // c-5. The two that fail after it are queued as part of that conversation.
    f.repository->replies = {reply("hi", {}, "c-5"), std::unexpected(Failure(NetworkFailure())),
                             std::unexpected(Failure(NetworkFailure()))};
    f.start(f.chat->sendMessage("hello"));
    f.start(f.chat->sendMessage("maths homework"));
    f.start(f.chat->sendMessage("due friday"));
    f.chat->close();
    EXPECT_EQ(box->waiting(), (std::vector<std::string>{"maths homework", "due friday"}));
    f.online->setValue(true);
    f.settle();
    // Three attempts by the chat come first, so entries 3 and 4 are the outbox's. They must keep
    // the typing order and carry c-5, or the messages would land in a new conversation.
    ASSERT_EQ(f.repository->sent.size(), 5u);
    EXPECT_EQ(f.repository->sent[3].message, "maths homework");
    EXPECT_EQ(f.repository->sent[3].conversationId, std::optional<std::string>("c-5"));
    EXPECT_EQ(f.repository->sent[4].message, "due friday");
    EXPECT_EQ(f.repository->sent[4].conversationId, std::optional<std::string>("c-5"));
    EXPECT_TRUE(box->waiting().empty());
    // The locator is shared by the whole process, so the outbox is taken out again before other
    // tests close their chats. It is disposed while the notifier it was given is still alive.
    box->dispose();
    sl().unregister<ChatOutbox>();
  }
}

TEST(ChatCubit, OpeningTheLatestConversationAppliesRememberedDecisions) {
  ChatFixture f;
  // Written after the chat was constructed, so the test passes only if the remembered ids are read
  // later than construction.
  f.prefs->setStringList(storage_keys::kChatAcceptedActionIds, {"a1", "both"});
  f.prefs->setStringList(storage_keys::kChatDismissedActionIds, {"d1", "both"});
  f.repository->latest = ConversationHistory{
      .conversationId = "c-3",
      .messages = {assistantWith("m1", {action("a1"), action("d1"), action("both"), action("new")})}};
  f.repository->list = std::vector<ConversationSummary>{{.id = "c-3", .title = "Essays"}};
  f.start(f.chat->loadConversation());
  EXPECT_EQ(f.state().status, ChatStatus::loaded);
  EXPECT_EQ(f.state().conversationId, std::optional<std::string>("c-3"));
  const auto& actions = f.state().messages.at(0).suggestedActions;
  EXPECT_EQ(actions[0].status, "accepted") << "accepted here, even though the server still says pending";
  EXPECT_EQ(actions[1].status, "dismissed");
  EXPECT_EQ(actions[2].status, "dismissed") << "an id in both sets ends up dismissed";
  EXPECT_EQ(actions[3].status, "pending");
  EXPECT_EQ(f.state().conversations.size(), 1u) << "the history list follows";
}

TEST(ChatCubit, NoConversationYetIsAnEmptyChat) {
  ChatFixture f;
  // The two requests are independent: a failing history list leaves the opened chat at `loaded`
  // and puts nothing in `error`.
  f.repository->list = std::unexpected(Failure(ServerFailure("down")));
  f.start(f.chat->loadConversation());
  EXPECT_EQ(f.state().status, ChatStatus::loaded);
  EXPECT_TRUE(f.state().messages.empty());
  EXPECT_EQ(f.state().error, std::nullopt);
  EXPECT_TRUE(f.state().conversations.empty()) << "a failed list changes nothing";
}

TEST(ChatCubit, SwitchingDeletingAndStartingAfresh) {
  ChatFixture f;
  // The history carries no conversation id of its own, which makes the chat fall back to the id it
  // asked for.
  f.repository->byId["c-2"] = ConversationHistory{.messages = {assistantWith("m2", {})}};
  f.repository->list = std::vector<ConversationSummary>{{.id = "c-1"}, {.id = "c-2"}, {.id = "c-3"}};
  f.start(f.chat->loadConversations());
  f.start(f.chat->switchConversation("c-2"));
  EXPECT_EQ(f.state().conversationId, std::optional<std::string>("c-2")) << "the requested id when the reply has none";
  EXPECT_EQ(f.state().messages.size(), 1u);

  // A failed switch reports the error but keeps c-2 and its message open. The steps below rely on
  // that: one message is still there after c-3 is deleted, and deleting c-2 counts as deleting the
  // open conversation.
  f.start(f.chat->switchConversation("c-404"));
  EXPECT_EQ(f.state().status, ChatStatus::error);
  EXPECT_EQ(f.state().error, std::optional<std::string>("Conversation not found"));

  f.start(f.chat->deleteConversation("c-3"));
  EXPECT_EQ(f.state().conversations.size(), 2u);
  EXPECT_EQ(f.state().messages.size(), 1u) << "deleting another conversation only shortens the list";

  f.repository->deletion = std::unexpected(Failure(NetworkFailure()));
  f.start(f.chat->deleteConversation("c-2"));
  EXPECT_EQ(f.state().conversations.size(), 2u) << "a failed delete removes nothing";
  f.repository->deletion = {};
  f.start(f.chat->deleteConversation("c-2"));
  EXPECT_EQ(f.state().conversations.size(), 1u);
  EXPECT_TRUE(f.state().messages.empty()) << "deleting the open conversation empties the chat";
  EXPECT_EQ(f.state().conversationId, std::nullopt);
  EXPECT_EQ(f.state().error, std::nullopt);
  // The repository records attempts, not successes, so c-2 appears twice: once for the failed
  // delete and once for the one that worked.
  EXPECT_EQ(f.repository->deleted, (std::vector<std::string>{"c-3", "c-2", "c-2"}));
}

TEST(ChatCubit, AcceptingMarksTheActionAndRemembersIt) {
  ChatFixture f;
  f.repository->replies = {reply("Here", {action("a"), action("b", "create_exam")})};
  f.start(f.chat->sendMessage("plan"));
  // action() returns the current copy from the messages, status included, so each step passes in
  // what the previous one left behind.
  f.start(f.chat->acceptAction(*f.chat->action("a")));
  EXPECT_EQ(f.chat->action("a")->status, "accepted");
  EXPECT_EQ(f.prefs->getStringList(storage_keys::kChatAcceptedActionIds), std::vector<std::string>{"a"});
  f.start(f.chat->acceptAction(*f.chat->action("a")));
  EXPECT_EQ(f.repository->executed.size(), 1u) << "an accepted action is not carried out twice";

  // The same failure is kept in two forms: the action gets the readable text without the
  // "Exception: " prefix, while the chat's `error` keeps the raw message.
  f.repository->execution = std::unexpected(Failure(ServerFailure("Exception: create_exam: missing subject_id")));
  f.start(f.chat->acceptAction(*f.chat->action("b")));
  EXPECT_EQ(f.chat->action("b")->status, "failed");
  EXPECT_EQ(f.chat->action("b")->error, std::optional<std::string>("create_exam: missing subject_id"));
  EXPECT_EQ(f.state().error, std::optional<std::string>("Exception: create_exam: missing subject_id"));

  f.repository->execution = {};
  f.start(f.chat->acceptAction(*f.chat->action("b")));
  EXPECT_EQ(f.chat->action("b")->status, "accepted") << "a failed action can be accepted again";
  EXPECT_EQ(f.chat->action("b")->error, std::nullopt);
}

TEST(ChatCubit, DismissingAndAdjusting) {
  ChatFixture f;
  f.repository->replies = {reply("Here", {action("a"), action("b")})};
  f.start(f.chat->sendMessage("plan"));
  f.chat->dismissAction(*f.chat->action("a"));
  EXPECT_EQ(f.chat->action("a")->status, "dismissed");
  EXPECT_EQ(f.prefs->getStringList(storage_keys::kChatDismissedActionIds), std::vector<std::string>{"a"});
  f.start(f.chat->acceptAction(*f.chat->action("a")));
  EXPECT_TRUE(f.repository->executed.empty()) << "a dismissed action is not carried out";

  // Edits only a copy. The messages change when applyAdjustedActions() finds the action with the
  // same id, and the later accept then carries out the edited payload.
  SuggestedAction edited = f.chat->action("b")->copyWith(boost::json::object{{"title", "Essay draft"}});
  f.chat->applyAdjustedActions({edited});
  EXPECT_EQ(f.chat->action("b")->title(), "Essay draft");
  EXPECT_TRUE(f.repository->executed.empty()) << "adjusting sends nothing";
  f.start(f.chat->acceptAction(*f.chat->action("b")));
  ASSERT_EQ(f.repository->executed.size(), 1u);
  EXPECT_EQ(f.repository->executed[0].title(), "Essay draft");
}

TEST(ChatCubit, TheOnboardingCallbackReplacesCreatingAClass) {
  // `added` and `fail` are captured by reference, so they are declared before the fixture and
  // outlive it, including the loop run in its destructor.
  std::vector<std::string> added;
  bool fail = false;
  // The captures live in the lambda object, not in the coroutine's frame, so the stored callback
  // has to stay alive until the task it returned has finished.
  ChatFixture f({.onCreateClassAccepted = [&](SuggestedAction a) -> Task<void> {
    if (fail) throw std::runtime_error("Exception: ServerFailure{message: Exception: no slot}");
    added.push_back(a.id);
    co_return;
  }});
  f.repository->replies = {reply("Here", {action("c1", "create_class"), action("c2", "create_class")})};
  f.start(f.chat->sendMessage("biology on tuesdays"));
  f.start(f.chat->acceptAction(*f.chat->action("c1")));
  EXPECT_EQ(added, std::vector<std::string>{"c1"});
  EXPECT_EQ(f.chat->action("c1")->status, "accepted");
  EXPECT_TRUE(f.repository->executed.empty());
  fail = true;
  f.start(f.chat->acceptAction(*f.chat->action("c2")));
  EXPECT_EQ(f.chat->action("c2")->status, "failed");
  // The wrappers come off in layers: the outer "Exception: ", then "ServerFailure{message: …}",
  // then the inner "Exception: ", which leaves "no slot".
  EXPECT_EQ(f.chat->action("c2")->error, std::optional<std::string>("no slot"));
}

TEST(ChatCubit, RememberedDecisionsAreBounded) {
  ChatFixture f;
  std::vector<std::string> many;
  // Fills the list exactly to its limit, old-0 to old-499. One more decision makes 501, so old-0
  // is dropped and old-1 becomes the first entry.
  for (std::size_t i = 0; i < kChatRememberedDecisions; ++i) many.push_back("old-" + std::to_string(i));
  f.prefs->setStringList(storage_keys::kChatDismissedActionIds, many);
  f.repository->replies = {reply("Here", {action("fresh")})};
  f.start(f.chat->sendMessage("plan"));
  f.chat->dismissAction(*f.chat->action("fresh"));
  const auto kept = f.prefs->getStringList(storage_keys::kChatDismissedActionIds).value();
  EXPECT_EQ(kept.size(), kChatRememberedDecisions);
  EXPECT_EQ(kept.back(), "fresh");
  EXPECT_EQ(kept.front(), "old-1") << "the oldest decision goes first";
}

TEST(ChatCubit, ThePrimerOnlyOpensAnEmptyChat) {
  ChatFixture f;
  f.chat->seedPrimerMessage();
  ASSERT_EQ(f.state().messages.size(), 1u);
  EXPECT_EQ(f.state().messages[0].id, "primer");
  EXPECT_EQ(f.state().messages[0].content,
            "Hey! I’ll help you get your schedule set up. What’s your first class? You can say something like:\n"
            "“Biology on Tuesdays at 9am”");
  const ChatState seeded = f.state();
  // The chat now holds a message, so the second call must leave the whole state alone, not merely
  // avoid a second primer.
  f.chat->seedPrimerMessage();
  EXPECT_EQ(f.state(), seeded);
}

TEST(ChatCubit, ReadableErrors) {
  struct Case {
    std::string text, readable;
  };
  // Text that is blank once its prefix is gone gets the same fallback as empty text. At the limit,
  // 120 characters stay whole, while 121 become 117 plus an ellipsis; the ellipsis takes three
  // bytes in UTF-8, so the result is again 120 bytes long.
  const Case cases[] = {
      {"Exception: create_exam: missing subject_id", "create_exam: missing subject_id"},
      {"ServerFailure{message: Exception:  Subject not found }", "Subject not found"},
      {"", "Couldn’t apply — tap to retry"},
      {"Exception:   ", "Couldn’t apply — tap to retry"},
      {std::string(120, 'x'), std::string(120, 'x')},
      {std::string(121, 'x'), std::string(117, 'x') + "…"},
  };
  for (const Case& c : cases) {
    // All cases share one expectation, so the trace is what names the failing input.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(readableChatError(c.text), c.readable);
  }
}

}  // namespace
}  // namespace chat_cubit_test
}  // namespace plannora
