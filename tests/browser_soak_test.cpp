// The host through a whole school day with the page open: the demo student signed in, the App's
// clock moved (test hooks) from a weekday's early morning, before the first class, into and out
// of every class, through the evening and midnight to the next morning, in ten-minute steps,
// with the widgets asked for at every step and the calendar opened every three hours. Whatever
// runs on the time of day (the class in progress, the Live Activity, the widgets' timelines,
// reminders, background runs) takes its paths. The host must answer throughout and exit cleanly
// when stopped: under the sanitizers in the test build, and as the run command builds it
// (PLANNORA_PROGRAMS_DIR).
#include <gtest/gtest.h>
#include <signal.h>

#include <boost/json.hpp>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_soak_test {
namespace {

// Seconds from now to the next weekday's 05:00 (local time, as the App sees it), at least a
// minute ahead, so the soak starts before the day's first class whatever the hour of the run.
long secondsToNextSchoolMorning() {
  const std::time_t now = std::time(nullptr);
  for (int days = 0; days < 8; ++days) {
    std::tm at{};
    localtime_r(&now, &at);
    at.tm_mday += days;
    at.tm_hour = 5;
    at.tm_min = 0;
    at.tm_sec = 0;
    at.tm_isdst = -1;
    const std::time_t morning = std::mktime(&at);
    std::tm day{};
    localtime_r(&morning, &day);
    if (morning - now >= 60 && day.tm_wday >= 1 && day.tm_wday <= 5) return static_cast<long>(morning - now);
  }
  return 0;
}

TEST(BrowserSoak, TheHostLivesThroughASchoolDayAndExitsCleanly) {
  // Minutes of walking: part of every test run; PLANNORA_SOAK=0 leaves it out of a local one.
  if (const char* wanted = std::getenv("PLANNORA_SOAK"); wanted && std::string(wanted) == "0")
    GTEST_SKIP() << "PLANNORA_SOAK=0 leaves the day's walk out";
  BackendProcess backend;
  ASSERT_FALSE(backend.demoEmail().empty());
  const Session session = signIn(backend);
  ASSERT_FALSE(session.accessToken.empty());
  HostProcess host({.backendUrl = backend.url(),
                    .prepareDataDir = [&](const std::string& dir) { plantSession(dir, session, false); },
                    .testHooks = true});
  const std::filesystem::path shots = std::filesystem::path(buildDir()) / "browser" / "soak";
  std::filesystem::remove_all(shots);

  constexpr int kHours = 27, kStepMinutes = 10;
  CommandResult run = runBrowserScript(
      "soak_walk.mjs", {host.url(), std::to_string(secondsToNextSchoolMorning()), std::to_string(kHours),
                        std::to_string(kStepMinutes), shots.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
  const std::string line = lastJsonLine(run.output);
  ASSERT_FALSE(line.empty()) << run.output;
  const auto result = boost::json::parse(line).as_object();
  const std::string text = boost::json::serialize(result);
  EXPECT_TRUE(result.at("errors").as_array().empty()) << text;
  EXPECT_EQ(result.at("steps").as_int64(), kHours * 60 / kStepMinutes) << text;
  EXPECT_EQ(result.at("widgetAnswers").as_int64(), result.at("steps").as_int64()) << text;
  EXPECT_GT(result.at("framesSeen").as_int64(), 0) << text;
  EXPECT_TRUE(result.at("screenAtEnd").as_bool()) << text;
  // A crash or a sanitizer report would end the host with a failure (or a signal) instead.
  EXPECT_EQ(host.stop(), 0) << "the host did not exit cleanly after the soak";
}

}  // namespace
}  // namespace browser_soak_test
}  // namespace plannora::testing
