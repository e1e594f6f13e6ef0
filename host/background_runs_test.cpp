#include "host/background_runs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <future>
#include <sstream>

#include "platform/device/temp_data_dir.h"

namespace plannora::host {
namespace background_runs_test {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A stand-in for plannora-host that writes its arguments, one a line, and exits with 3; when
// the gate (a FIFO) exists it first waits until the test opens the gate.
fs::path writeFakeHost(const fs::path& dir) {
  const fs::path program = dir / "fake-host";
  std::ofstream(program) << "#!/bin/sh\n"
                         << "gate='" << (dir / "gate").string() << "'\n"
                         << "[ -p \"$gate\" ] && read line < \"$gate\"\n"
                         << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << (dir / "args").string() << "'\n"
                         << "exit 3\n";
  fs::permissions(program, fs::perms::owner_all);
  return program;
}

TEST(BackgroundRuns, RunsTheTaskAsAProcessWithItsArgumentsAsTheyAreAndReportsItsExitCode) {
  TempDataDir temp;
  BackgroundRuns runs({.hostBinary = writeFakeHost(temp.path()), .dataDir = "/data dir", .backendUrl = "http://b"});
  std::promise<int> done;
  // The id carries quotes and a semicolon: no shell stands between the page and the process.
  ASSERT_TRUE(runs.start("widget-callback", "plnr://widget/complete-task?id=7';x", [&](int code) { done.set_value(code); }));
  EXPECT_EQ(done.get_future().get(), 3);
  EXPECT_EQ(readFile(temp.path() / "args"),
            "--background\nwidget-callback\n--data-dir\n/data dir\n--backend\nhttp://b\n--input\n"
            "plnr://widget/complete-task?id=7';x\n");
}

TEST(BackgroundRuns, ATaskWithoutInputGetsNoInputArgument) {
  BackgroundRuns runs({.hostBinary = "/h", .dataDir = "/d", .backendUrl = "u"});
  EXPECT_EQ(runs.commandFor("com.plannora.app.WidgetRefresh", ""),
            (std::vector<std::string>{"/h", "--background", "com.plannora.app.WidgetRefresh", "--data-dir", "/d",
                                      "--backend", "u"}));
}

TEST(BackgroundRuns, RefusesMoreThanItsLimitUntilOneEnds) {
  TempDataDir temp;
  const fs::path program = writeFakeHost(temp.path());
  ASSERT_EQ(mkfifo((temp.path() / "gate").c_str(), 0600), 0);
  std::promise<int> first;
  {
    BackgroundRuns runs({.hostBinary = program, .dataDir = "/d", .backendUrl = "u", .maxRunning = 1});
    ASSERT_TRUE(runs.start("widget-callback", "a", [&](int code) { first.set_value(code); }));
    EXPECT_FALSE(runs.start("widget-callback", "b")) << "one is still running";
    EXPECT_EQ(runs.running(), 1u);
    std::ofstream(temp.path() / "gate") << "go\n";  // the running one may end now
    EXPECT_EQ(first.get_future().get(), 3);
    fs::remove(temp.path() / "gate");
    // The slot is free once the run has reported back; the destructor waits for this one.
    while (runs.running() != 0) std::this_thread::yield();
    EXPECT_TRUE(runs.start("widget-callback", "c"));
  }
  EXPECT_EQ(readFile(temp.path() / "args").find("\nc\n") != std::string::npos, true);
}

// A host runs for weeks and a person taps widget buttons all day: the threads of ended runs are
// not kept.
TEST(BackgroundRuns, ThreadsOfEndedRunsAreNotKept) {
  TempDataDir temp;
  BackgroundRuns runs({.hostBinary = writeFakeHost(temp.path()), .dataDir = "/d", .backendUrl = "u", .maxRunning = 2});
  for (int tap = 0; tap < 40; ++tap) {
    std::promise<int> done;
    ASSERT_TRUE(runs.start("widget-callback", "t", [&](int code) { done.set_value(code); }));
    EXPECT_EQ(done.get_future().get(), 3);
    while (runs.running() != 0) std::this_thread::yield();
    EXPECT_LE(runs.threadsKept(), 2u) << "after tap " << tap;
  }
}

TEST(BackgroundRuns, AProgramThatCannotStartReportsMinusOne) {
  TempDataDir temp;
  BackgroundRuns runs({.hostBinary = temp.path() / "missing", .dataDir = "/d", .backendUrl = "u"});
  std::promise<int> done;
  ASSERT_TRUE(runs.start("widget-callback", "", [&](int code) { done.set_value(code); }));
  EXPECT_EQ(done.get_future().get(), -1);
}

}  // namespace
}  // namespace background_runs_test
}  // namespace plannora::host
