// A tick in the to-do widget, end to end across processes: the student is signed in (tokens in
// the data folder's keychain), the to-do snapshot lists a task, and `plannora-host --background
// widget-callback URI` runs as a process of its own over that folder against plannora-backend.
// The backend marks the task done and the snapshot shows it ticked; a tick the backend refuses
// leaves the snapshot as it was.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include "platform/device/app_group_store.h"
#include "platform/device/keychain_store.h"
#include "platform/device/temp_data_dir.h"
#include "backend_test_server.h"

namespace plannora::testing {
namespace widget_callback_process_test {
namespace {

// Passed with the calls that create and read the schedule, because the dates in them carry no
// offset of their own.
constexpr const char* kZone = "Europe/London";

// status is the raw value from pclose: 0 for a clean exit with code 0, and -1 when the shell could
// not be started.
struct CallbackRun {
  int status = -1;
  std::string output;
};

// Runs the host through the shell and blocks until it ends, so a test can read the stores straight
// afterwards. The values are put between single quotes without escaping, so a path or input must
// not contain a single quote itself.
CallbackRun runBackground(const std::filesystem::path& dataDir, int backendPort, const std::string& task,
                          const std::string& input) {
  const char* buildDir = std::getenv("PLANNORA_BUILD_DIR");
  const std::string host = std::string(buildDir ? buildDir : ".") + "/host/plannora-host";
  std::string command = "'" + host + "' --background " + task + " --data-dir '" + dataDir.string() +
                        "' --backend http://127.0.0.1:" + std::to_string(backendPort);
  // The quotes keep the shell from treating the ? of a widget URI as a pattern. An empty input
  // leaves the option out altogether.
  if (!input.empty()) command += " --input '" + input + "'";
  // With both streams in one pipe, the checks for a message or a leaked token cover the error
  // output too.
  command += " 2>&1";
  CallbackRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  // Drained to the end before pclose, since a child with more to say than the pipe holds would
  // otherwise block while the test waits for it.
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
  run.status = pclose(pipe);
  return run;
}

CallbackRun runCallback(const std::filesystem::path& dataDir, int backendPort, const std::string& uri) {
  return runBackground(dataDir, backendPort, "widget-callback", uri);
}

// Gives each test its own backend, account and data folder. The host process shares nothing with
// the test but that folder and the backend's port, so results are read back from those two places.
class WidgetTickProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before sign-up, so the tokens are issued on the same day as the task's due date and the
    // range today() asks for.
    server.setClock("2025-03-10T09:00:00Z");
    auto [access, refresh] = server.signUp("student@example.com");
    token = access;
    // A local, so this keychain object is gone before a test starts the host on the same file.
    auto keychain = std::move(*KeychainStore::open(dir.dataDir().keychainFile()));
    ASSERT_TRUE(keychain->write("__access_token__", access));
    ASSERT_TRUE(keychain->write("__refresh_token__", refresh));
    store = std::move(*AppGroupStore::open(dir.dataDir().appGroupDirectory(), "group.com.plannora.app"));

    auto created = server.call("POST", "/user-schedule",
                               R"({"entity_type":"TASK","type":"ONCE","title":"Essay","due_date":"2025-03-10T17:00:00.000",)"
                               R"("task_has_time":true})",
                               token, kZone);
    ASSERT_EQ(created.status, 201) << boost::json::serialize(created.body);
    // The id comes from the calendar rather than the creation reply. Index 0 is enough because the
    // new account has just this one task.
    taskId = std::string(today().at(0).at("id").as_string());
  }
  // Asks the backend afresh on each call, so a call after a run shows what the host changed there.
  boost::json::value today() {
    return server
        .call("GET", "/user-calendar/calendar?start_date=2025-03-10T00:00:00.000&end_date=2025-03-10T23:59:59.000", "",
              token, kZone)
        .data();
  }
  // Serves both as the state before a tick and as the expected state after a refused one.
  std::string snapshot(const std::string& id) {
    return R"({"today":[{"id":")" + id + R"(","title":"Essay","completed":false,"trailingText":"17:00",)"
           R"("trailingStyle":"time"}],"doneCount":0})";
  }
  // Needs the key to be present, as it unwraps the result and then the optional. Comparing parsed
  // values ignores the order of keys.
  boost::json::value storedSnapshot() { return boost::json::parse(**store->getString("_todoSnapshotJson")); }

