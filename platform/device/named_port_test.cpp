/*
 * Tests the named ports through a real socket in a fresh data directory. A test opens a
 * ReceivePort under a name, sends to that name with sendToPort(), then runs the loop in the
 * fixture so that the port's callback can fire. Refused names and names without a listener are
 * checked through return values, with no loop run.
 */
#include "platform/device/named_port.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace named_port_test {
namespace {

class NamedPortTest : public ::testing::Test {
 protected:
  // Runs the loop until `done` holds (socket readiness comes from the kernel, not the clock).
  template <class F>
  void runUntil(F done) {
    // At most 200 waits of 10 ms, so a message that never arrives fails the test after about two
    // seconds instead of hanging it.
    for (int i = 0; i < 200 && !done(); ++i) io.run_one_for(std::chrono::milliseconds(10));
    // An io_context that ran out of work is stopped, and later runs would return at once without
    // this restart.
    io.restart();
  }

  TempDataDir temp;
  boost::asio::io_context io;
};

TEST_F(NamedPortTest, MessagesReachTheRegisteredPort) {
  std::vector<std::string> got;
  auto port = ReceivePort::open(temp.path(), "pomodoro_widget_sync", io.get_executor(),
                                [&](std::string m) { got.push_back(std::move(m)); });
  ASSERT_TRUE(port) << port.error().message;
  EXPECT_TRUE(sendToPort(temp.path(), "pomodoro_widget_sync", ""));
  EXPECT_TRUE(sendToPort(temp.path(), "pomodoro_widget_sync", "again"));
  // A successful send does not mean the callback has run; it runs on this loop.
  runUntil([&] { return got.size() == 2; });
  EXPECT_EQ(got, (std::vector<std::string>{"", "again"}));
}

TEST_F(NamedPortTest, SendingToANameNobodyListensOnIsDropped) {
  EXPECT_FALSE(sendToPort(temp.path(), "nobody", ""));
  {
    auto port = ReceivePort::open(temp.path(), "gone", io.get_executor(), [](std::string) {});
    ASSERT_TRUE(port);
  }
  EXPECT_FALSE(sendToPort(temp.path(), "gone", "")) << "a closed port removes its name";
  // The path is checked as well, since a leftover socket file could also make the send fail.
  EXPECT_FALSE(std::filesystem::exists(namedPortPath(temp.path(), "gone")));
}

TEST_F(NamedPortTest, ReRegisteringTakesTheNameAndTheOldPortLeavesItAlone) {
  int first = 0, second = 0;
  auto a = ReceivePort::open(temp.path(), "sync", io.get_executor(), [&](std::string) { ++first; });
  ASSERT_TRUE(a);
  auto b = ReceivePort::open(temp.path(), "sync", io.get_executor(), [&](std::string) { ++second; });
  ASSERT_TRUE(b);
  (*a)->close();  // must not unlink the newer port's socket
  EXPECT_TRUE(sendToPort(temp.path(), "sync", "x"));
  runUntil([&] { return second == 1; });
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(NamedPortTest, NamesWithPathsAreRefused) {
  for (std::string name : {"", "../x", "a/b", ".."}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ReceivePort::open(temp.path(), name, io.get_executor(), [](std::string) {}));
  }
}

}  // namespace
}  // namespace named_port_test
}  // namespace plannora
