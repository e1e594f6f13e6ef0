// The route gallery: with the demo backend behind it, headless Chromium signs the demo student
// in through the sign-in screen, then opens every route of the App's route table through the
// host page's route menu and leaves one PNG per route in build/browser/routes/. No route may show a blank screen or the router's error page. The table
// is walked in shards, each with its own backend and host, so that they run side by side.
// PLANNORA_GALLERY_THEME=dark walks the table in the dark theme instead, into
// build/browser/routes_dark/, to look over what a dark phone shows.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_route_gallery_test {
namespace {

constexpr int kShards = 4;

bool galleryInDark() {
  const char* theme = std::getenv("PLANNORA_GALLERY_THEME");
  return theme && std::string(theme) == "dark";
}

class BrowserRouteGallery : public ::testing::TestWithParam<int> {};

TEST_P(BrowserRouteGallery, EveryRouteOpensAScreenThatIsNeitherBlankNorAnError) {
  const int shard = GetParam();
  const bool dark = galleryInDark();
  BackendProcess backend;
  // The account's own setting wins over the phone's once signed in: both say the same.
  if (dark) ASSERT_TRUE(setDarkMode(backend, signIn(backend), true));
  HostProcess host({.backendUrl = backend.url(),
                    .prepareDataDir = [dark](const std::string& dir) { prepareDevice(dir, dark); }});
  // Shards share the directory (their routes, and so their files, are disjoint).
  std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / (dark ? "routes_dark" : "routes");
  std::filesystem::create_directories(dir);

  CommandResult run = runBrowserScript("route_gallery.mjs",
                                       {host.url(), dir.string(), std::to_string(shard), std::to_string(kShards),
                                        backend.demoEmail(), backend.demoPassword()});
  ASSERT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
  std::string line = lastJsonLine(run.output);
  ASSERT_FALSE(line.empty()) << run.output;
  auto result = boost::json::parse(line).as_object();
  EXPECT_TRUE(result.at("errors").as_array().empty()) << line;
  // A route that never stops drawing is shot as it is; say which, as a lead if its shot is odd.
  if (const auto* busy = result.if_contains("busy"); busy && !busy->as_array().empty())
    std::cout << "routes still animating when shot: " << boost::json::serialize(*busy) << "\n";
  const auto& shots = result.at("shots").as_array();
  EXPECT_GT(result.at("routes").as_int64(), 80) << "the route table lists every screen";
  const auto routes = static_cast<std::size_t>(result.at("routes").as_int64());
  EXPECT_EQ(shots.size(), (routes + kShards - 1 - shard) / kShards);
  std::set<std::string> screens;
  for (const auto& value : shots) screens.insert(boost::json::serialize(value.at("texts")));
  EXPECT_GT(screens.size(), shots.size() / 2) << "the routes must show their own screens, not one and the same";
  for (const auto& value : shots) {
    const auto& shot = value.as_object();
    std::string route(shot.at("route").as_string());
    SCOPED_TRACE(route);
    EXPECT_FALSE(shot.at("blank").as_bool()) << boost::json::serialize(shot);
    EXPECT_FALSE(shot.at("error").as_bool()) << boost::json::serialize(shot);
    std::filesystem::path png = dir / std::string(shot.at("file").as_string());
    EXPECT_TRUE(std::filesystem::exists(png));
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, BrowserRouteGallery, ::testing::Range(0, kShards));

}  // namespace
}  // namespace browser_route_gallery_test
}  // namespace plannora::testing
