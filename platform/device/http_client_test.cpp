/*
 * Checks ordinary exchanges through HttpClient against a loopback server: methods, bodies,
 * headers, query encoding, status handling, downloads and requests that are refused up front. The
 * /echo route reports what the server received as JSON, so the tests compare the request as it
 * arrived, not as it was built. send() runs one request to its end on the fixture's io_context.
 * Downloads go into a folder made for the running test, which lets a test count the files left
 * behind.
 */
#include "platform/device/http_client.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <boost/asio/io_context.hpp>
#include <boost/json.hpp>
#include <gtest/gtest.h>

#include "platform/core/test_loop.h"
#include "platform/device/loopback_server_testing.h"

namespace plannora {
namespace http_client_test {
namespace {

// Throws when the text is not JSON or its top level is not an object, so a wrong answer fails the
// test at once.
boost::json::object jsonOf(const std::string& text) { return boost::json::parse(text).as_object(); }

// Binary mode keeps the bytes unchanged for the comparison. A file that cannot be opened reads as
// empty.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Seed and test name keep the tests out of each other's folders. Leftovers from an earlier run
    // with the same seed are removed first, since some tests expect an empty folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("plannora-http-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  HttpResult send(HttpRequest request) { return runTask(io_, client_.send(std::move(request))); }

