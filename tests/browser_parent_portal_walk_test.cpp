// A parent in Chromium against plannora-backend with its test hooks: the sign-up with the mailed
// code from the outbox, the join code a student accepts, and on through the linked step, the
// notifications question and "all set" to the portal's home; the portal's tabs and profile, sign out and in again. The sign-up steps, the onboarding, the
// terms dialog, the profile tab and the linked-account screen with its form are shot in the light
// and the dark theme into build/browser/parent_portal/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <functional>

#include "host_test_server.h"

namespace plannora::testing {
namespace browser_parent_portal_walk_test {
namespace {

boost::json::object walk(const BackendProcess& backend, const HostProcessOptions& options, const char* theme,
                         const char* mode) {
  HostProcess host(options);
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "parent_portal";
  CommandResult run = runBrowserScript("parent_portal_walk.mjs",
                                       {host.url(), backend.url(), dir.string(), theme, mode, "pat@example.com"});
  EXPECT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
  const std::string line = lastJsonLine(run.output);
  EXPECT_FALSE(line.empty()) << run.output;
  if (line.empty()) return {};
  return boost::json::parse(line).as_object();
}

TEST(BrowserParentPortal, SignUpWithTheMailedCodeThenOutAndInAgain) {
  BackendProcess backend(/*testHooks=*/true);
  std::filesystem::remove_all(std::filesystem::path(buildDir()) / "browser" / "parent_portal");

  auto light = walk(backend, {.backendUrl = backend.url()}, "light", "walk");
  ASSERT_FALSE(light.empty());
  const std::string seen = boost::json::serialize(light);
  EXPECT_TRUE(light.at("errors").as_array().empty()) << seen;
  EXPECT_TRUE(light.at("signedUp").as_bool()) << seen;
  EXPECT_TRUE(light.at("verified").as_bool()) << "the mailed code leads on to why families: " << seen;
  EXPECT_TRUE(light.at("joinCode").as_bool()) << seen;
  EXPECT_TRUE(light.at("linked").as_bool()) << "the student's accept shows the linked step: " << seen;
  EXPECT_TRUE(light.at("notifications").as_bool()) << "Continue on the linked step leads on: " << seen;
  EXPECT_TRUE(light.at("allSet").as_bool()) << seen;
  EXPECT_TRUE(light.at("home").as_bool()) << "the portal's home shows the linked student: " << seen;
  EXPECT_TRUE(light.at("homeAsked").as_bool())
      << "after \"Not Now\" in the sign-up, the home asks the system for notifications once: " << seen;
  EXPECT_TRUE(light.at("portal").as_bool()) << seen;
  EXPECT_TRUE(light.at("profile").as_bool()) << seen;
  EXPECT_TRUE(light.at("signedOut").as_bool()) << seen;
  EXPECT_TRUE(light.at("signedIn").as_bool()) << "a parent signs in again into the portal: " << seen;
  EXPECT_FALSE(light.at("askedAgain").as_bool()) << "with the permission given, nothing asks again: " << seen;

  // The same screens in both themes, for the pictures side by side.
  auto lightLook = walk(backend, {.backendUrl = backend.url(), .prepareDataDir = phoneIn("light")}, "light", "look");
  auto dark = walk(backend, {.backendUrl = backend.url(), .prepareDataDir = phoneIn("dark")}, "dark", "look");
  for (const auto* look : {&lightLook, &dark}) {
    ASSERT_FALSE(look->empty());
    EXPECT_TRUE(look->at("errors").as_array().empty()) << boost::json::serialize(*look);
    EXPECT_TRUE(look->at("profile").as_bool()) << boost::json::serialize(*look);
  }
  for (const auto* shots : {&light.at("shots").as_array(), &lightLook.at("shots").as_array(), &dark.at("shots").as_array()})
    for (const auto& shot : *shots)
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(buildDir()) / "browser" / "parent_portal" /
                                          std::string(shot.at("file").as_string())));
}

}  // namespace
}  // namespace browser_parent_portal_walk_test
}  // namespace plannora::testing
