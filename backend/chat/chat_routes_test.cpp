// The assistant's routes on a server in this process: a sentence gets a reply with its proposals
// built from the caller's own subjects and tasks, conversations are kept per user and can be
// listed, read and deleted, and nothing in the planner changes until the app acts.
#include "backend/http/running_backend_testing.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <boost/json.hpp>

#include <thread>

namespace plannora {
namespace chat_routes_test {
namespace {

using boost::json::value;

// Each test gets a running backend with a fixed clock and one signed-in guest, whose headers the
// helpers send by default. The fixed Tuesday is what makes words such as "friday" and "tomorrow"
// give exact dates to compare with.
class ChatRoutes : public RunningBackendTest {
 protected:
  void SetUp() override {
    RunningBackendTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so this check keeps the set-up
    // from going on without a server.
    if (HasFatalFailure()) return;
    // Tuesday 10 March 2026, 09:00 in London.
    setClock("2026-03-10T09:00:00Z");
    headers_ = guest("g-chat", "Europe/London");
    ASSERT_FALSE(headers_.empty());
  }

  // `as` sends another user's headers in place of the fixture's guest. No response at all gives
  // status 0 and a null body, so a status check fails with a clear value instead of a crash.
  std::pair<int, value> get(const std::string& pathAndQuery, const httplib::Headers* as = nullptr) {
    auto res = client_->Get(pathAndQuery, as ? *as : headers_);
    if (!res) return {0, nullptr};
    // The body is parsed as JSON even for an error status, so an error reply that isn't JSON
    // throws here and fails the test.
    return {res->status, boost::json::parse(res->body)};
  }

  // A second signed-in guest.
  httplib::Headers otherUser() { return guest("g-other", "Europe/London"); }

