// What one caller may keep on the server is bounded: reminder settings, guest sessions from
// one address, and the files of one account. Each bound answers a clear 4xx, keeps what was
// there, and leaves everyone else served.
#include "backend_test_server.h"

#include <gtest/gtest.h>

#include <chrono>

namespace plannora::testing {
namespace {

using namespace std::chrono;
using boost::json::value;

int statusOf(const std::string& answer) {
  int status = 0;
  return std::sscanf(answer.c_str(), "HTTP/1.1 %d", &status) == 1 ? status : 0;
}

TEST(BackendQuotas, ReminderSettingsStaySmall) {
  BackendProcess server;
  auto [token, refresh] = server.signUp("reminders@example.com");
  ASSERT_EQ(server.send("PATCH", "/notification-setting", value{{"task_reminder", true}}, token).status, 200);
  struct Case {
    const char* note;
    value body;
    const char* message;
  } cases[] = {
      {"a long text", {{"sound", std::string(100'000, 'x')}}, "\"sound\" may have at most 500 characters"},
      {"a long name", {{std::string(200, 'k'), true}}, "at most 64 characters"},
      {"a nested value", {{"sound", {{"a", 1}}}}, "\"sound\" must be a text, number or boolean"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto refused = server.send("PATCH", "/notification-setting", c.body, token);
    EXPECT_EQ(refused.status, 400);
    EXPECT_NE(refused.message().find(c.message), std::string::npos) << refused.message();
  }
  // Keys one request at a time: the 64th is the last one kept.
  int accepted = 1;
  for (int i = 0; i < 80; ++i)
    accepted += server.send("PATCH", "/notification-setting", value{{"key" + std::to_string(i), i}}, token).status == 200;
  EXPECT_EQ(accepted, 64);
  auto kept = server.call("GET", "/notification-setting", "", token);
  EXPECT_EQ(kept.data().as_object().size(), 64u);
  EXPECT_TRUE(kept.data().at("task_reminder").as_bool());
  EXPECT_LT(boost::json::serialize(kept.data()).size(), 64u * (64 + 500 + 8));
  // Saving a known key still works once the bag is full.
  EXPECT_EQ(server.send("PATCH", "/notification-setting", value{{"task_reminder", false}}, token).status, 200);
}

TEST(BackendQuotas, OneAddressStartsABoundedNumberOfGuestSessions) {
  BackendProcess server;
  int created = 0, refused = 0;
  std::string retryAfter;
  auto client = server.client();
  for (int i = 0; i < 130; ++i) {
    auto res = client->Post("/guest/session", R"({"guestSessionId":"flood-)" + std::to_string(i) + R"("})",
                            "application/json");
    ASSERT_TRUE(res);
    if (res->status == 200) ++created;
    if (res->status == 429) {
      ++refused;
      retryAfter = res->get_header_value("Retry-After");
    }
  }
  EXPECT_EQ(created, 60);
  EXPECT_EQ(refused, 70);
  EXPECT_FALSE(retryAfter.empty());
  // Someone at another address starts a session at once.
  RawConnection other(server.port(), "127.0.0.2");
  const std::string body = R"({"guestSessionId":"someone-else"})";
  const auto start = steady_clock::now();
  ASSERT_TRUE(other.send("POST /guest/session HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                         "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body));
  EXPECT_EQ(statusOf(other.readUntilClosed(1000)), 200);
  EXPECT_LT(steady_clock::now() - start, milliseconds(1000));
}

TEST(BackendQuotas, AGuestsFilesHaveACeiling) {
  BackendProcess server;
  auto guest = server.send("POST", "/guest/session", value{{"guestSessionId", "uploader"}});
  ASSERT_EQ(guest.status, 200);
  const std::string token(guest.data().at("accessToken").as_string());
  auto client = server.client();
  const httplib::Headers auth{{"Authorization", "Bearer " + token}};
  const std::string tenMiB(10 * 1024 * 1024, 'p');
  for (int i = 0; i < 2; ++i) {
    auto res = client->Post("/upload-file", auth, httplib::MultipartFormDataItems{{"file", tenMiB, "scan.pdf", "application/pdf"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 201) << res->body;
  }
  auto full = client->Post("/upload-file", auth, httplib::MultipartFormDataItems{{"file", "x", "note.txt", "text/plain"}});
  ASSERT_TRUE(full);
  EXPECT_EQ(full->status, 413);
  EXPECT_NE(full->body.find("up to 20 MB together"), std::string::npos) << full->body;
}

}  // namespace
}  // namespace plannora::testing
