/*
 * Posts multipart forms to the loopback server and compares the parts it reports with what was put
 * in. The server answers with JSON that holds part contents as hex, so binary data can be compared
 * as text. Sources are a photo written to the temporary folder by SetUp, in-memory strings and one
 * missing file.
 */
#include <filesystem>
#include <fstream>

#include <boost/asio/io_context.hpp>
#include <boost/json.hpp>
#include <gtest/gtest.h>

#include "platform/core/test_loop.h"
#include "platform/device/http_client.h"
#include "platform/device/loopback_server_testing.h"

namespace plannora {
namespace http_client_multipart_test {
namespace {

// `content` keeps the hex text as received, and the defaulted comparison lets whole vectors be
// checked at once.
struct ReceivedPart {
  std::string name, filename, contentType, content;
  bool operator==(const ReceivedPart&) const = default;
};

// A missing key or a value of another type makes Boost.JSON throw, which fails the test.
std::vector<ReceivedPart> partsOf(const std::string& body) {
  std::vector<ReceivedPart> parts;
  const boost::json::value json = boost::json::parse(body);
  for (const auto& p : json.at("parts").as_array()) {
    const auto& o = p.as_object();
    parts.push_back({std::string(o.at("name").as_string()), std::string(o.at("filename").as_string()),
                     std::string(o.at("contentType").as_string()), std::string(o.at("contentHex").as_string())});
  }
  return parts;
}

class HttpClientMultipartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    photo_ = std::filesystem::temp_directory_path() /
             ("plannora-multipart-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".png");
    // The length covers 8 leading bytes and the 8 of "-pixels-". The stream is a temporary, so the
    // file is flushed and closed when the statement ends.
    std::ofstream(photo_, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n-pixels-", 16);
  }
  void TearDown() override { std::filesystem::remove(photo_); }

  // The server goes last: the client closes its kept-alive connections first.
  LoopbackServer server_;
  boost::asio::io_context io_;
  HttpClient client_{io_.get_executor()};
  std::filesystem::path photo_;
};

TEST_F(HttpClientMultipartTest, ServerReadsEveryPartAndTheSameRequestSendsAgain) {
  // The in-memory source is given its length of 3, which keeps the zero byte in the middle; it
  // shows up as 00 in the expected 610062.
  MultipartForm form;
  form.addFile({.field = "file", .fileName = "timetable.png", .contentType = "image/png", .source = photo_})
      .addText("uploadingFor", "user_image")
      .addFile({.field = "notes", .fileName = "notes.txt", .contentType = "text/plain", .source = std::string("a\0b", 3)});
  const HttpRequest request{.method = "POST", .url = server_.url("/upload"), .body = form};

  // The server hands the parts back sorted by field name.
  const std::vector<ReceivedPart> expected = {
      {"file", "timetable.png", "image/png", "89504e470d0a1a0a2d706978656c732d"},
      {"notes", "notes.txt", "text/plain", "610062"},
      {"uploadingFor", "", "", "757365725f696d616765"},
  };
  // The second round fails if the first send used up or changed the form, which a retry must be
  // able to rely on.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    HttpResult result = runTask(io_, client_.send(request));
    ASSERT_TRUE(result.has_value()) << result.error().message;
    EXPECT_EQ(partsOf(result->body), expected);
  }
}

TEST_F(HttpClientMultipartTest, CallerContentTypeDoesNotBreakTheBoundary) {
  HttpRequest request{.method = "POST", .url = server_.url("/upload"), .body = MultipartForm().addText("a", "1")};
  // This value has no boundary parameter. If it replaced the generated header, the server could
  // not split the body into parts.
  request.headers.set("content-type", "multipart/form-data");
  HttpResult result = runTask(io_, client_.send(request));
  ASSERT_TRUE(result.has_value()) << result.error().message;
  EXPECT_EQ(partsOf(result->body), (std::vector<ReceivedPart>{{"a", "", "", "31"}}));
}

TEST_F(HttpClientMultipartTest, MissingFileFailsWithoutSending) {
  // The folder exists and just the file is missing, so the error has to come from reading the
  // source.
  const auto missing = photo_.parent_path() / "plannora-no-such-photo.png";
  HttpResult result = runTask(
      io_, client_.send({.method = "POST",
                         .url = server_.url("/upload"),
                         .body = MultipartForm().addFile({.field = "file", .fileName = "x.png", .source = missing})}));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind, HttpErrorKind::unknown);
  EXPECT_EQ(result.error().message, "Cannot read the file " + missing.string());
}

}  // namespace
}  // namespace http_client_multipart_test
}  // namespace plannora
