// A new student without classes opens the calendar a second time and is offered the timetable
// scan: the sheet lies over the floating tab bar and its "Scan my timetable" and "No thanks" show
// in front of it, and a click on "No thanks" closes the sheet and leaves the student on the
// calendar. Light and dark, shots in build/browser/scan_offer/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_scan_offer_walk_test {
namespace {

TEST(BrowserScanOffer, ANewStudentDeclinesTheTimetableScanAboveTheTabBar) {
  BackendProcess backend(/*testHooks=*/true);
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "scan_offer";
  std::filesystem::remove_all(dir);
  for (const std::string theme : {"light", "dark"}) {
    SCOPED_TRACE(theme);
    HostProcess host({.backendUrl = backend.url(), .prepareDataDir = phoneIn(theme)});
    const boost::json::object seen = runWalk(
        "scan_offer_walk.mjs", {host.url(), backend.url(), dir.string(), theme, "nora." + theme + "@example.com"});
    ASSERT_FALSE(seen.empty());
    const std::string text = boost::json::serialize(seen);
    EXPECT_TRUE(seen.at("errors").as_array().empty()) << text;
    EXPECT_TRUE(seen.at("signedIn").as_bool()) << text;
    ASSERT_TRUE(seen.at("offered").as_bool()) << "the second opening of the calendar offers the scan: " << text;
    EXPECT_TRUE(seen.at("tabBarCovered").is_bool() && seen.at("tabBarCovered").as_bool())
        << "the sheet lies over the tab bar: " << text;
    for (const char* button : {"Scan my timetable", "No thanks"}) {
      SCOPED_TRACE(button);
      const auto& found = seen.at("buttons").as_object().at(button);
      ASSERT_TRUE(found.is_object()) << text;
      EXPECT_TRUE(found.at("onTop").as_bool()) << "nothing drawn over it, the tab bar neither: " << text;
    }
    EXPECT_TRUE(seen.at("closed").as_bool()) << "No thanks closes the sheet: " << text;
    EXPECT_TRUE(seen.at("stayed").as_bool()) << "and the student stays on the calendar: " << text;
    EXPECT_EQ(boost::json::serialize(seen.at("cardButtons")), "[true,true]")
        << "the No classes yet card's buttons lie above the tab bar: " << text;
    for (const auto& shot : seen.at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(dir / std::string(shot.at("file").as_string())));
  }
}

}  // namespace
}  // namespace browser_scan_offer_walk_test
}  // namespace plannora::testing
