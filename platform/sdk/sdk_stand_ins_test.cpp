// The host's stand-ins for the outside services: the crash log file, remote configuration over
// its defaults and the data directory's file, the host settings file, a readiness that never
// answers, and an attribution channel whose failures never reach the app.
#include <fstream>
#include <sstream>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include "platform/core/delay.h"
#include "platform/core/test_loop.h"
#include "platform/device/temp_data_dir.h"
#include "platform/sdk/analytics_sink.h"
#include "platform/sdk/attribution_channel.h"
#include "platform/sdk/crash_reporter.h"
#include "platform/sdk/product_analytics_sink.h"
#include "platform/sdk/remote_config_source.h"
#include "platform/sdk/sdk_settings.h"
#include "platform/sdk/service_readiness.h"

namespace plannora {
namespace sdk_stand_ins_test {
namespace {

// A file that does not exist reads as an empty string, which the analytics test below relies on.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next line reads it. Earlier content is replaced.
void writeFile(const std::filesystem::path& file, std::string_view text) { std::ofstream(file) << text; }

// Sends one record before collection is enabled and two after it, then looks for their texts in
// the file. It searches for parts of the text because each record starts with the current time.
TEST(FileCrashReporter, WritesOnlyOnceCollectionIsEnabled) {
  TempDataDir dir;
  FileCrashReporter reporter(dir.path() / "crash_reports.log");
  reporter.recordError("early", "", "dropped");
  reporter.setCrashlyticsCollectionEnabled(true);
  reporter.recordError("SessionClearedException: first run", "runMain", "session cleared");
  reporter.log("[session] kept: splash");
  std::string text = readFile(dir.path() / "crash_reports.log");
  EXPECT_EQ(text.find("early"), std::string::npos);
  // The stack sits on its own indented line, which is why the expected text holds a line break.
  EXPECT_NE(text.find("non-fatal [session cleared] SessionClearedException: first run\n  at runMain"),
            std::string::npos);
  EXPECT_NE(text.find("log [session] kept: splash"), std::string::npos);
}

// Runs one fetch per case in a fresh directory and reads three keys as a number, a flag and text.
// The expected values show which layer answered: the file's value where it reads as the kind asked
// for, otherwise the default.
TEST(FileRemoteConfigSource, FileValuesWinOverDefaultsAfterAFetch) {
  struct Case {
    const char* note;
    const char* file;  // null: no file
    // The three values expected from getInt, getBool and getString after the fetch.
    std::int64_t force;
    bool block;
    std::string locales;
  };
  // In the second case "121" is text and still reads as 121. In the fourth, [1] is valid JSON but
  // no number, so the default 0 answers. In the last, the object comes back serialized without the
  // spaces of the source.
  const Case cases[] = {
      {"no file: the defaults", nullptr, 0, false, "{}"},
      {"numbers as numbers and as text", R"({"APPLICATION_FORCE_UPDATE_VERSION_IOS": "121", "block_parent_portal": true})",
       121, true, "{}"},
      {"a malformed file keeps the defaults", "{not json", 0, false, "{}"},
      {"a value of another kind reads as zero", R"({"APPLICATION_FORCE_UPDATE_VERSION_IOS": [1]})", 0, false, "{}"},
      {"an object read as text is its JSON", R"({"locales": {"en": {"a": "b"}}})", 0, false, R"({"en":{"a":"b"}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    TempDataDir dir;
    if (c.file) writeFile(dir.path() / "remote_config.json", c.file);
    FileRemoteConfigSource source(dir.path());
    // The default for locales is the text "{}", not an object, so getString returns it as it
    // stands.
    source.setDefaults({{"APPLICATION_FORCE_UPDATE_VERSION_IOS", 0}, {"block_parent_portal", false}, {"locales", "{}"}});
    boost::asio::io_context io;
    runTask(io, source.fetchAndActivate());
    EXPECT_EQ(source.getInt("APPLICATION_FORCE_UPDATE_VERSION_IOS"), c.force);
    EXPECT_EQ(source.getBool("block_parent_portal"), c.block);
    EXPECT_EQ(source.getString("locales"), c.locales);
    // A key in neither layer reads as 0.
    EXPECT_EQ(source.getInt("unknown"), 0);
  }
}

// Shows that a fetch does not build on the one before: 125 is read from the file, the file is
// removed, and the second fetch empties the fetched values.
TEST(FileRemoteConfigSource, EachFetchRereadsTheFile) {
  TempDataDir dir;
  FileRemoteConfigSource source(dir.path());
  boost::asio::io_context io;
  writeFile(dir.path() / "remote_config.json", R"({"APPLICATION_SOFT_UPDATE_VERSION_IOS": 125})");
  runTask(io, source.fetchAndActivate());
  EXPECT_EQ(source.getInt("APPLICATION_SOFT_UPDATE_VERSION_IOS"), 125);
  std::filesystem::remove(dir.path() / "remote_config.json");
  runTask(io, source.fetchAndActivate());
  // No defaults were set here, so the value falls through to 0.
  EXPECT_EQ(source.getInt("APPLICATION_SOFT_UPDATE_VERSION_IOS"), 0);
  EXPECT_EQ(source.fetches(), 2);
}

// Loads three times from one directory: with no file, with a full one, and with JSON that is not
// an object.
TEST(SdkSettings, ReadsTheHostSettingsFile) {
  TempDataDir dir;
  EXPECT_TRUE(SdkSettings::load(dir.path()).servicesReady);
  // The build number is a JSON number here and must come out as the text "120".
  writeFile(dir.path() / "sdk_settings.json",
            R"({"services_ready": false, "build_number": 120, "initial_link": "pnrprod://x?type=parents"})");
  SdkSettings settings = SdkSettings::load(dir.path());
  EXPECT_FALSE(settings.servicesReady);
  EXPECT_EQ(settings.buildNumber, "120");
  EXPECT_EQ(settings.initialLink, "pnrprod://x?type=parents");
  // This parses without error but is an array, so it takes the malformed path. The result starts
  // from fresh defaults, so the false loaded before does not carry over.
  writeFile(dir.path() / "sdk_settings.json", "[1, 2]");
  EXPECT_TRUE(SdkSettings::load(dir.path()).servicesReady);
}

// Waits on a readiness that never answers, under a time limit of 20 seconds driven by a manual
// clock, so the test checks the exact limit without really waiting.
TEST(ScriptedServiceReadiness, NeverAnsweringEndsInTheCallersTimeOut) {
  boost::asio::io_context io;
  auto manual = std::make_shared<ManualClock>(io, 0);
  setClock(manual);
  ScriptedServiceReadiness readiness(ScriptedServiceReadiness::Answer::never);
  std::exception_ptr error;
  bool done = false;
  // The callback stores the outcome; done tells a finished task from one still waiting, which a
  // null error alone could not.
  spawn(io.get_executor(), withTimeout(readiness.initialize(), std::chrono::seconds(20)), [&](std::exception_ptr e) {
    error = e;
    done = true;
  });
  // One millisecond short of the limit the task must still be waiting; the next step brings the
  // clock to 20000 ms and ends it.
  manual->advance(std::chrono::milliseconds(19999));
  EXPECT_FALSE(done);
  manual->advance(std::chrono::milliseconds(1));
  // An ASSERT, because rethrowing below needs the exception that the callback stored.
  ASSERT_TRUE(done);
  EXPECT_THROW(std::rethrow_exception(error), TimeoutError);
  // The time-out must not leave a timer behind.
  EXPECT_EQ(manual->pendingTimers(), 0u);
  // The manual clock was built on this test's io, so it must not stay installed after the test
  // returns.
  setClock(nullptr);
}

// The product analytics service uploads what it was given on flush, at one moment however long
// the upload takes; a call of another kind sends what waits first, so the file keeps the order.
TEST(FileProductAnalyticsSink, EventsFlushedTogetherLeaveAtOneMomentInTheOrderOfTheCalls) {
  boost::asio::io_context io;
  auto manual = std::make_shared<ManualClock>(io, 1'000'000);  // 1 s after the epoch
  setClock(manual);
  TempDataDir dir;
  {
    // The inner block makes the sink end before the file is read and while the manual clock is
    // still installed, since its destructor writes the last event.
    FileProductAnalyticsSink sink(dir.path());
    sink.track("a", {}, 900);
    manual->advance(std::chrono::milliseconds(5));
    sink.track("b", {}, 905);
    // The first event is queued for 5 ms by now and still has not reached the file.
    EXPECT_EQ(readFile(dir.path() / kDeliveredEventsFile), "") << "nothing leaves before the flush";
    manual->advance(std::chrono::milliseconds(5));
    sink.flush();
    sink.track("c", {}, 1010);
    manual->advance(std::chrono::milliseconds(3));
    // Nobody flushes "c" by hand: identify does so before writing its own line, which puts "c"
    // ahead of it.
    sink.identify({{"grade", 9}}, {});
    sink.track("d", {}, 1013);
  }  // the sink's end sends "d"
  std::vector<std::string> lines;
  std::istringstream text(readFile(dir.path() / kDeliveredEventsFile));
  for (std::string line; std::getline(text, line);) {
    // Events become type@delivery time. A line without an event key is taken to be the identify
    // call, the only other kind made here.
    const boost::json::object o = boost::json::parse(line).as_object();
    lines.push_back(o.contains("event") ? std::string(o.at("event").as_string()) + "@" +
                                              std::to_string(o.at("delivered_at").as_int64())
                                        : std::string("identify"));
  }
  // The clock starts at 1000 ms. Two steps of 5 give 1010 for "a" and "b", though they were
  // tracked at different times, and 3 more give 1013 for "c". "d" goes out when the sink ends,
  // with the clock still at 1013.
  EXPECT_EQ(lines, (std::vector<std::string>{"a@1010", "b@1010", "c@1013", "identify", "d@1013"}));
  setClock(nullptr);
}

// Replaces the platform channel with a function that notes each call and can be told to throw,
// then checks both what was sent and that the error stays inside the channel.
TEST(AttributionChannel, SendsItsMethodsAndSwallowsChannelErrors) {
  boost::asio::io_context io;
  std::vector<std::string> calls;
  bool fail = false;
  AttributionChannel channel([&](std::string ch, std::string method, boost::json::value args) -> Task<boost::json::value> {
    // Noted before the possible throw, so the failing call is in the list as well.
    calls.push_back(ch + " " + method + " " + boost::json::serialize(args));
    if (fail) throw std::runtime_error("unimplemented");
    co_return nullptr;
  });
  runTask(io, channel.activate());
  runTask(io, channel.logCompleteRegistration("email", "USER"));
  fail = true;
  EXPECT_NO_THROW(runTask(io, channel.activate()));
  // Three entries: activate goes out with null arguments, the registration with a JSON object, and
  // the last activate is the one that failed.
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "com.plannora.meta_ads activate null",
                       R"(com.plannora.meta_ads logCompleteRegistration {"method":"email","userType":"USER"})",
                       "com.plannora.meta_ads activate null"}));
}

}  // namespace
}  // namespace sdk_stand_ins_test
}  // namespace plannora
