// RouteResult: what an opener awaits until its route closes.
#include "platform/ui/route_result.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

namespace plannora::ui {
namespace route_result_test {
namespace {

TEST(RouteResult, TheWaiterGetsTheValueAndLetsGoOfTheResult) {
  boost::asio::io_context io;
  auto r = std::make_shared<RouteResult>();
  std::optional<int> got;
  spawn(io.get_executor(), awaitResult<int>(r), [&](std::exception_ptr, std::optional<int> v) { got = v; });
  // Runs the coroutine up to its wait. An io_context that ran out of work stays stopped until
  // restart(), which the later poll depends on.
  io.poll();
  io.restart();
  EXPECT_FALSE(got.has_value());
  r->complete(5);
  r->complete(6);  // a route closes once
  io.poll();
  EXPECT_EQ(got, 5);
  // Only the test's own pointer is left: the coroutine and the listener have released theirs.
  EXPECT_EQ(r.use_count(), 1);
}

// A mismatched type reads as nullopt instead of throwing, just like an empty value.
TEST(RouteResult, ClosedWithoutAValueOrWithAnotherTypeReadsAsNone) {
  EXPECT_EQ(resultAs<int>(std::any()), std::nullopt);
  EXPECT_EQ(resultAs<int>(std::any(std::string("x"))), std::nullopt);
  EXPECT_EQ(resultAs<int>(std::any(3)), 3);
  EXPECT_FALSE(resultAs<std::any>(std::any()).has_value());
}

}  // namespace
}  // namespace route_result_test
}  // namespace plannora::ui
