// The run command's last step (scripts/serve.sh, which scripts/run.sh runs after building):
// when one of the two programs cannot listen, both are stopped and the user is told which and why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "host_test_http.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace host_run_script_test {
namespace {

TEST(RunCommand, StopsBothAndSaysWhichCannotListen) {
  struct Case {
    const char* program;   // the one whose port another program holds
    const char* variable;  // the setting that chooses its port
  };
  const Case cases[] = {{"plannora-host", "PLANNORA_PORT"}, {"plannora-backend", "PLANNORA_BACKEND_PORT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    BusyPort taken;
    bool hostBusy = std::string(c.variable) == "PLANNORA_PORT";
    int hostPort = hostBusy ? taken.port() : freeLoopbackPort();
    int backendPort = hostBusy ? freeLoopbackPort() : taken.port();
    char pattern[] = "/tmp/plannora-run-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string data = pattern;

    ProgramRun run = runProgram("/usr/bin/env",
                                {"PLANNORA_PORT=" + std::to_string(hostPort),
                                 "PLANNORA_BACKEND_PORT=" + std::to_string(backendPort), "PLANNORA_DATA_DIR=" + data,
                                 "bash", std::string(PLANNORA_SOURCE_DIR) + "/scripts/serve.sh", buildDir()},
                                "Plannora is running");
    std::filesystem::remove_all(data);

    EXPECT_FALSE(run.killed) << "the run command went on with a program that cannot listen:\n" << run.output;
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::string port = std::to_string(taken.port());
    EXPECT_NE(run.output.find(std::string("run: ") + c.program + " could not start (exit 1): " + c.program +
                              ": cannot listen on 127.0.0.1:" + port),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("run: port " + port + " is in use; stop what uses it or choose another one with " +
                              c.variable + "=PORT"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Plannora stopped"), std::string::npos) << run.output;
    // Neither program is left behind.
    EXPECT_EQ(httpGet(hostBusy ? backendPort : hostPort, "/").status, 0) << "a server was left running";
  }
}

}  // namespace
}  // namespace host_run_script_test
}  // namespace plannora::testing
