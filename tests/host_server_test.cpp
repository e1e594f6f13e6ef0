// plannora-host as a browser, an attacker and a heavy user meet it from outside: over loopback
// HTTP, with its real data folder and its real port.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <fstream>
#include <regex>

#include "host_test_http.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace {

namespace fs = std::filesystem;

void plant(const fs::path& file, const std::string& content) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

TEST(HostServer, ServesWhatTheAppHandsOverButNeverItsStores) {
  HostProcess host;
  const fs::path data = host.dataDir();
  const std::string secret = "SQLite format 3 access-token-5f2b";
  plant(data / "keychain.sqlite", secret);
  plant(data / "preferences.sqlite", secret);
  plant(data / "Documents/timetable.pdf", "%PDF-1.7 timetable");
  plant(data / "Pictures/cat.png", "png bytes");

  struct Case {
    const char* path;
    int status;
    const char* note;
  };
  const Case cases[] = {
      {"/files/Documents/timetable.pdf", 200, "a download"},
      {"/files/Pictures/cat.png", 200, "a picture the App shows"},
      {"/files/keychain.sqlite", 404, "the keychain"},
      {"/files/preferences.sqlite", 404, "the preferences"},
      {"/files/Documents/../keychain.sqlite", 404, "climbing out"},
      {"/files/Documents/%2e%2e/keychain.sqlite", 404, "climbing out, escaped"},
      {"/files/Documents%2f..%2fkeychain.sqlite", 404, "climbing out with escaped slashes"},
      {"/files/%2fetc%2fpasswd", 404, "an absolute path"},
      {"/files/Documents/x%00.pdf", 400, "an escaped NUL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    HttpReply reply = httpGet(host.port(), c.path);
    EXPECT_EQ(reply.status, c.status) << reply.head;
    EXPECT_EQ(reply.body.find("access-token"), std::string::npos);
  }
  HttpReply pdf = httpGet(host.port(), "/files/Documents/timetable.pdf");
  EXPECT_EQ(pdf.body, "%PDF-1.7 timetable");
  EXPECT_NE(pdf.head.find("Content-Type: application/pdf"), std::string::npos) << pdf.head;
  EXPECT_NE(pdf.head.find("sandbox"), std::string::npos) << "a handed-over file runs nothing in the page's origin";
}

TEST(HostServer, RefusesAPortAnotherHostListensOn) {
  HostProcess first;
  ProgramRun second = runProgram(hostBinary(),
                                 {"--port", std::to_string(first.port()), "--data-dir", first.dataDir() + "-second",
                                  "--backend", "http://127.0.0.1:9"},
                                 "listening on");
  EXPECT_FALSE(second.killed) << "a second host said it listens on a busy port:\n" << second.output;
  EXPECT_EQ(second.exitCode, 1) << second.output;
  EXPECT_NE(second.output.find("plannora-host: cannot listen on 127.0.0.1:" + std::to_string(first.port()) +
                               ": Address already in use"),
            std::string::npos)
      << second.output;
  // Every request still reaches the first host (a shared port would hand some to the second).
  for (int i = 0; i < 20; ++i) ASSERT_EQ(httpGet(first.port(), "/screen").status, 200) << "request " << i;
}

TEST(HostServer, FiftyEventStreamsLeaveThePageAndTheScreenAnswering) {
  HostProcess host;
  std::vector<EventStreamClient> streams;
  for (int i = 0; i < 50; ++i) {
    streams.emplace_back(host.port());
    ASSERT_NE(streams.back().nextScreen(), "") << "stream " << i << " got no screen";
  }

  HttpReply page = httpGet(host.port(), "/");
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("id=\"screen\""), std::string::npos);
  HttpReply screen = httpGet(host.port(), "/screen");
  ASSERT_EQ(screen.status, 200);

  // Tap the counter: the App's new screen reaches every one of the fifty streams.
  std::string html(boost::json::parse(screen.body).at("html").as_string());
  std::smatch button;
  ASSERT_TRUE(std::regex_search(html, button, std::regex(R"re(id="(n\d+)"[^<]*><span[^>]*>Taps: 0<)re"))) << html;
  HttpReply tap = httpRequest(host.port(), "POST", "/input", R"({"type":"tap","id":")" + button[1].str() + "\"}");
  ASSERT_EQ(tap.status, 204) << tap.head << tap.body;
  for (std::size_t i = 0; i < streams.size(); ++i) {
    std::string frame;
    do frame = streams[i].nextScreen();
    while (!frame.empty() && frame.find("Taps: 1") == std::string::npos);
    EXPECT_NE(frame, "") << "stream " << i << " never showed the tap";
  }
}

TEST(HostServer, HelpPrintsTheUsage) {
  ProgramRun help = runProgram(hostBinary(), {"--help"}, "listening on");
  EXPECT_EQ(help.exitCode, 0) << help.output;
  EXPECT_TRUE(help.output.starts_with("usage: plannora-host --port N --data-dir DIR --backend URL")) << help.output;
}

}  // namespace
}  // namespace plannora::testing
