// The older timetable extraction over the real client and wrapper, against a loopback server
// that stands in for "/extract-schedule" (the stand-in backend serves only the newer one).
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include <httplib.h>

#include "lib/network/network_stack_testing.h"

namespace plannora {
namespace extract_schedule_upload_test {
namespace {

using testing::NetworkStack;

// Answers POST /extract-schedule with the multipart parts it received as "data", or with the
// status and body set by the test.
class ExtractScheduleServer {
 public:
  ExtractScheduleServer() {
    // The handler runs on the server's own thread, so it reads custom_, status_ and body_ while
    // the test waits for its answer.
    server_.Post("/extract-schedule", [this](const httplib::Request& req, httplib::Response& res) {
      if (custom_) {
        res.status = status_;
        res.set_content(body_, "application/json");
        return;
      }
      boost::json::object parts;
      for (const auto& [name, part] : req.files) {
        // A part without a file name is a plain form field and its text is echoed. For a file only
        // the size comes back: the 3000-byte photo answers size 3000 with content "".
        parts[name] = boost::json::object{{"filename", part.filename}, {"contentType", part.content_type},
                                          {"size", part.content.size()}, {"content", part.filename.empty() ? part.content : ""}};
      }
      boost::json::object answer{{"success", true}, {"message", "Schedule extracted"}, {"data", parts}};
      res.set_content(boost::json::serialize(answer), "application/json");
    });
    // Binding comes before the thread starts, so port_ already holds the chosen port when the
    // constructor returns and baseUrl() can be used at once.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~ExtractScheduleServer() {
    // stop() makes listen_after_bind() return. Without it join() would wait forever, and
    // destroying a thread that was not joined would end the process.
    server_.stop();
    thread_.join();
  }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Set before the request is sent.
  void answerWith(int status, std::string body) {
    custom_ = true;
    status_ = status;
    body_ = std::move(body);
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
  bool custom_ = false;
  int status_ = 200;
  std::string body_;
};

TEST(ExtractScheduleFromPicture, SendsThePhotoAsAMultipartFormAndReadsTheAnswer) {
  ExtractScheduleServer server;
  NetworkStack stack(server.baseUrl());
  const auto photo = stack.data.path() / "Timetable.png";
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // upload reads the file.
  std::ofstream(photo, std::ios::binary) << std::string(3000, 'p');

  auto answer = stack.run(stack.repository->extractScheduleFromPicture(
      {.imagePath = photo.string(), .uploadingFor = UploadingForEnum::scheduleImage}));
  ASSERT_TRUE(answer) << answer.error().message();
  EXPECT_TRUE(answer->success);
  EXPECT_EQ(answer->message, "Schedule extracted");
  ASSERT_TRUE(answer->data.is_object());
  const auto& parts = answer->data.as_object();
  const auto& file = parts.at("file").as_object();
  EXPECT_EQ(file.at("filename").as_string(), "Timetable.png");
  EXPECT_EQ(file.at("contentType").as_string(), "image/png");
  // The number has been through JSON text, and parsing gives a value of this size as a signed
  // integer, although the server wrote it from an unsigned one.
  EXPECT_EQ(file.at("size").as_int64(), 3000);
  EXPECT_EQ(parts.at("uploadingFor").as_object().at("content").as_string(), "schedule_image");
  // One call must reach the server as exactly one request, so a hidden repeat would fail here.
  EXPECT_EQ(stack.counter->count("POST /extract-schedule"), 1);
}

TEST(ExtractScheduleFromPicture, FailuresComeBackAsFailures) {
  struct Case {
    const char* note;
    int status;
    const char* body;
    FailureKind kind;
    const char* message;
  } cases[] = {
      {"the server's message on an error status", 400, R"({"success":false,"message":"No timetable found"})",
       FailureKind::dioUnAuthorized, "No timetable found"},
      {"an empty answer", 200, "", FailureKind::server, "Something went wrong"},
  };
  // Each case gets a fresh server and stack, so no answer or request count carries over into the
  // next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    ExtractScheduleServer server;
    NetworkStack stack(server.baseUrl());
    const auto photo = stack.data.path() / "timetable.jpg";
    std::ofstream(photo, std::ios::binary) << std::string(100, 'j');
    server.answerWith(c.status, c.body);
    auto answer = stack.run(stack.repository->extractScheduleFromPicture({.imagePath = photo.string()}));
    // ASSERT leaves the whole test, because error() below has a meaning only on a failed result;
    // later cases are then not run.
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().kind(), c.kind);
    EXPECT_EQ(answer.error().message(), c.message);
  }
}

}  // namespace
}  // namespace extract_schedule_upload_test
}  // namespace plannora
