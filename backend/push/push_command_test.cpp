// The push admin command against a backend running in this process: it sends through the
// running server's relay, so the message waits for the user's device like any other; what the
// server refuses, an unreachable server and usage errors end with their own exit codes.
#include "backend/push/push_command.h"

#include <gtest/gtest.h>

#include "backend/http/running_backend_testing.h"

namespace plannora {
namespace push_command_test {
namespace {

// Each test starts with a guest who has been given an e-mail address and the device token
// "device-1", so a push sent by e-mail has a queue to land in.
class PushCommand : public RunningBackendTest {
 protected:
  void SetUp() override {
    RunningBackendTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so this stops before
    // client_ and server_ are used half set up.
    if (HasFatalFailure()) return;
    headers_ = guest("g-push-command");
    ASSERT_FALSE(headers_.empty());
    // The push route looks users up by e-mail; without this the guest could not be addressed.
    server_->services().db.exec("UPDATE users SET email = 'pat@example.com'");
    auto res = client_->Patch("/user/update-fcm", headers_, R"({"fcm_token":"device-1"})", "application/json");
    ASSERT_TRUE(res && res->status == 200);
  }
  std::string backend() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Collecting empties the device's queue, so a test must keep the result if it wants to look
  // twice. Without a response the failure is recorded and an empty array returned.
  boost::json::array collect() {
    auto res = client_->Get("/push/messages?device_token=device-1");
    EXPECT_TRUE(res && res->status == 200);
    return res ? boost::json::parse(res->body).at("data").as_array() : boost::json::array();
  }
};

TEST_F(PushCommand, SendsAMessageToTheUsersDevice) {
  const PushCommandRun run = runPushCommand({"--backend", backend(), "--email", "pat@example.com", "--title",
                                             "Maths in 10 minutes", "--body", "Room M4", "--data",
                                             "type=CLASS_REMINDER", "--data", "id=42"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const boost::json::array waiting = collect();
  ASSERT_EQ(waiting.size(), 1u);
  const auto& message = waiting.at(0).as_object();
  EXPECT_EQ(message.at("title"), "Maths in 10 minutes");
  EXPECT_EQ(message.at("body"), "Room M4");
  // "id=42" arrives as the text "42": the command never turns values into numbers, which the route
  // would refuse. The order of the keys does not matter to this comparison.
  EXPECT_EQ(message.at("data"), boost::json::parse(R"({"type":"CLASS_REMINDER","id":"42"})"));
  EXPECT_EQ(run.out, "sent message " + std::string(message.at("message_id").as_string()) + " to pat@example.com\n");
}

// Exit code 2 cases fail in parse and send nothing; exit code 1 cases get as far as the HTTP
// request.
TEST_F(PushCommand, WhatEndsWithAnError) {
  struct Case {
    const char* note;
    std::vector<std::string> args;  // after "--backend URL" unless it names its own
    int exitCode;
    const char* said;  // part of the standard error
  };
  const Case cases[] = {
      {"no such user", {"--email", "nobody@example.com"}, 1, "refused (404): No user with that e-mail"},
      {"data that is not KEY=VALUE", {"--email", "pat@example.com", "--data", "=x"}, 2, "--data takes KEY=VALUE"},
      {"no e-mail", {"--title", "t"}, 2, "--email is required"},
      {"an option without its value", {"--email"}, 2, "--email needs a value"},
      {"an unknown option", {"--email", "pat@example.com", "--to", "x"}, 2, "unknown argument --to"},
      {"not an http address", {"--backend", "ftp://x", "--email", "pat@example.com"}, 2, "http://"},
      {"nothing listening", {"--backend", "http://127.0.0.1:1", "--email", "pat@example.com"}, 1, "cannot reach"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    std::vector<std::string> args;
    // The fixture's address goes in front unless the case starts with its own, so a case that
    // names a backend must do so in its first word.
    if (c.args.front() != "--backend") args = {"--backend", backend()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const PushCommandRun run = runPushCommand(args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
  // One look after the loop is enough: a message queued by any of the cases would still be
  // waiting.
  EXPECT_TRUE(collect().empty());
}

TEST_F(PushCommand, ABackendWithoutTestHooksIsNamed) {
  // The fixture's server has its hooks on; a second one beside it has none.
  ServerOptions options;
  // Port 0 lets the system pick a free port, which bind() then returns.
  options.port = 0;
  options.dbPath = (dir_.path() / "plain.db").string();
  BackendServer plain(options);
  const int port = plain.bind();
  // Must come before the thread starts: a failed ASSERT returns from the test, and destroying a
  // std::thread that was not joined ends the process.
  ASSERT_GT(port, 0);
  std::thread serving([&plain] { plain.run(); });
  const PushCommandRun run =
      runPushCommand({"--backend", "http://127.0.0.1:" + std::to_string(port), "--email", "pat@example.com"});
  // The server is stopped and the thread joined before the results are checked, so a failed
  // expectation cannot leave it running. join() would wait forever if run() were not stopped
  // first.
  plain.stop();
  serving.join();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("start it with --test-hooks"), std::string::npos) << run.err;
}

// Needs no fixture: help is answered before a client is made.
TEST(PushCommandUsage, HelpPrintsTheUsage) {
  const PushCommandRun run = runPushCommand({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("usage: plannora-backend push --email EMAIL"), std::string::npos);
}

}  // namespace
}  // namespace push_command_test
}  // namespace plannora
