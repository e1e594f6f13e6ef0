// The host page's script shows frames that come as changes and keeps what the user types across
// a rebuild, in headless Chromium (page_frames.mjs serves the real scripts with a
// stand-in event stream it drives, and records what the page POSTs to /input).
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "host_test_server.h"

namespace plannora::testing {
namespace browser_page_frames_test {
namespace {

// Runs a scripted browser session once and judges its report: the script's last JSON line is
// parsed into an object, and its "checks" entries are compared with fixed values in groups, from
// patching through rebuilds and reorders to pacing. The browser work is over before the first
// comparison, so a failed EXPECT changes nothing that follows it. Lists of strings go through a
// helper that keeps their order and throws if the value is not an array or an element is not a
// string.
std::vector<std::string> strings(const boost::json::value& v) {
  std::vector<std::string> out;
  for (const auto& s : v.as_array()) out.emplace_back(s.as_string());
  return out;
}

TEST(BrowserPageFrames, ChangesPatchTheScreenAndTypingSurvivesARebuildOfTheField) {
  const std::string web = std::string(PLANNORA_SOURCE_DIR) + "/host/web";
  CommandResult run = runBrowserScript("page_frames.mjs", {web});
  // The ASSERTs stop the test here because later steps need a report: parsing an empty line would
  // throw and hide the script's output.
  ASSERT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
  std::string line = lastJsonLine(run.output);
  ASSERT_FALSE(line.empty()) << run.output;
  // Held by value: parse returns a temporary, and the references taken below point into this
  // object.
  auto result = boost::json::parse(line).as_object();
  EXPECT_TRUE(result.at("errors").as_array().empty()) << line;
  // Looking up a missing key with at() throws, so a check the script leaves out fails the test
  // instead of passing unnoticed.
  const auto& checks = result.at("checks").as_object();

  EXPECT_EQ(checks.at("patchedText"), "Taps: 1") << line;
  EXPECT_EQ(checks.at("patchedVersion"), 2);
  EXPECT_EQ(checks.at("untouchedNodeKept"), true) << "only the changed element is replaced";
  EXPECT_EQ(checks.at("attributesTaken"), "color:red|y") << "an element's attributes alone";
  EXPECT_EQ(checks.at("contentKept"), true);
  EXPECT_EQ(checks.at("panelShown"), true);
  EXPECT_EQ(checks.at("versionAfterPanel"), 4);

  EXPECT_EQ(checks.at("gapIgnored"), true) << "a change over a frame the page never saw is not applied";
  EXPECT_EQ(checks.at("streamsAfterGap"), 2) << "the page opens its stream again for a whole screen";
  EXPECT_EQ(checks.at("wholeAfterGap"), true);
  // The count is cumulative: 2 after the gap, so 3 means the unknown element caused exactly one
  // more opening.
  EXPECT_EQ(checks.at("streamsAfterUnknownElement"), 3);

  const auto& tap = checks.at("tap").as_object();
  EXPECT_EQ(tap.at("id"), "n2") << line;
  // to_number accepts whole and fractional JSON numbers alike, where as_double would throw on a
  // plain 20; the tolerance of 1 admits 19 to 21.
  EXPECT_NEAR(tap.at("x").to_number<double>(), 20, 1) << "where on the screen, for when n2 is gone";
  EXPECT_NEAR(tap.at("y").to_number<double>(), 10, 1);
  EXPECT_EQ(tap.at("frame"), 7) << "the frame the page showed, so a newer one's banner does not take the tap";

  EXPECT_EQ(checks.at("focusedAfterRebuild"), "n9") << "the field in the old one's place takes the focus";
  EXPECT_EQ(checks.at("valueAfterRebuild"), "Ess") << "and what was typed";
  EXPECT_EQ(strings(checks.at("textForNewField")), (std::vector<std::string>{"n9:Ess"}))
      << "the App hears the text for the new field";
  // Each entry carries the field's whole text, not the key pressed: "Ess" grows to "Essa", then
  // "Essay".
  EXPECT_EQ(strings(checks.at("typedAfterRebuild")), (std::vector<std::string>{"n9:Essa", "n9:Essay"}))
      << "no keystroke lost";
  const auto& spot = checks.at("textSpot").as_object();
  EXPECT_TRUE(spot.contains("x") && spot.contains("y")) << "typed text says where its field is";

  EXPECT_EQ(checks.at("focusedAfterShift"), "n11") << "the field like the typed one, not the one at its spot";
  // The empty n10 matters as much as n11: it shows the text was not also put into the other field.
  EXPECT_EQ(strings(checks.at("valuesAfterShift")), (std::vector<std::string>{"n10:", "n11:Essay"})) << line;
  EXPECT_EQ(strings(checks.at("textAfterShift")), (std::vector<std::string>{"n11:Essay"}));

  EXPECT_EQ(strings(checks.at("orderAfterReorder")), (std::vector<std::string>{"n4", "n11", "n10", "n2"}));
  EXPECT_EQ(checks.at("nodesKeptAfterReorder"), true) << "kept and moved elements keep their nodes";
  EXPECT_EQ(checks.at("focusedAfterReorder"), "n11") << "the typed field keeps the focus though it moved";
  // Listed in the new order, n11 before n10, as in orderAfterReorder.
  EXPECT_EQ(strings(checks.at("valuesAfterReorder")), (std::vector<std::string>{"n11:Essay", "n10:Room 4"}))
      << "the typed text stays, the other field takes the App's value";
  EXPECT_TRUE(checks.at("textAfterReorder").as_array().empty()) << "nothing to tell the App";
  EXPECT_EQ(checks.at("unknownKeptReopens"), true) << "a kept element the page lacks: a whole screen, nothing changed";
  EXPECT_EQ(checks.at("impossiblePatchReopens"), true) << "a patch the DOM refuses: a whole screen";

  EXPECT_EQ(checks.at("offsetOnceShown"), 700)
      << "a view scrolled by the App while its tab was in the background stands there once shown, not at the start";
  // Compared whole and in order: the entries step from 15 straight to 17, so one reading 16 would
  // fail.
  EXPECT_EQ(strings(checks.at("pacing")),
            (std::vector<std::string>{"15:Taps: 2", "15:Taps: 2", "17:Taps: 4", "17:Taps: 4"}))
      << "one frame per paint: the frames that came meanwhile are shown after it, together, behind the tasks "
         "queued for after the paint; a new stream drops those still waiting";
}

}  // namespace
}  // namespace browser_page_frames_test
}  // namespace plannora::testing
