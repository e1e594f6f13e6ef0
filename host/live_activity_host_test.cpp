/*
 * Exercises the payload rules, the version count and the settings directly on a LiveActivityHost,
 * without the channel. Each test starts from the same valid payload and changes copies of it, so a
 * refusal can be traced to the one thing that differs.
 */
#include "host/live_activity_host.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace plannora::host {
namespace live_activity_host_test {
namespace {

// A valid payload with all the keys sync demands. The teacher is empty on purpose of shape: a text
// may be empty but not missing. The end, 5000, lies after the start, 1000.
boost::json::object payload() {
  return {{"id", "c1"},          {"subjectName", "Maths"}, {"subjectColorHex", "#4A7BF7"}, {"room", "B12"},
          {"teacher", ""},       {"startEpochMs", 1000},   {"endEpochMs", 5000},           {"startLabel", "09:00"},
          {"endLabel", "10:00"}, {"hideDetails", false},   {"isDark", false}};
}

TEST(LiveActivityHost, SyncStartsUpdatesAndEnds) {
  LiveActivityHost live;
  EXPECT_FALSE(live.current());
  live.sync(payload());
  // The version starts at 0, so this first sync makes it 1.
  ASSERT_TRUE(live.current());
  EXPECT_EQ(live.current()->endMillis, 5000);
  EXPECT_EQ(live.version(), 1);
  live.sync(payload());  // the same class again changes nothing
  EXPECT_EQ(live.version(), 1);
  auto moved = payload();
  moved["room"] = "B14";
  live.sync(moved);
  // One differing field is enough for a new version: the room went from B12 to B14.
  EXPECT_EQ(live.version(), 2);
  EXPECT_NE(live.current()->payload.find("B14"), std::string::npos);
  live.sync(nullptr);  // no class now
  EXPECT_FALSE(live.current());
  live.sync(payload());
  live.end();
  EXPECT_FALSE(live.current());
}

TEST(LiveActivityHost, RefusesMalformedPayloads) {
  LiveActivityHost live;
  auto missing = payload();
  missing.erase("isDark");
  auto extra = payload();
  extra["colour"] = "red";
  auto wrongKind = payload();
  // The digits are right but the type is text, which is not converted.
  wrongKind["startEpochMs"] = "1000";
  auto reversed = payload();
  // 500 lies before the start of 1000, while keys and kinds stay valid, so only the order check
  // can refuse it.
  reversed["endEpochMs"] = 500;
  for (const boost::json::value& bad : {boost::json::value(missing), boost::json::value(extra),
                                        boost::json::value(wrongKind), boost::json::value(reversed),
                                        boost::json::value("class")}) {
    SCOPED_TRACE(boost::json::serialize(bad));
    EXPECT_THROW(live.sync(bad), std::invalid_argument);
  }
  // None of the refused payloads was stored on the way to its exception.
  EXPECT_FALSE(live.current());
}

TEST(LiveActivityHost, SettingsRestyleOrTurnTheFeatureOff) {
  LiveActivityHost live;
  live.sync(payload());
  live.applySettings(boost::json::object{{"enabled", true}, {"hideDetails", true}, {"isDark", true}});
  ASSERT_TRUE(live.current());
  // Parsed rather than searched as text, so the check does not depend on how the JSON is laid out.
  const auto shown = boost::json::parse(live.current()->payload);
  EXPECT_TRUE(shown.at("hideDetails").as_bool());
  EXPECT_TRUE(shown.at("isDark").as_bool());
  live.applySettings(boost::json::object{{"enabled", false}, {"hideDetails", true}, {"isDark", true}});
  EXPECT_FALSE(live.current());
  live.sync(payload());  // off: nothing starts
  EXPECT_FALSE(live.current());
  EXPECT_THROW(live.applySettings(boost::json::object{{"enabled", "yes"}}), std::invalid_argument);
}

}  // namespace
}  // namespace live_activity_host_test
}  // namespace plannora::host
