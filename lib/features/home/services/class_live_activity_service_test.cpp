// The class Live Activity: which class is in progress (a table over "now"), what the payload
// carries under the widget settings, the dark flag, and the three channel calls.
#include "lib/features/home/services/class_live_activity_service.h"

#include <gtest/gtest.h>

#include "lib/shell/shell_stores_testing.h"
#include "platform/core/delay.h"
#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace class_live_activity_service_test {
namespace {

// The name is built from the id, so "maths" becomes "Subject maths"; room and teacher are the same
// for each item. Pass an empty colour to reach the fallback accent. The times carry no UTC marker,
// so they are read in the pinned zone.
CurrentClassItem item(const char* id, const char* start, const char* end, const char* colour = "#FF0000") {
  return {.id = id, .subjectName = std::string("Subject ") + id, .subjectColorHex = colour, .room = "B12",
          .teacher = "Ms Lee", .startTime = start, .endTime = end};
}

// The default settings leave the Live Activity off, so tests that expect a payload start from
// here. The 24h format fixes the labels to forms such as "09:00".
WidgetSettingsModel liveOn() {
  WidgetSettingsModel s = WidgetSettingsModel::initial;
  s.shared.liveActivityDuringClass = true;
  s.shared.timeFormat = "24h";
  return s;
}

TEST(ClassLiveActivityPayload, TheClassInProgressByNow) {
  ZonePin zone("Europe/London");
  // The unreadable item comes first on purpose: the search has to step over it and still find
  // "maths", not stop there. "maths" and "overlap" share the half hour from 09:30 to 10:00, which
  // is what the table below probes.
  const CurrentClassSnapshot day{.items = {item("bad", "not a time", "2025-03-10T11:00:00.000"),
                                           item("maths", "2025-03-10T09:00:00.000", "2025-03-10T10:00:00.000"),
                                           item("overlap", "2025-03-10T09:30:00.000", "2025-03-10T10:30:00.000")}};
  struct Case {
    const char* note;
    DateTime now;
    const char* id;  // "" = none
  };
  // The rows sit on the edges of the two intervals. At 10:00 "maths" fails the end check and
  // "overlap", which runs to 10:30, is taken; at 10:30 that one has ended too, so nothing is left.
  const Case cases[] = {
      {"a second before", DateTime::local(2025, 3, 10, 8, 59, 59), ""},
      {"at the start", DateTime::local(2025, 3, 10, 9, 0), "maths"},
      {"two overlap: the first written wins", DateTime::local(2025, 3, 10, 9, 45), "maths"},
      {"at the end (exclusive)", DateTime::local(2025, 3, 10, 10, 0), "overlap"},
      {"after everything", DateTime::local(2025, 3, 10, 10, 30), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto payload = buildClassLiveActivityPayload(day, liveOn(), "light", c.now);
    // An empty id has the terminating zero as its first character, so the right side is false
    // exactly for the rows that expect no payload.
    ASSERT_EQ(payload.has_value(), *c.id != 0);
    if (payload) EXPECT_EQ(payload->at("id"), c.id);
  }
  // 09:30 lies inside "maths", so only the switch in the settings can explain the missing payload.
  EXPECT_FALSE(buildClassLiveActivityPayload(day, WidgetSettingsModel::initial, "light",
                                             DateTime::local(2025, 3, 10, 9, 30)))
      << "switched off: nothing even in class";
}

TEST(ClassLiveActivityPayload, CarriesExactlyTheKeysTheHostReads) {
  ZonePin zone("Europe/London");
  const CurrentClassSnapshot day{.items = {item("maths", "2025-03-10T09:00:00.000", "2025-03-10T10:00:00.000")}};
  WidgetSettingsModel s = liveOn();
  // Hiding the room must blank its value but keep its key, so the size check below still counts
  // it. The teacher is left shown, as the contrast.
  s.currentClass.showRoom = false;
  s.shared.hideDetailsOnLockScreen = true;
  const DateTime now = DateTime::local(2025, 3, 10, 9, 30);
  auto payload = buildClassLiveActivityPayload(day, s, "light", now);
  ASSERT_TRUE(payload);
  // The size check is what makes the key set exact: a key added to the payload fails here even if
  // no line below reads it.
  EXPECT_EQ(payload->size(), 11u);
  EXPECT_EQ(payload->at("subjectName"), "Subject maths");
  EXPECT_EQ(payload->at("subjectColorHex"), "#FF0000");
  EXPECT_EQ(payload->at("room"), "");
  EXPECT_EQ(payload->at("teacher"), "Ms Lee");
  EXPECT_EQ(payload->at("startLabel"), "09:00");
  EXPECT_EQ(payload->at("endLabel"), "10:00");
  EXPECT_EQ(payload->at("startEpochMs"), DateTime::local(2025, 3, 10, 9, 0).millisecondsSinceEpoch());
  EXPECT_EQ(payload->at("hideDetails"), true);
  EXPECT_EQ(payload->at("isDark"), false);

  // Two separate ways lead to the same fallback accent. Here the item has its own #FF0000 but
  // tinting is off; the item below is built with tinting on but has an empty colour.
  s.shared.tintToSubjectColour = false;
  EXPECT_EQ(buildClassLiveActivityPayload(day, s, "light", now)->at("subjectColorHex"), "#2196F3");
  const CurrentClassSnapshot plain{.items = {item("x", "2025-03-10T09:00:00.000", "2025-03-10T10:00:00.000", "")}};
  EXPECT_EQ(buildClassLiveActivityPayload(plain, liveOn(), "light", now)->at("subjectColorHex"), "#2196F3");
}

// An appearance of "light" or "dark" overrides an opposite app theme. With "system" the app theme
// decides, and only the exact name "dark" counts as dark, so other theme names read as light.
TEST(LiveActivityIsDark, AppearanceFirstThenTheAppTheme) {
  EXPECT_FALSE(liveActivityIsDark("light", "dark"));
  EXPECT_TRUE(liveActivityIsDark("dark", "light"));
  EXPECT_TRUE(liveActivityIsDark("system", "dark"));
  EXPECT_FALSE(liveActivityIsDark("system", "splash"));
  EXPECT_FALSE(liveActivityIsDark("system", "fire"));
}

TEST(ClassLiveActivityService, SendsTheWholeTruthAndSwallowsChannelErrors) {
  testing::ShellStores stores;
  auto appGroup = std::shared_ptr<AppGroupStore>(
      std::move(*AppGroupStore::open(stores.data.path() / "app-groups", "group.com.plannora.app")));
  std::vector<std::string> calls;
  bool fail = false;
  WidgetSettingsModel settings = liveOn();
  // With "system" the isDark flag depends on the theme alone, which lets the three applySettings
  // calls below tell the theme sources apart.
  settings.shared.appearance = "system";
  ClassLiveActivityService service({.channel = [&](std::string channel, std::string method,
                                                   boost::json::value args) -> Task<boost::json::value> {
                                      // The call is recorded before the throw, so a failing call
                                      // still shows up in the expected list. The test's locals are
                                      // captured by reference, which lets it change fail between
                                      // calls.
                                      calls.push_back(channel + " " + method + " " + boost::json::serialize(args));
                                      if (fail) throw std::runtime_error("no handler");
                                      co_return nullptr;
                                    },
                                    .appGroup = appGroup,
                                    .loadSettings = [&] { return settings; }});
  // The feature is on but the snapshot has no items, so the arguments are null.
  stores.run(service.sync(CurrentClassSnapshot{}));
  stores.run(service.end());
  // No theme is stored yet, so this call falls back to light and sends isDark false. The next one
  // runs after "dark" is stored and sends true. The one after that passes "fire", which beats the
  // stored "dark" and gives false again.
  stores.run(service.applySettings(settings.shared));
  (void)appGroup->setString("_theme", "dark");
  stores.run(service.applySettings(settings.shared));
  stores.run(service.applySettings(settings.shared, std::string("fire")));
  // From here the channel throws. invoke has to log the error and finish normally, so the awaited
  // end() must not throw.
  fail = true;
  EXPECT_NO_THROW(stores.run(service.end()));
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "com.plannora.class_live_activity sync null",
                       "com.plannora.class_live_activity end null",
                       R"(com.plannora.class_live_activity applySettings {"enabled":true,"hideDetails":false,"isDark":false})",
                       R"(com.plannora.class_live_activity applySettings {"enabled":true,"hideDetails":false,"isDark":true})",
                       R"(com.plannora.class_live_activity applySettings {"enabled":true,"hideDetails":false,"isDark":false})",
                       "com.plannora.class_live_activity end null"}));
}

