// plannora-host as a browser, an attacker and a heavy user meet it from outside: over loopback
// HTTP, with its real data folder and its real port.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

#include <unistd.h>

#include "host_test_http.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace host_server_test {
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

// The app as this host starts it: build 120 installed while the server recommends build 125, so
// the recommended-update dialog comes up 2 seconds after start-up.
const std::map<std::string, std::string> kRecommendedUpdate = {
    {"sdk_settings.json", R"({"build_number": "120"})"},
    {"remote_config.json", R"({"APPLICATION_SOFT_UPDATE_VERSION_IOS": 125})"},
};

// The screen's HTML once it contains `text` (polled for at most 15 seconds), "" otherwise.
std::string screenContaining(int port, const std::string& text) {
  for (int i = 0; i < 150; ++i) {
    HttpReply screen = httpGet(port, "/screen");
    if (screen.status == 200) {
      std::string html(boost::json::parse(screen.body).at("html").as_string());
      if (html.find(text) != std::string::npos) return html;
    }
    usleep(100'000);
  }
  return "";
}

TEST(HostServer, FiftyEventStreamsLeaveThePageAndTheScreenAnswering) {
  HostProcess host({.dataFiles = kRecommendedUpdate});
  std::vector<EventStreamClient> streams;
  // A slow machine opens the later streams after the dialog came up: their first screen has it.
  std::vector<bool> openedOnTheDialog;
  for (int i = 0; i < 50; ++i) {
    streams.emplace_back(host.port());
    const std::string first = streams.back().nextScreen();
    ASSERT_NE(first, "") << "stream " << i << " got no screen";
    openedOnTheDialog.push_back(first.find("Update Available") != std::string::npos);
  }

  HttpReply page = httpGet(host.port(), "/");
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("id=\"screen\""), std::string::npos);

  // Tap "Later" on the update dialog: the App's new screen reaches every one of the fifty streams.
  const std::string html = screenContaining(host.port(), "Update Available");
  ASSERT_NE(html, "") << "the recommended-update dialog never showed";
  std::smatch button;
  ASSERT_TRUE(std::regex_search(
      html, button, std::regex(R"re(id="(n\d+)"[^>]*data-tap="1"[^>]*>(?:<div[^>]*>)*<span[^>]*>Later<)re")))
      << html;
  HttpReply tap = httpRequest(host.port(), "POST", "/input", R"({"type":"tap","id":")" + button[1].str() + "\"}");
  ASSERT_EQ(tap.status, 204) << tap.head << tap.body;
  for (std::size_t i = 0; i < streams.size(); ++i) {
    // Each stream sees the dialog come up, then a later frame without it (frames after the
    // first come as changes, which the client applies as the page does).
    std::string frame;
    if (!openedOnTheDialog[i]) {
      do frame = streams[i].nextFrame();
      while (!frame.empty() && frame.find("Update Available") == std::string::npos);
      ASSERT_NE(frame, "") << "stream " << i << " never showed the dialog";
    }
    do frame = streams[i].nextFrame();
    while (!frame.empty() && frame.find("Update Available") != std::string::npos);
    EXPECT_NE(frame, "") << "stream " << i << " never showed the dialog closed";
  }
}

// A first start in the GDPR region waits for the person: on the privacy screen, or (after
// "Continue") on the consent form beside the phone. Stopped there, the host lets go of the
// waiting flow, and of what it holds, while the clock their timers use still stands.
TEST(HostServer, StopsCleanlyWhileTheConsentQuestionsWait) {
  struct Case {
    const char* note;
    bool testHooks;
    bool continued;
  };
  const Case cases[] = {
      {"on the privacy screen", false, false},
      {"on the privacy screen, the page may move the clock", true, false},
      {"on the consent form", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    HostProcess host({.dataFiles = {{"privacy_settings.json", R"({"region": "gdpr"})"}},
                      .testHooks = c.testHooks,
                      .consentAnswered = false});
    const std::string html = screenContaining(host.port(), "We care about your privacy");
    ASSERT_NE(html, "") << "the privacy screen never showed";
    if (c.continued) {
      std::smatch button;
      ASSERT_TRUE(std::regex_search(
          html, button, std::regex(R"re(id="(n\d+)"[^>]*data-tap="1"[^>]*>(?:<div[^>]*>)*<span[^>]*>Continue<)re")))
          << html;
      HttpReply tap = httpRequest(host.port(), "POST", "/input", R"({"type":"tap","id":")" + button[1].str() + "\"}");
      ASSERT_EQ(tap.status, 204) << tap.head << tap.body;
      EventStreamClient stream(host.port());
      std::string frame = stream.nextScreen();
      while (!frame.empty() && frame.find("We care about your privacy") != std::string::npos) frame = stream.nextFrame();
      ASSERT_NE(frame, "") << "the privacy screen never closed";
    }
    EXPECT_EQ(host.stop(), 0) << "the host did not exit cleanly";
  }
}

