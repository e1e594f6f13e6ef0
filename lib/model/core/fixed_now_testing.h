#pragma once
// Test helper: pins the local time zone and installs a manual clock standing at a given local
// wall time, for tests of rules that read "now". Both are restored when it goes.
#include <memory>
#include <string_view>

#include <boost/asio/io_context.hpp>

#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/core/test_loop.h"
#include "platform/core/zone_pin_testing.h"

namespace plannora {

class FixedNow {
 public:
  FixedNow(std::string_view zone, int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
      : zone_(zone),
        clock_(std::make_shared<ManualClock>(
            io_, DateTime::local(year, month, day, hour, minute, second).microsecondsSinceEpoch())),
        scoped_(clock_) {}

  ManualClock& clock() { return *clock_; }
  boost::asio::io_context& io() { return io_; }

 private:
  boost::asio::io_context io_;
  ZonePin zone_;
  std::shared_ptr<ManualClock> clock_;
  ScopedClockForTesting scoped_;
};

}  // namespace plannora
