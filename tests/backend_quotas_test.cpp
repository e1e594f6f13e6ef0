// What one caller may keep on the server is bounded: guest sessions from one address and the
// files of one account (reminder settings take only their record's keys). Each bound answers
// a clear 4xx, keeps what was there, and leaves everyone else served.
#include "backend_test_server.h"

#include <gtest/gtest.h>

#include <chrono>

namespace plannora::testing {
namespace backend_quotas_test {
namespace {

using namespace std::chrono;
using boost::json::value;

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

// A picture is bytes, NULs and all: 10 MiB of PNG counts as 10 MiB however few characters
// come before its first zero byte, and comes back as it went in.
std::string pngOfSize(std::size_t size) {
  static const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',  // signature
                                       0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 4, 0, 0, 0, 3, 0, 8, 2, 0, 0, 0};
  std::string bytes(reinterpret_cast<const char*>(head), sizeof head);
  bytes.resize(size, '\0');
  for (std::size_t i = sizeof head; i < size; i += 4099) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

TEST(BackendQuotas, PicturesCountTheirBytes) {
  BackendProcess server;
  auto guest = server.send("POST", "/guest/session", value{{"guestSessionId", "painter"}});
  ASSERT_EQ(guest.status, 200);
  const std::string token(guest.data().at("accessToken").as_string());
  auto client = server.client();
  const httplib::Headers auth{{"Authorization", "Bearer " + token}};
  const std::string picture = pngOfSize(10 * 1024 * 1024);
  std::string url;
  for (int i = 0; i < 2; ++i) {
    auto res = client->Post("/upload-file", auth, httplib::MultipartFormDataItems{{"file", picture, "class.png", "image/png"}});
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 201) << res->body;
    url = std::string(boost::json::parse(res->body).at("data").at("url").as_string());
  }
  auto over = client->Post("/upload-file", auth,
                           httplib::MultipartFormDataItems{{"file", pngOfSize(4096), "more.png", "image/png"}});
  ASSERT_TRUE(over);
  EXPECT_EQ(over->status, 413);
  EXPECT_NE(over->body.find("up to 20 MB together"), std::string::npos) << over->body;
  auto back = client->Get(url.substr(url.find("/files/")), auth);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->status, 200);
  EXPECT_EQ(back->body.size(), picture.size());
  EXPECT_TRUE(back->body == picture);
}

}  // namespace
}  // namespace backend_quotas_test
}  // namespace plannora::testing
