// The welcome wizard in Chromium against the demo backend: the demo student signs in through the
// sign-in screen, then the wizard is opened through the host page's route menu: its three steps, the school-year set-up with a
// rotation, the class form, the review and the success screen with the walkthrough question;
// then the parent's slides.
// Shot in the light and the dark theme into build/browser/welcome-walk/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_welcome_walk_test {
namespace {

TEST(BrowserWelcomeWalk, TheWizardsPagesInBothThemes) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoEmail().empty());
  const Session session = signIn(backend);
  ASSERT_FALSE(session.accessToken.empty());
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "welcome-walk";
  std::filesystem::remove_all(dir);

  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    ASSERT_TRUE(setDarkMode(backend, session, dark));
    HostProcess host({.backendUrl = backend.url(),
                      .prepareDataDir = [&](const std::string& d) { prepareDevice(d, dark); }});
    CommandResult run = runBrowserScript("welcome_walk.mjs", {host.url(), dir.string(), dark ? "dark" : "light",
                                                              backend.demoEmail(), backend.demoPassword()});
    EXPECT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
    const std::string line = lastJsonLine(run.output);
    ASSERT_FALSE(line.empty()) << run.output;
    const auto result = boost::json::parse(line).as_object();
    const std::string seen = boost::json::serialize(result);
    EXPECT_TRUE(result.at("errors").as_array().empty()) << seen;
    for (const char* step : {"welcome_name", "welcome_study", "welcome_schedule", "welcome_setup",
                             "welcome_setup_rotation", "welcome_class_form", "welcome_review", "welcome_success",
                             "welcome_walkthrough", "parent_slides"}) {
      const auto* reached = result.at("reached").as_object().if_contains(step);
      EXPECT_TRUE(reached && reached->as_bool()) << step << ": " << seen;
    }
    for (const auto& shot : result.at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(dir / std::string(shot.at("file").as_string())));
  }
}

}  // namespace
}  // namespace browser_welcome_walk_test
}  // namespace plannora::testing
