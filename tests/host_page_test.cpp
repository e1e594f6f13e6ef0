// The host end to end in a real browser: plannora-host serves the App's screen, Chromium shows
// it in the phone frame, and taps (POSTed or clicked) come back as a new screen: the update
// dialogs of a build the server says is too old.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "host_test_server.h"

namespace plannora::testing {
namespace host_page_test {
namespace {

TEST(HostPage, ShowsThePhoneScreenAndTapsRoundTripThroughTheApp) {
  HostProcess host({.dataFiles = {{"sdk_settings.json", R"({"build_number": "120"})"},
                                  {"remote_config.json", R"({"APPLICATION_SOFT_UPDATE_VERSION_IOS": 125})"}}});
  CommandResult run = runBrowserScript("host_page.mjs", {host.url(), host.dataDir()});
  ASSERT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
  std::string line = lastJsonLine(run.output);
  ASSERT_FALSE(line.empty()) << run.output;
  auto r = boost::json::parse(line).as_object();

  EXPECT_EQ(r.at("screen").at("width").as_int64(), 393);
  EXPECT_EQ(r.at("screen").at("height").as_int64(), 852);
  EXPECT_EQ(boost::json::serialize(r.at("widgets")),
            R"(["lessonwidgets-current","lessonwidgets-glance","dueswidget","focuswidget","agendawidget"])");
  EXPECT_TRUE(r.at("firstPage").as_bool()) << "signed out, the splash screen sends the user to onboarding";
  const std::string afterPost(r.at("afterPost").as_string());
  EXPECT_EQ(afterPost.find("Update Available"), std::string::npos) << "\"Later\" closes the dialog";
  EXPECT_NE(afterPost.find("Who's this for?"), std::string::npos);
  EXPECT_TRUE(r.at("sameNode").as_bool()) << "the screen is patched in place, not replaced";
  EXPECT_EQ(boost::json::serialize(r.at("patchedAsWhole")), "[true,true]")
      << "the patched screen is the host's whole screen, after the dialog closed and at the end";
  const std::string afterClick(r.at("afterClick").as_string());
  EXPECT_NE(afterClick.find("Update Required"), std::string::npos) << "the required dialog stays up";
  EXPECT_NE(r.at("storePrompt").as_string(), "") << "\"Update Now\" opens the store page";
  EXPECT_TRUE(r.at("iconFont").as_bool()) << "the host serves the icon font (scripts/setup.sh installs it)";
  EXPECT_TRUE(r.at("errors").as_array().empty()) << line;
}

}  // namespace
}  // namespace host_page_test
}  // namespace plannora::testing
