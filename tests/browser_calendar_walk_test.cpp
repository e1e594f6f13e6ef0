// The calendar in Chromium against the demo backend, signed in as the demo student: a day with
// a class, the drawer, the week and month views, the next month and back, and a day opened from
// the month. Every view is shot in the light and the dark theme into build/browser/calendar_walk/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace {

boost::json::object walk(const BackendProcess& backend, const Session& session, bool dark, const char* mode) {
  HostProcess host({.backendUrl = backend.url(),
                    .prepareDataDir = [&](const std::string& dir) { plantSession(dir, session, dark); }});
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "calendar_walk";
  return runWalk("calendar_walk.mjs", {host.url(), dir.string(), dark ? "dark" : "light", mode});
}

TEST(BrowserCalendar, DaysWeeksAndMonths) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoEmail().empty());
  const Session session = signIn(backend);
  ASSERT_FALSE(session.accessToken.empty());
  std::filesystem::remove_all(std::filesystem::path(buildDir()) / "browser" / "calendar_walk");

  auto light = walk(backend, session, false, "walk");
  ASSERT_FALSE(light.empty());
  const std::string all = boost::json::serialize(light);
  EXPECT_TRUE(light.at("errors").as_array().empty()) << all;
  const auto& months = light.at("months").as_array();
  ASSERT_EQ(months.size(), 3u) << all;
  EXPECT_NE(months[0], months[1]) << "the next month: " << all;
  EXPECT_EQ(months[0], months[2]) << "and back: " << all;
  EXPECT_TRUE(light.at("dayOpened").as_bool()) << all;
  EXPECT_FALSE(light.at("classTime").as_string().empty()) << "a day with a class is drawn with its times: " << all;

  ASSERT_TRUE(setDarkMode(backend, session, true));
  auto dark = walk(backend, session, true, "look");
  ASSERT_FALSE(dark.empty());
  EXPECT_TRUE(dark.at("errors").as_array().empty()) << boost::json::serialize(dark);
  for (const auto& shot : dark.at("shots").as_array())
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(buildDir()) / "browser" / "calendar_walk" /
                                        std::string(shot.at("file").as_string())));
}

}  // namespace
}  // namespace plannora::testing