  // The server goes last: the client closes its kept-alive connections first.
  LoopbackServer server_;
  // Must precede the client, which is built from its executor and has to be destroyed before it.
  boost::asio::io_context io_;
  HttpClient client_{io_.get_executor()};
  std::filesystem::path dir_;
};

TEST_F(HttpClientTest, MethodsAndBodiesRoundTrip) {
  struct Case {
    const char* note;
    std::string method;
    HttpBody body;
    std::string expectedBody;
    std::string expectedContentType;
  };
  // The byte strings carry an explicit length because they contain a zero byte, where a plain
  // literal would end. JSON bodies name no content type and are expected to go out as
  // application/json.
  const Case cases[] = {
      {"GET without a body", "GET", {}, "", ""},
      {"POST with JSON", "POST", JsonBody{R"({"a":1})"}, R"({"a":1})", "application/json"},
      {"PUT with JSON", "PUT", JsonBody{R"({"b":[1,2]})"}, R"({"b":[1,2]})", "application/json"},
      {"PATCH with bytes", "PATCH", BytesBody{std::string("\x01\x00\x02", 3), "application/x-raw"},
       std::string("\x01\x00\x02", 3), "application/x-raw"},
      {"DELETE without a body", "DELETE", {}, "", ""},
      {"lower-case method name", "post", JsonBody{"[]"}, "[]", "application/json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    HttpResult result = send({.method = c.method, .url = server_.url("/echo"), .body = c.body});
    ASSERT_TRUE(result.has_value()) << result.error().message;
    EXPECT_EQ(result->status, 200);
    const auto echo = jsonOf(result->body);
    // The lower-case "post" has to reach the server as "POST"; the other names are expected
    // unchanged.
    EXPECT_EQ(echo.at("method").as_string(), std::string(c.method == "post" ? "POST" : c.method));
    EXPECT_EQ(echo.at("body").as_string(), c.expectedBody);
    EXPECT_EQ(echo.at("contentType").as_string(), c.expectedContentType);
  }
}

TEST_F(HttpClientTest, HeadersGoOutAndComeBackCaseInsensitive) {
  HttpRequest request{.url = server_.url("/echo")};
  request.headers.set("X-Custom", "hello there");
  // JsonBody alone would go out as application/json, as the round-trip test shows, so this value
  // tells which of the two is sent.
  request.headers.set("Content-Type", "application/vnd.plannora+json");
  request.body = JsonBody{"{}"};
  request.method = "POST";
  HttpResult result = send(request);
  ASSERT_TRUE(result.has_value()) << result.error().message;
  const auto echo = jsonOf(result->body);
  EXPECT_EQ(echo.at("custom").as_string(), "hello there");
  EXPECT_EQ(echo.at("contentType").as_string(), "application/vnd.plannora+json");  // the caller's wins
  // Both lookups use a letter case of their own to show that response headers are found regardless
  // of it.
  EXPECT_EQ(result->headers.get("x-reply"), "yes");
  EXPECT_EQ(result->headers.get("CONTENT-TYPE"), "application/json");
}

TEST_F(HttpClientTest, QueryListsRepeatTheKeyAndTextIsEncoded) {
  // The URL already has a query, so the new pairs must join it after "fixed=1". "ids" becomes
  // three pairs, and "none" with its empty list adds nothing. The "&" in "k&injected" has to be
  // encoded, or the server would see a key "k" and a separate "injected".
  HttpResult result = send({.url = server_.url("/echo?fixed=1"),
                            .query = {{"ids", {"7", "8", "9"}},
                                      {"q", {"a b&c=d/é?#"}},
                                      {"none", {}},
                                      {"k&injected", {"v"}}}});
  ASSERT_TRUE(result.has_value()) << result.error().message;
  const auto query = jsonOf(result->body).at("query").as_array();
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const auto& p : query) pairs.emplace_back(p.as_array()[0].as_string(), p.as_array()[1].as_string());
  // httplib hands parameters back sorted by key; repeated keys keep their order.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"fixed", "1"}, {"ids", "7"}, {"ids", "8"}, {"ids", "9"}, {"k&injected", "v"}, {"q", "a b&c=d/é?#"}};
  EXPECT_EQ(pairs, expected);
}

TEST_F(HttpClientTest, StatusOutsideTheAcceptedRangeIsABadResponseWithItsBody) {
  HttpResult rejected = send({.url = server_.url("/status/500")});
  ASSERT_FALSE(rejected.has_value());
  EXPECT_EQ(rejected.error().kind, HttpErrorKind::badResponse);
  EXPECT_EQ(rejected.error().message, "The server answered with status 500");
  EXPECT_EQ(rejected.error().requestUrl, server_.url("/status/500"));
  // Asserted rather than expected, because the following lines dereference the response.
  ASSERT_TRUE(rejected.error().response.has_value());
  EXPECT_EQ(rejected.error().response->status, 500);
  EXPECT_EQ(rejected.error().response->body, R"({"message":"boom"})");
  EXPECT_EQ(rejected.error().response->headers.get("content-type"), "application/json");

  // The same answer counts as a success once validateStatus accepts it, which shows that the
  // status alone does not decide.
  HttpResult accepted = send({.url = server_.url("/status/500"), .validateStatus = acceptAnyStatus});
  ASSERT_TRUE(accepted.has_value());
  EXPECT_EQ(accepted->status, 500);
  EXPECT_EQ(accepted->body, R"({"message":"boom"})");
}

TEST_F(HttpClientTest, DownloadWritesTheBodyToTheFile) {
  const auto target = dir_ / "export.pdf";
  HttpResult result = send({.url = server_.url("/download"), .downloadPath = target});
  ASSERT_TRUE(result.has_value()) << result.error().message;
  EXPECT_EQ(result->file, target);
  // The content went to the file, so the body in memory stays empty.
  EXPECT_TRUE(result->body.empty());
  EXPECT_EQ(readFile(target), LoopbackServer::downloadBytes());
  // The single entry is the target itself; a leftover temporary file would make it 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << "no partial file is left";
}

TEST_F(HttpClientTest, RejectedDownloadLeavesNoFileAndCarriesTheBody) {
  const auto target = dir_ / "export.pdf";
  HttpResult result = send({.url = server_.url("/missing"), .downloadPath = target});
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind, HttpErrorKind::badResponse);
  EXPECT_EQ(result.error().response->status, 404);
  // The body was first written to the temporary file and read back before that file was removed.
  EXPECT_EQ(result.error().response->body, "no such file");
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(HttpClientTest, RequestsThatCannotBeSentFailBeforeConnecting) {
  struct Case {
    const char* note;
    HttpRequest request;
    HttpErrorKind kind;
    std::string message;
  };
  // The value holds a line break, which in HTTP/1.1 ends a header line, so sending it as it is
  // would add a second header.
  HttpRequest injected{.url = server_.url("/echo")};
  injected.headers.add("X-Custom", "a\r\nAuthorization: Bearer stolen");
  CancelToken cancelled;
  cancelled.cancel();
  // The download case expects the path the caller asked for in the message, not the temporary one
  // with its .part suffix. For the last case the message is left empty and is not compared.
  Case cases[] = {
      {"line break in a header value", injected, HttpErrorKind::unknown, "Invalid header field X-Custom"},
      {"token already cancelled", {.url = server_.url("/echo"), .cancelToken = cancelled}, HttpErrorKind::cancelled,
       "The request was cancelled"},
      {"download into a missing folder", {.url = server_.url("/download"), .downloadPath = dir_ / "no" / "f.pdf"},
       HttpErrorKind::unknown, "Cannot write the download file " + (dir_ / "no" / "f.pdf").string()},
      {"method that is not a token", {.method = "GET / HTTP/1.1\r\nX-Stolen: 1\r\n", .url = server_.url("/echo")},
       HttpErrorKind::unknown, "Invalid method"},
      {"line break in a part's content type",
       {.method = "POST",
        .url = server_.url("/echo"),
        .body = MultipartForm().addFile({.field = "f", .fileName = "f", .contentType = "a\r\nX-Stolen: 1", .source = std::string("x")})},
       HttpErrorKind::unknown, "Invalid content type for part f"},
      {"scheme other than http(s)", {.url = "file:///etc/passwd"}, HttpErrorKind::unknown, ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.note);
    // Passes a copy, so the case keeps its request.
    HttpResult result = send(c.request);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, c.kind);
    if (!c.message.empty()) {
      EXPECT_EQ(result.error().message, c.message);
    }
    // "tolen" without its first letter matches both "stolen" and "X-Stolen", the markers planted
    // in the bad values above.
    EXPECT_EQ(result.error().message.find("tolen"), std::string::npos) << "the message does not echo the value";
  }
}

}  // namespace
}  // namespace http_client_test
}  // namespace plannora
