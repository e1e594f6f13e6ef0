// The running backend's end: SIGINT and SIGTERM stop it cleanly, with the database closed.
#include "backend_test_server.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

namespace plannora::testing {
namespace backend_lifecycle_test {
namespace {

TEST(BackendLifecycle, StopsCleanlyOnSigintAndSigterm) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
    BackendProcess server;
    server.signUp("student@example.com");
    EXPECT_EQ(server.stop(signal), 0);
    // The last connection's close checkpoints the write-ahead log and removes it.
    EXPECT_TRUE(std::filesystem::exists(server.dbPath()));
    EXPECT_FALSE(std::filesystem::exists(server.dbPath() + "-wal"));
  }
}

}  // namespace
}  // namespace backend_lifecycle_test
}  // namespace plannora::testing