// A host that ends badly fails the test that started it, with what it printed: a crash at
// shutdown is no pass.
TEST(HostServer, AHostThatCrashesFailsTheTestThatStartedIt) {
  EXPECT_NONFATAL_FAILURE(
      {
        HostProcess host;
        // The one program whose command line names this host's data folder.
        for (const auto& entry : fs::directory_iterator("/proc")) {
          std::ifstream cmdline(entry.path() / "cmdline", std::ios::binary);
          const std::string args((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
          if (args.find("plannora-host") != std::string::npos && args.find(host.dataDir()) != std::string::npos)
            kill(std::stoi(entry.path().filename().string()), SIGSEGV);
        }
      },
      "the host ended with status");
}

TEST(HostServer, HelpPrintsTheUsage) {
  ProgramRun help = runProgram(hostBinary(), {"--help"}, "listening on");
  EXPECT_EQ(help.exitCode, 0) << help.output;
  EXPECT_TRUE(help.output.starts_with("usage: plannora-host --port N --data-dir DIR --backend URL")) << help.output;
}

TEST(HostServer, ThePageLearnsTheFlavourThatDecidesItsDeviceFrame) {
  for (const char* flavour : {"development", "production"}) {
    SCOPED_TRACE(flavour);
    HostProcess host({.flavour = flavour});
    HttpReply info = httpGet(host.port(), "/host");
    ASSERT_EQ(info.status, 200);
    auto json = boost::json::parse(info.body).as_object();
    EXPECT_EQ(json.at("flavour"), flavour);
    EXPECT_GT(json.at("routes").as_array().size(), 80u) << "the route menu lists the route table";
  }
}

TEST(HostServer, AnUnknownBackgroundTaskIsAClearErrorWithoutServingAPage) {
  char pattern[] = "/tmp/plannora-background-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  // "listening on" would mean it started the page instead: stop it then.
  ProgramRun run = runProgram(hostBinary(),
                              {"--background", "no-such-task", "--data-dir", std::string(pattern) + "/data", "--backend",
                               "http://127.0.0.1:9"},
                              "listening on");
  std::filesystem::remove_all(pattern);
  EXPECT_FALSE(run.killed) << run.output;
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("no background task \"no-such-task\""), std::string::npos) << run.output;
}

// What a person picks in the page (a photo, a PDF) is far larger than any input the page sends:
// an upload is taken up to its own limit over a real connection, and only past it refused,
// from its header, before a byte of the body is read.
TEST(HostServer, APickedFileUploadsUpToItsLimitAndLargerOnesAreRefusedFromTheirHeader) {
  HostProcess host;
  const std::string photo(1024 * 1024, '\xff');
  HttpReply stored = httpRequest(host.port(), "POST", "/upload?name=photo.jpg", photo, "application/octet-stream");
  ASSERT_EQ(stored.status, 200) << stored.head << stored.body;
  const std::string name(boost::json::parse(stored.body).at("file").as_string());
  EXPECT_EQ(fs::file_size(fs::path(host.dataDir()) / "Picked" / name), photo.size());

  struct Case {
    const char* note;
    const char* path;
    const char* type;
    std::size_t declared;
  } cases[] = {
      {"an upload past its 25 MiB limit", "/upload?name=film.mov", "application/octet-stream", 26u * 1024 * 1024},
      {"an input past its 64 KiB limit", "/input", "application/json", 64 * 1024 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    HttpReply refused = httpPostHeadOnly(host.port(), c.path, c.type, c.declared);
    EXPECT_EQ(refused.status, 413) << refused.head;
  }
  EXPECT_EQ(httpGet(host.port(), "/").status, 200);
}

}  // namespace
}  // namespace host_server_test
}  // namespace plannora::testing
