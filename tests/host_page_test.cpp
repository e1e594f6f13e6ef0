// The host end to end in a real browser: plannora-host serves the App's screen, Chromium shows
// it in the phone frame, and taps (POSTed or clicked) come back as a new screen.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "host_test_server.h"

namespace plannora::testing {
namespace {

TEST(HostPage, ShowsThePhoneScreenAndTapsRoundTripThroughTheApp) {
  HostProcess host;
  CommandResult run = runBrowserScript("host_page.mjs", {host.url()});
  ASSERT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
  std::string line = lastJsonLine(run.output);
  ASSERT_FALSE(line.empty()) << run.output;
  auto r = boost::json::parse(line).as_object();

  EXPECT_EQ(r.at("screen").at("width").as_int64(), 393);
  EXPECT_EQ(r.at("screen").at("height").as_int64(), 852);
  EXPECT_EQ(boost::json::serialize(r.at("widgets")),
            R"(["lessonwidgets","dueswidget","focuswidget","agendawidget"])");
  EXPECT_TRUE(r.at("hasName").as_bool());
  EXPECT_EQ(r.at("backendLine").as_string(), "Backend: http://127.0.0.1:9");
  EXPECT_EQ(r.at("afterPost").as_string(), "Taps: 1");
  EXPECT_EQ(r.at("afterClick").as_string(), "Taps: 2");
  EXPECT_TRUE(r.at("sameNode").as_bool()) << "the screen is patched in place, not replaced";
  EXPECT_TRUE(r.at("iconFont").as_bool()) << "the host serves the icon font (scripts/setup.sh installs it)";
  EXPECT_TRUE(r.at("errors").as_array().empty()) << line;
}

}  // namespace
}  // namespace plannora::testing