  BackendProcess server;
  TempDataDir dir;
  std::string token;
  std::string taskId;
  // Declared after dir, so it is destroyed before the temporary folder.
  std::unique_ptr<AppGroupStore> store;
};

TEST_F(WidgetTickProcess, ATickInTheWidgetMarksTheTaskDone) {
  ASSERT_FALSE(today().at(0).at("completed").as_bool());
  ASSERT_TRUE(store->setString("_todoSnapshotJson", snapshot(taskId)));
  CallbackRun run = runCallback(dir.path(), server.port(), "plnr://widget/complete-task?id=" + taskId);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(today().at(0).at("completed").as_bool()) << run.output;
  const auto stored = storedSnapshot();
  EXPECT_EQ(stored.at("today").at(0).at("completed"), true);
  EXPECT_EQ(stored.at("today").at(0).at("trailingText"), "Done");
  EXPECT_EQ(stored.at("doneCount"), 1);
  EXPECT_EQ(run.output.find(token), std::string::npos) << "no token in the output";
}

// A refused tick still exits with 0. Only the end state is checked: the snapshot equals the one
// stored before the run, and the real task stays open.
TEST_F(WidgetTickProcess, ATickTheBackendRefusesIsUndone) {
  ASSERT_TRUE(store->setString("_todoSnapshotJson", snapshot("no-such-task")));
  CallbackRun run = runCallback(dir.path(), server.port(), "plnr://widget/complete-task?id=no-such-task");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(storedSnapshot(), boost::json::parse(snapshot("no-such-task")));
  EXPECT_FALSE(today().at(0).at("completed").as_bool());
}

// The scheduler's widget refresh, as the host starts it: a process of its own that loads the
// day from the backend with the keychain's session and rewrites the widget documents.
TEST_F(WidgetTickProcess, TheWidgetRefreshTaskRewritesTheDocumentsFromTheBackend) {
  // Starts without a day key, so finding one afterwards proves that the run wrote the document.
  ASSERT_TRUE(store->setString("_todoSnapshotJson", "{}"));
  CallbackRun run = runBackground(dir.path(), server.port(), "com.plannora.app.WidgetRefresh", "");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Widget refresh completed successfully"), std::string::npos) << run.output;
  EXPECT_TRUE(storedSnapshot().as_object().contains("day")) << "the to-do document was rewritten: " << run.output;
  EXPECT_TRUE(store->getString("_glanceSnapshotJson").value()) << run.output;
  EXPECT_FALSE(store->getString("_upnextTitle").value()) << "the next-task keys are the dashboard's";
  EXPECT_EQ(run.output.find(token), std::string::npos) << "no token in the output";
}

// Only the access token is overwritten; the refresh token from SetUp stays. No snapshot is stored
// first, so an absent key afterwards means the run wrote none.
TEST_F(WidgetTickProcess, TheWidgetRefreshTaskWritesNothingWhileNobodyIsSignedIn) {
  auto keychain = std::move(*KeychainStore::open(dir.dataDir().keychainFile()));
  ASSERT_TRUE(keychain->write("__access_token__", ""));
  CallbackRun run = runBackground(dir.path(), server.port(), "com.plannora.app.WidgetRefresh", "");
  ASSERT_EQ(run.status, 0) << "the scheduler is told the run is done: " << run.output;
  EXPECT_NE(run.output.find("No access token found, cannot refresh widget"), std::string::npos) << run.output;
  EXPECT_FALSE(store->getString("_todoSnapshotJson").value());
  EXPECT_FALSE(store->getString("_glanceSnapshotJson").value());
}

}  // namespace
}  // namespace widget_callback_process_test
}  // namespace plannora::testing
