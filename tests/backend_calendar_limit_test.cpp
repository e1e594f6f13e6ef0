// The running backend bounds one calendar answer: a range holding more entries than one
// answer carries is refused with a message saying to ask for less; a shorter one is served.
#include "backend_test_server.h"

#include <gtest/gtest.h>

namespace plannora::testing {
namespace backend_calendar_limit_test {
namespace {

using boost::json::value;

TEST(BackendCalendarLimit, ARangeWithMoreThanTwoThousandEntriesIsRefused) {
  BackendProcess server;
  auto [token, refresh] = server.signUp("busy@example.com");
  // Six daily classes for a year: 2,196 entries.
  for (int i = 0; i < 6; ++i) {
    const std::string hour = std::to_string(10 + i);
    ASSERT_EQ(server.send("POST", "/user-schedule",
                          value{{"entity_type", "CLASS"}, {"type", "DAILY"},
                                {"start_time", "2025-01-01T" + hour + ":00:00.000"},
                                {"end_time", "2025-01-01T" + hour + ":45:00.000"}, {"meta_data", {{"module", "M" + hour}}}},
                          token)
                  .status,
              201);
  }
  auto year = server.call("GET", "/user-calendar/calendar?start_date=2025-01-01T00:00:00.000&end_date=2025-12-31T23:59:59.000",
                          "", token);
  EXPECT_EQ(year.status, 400);
  EXPECT_EQ(year.message(), "This range holds more than 2000 entries. Ask for a shorter range.");
  auto months = server.call("GET", "/user-calendar/calendar?start_date=2025-01-01T00:00:00.000&end_date=2025-10-31T23:59:59.000",
                            "", token);
  ASSERT_EQ(months.status, 200);
  EXPECT_EQ(months.data().as_array().size(), 6u * 304);
}

}  // namespace
}  // namespace backend_calendar_limit_test
}  // namespace plannora::testing
