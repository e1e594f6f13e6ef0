// The push stand-in on a server in this process: a message sent to a user reaches the device
// token the user registered, once, over the device's own connection; a user without a device
// gets nothing; the device's queue is bounded.
#include "backend/http/running_backend_testing.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <boost/json.hpp>

#include <thread>

namespace plannora {
namespace push_routes_test {
namespace {

using boost::json::value;

// Each test starts with a guest who has an e-mail address; the tests register the device token
// themselves, since some need a user without one.
class PushRoutes : public RunningBackendTest {
 protected:
  void SetUp() override {
    RunningBackendTest::SetUp();
    if (HasFatalFailure()) return;
    headers_ = guest("g-push");
    ASSERT_FALSE(headers_.empty());
    // The stand-in sends by e-mail; a guest has none, so this one is given one.
    server_->services().db.exec("UPDATE users SET email = 'pat@example.com'");
  }
  // Returns 0 when there was no response, which no HTTP status equals. The token is pasted into
  // the JSON as it is, so it must not hold quotes or backslashes.
  int registerToken(const std::string& token) {
    auto res = client_->Patch("/user/update-fcm", headers_, R"({"fcm_token":")" + token + R"("})", "application/json");
    return res ? res->status : 0;
  }
  // Answers the status and the parsed body, or {0, null} without a response. Refusals must have a
  // JSON body as well, because parse throws on anything else.
  std::pair<int, value> send(const std::string& json) {
    auto res = client_->Post("/__test/push", json, "application/json");
    if (!res) return {0, nullptr};
    return {res->status, boost::json::parse(res->body)};
  }
  // Takes the messages out of the queue, so a second call for the same token shows only what came
  // in between.
  value collect(const std::string& token) {
    auto res = client_->Get("/push/messages?device_token=" + token);
    EXPECT_TRUE(res && res->status == 200);
    return res ? boost::json::parse(res->body).at("data") : value();
  }

};

TEST_F(PushRoutes, AMessageReachesTheRegisteredDeviceOnce) {
  ASSERT_EQ(registerToken("device-1"), 200);
  auto [status, sent] = send(R"({"email":"pat@example.com","title":"Maths in 10 minutes","body":"Room M4",)"
                             R"("data":{"id":"42","type":"CLASS_REMINDER"}})");
  ASSERT_EQ(status, 200) << sent;
  const value waiting = collect("device-1");
  ASSERT_EQ(waiting.as_array().size(), 1u);
  const auto& message = waiting.at(0).as_object();
  // The sender and the device must see the same id, as it is the only link between the answer and
  // the message.
  EXPECT_EQ(message.at("message_id"), sent.at("data").at("message_id"));
  EXPECT_EQ(message.at("title"), "Maths in 10 minutes");
  EXPECT_EQ(message.at("body"), "Room M4");
  EXPECT_EQ(message.at("data"), boost::json::parse(R"({"id":"42","type":"CLASS_REMINDER"})"));
  EXPECT_TRUE(collect("device-1").as_array().empty()) << "handed out once";
  EXPECT_TRUE(collect("device-2").as_array().empty()) << "another device gets nothing";
}

// Each case is refused by the route before the relay is reached. The first two fail on the stored
// token; the others register a usable one, so their status comes from the request itself.
TEST_F(PushRoutes, WhatCannotBeSent) {
  struct Case {
    const char* note;
    const char* token;  // registered first; "" for none
    const char* body;
    int status;
  };
  const Case cases[] = {
      {"no device registered", "", R"({"email":"pat@example.com","title":"t"})", 409},
      {"reminders switched off", ".", R"({"email":"pat@example.com","title":"t"})", 409},
      {"no such user", "device-1", R"({"email":"nobody@example.com","title":"t"})", 404},
      {"data that is not text", "device-1", R"({"email":"pat@example.com","data":{"id":42}})", 400},
      {"no e-mail", "device-1", R"({"title":"t"})", 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Registering replaces the token of the case before, so "" and "." really leave the user
    // without a device.
    ASSERT_EQ(registerToken(c.token), 200);
    EXPECT_EQ(send(c.body).first, c.status);
    // Looks at "device-1" even where another token was registered: nothing may have been queued
    // for it in any case.
    EXPECT_TRUE(collect("device-1").as_array().empty());
  }
  auto res = client_->Get("/push/messages");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 400) << "a device says which it is";
}

TEST_F(PushRoutes, ADeviceThatNeverConnectsKeepsOnlyTheNewestMessages) {
  ASSERT_EQ(registerToken("device-1"), 200);
  // Sends 105 messages numbered 0 to 104, five more than the queue holds.
  for (std::size_t i = 0; i < PushRelay::kMaxWaiting + 5; ++i)
    ASSERT_EQ(send(R"({"email":"pat@example.com","data":{"n":")" + std::to_string(i) + R"("}})").first, 200);
  const value waiting = collect("device-1");
  ASSERT_EQ(waiting.as_array().size(), PushRelay::kMaxWaiting);
  // Messages 0 to 4 were dropped from the front, so the oldest one left is number 5.
  EXPECT_EQ(waiting.at(0).at("data").at("n"), "5");
}

}  // namespace
}  // namespace push_routes_test
}  // namespace plannora
