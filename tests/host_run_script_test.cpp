// The run command's last step (scripts/serve.sh, which scripts/run.sh runs after building):
// when one of the two programs cannot listen, both are stopped and the user is told which and why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "host_test_http.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace {

TEST(RunCommand, StopsBothAndSaysWhyWhenTheHostsPortIsInUse) {
  BusyPort taken;  // another program holds the host's port
  int backendPort = freeLoopbackPort();
  char pattern[] = "/tmp/plannora-run-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string data = pattern;

  ProgramRun run = runProgram("/usr/bin/env",
                              {"PLANNORA_PORT=" + std::to_string(taken.port()),
                               "PLANNORA_BACKEND_PORT=" + std::to_string(backendPort), "PLANNORA_DATA_DIR=" + data,
                               "bash", std::string(PLANNORA_SOURCE_DIR) + "/scripts/serve.sh", buildDir()},
                              "Plannora is running");
  std::filesystem::remove_all(data);

  EXPECT_FALSE(run.killed) << "the run command went on with a host that cannot listen:\n" << run.output;
  EXPECT_EQ(run.exitCode, 1) << run.output;
  const std::string port = std::to_string(taken.port());
  EXPECT_NE(run.output.find("run: plannora-host could not start (exit 1): plannora-host: cannot listen on 127.0.0.1:" +
                            port + ": Address already in use"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("run: port " + port + " is in use; stop what uses it or choose another one with "
                            "PLANNORA_PORT=PORT"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Plannora stopped"), std::string::npos) << run.output;
  EXPECT_EQ(httpGet(backendPort, "/").status, 0) << "the backend was left running";
}

}  // namespace
}  // namespace plannora::testing
