// The host page's script hands presses in the App's pointer areas over as pointer events, with a
// mouse and with a finger, in headless Chromium (pointer_handover.mjs serves the real script with
// a fixed screen and records what it POSTs to /input).
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "host_test_server.h"

namespace plannora::testing {
namespace browser_pointer_handover_test {
namespace {

std::vector<std::string> step(const boost::json::object& steps, const char* name) {
  std::vector<std::string> out;
  for (const auto& m : steps.at(name).as_array()) out.emplace_back(m.as_string());
  return out;
}

// The phases of a handed-over press: down on `downOn`, at least one move, up; nothing else.
void expectHandedOver(const std::vector<std::string>& messages, const std::string& downOn) {
  ASSERT_GE(messages.size(), 3u);
  EXPECT_EQ(messages.front(), "pointer:down:" + downOn);
  EXPECT_TRUE(messages.back().starts_with("pointer:up:")) << messages.back();
  for (std::size_t i = 1; i + 1 < messages.size(); ++i)
    EXPECT_TRUE(messages[i].starts_with("pointer:move:")) << messages[i] << " (no tap after a drag)";
}

TEST(BrowserPointerHandover, DragsWithAMouseAndAFingerReachTheAppAsPointerEvents) {
  CommandResult run = runBrowserScript("pointer_handover.mjs", {std::string(PLANNORA_SOURCE_DIR) + "/host/web/app.js"});
  ASSERT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
  std::string line = lastJsonLine(run.output);
  ASSERT_FALSE(line.empty()) << run.output;
  auto result = boost::json::parse(line).as_object();
  EXPECT_TRUE(result.at("errors").as_array().empty()) << line;
  const auto& steps = result.at("steps").as_object();

  EXPECT_EQ(step(steps, "quickClick"), (std::vector<std::string>{"tap::n3"})) << "a quick click stays a tap";
  expectHandedOver(step(steps, "mouseHoldAndDrag"), "n3");
  expectHandedOver(step(steps, "mouseSwipe"), "n2");
  EXPECT_EQ(step(steps, "clickOutside"), (std::vector<std::string>{"tap::n4"})) << "outside the areas nothing changes";
  expectHandedOver(step(steps, "fingerHoldAndDrag"), "n3");
  EXPECT_EQ(step(steps, "fingerTap"), (std::vector<std::string>{"tap::n3"}));
}

}  // namespace
}  // namespace browser_pointer_handover_test
}  // namespace plannora::testing
