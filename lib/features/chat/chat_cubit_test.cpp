// The assistant's state holder: what a send posts and appends, a failed send, accepting an
// action (created or failed), replacing adjusted actions, and the derived values of an action.
#include "lib/features/chat/chat_cubit.h"

#include <gtest/gtest.h>

#include "lib/model/core/fixed_now_testing.h"
#include "platform/core/json.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace {

class FakeChatRepository final : public IChatRepository {
 public:
  std::vector<boost::json::object> sent;
  std::vector<SuggestedAction> executed;
  std::vector<Result<ChatReply>> replies;
  Result<std::string> acceptance = std::string("entry-1");

  Task<Result<ChatReply>> sendMessage(boost::json::object body) override {
    sent.push_back(body);
    Result<ChatReply> reply = replies.at(sent.size() - 1);
    co_return reply;
  }
  Task<Result<std::string>> executeAcceptedAction(SuggestedAction action) override {
    executed.push_back(action);
    co_return acceptance;
  }
};

ChatReply replyWith(std::string content, std::vector<SuggestedAction> actions, std::string conversation = "c-9") {
  ChatReply reply;
  reply.conversationId = std::move(conversation);
  reply.message = ChatMessage{.id = "m", .role = "assistant", .content = std::move(content), .suggestedActions = std::move(actions)};
  return reply;
}

SuggestedAction task(std::string id, std::string title) {
  return SuggestedAction{.id = std::move(id), .type = "create_study_task", .payload = {{"title", std::move(title)}}};
}

struct ChatFixture {
  FixedNow now{"Europe/London", 2026, 3, 10, 9, 0};
  std::shared_ptr<FakeChatRepository> repository = std::make_shared<FakeChatRepository>();
  std::shared_ptr<ChatCubit> chat;

  explicit ChatFixture(ChatCubit::Options options = {}) {
    options.repository = repository;
    chat = std::make_shared<ChatCubit>(std::move(options));
  }
  ~ChatFixture() { chat->close(); }
  template <class T>
  T run(Task<T> task) {
    return runTask(now.io(), std::move(task));
  }
};

TEST(ChatCubit, ASendPostsTheMessageAndAppendsTheReply) {
  ChatFixture f({.mode = "quick_capture", .extraBody = [] { return boost::json::object{{"subject_id", "s-1"}}; }});
  f.repository->replies = {replyWith("first", {task("a", "Essay")}), replyWith("second", {})};
  f.run(f.chat->sendMessage("essay due friday"));
  const ChatState& s = f.chat->state();
  ASSERT_EQ(s.messages.size(), 2u);
  EXPECT_EQ(s.messages[0].role, "user");
  EXPECT_EQ(s.messages[0].content, "essay due friday");
  EXPECT_EQ(s.messages[1].role, "assistant");
  EXPECT_EQ(s.messages[1].suggestedActions, std::vector<SuggestedAction>{task("a", "Essay")});
  EXPECT_EQ(s.status, ChatStatus::loaded);
  EXPECT_FALSE(s.isTyping);
  EXPECT_EQ(f.repository->sent[0], (boost::json::object{{"message", "essay due friday"},
                                                        {"mode", "quick_capture"},
                                                        {"timezone", "Europe/London"},
                                                        {"subject_id", "s-1"}}));
  f.run(f.chat->sendMessage("thanks"));
  EXPECT_EQ(f.repository->sent[1].at("conversation_id"), "c-9") << "later messages continue the conversation";
  EXPECT_FALSE(f.repository->sent[1].contains("mode") && f.repository->sent[1].at("mode") == "default");
}

TEST(ChatCubit, AFailedSendAppendsTheFailureWithoutActions) {
  ChatFixture f;
  f.repository->replies = {std::unexpected(Failure(ServerFailure("No connection")))};
  f.run(f.chat->sendMessage("hello"));
  const ChatState& s = f.chat->state();
  ASSERT_EQ(s.messages.size(), 2u);
  EXPECT_EQ(s.messages[1].role, "assistant");
  EXPECT_EQ(s.messages[1].content, "No connection");
  EXPECT_TRUE(s.messages[1].suggestedActions.empty());
  EXPECT_EQ(s.status, ChatStatus::loaded);
  EXPECT_FALSE(f.repository->sent[0].contains("mode")) << "the default mode is not sent";
}