  std::pair<int, value> post(const std::string& path, const std::string& body) {
    auto res = client_->Post(path, headers_, body, "application/json");
    if (!res) return {0, nullptr};
    return {res->status, boost::json::parse(res->body)};
  }

};

TEST_F(ChatRoutes, ATaskSentenceProposesOneStudyTask) {
  // The subject has to exist first: "maths" finds it through the four letters it shares with
  // "Mathematics".
  auto [made, subject] = post("/user-subject/", R"({"name":"Mathematics","color":"#1E88E5"})");
  ASSERT_EQ(made, 200) << boost::json::serialize(subject);
  const std::string mathsId(subject.at("data").at("id").as_string());

  auto [status, body] =
      post("/chat/message", R"({"message":"add maths homework due friday at 5pm","timezone":"Europe/London"})");
  ASSERT_EQ(status, 200) << boost::json::serialize(body);
  const auto& data = body.at("data").as_object();
  EXPECT_NE(std::string(data.at("assistant_message").as_string()).find("rule-based"), std::string::npos);
  EXPECT_FALSE(data.at("conversation_id").as_string().empty());
  EXPECT_EQ(data.at("outcome"), "ok");
  EXPECT_EQ(data.at("model_used"), "rules");
  EXPECT_TRUE(data.at("latency_ms").is_int64());
  const auto& actions = data.at("suggested_actions").as_array();
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].at("type"), "create_study_task");
  EXPECT_EQ(actions[0].at("status"), "pending");
  EXPECT_FALSE(actions[0].at("id").as_string().empty());
  // From Tuesday (2) to Friday (5) is three days, so 10 March becomes 13 March, and 5pm becomes
  // 17:00. The title stops before "due" and loses the leading "add"; the subject's stored name is
  // used, not the word typed.
  const value payload = boost::json::object{{"title", "Maths homework"},
                                            {"subject_id", mathsId},
                                            {"subject_name", "Mathematics"},
                                            {"start_time", "2026-03-13T17:00:00.000"},
                                            {"has_time", true}};
  // Comparing the whole object also catches an extra or missing key, whatever the key order.
  EXPECT_EQ(actions[0].at("payload"), payload);
}

TEST_F(ChatRoutes, MessagesAreKeptInTheirConversationForTheirUserOnly) {
  auto [s1, first] = post("/chat/message", R"({"message":"hello there"})");
  ASSERT_EQ(s1, 200) << boost::json::serialize(first);
  const std::string id(first.at("data").at("conversation_id").as_string());
  EXPECT_EQ(first.at("data").at("suggested_actions"), boost::json::array{});
  // The second message names the first one's conversation and is a task, so the history has both
  // an empty and a filled action list.
  auto [s2, second] =
      post("/chat/message", R"({"message":"essay due tomorrow","conversation_id":")" + id + R"("})");
  ASSERT_EQ(s2, 200);
  EXPECT_EQ(second.at("data").at("conversation_id"), value(id));

  auto [s3, latest] = get("/chat/conversation");
  ASSERT_EQ(s3, 200);
  EXPECT_EQ(latest.at("data").at("conversation_id"), value(id));
  const auto& messages = latest.at("data").at("messages").as_array();
  ASSERT_EQ(messages.size(), 4u);
  const char* roles[] = {"user", "assistant", "user", "assistant"};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(messages[i].at("role"), roles[i]);
  EXPECT_EQ(messages[2].at("content"), "essay due tomorrow");
  EXPECT_EQ(messages[3].at("suggested_actions").as_array().size(), 1u);
  EXPECT_EQ(messages[3].at("created_at"), "2026-03-10T09:00:00.000Z");

  auto [s4, byId] = get("/chat/conversation?op=get&conversation_id=" + id);
  ASSERT_EQ(s4, 200);
  EXPECT_EQ(byId.at("data"), latest.at("data"));

  auto [s5, list] = get("/chat/conversation?op=list");
  ASSERT_EQ(s5, 200);
  // The title is still that of the first message: the second turn only updated last_message_at,
  // which the fixed clock keeps the same.
  const value row = boost::json::object{{"id", id}, {"title", "hello there"}, {"last_message_at", "2026-03-10T09:00:00.000Z"}};
  EXPECT_EQ(list.at("data").at("conversations"), boost::json::array{row});

  // Another user sees none of it and cannot post into it.
  const httplib::Headers other = otherUser();
  EXPECT_EQ(get("/chat/conversation?op=get&conversation_id=" + id, &other).first, 404);
  EXPECT_EQ(get("/chat/conversation?op=list", &other).second.at("data").at("conversations"), boost::json::array{});
  EXPECT_EQ(get("/chat/conversation", &other).second.at("data").at("messages"), boost::json::array{});
  auto res = client_->Post("/chat/message", other, R"({"message":"hi","conversation_id":")" + id + R"("})",
                           "application/json");
  EXPECT_EQ(res->status, 404);
  EXPECT_EQ(get("/chat/conversation?op=delete&conversation_id=" + id, &other).first, 404);
}

TEST_F(ChatRoutes, DeletingAConversationRemovesItAndItsMessages) {
  auto [s1, first] = post("/chat/message", R"({"message":"hello"})");
  const std::string id(first.at("data").at("conversation_id").as_string());
  EXPECT_EQ(get("/chat/conversation?op=delete&conversation_id=" + id).first, 200);
  EXPECT_EQ(get("/chat/conversation?op=get&conversation_id=" + id).first, 404);
  EXPECT_EQ(get("/chat/conversation?op=list").second.at("data").at("conversations"), boost::json::array{});
  EXPECT_EQ(get("/chat/conversation?op=delete&conversation_id=" + id).first, 404) << "a second delete is not a success";
  // The first two lack the id and the last names no known operation; these are bad requests, while
  // an unknown id is a 404.
  for (const char* bad : {"/chat/conversation?op=get", "/chat/conversation?op=delete", "/chat/conversation?op=nope"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(get(bad).first, 400);
  }
}

TEST_F(ChatRoutes, ABadMessageIsRefusedAndAStrangerIsNotServed) {
  // The message is missing, blank or of the wrong type, and the last body isn't JSON.
  for (const char* bad : {R"({})", R"({"message":"   "})", R"({"message":42})", "not json"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(post("/chat/message", bad).first, 400);
  }
  EXPECT_EQ(post("/chat/message", R"({"message":"hi","conversation_id":"nope"})").first, 404);
  // Sent without the guest's headers: the message itself is a good one, so the 401 can only come
  // from the missing sign-in.
  auto res = client_->Post("/chat/message", R"({"message":"maths homework due friday"})", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 401);
  EXPECT_EQ(client_->Get("/chat/conversation")->status, 401);
}

}  // namespace
}  // namespace chat_routes_test
}  // namespace plannora
