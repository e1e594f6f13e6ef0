// POST /chat/message on a server in this process: a task sentence gets one proposed action
// built from the caller's own subjects; other sentences a plain reply; bad bodies are refused.
#include "backend/backend_server.h"
#include "platform/device/temp_data_dir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <boost/json.hpp>

#include <thread>

namespace plannora {
namespace {

using boost::json::value;

// Each test gets its own server, database directory and guest user, so subjects made in one test
// are not seen by another. The server runs on thread_ while the test body talks to it over HTTP.
class ChatRoutes : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerOptions options;
    // Port 0 lets the system pick a free port; bind() returns the real one, which the client
    // needs, so it comes before the thread starts.
    options.port = 0;
    options.dbPath = (dir_.path() / "backend.db").string();
    options.testHooks = true;
    server_ = std::make_unique<BackendServer>(options);
    const int port = server_->bind();
    ASSERT_GT(port, 0);
    thread_ = std::thread([this] { server_->run(); });
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port);
    // Tuesday 10 March 2026, 09:00 in London.
    ASSERT_EQ(client_->Post("/__test/clock", R"({"now":"2026-03-10T09:00:00Z"})", "application/json")->status, 200);
    // The guest's token goes into headers_, which makes every request sent through post() an
    // authenticated one. The zone header is what gives the 17:00 due time its local meaning.
    auto guest = client_->Post("/guest/session", R"({"guestSessionId":"g-chat"})", "application/json");
    ASSERT_EQ(guest->status, 200) << guest->body;
    const value body = boost::json::parse(guest->body);
    headers_ = {{"Authorization", "Bearer " + std::string(body.at("data").at("accessToken").as_string())},
                {"Time-Zone", "Europe/London"}};
  }
  void TearDown() override {
    server_->stop();
    // The thread is not started if SetUp stops at the port check, hence the test for joinable. A
    // started one must be joined, since destroying a joinable std::thread ends the process.
    if (thread_.joinable()) thread_.join();
  }

  // A transport failure comes back as status 0, which equals no HTTP status, so the caller's
  // status check fails instead of a null result being read.
  std::pair<int, value> post(const std::string& path, const std::string& body) {
    auto res = client_->Post(path, headers_, body, "application/json");
    if (!res) return {0, nullptr};
    return {res->status, boost::json::parse(res->body)};
  }

  // Declared first so that it is destroyed last, after the server that uses the database file
  // inside it.
  TempDataDir dir_;
  std::unique_ptr<BackendServer> server_;
  std::thread thread_;
  std::unique_ptr<httplib::Client> client_;
  httplib::Headers headers_;
};

TEST_F(ChatRoutes, ATaskSentenceProposesOneStudyTask) {
  // The subject has to exist before the message is sent, because the rules match only against
  // subjects already listed for the user.
  auto [made, subject] = post("/user-subject/", R"({"name":"Mathematics","color":"#1E88E5"})");
  ASSERT_EQ(made, 200) << boost::json::serialize(subject);
  const std::string mathsId(subject.at("data").at("id").as_string());

  auto [status, body] = post("/chat/message", R"({"message":"maths homework due friday","timezone":"Europe/London"})");
  ASSERT_EQ(status, 200) << boost::json::serialize(body);
  const auto& data = body.at("data").as_object();
  EXPECT_EQ(data.at("role"), "assistant");
  EXPECT_NE(std::string(data.at("content").as_string()).find("rule-based"), std::string::npos);
  EXPECT_FALSE(data.at("conversation_id").as_string().empty());
  const auto& actions = data.at("suggested_actions").as_array();
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].at("type"), "create_study_task");
  EXPECT_EQ(actions[0].at("status"), "pending");
  // The whole payload is compared, so an extra or missing key fails as well. From Tuesday 10
  // March, Friday is three days ahead, which gives the 13th.
  const value payload = boost::json::object{{"entity_type", "TASK"},
                                            {"title", "Maths homework"},
                                            {"subject_id", mathsId},
                                            {"subject_name", "Mathematics"},
                                            {"start_time", "2026-03-13T17:00:00.000"}};
  EXPECT_EQ(actions[0].at("payload"), payload);
}

TEST_F(ChatRoutes, OtherSentencesGetAPlainReplyInTheSameConversation) {
  // No word here is a task word, so the action list must be present but empty.
  auto [status, body] = post("/chat/message", R"({"message":"hello there","conversation_id":"c-1"})");
  ASSERT_EQ(status, 200) << boost::json::serialize(body);
  EXPECT_EQ(body.at("data").at("suggested_actions"), boost::json::array{});
  EXPECT_EQ(body.at("data").at("conversation_id"), "c-1");
  EXPECT_NE(std::string(body.at("data").at("content").as_string()).find("rule-based"), std::string::npos);
}

TEST_F(ChatRoutes, ABadMessageIsRefusedAndAStrangerIsNotServed) {
  // In order: no message, only spaces, a number in place of a string, and a body that is not JSON.
  for (const char* bad : {R"({})", R"({"message":"   "})", R"({"message":42})", "not json"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(post("/chat/message", bad).first, 400);
  }
  // Sent without headers_ but with a valid message, so the 401 can come only from the absent
  // token.
  auto res = client_->Post("/chat/message", R"({"message":"maths homework due friday"})", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 401);
}

}  // namespace
}  // namespace plannora