TEST(ChatCubit, AcceptingMarksTheActionAcceptedOrFailed) {
  struct Case {
    const char* note;
    Result<std::string> acceptance;
    std::string status, createdId, error;
  };
  const Case cases[] = {
      {"created", std::string("entry-7"), "accepted", "entry-7", ""},
      {"refused", std::unexpected(Failure(ServerFailure("Subject not found"))), "failed", "", "Subject not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    ChatFixture f;
    f.repository->replies = {replyWith("ok", {task("a", "Essay"), task("b", "Lab")})};
    f.run(f.chat->sendMessage("essay"));
    f.repository->acceptance = c.acceptance;
    f.run(f.chat->acceptAction(task("a", "Essay")));
    EXPECT_EQ(f.chat->action("a")->status, c.status);
    EXPECT_EQ(f.chat->action("b")->status, "pending");
    const auto& ids = f.chat->state().acceptedIds;
    EXPECT_EQ(ids.contains("a") ? ids.at("a") : "", c.createdId);
    const auto& errors = f.chat->state().actionErrors;
    EXPECT_EQ(errors.contains("a") ? errors.at("a") : "", c.error);
  }
}

TEST(ChatCubit, AdjustedActionsReplaceTheOnesWithTheirIds) {
  ChatFixture f;
  f.repository->replies = {replyWith("ok", {task("a", "Essay"), task("b", "Lab")})};
  f.run(f.chat->sendMessage("two things"));
  f.chat->applyAdjustedActions({task("b", "Lab report"), task("z", "Unknown")});
  EXPECT_EQ(f.chat->action("a")->title(), "Essay");
  EXPECT_EQ(f.chat->action("b")->title(), "Lab report");
  EXPECT_FALSE(f.chat->action("z"));
}

TEST(ChatCubit, AClosedHolderSendsNothingAndTheCallStillEnds) {
  ChatFixture f;
  f.chat->close();
  f.run(f.chat->sendMessage("hello"));
  EXPECT_TRUE(f.repository->sent.empty());
}

TEST(SuggestedAction, DerivedValuesComeFromThePayload) {
  FixedNow now("Europe/London", 2026, 3, 10, 9, 0);
  struct Case {
    const char* note;
    std::string type;
    boost::json::object payload;
    std::string title;
    std::optional<std::string> reasoning;
    std::string displayTime;
  };
  const Case cases[] = {
      {"title first", "create_study_task", {{"title", "Essay"}, {"name", "x"}}, "Essay", std::nullopt, ""},
      {"then name", "create_class", {{"name", "Maths"}, {"reason", "You said so"}}, "Maths", "You said so", ""},
      {"a default by kind", "create_exam", {}, "New exam", std::nullopt, ""},
      {"reasoning before reason", "move_task", {{"reasoning", "r1"}, {"reason", "r2"}}, "Move task", "r1", ""},
      {"today with a time", "create_study_task", {{"start_time", "2026-03-10T17:00:00.000"}}, "New task", std::nullopt,
       "Today · 5:00 PM"},
      {"a range tomorrow", "create_class",
       {{"start_time", "2026-03-11T09:00:00.000"}, {"end_time", "2026-03-11T10:30:00.000"}}, "New class", std::nullopt,
       "Tomorrow · 9:00 AM–10:30 AM"},
      {"a day without a time", "create_study_task", {{"start_time", "2026-03-20T00:00:00.000"}}, "New task", std::nullopt,
       "Fri, Mar 20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const SuggestedAction a{.id = "x", .type = c.type, .payload = c.payload};
    EXPECT_EQ(a.title(), c.title);
    EXPECT_EQ(a.reasoning(), c.reasoning);
    EXPECT_EQ(a.displayTime(), c.displayTime);
  }
}

TEST(ChatMessage, ReadsTheAssistantsReply) {
  const auto json = boost::json::parse(R"({"id":"m1","role":"assistant","content":"Hi","created_at":"2026-03-10T09:00:00Z",
    "suggested_actions":[{"id":"a1","type":"create_study_task","payload":{"title":"Essay"}}],"outcome":null})");
  const ChatMessage m = ChatMessage::fromJson(json);
  EXPECT_EQ(m.content, "Hi");
  ASSERT_EQ(m.suggestedActions.size(), 1u);
  EXPECT_EQ(m.suggestedActions[0].status, "pending");
  EXPECT_EQ(m.suggestedActions[0].title(), "Essay");
  EXPECT_THROW(ChatMessage::fromJson(boost::json::parse(R"({"content":3})")), JsonTypeError);
}

}  // namespace
}  // namespace plannora