// The host's channel answers later (an HTTP round trip), so every call suspends and resumes the
// service's frame: the payload handed over must arrive whole on the resumed side, with a class in
// progress and without, for several calls in flight at once (a compiler that destroyed the
// call's arguments twice across the suspension crashed here).
TEST(ClassLiveActivityService, CallsThatSuspendInTheChannelHandOverTheirWholePayload) {
  // London is on UTC in November, so the clock reads 22:13:20 local time. That falls inside the
  // 22:00 to 23:00 class below and well before the one at 09:00 the next day.
  ZonePin zone("Europe/London");
  testing::ShellStores stores;  // now: 2023-11-14 22:13:20 UTC
  std::vector<std::string> calls;
  ClassLiveActivityService service({.channel = [&](std::string channel, std::string method,
                                                   boost::json::value args) -> Task<boost::json::value> {
                                      // The arguments are read only after this wait, so the
                                      // recorded text shows what survived the suspension, not what
                                      // was passed in.
                                      co_await delay(std::chrono::milliseconds(1));
                                      // A payload object is cut down to its id to keep the
                                      // expected strings short; null arguments are written as they
                                      // are.
                                      calls.push_back(method + " " + boost::json::serialize(args.is_object()
                                                                                                ? args.at("id")
                                                                                                : args));
                                      co_return nullptr;
                                    },
                                    .loadSettings = [] { return liveOn(); }});
  const CurrentClassSnapshot inClass{.items = {item("maths", "2023-11-14T22:00:00.000", "2023-11-14T23:00:00.000")}};
  const CurrentClassSnapshot free{.items = {item("art", "2023-11-15T09:00:00.000", "2023-11-15T10:00:00.000")}};
  // Even rounds send the running class and odd rounds the free day, so the results alternate
  // between "maths" and null. Nothing is awaited between the spawns, so the calls overlap. sync
  // takes its snapshot by value, so each call owns a copy.
  for (int i = 0; i < 4; ++i) spawn(stores.io.get_executor(), service.sync(i % 2 ? free : inClass), "sync");
  spawn(stores.io.get_executor(), service.end(), "end");
  // Five milliseconds outlast the channel's one-millisecond wait, so the five pending calls finish
  // here, in the order they were spawned.
  stores.manual->advance(std::chrono::milliseconds(5));
  EXPECT_EQ(calls, (std::vector<std::string>{R"(sync "maths")", "sync null", R"(sync "maths")", "sync null",
                                             "end null"}));
}

}  // namespace
}  // namespace class_live_activity_service_test
}  // namespace plannora
