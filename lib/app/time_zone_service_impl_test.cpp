// The time-zone service: a refresh stores the device zone and sets the local zone; a waiter
// gets the fresh zone, and gives up after 2 seconds when the platform never answers.
#include "lib/app/time_zone_service_impl.h"

#include <gtest/gtest.h>

#include "lib/shell/shell_stores_testing.h"
#include "platform/core/delay.h"
#include "platform/core/time_zone.h"
#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace time_zone_service_impl_test {
namespace {

using testing::ShellStores;

TEST(TimeZoneServiceImpl, ARefreshStoresTheZoneAndSetsItLocal) {
  ShellStores stores;
  std::string deviceZone = "America/New_York";
  auto service = std::make_shared<TimeZoneServiceImpl>(stores.preferences, [&]() -> Task<std::string> { co_return deviceZone; });
  ZonePin pin("UTC");
  EXPECT_EQ(service->getCurrentTimeZone(), "");  // fresh install
  stores.run(service->initializeTimeZones());
  EXPECT_EQ(service->getCurrentTimeZone(), "America/New_York");
  EXPECT_EQ(localTimeZoneId(), "America/New_York");

  // A zone the database does not know is stored but leaves the local zone as it was.
  deviceZone = "Mars/Olympus";
  stores.run(service->initializeTimeZones());
  EXPECT_EQ(service->getCurrentTimeZone(), "Mars/Olympus");
  EXPECT_EQ(localTimeZoneId(), "America/New_York");

  // A platform error keeps the stored zone.
  auto failing = std::make_shared<TimeZoneServiceImpl>(stores.preferences, []() -> Task<std::string> {
    throw std::runtime_error("no zone");
    co_return "";
  });
  stores.run(failing->initializeTimeZones());
  EXPECT_EQ(failing->getCurrentTimeZone(), "Mars/Olympus");
}

TEST(TimeZoneServiceImpl, AWaiterGetsTheFreshZoneOrGivesUpAfterTwoSeconds) {
  for (bool platformAnswers : {true, false}) {
    SCOPED_TRACE(platformAnswers ? "the platform answers after 1 s" : "the platform never answers");
    ShellStores stores;
    ZonePin pin("UTC");
    stores.preferences->setLocalTimeZone("Europe/Paris");
    auto service = std::make_shared<TimeZoneServiceImpl>(stores.preferences, [&]() -> Task<std::string> {
      co_await delay(platformAnswers ? std::chrono::seconds(1) : std::chrono::hours(1000));
      co_return "Asia/Tokyo";
    });
    spawn(stores.io.get_executor(), service->initializeTimeZones(), "refresh");
    std::optional<std::string> zone;
    spawn(stores.io.get_executor(), service->getCurrentTimeZoneAwaitingRefresh(),
          [&](std::exception_ptr, std::string z) { zone = z; });
    stores.manual->advance(std::chrono::milliseconds(999));
    EXPECT_FALSE(zone);
    stores.manual->advance(std::chrono::milliseconds(1001));
    ASSERT_TRUE(zone);
    EXPECT_EQ(*zone, platformAnswers ? "Asia/Tokyo" : "Europe/Paris");
    }
}

}  // namespace
}  // namespace time_zone_service_impl_test
}  // namespace plannora
