// The onboarding's own rules: clock texts, the class read from an extracted entry, the next
// start of a class and the orders built on it, the review store and the session tracker, all at
// fixed times in a pinned zone.
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "lib/features/onboarding/services/clock_text.h"
#include "lib/features/onboarding/services/mock_class.h"
#include "lib/features/onboarding/services/mock_schedule_store.h"
#include "lib/features/onboarding/services/onboarding_session_tracker.h"
#include "platform/core/clock.h"
#include "platform/core/test_loop.h"
#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace onboarding_services_test {
namespace {

TEST(ClockText, ParsesTwelveHourTextsAndRefusesOthers) {
  struct Case {
    const char* text;
    std::optional<ClockTime> expected;
  };
  // Twelve is the odd hour: 12:30 am is hour 0, while 12:05 PM stays 12. The text with the long
  // run of digits must give nothing, neither an overflowed hour nor a match on its last digits,
  // "12:00 AM".
  const Case cases[] = {
      {"12:30 am", ClockTime{0, 30}},   {"12:05 PM", ClockTime{12, 5}}, {"7:00PM", ClockTime{19, 0}},
      {"9:00 AM", ClockTime{9, 0}},     {"at 3:15 pm sharp", ClockTime{15, 15}},
      {"19:00", std::nullopt},          {"", std::nullopt},             {"13:00 PM", std::nullopt},
      {"9:75 AM", std::nullopt},        {"123456789012:00 AM", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseClockText(c.text), c.expected);
  }
  // The way back has the same odd hour: hour 0 is written as 12 AM and hour 12 as 12 PM.
  EXPECT_EQ(formatClockText(0, 30), "12:30 AM");
  EXPECT_EQ(formatClockText(12, 5), "12:05 PM");
  EXPECT_EQ(formatClockText(19, 0), "7:00 PM");
}

ExtractedScheduleEntry entryFrom(const char* json) { return ExtractedScheduleEntry::fromJson(boost::json::parse(json)); }

TEST(MockClassMapping, NamesColoursAndDaysFollowTheEntry) {
  ZonePin zone("Europe/London");
  const auto named = entryFrom(R"({"type":"WEEKLY","days":["MON","WED"],"start_time":"2026-01-05T09:00:00",
                                   "end_time":"2026-01-05T10:00:00","subject":{"name":"Biology"}})");
  const auto unnamed = entryFrom(R"({"type":"WEEKLY","days":["TUE"],"start_time":"2026-01-05T13:00:00"})");
  // Has a day of its own but no slots, which tells apart the two places the days could come from.
  const auto v2Empty = entryFrom(R"({"type":"WEEKLY_V2","days":["FRI"]})");
  // The second slot starts earlier in the day than the first, so picking the earliest slot instead
  // of the first would show.
  const auto rotational = entryFrom(R"({"type":"ROTATIONAL","rotational_data":[
      {"days":["THU"],"start_time":"2026-01-05T11:00:00","end_time":"2026-01-05T12:00:00"},
      {"days":["FRI"],"start_time":"2026-01-05T08:00:00"}]})");

  const MockClass first = mockClassFromEntry(named, 0);
  EXPECT_EQ(first.name, "Biology");
  EXPECT_EQ(first.emoji, "📚");
  EXPECT_EQ(first.colour.value, 0xFF2196F3u);
  EXPECT_EQ(first.days, (std::vector<std::string>{"MON", "WED"}));
  EXPECT_EQ(first.startTime, "9:00 AM");
  EXPECT_EQ(first.endTime, "10:00 AM");
  EXPECT_EQ(first.schedule, named.displaySchedule());
  EXPECT_EQ(first.source, named);
  EXPECT_TRUE(first.room.empty() && first.teacher.empty());

  // Index 2 gives "Class 3", as the name counts from 1, and the third emoji and colour.
  const MockClass third = mockClassFromEntry(unnamed, 2);
  EXPECT_EQ(third.name, "Class 3");
  EXPECT_EQ(third.emoji, "✏️");
  EXPECT_EQ(third.colour.value, 0xFF34A853u);
  // The lists cycle: index 8 takes the first emoji again, index 6 the first colour.
  EXPECT_EQ(mockClassFromEntry(unnamed, 8).emoji, "📚");
  // There are six colours but eight emojis, so the two cycles drift apart: 6 % 6 = 0 gives the
  // first colour again, while the emoji at index 6 is the seventh.
  EXPECT_EQ(mockClassFromEntry(unnamed, 6).colour.value, 0xFF2196F3u);

  EXPECT_TRUE(mockClassFromEntry(v2Empty, 1).days.empty()) << "a WEEKLY_V2 entry's days come from its slots";
  const MockClass rot = mockClassFromEntry(rotational, 3);
  // Thursday comes from the first slot; Friday from the second is not added.
  EXPECT_EQ(rot.days, (std::vector<std::string>{"THU"}));
  EXPECT_EQ(rot.startTime, "11:00 AM");
  EXPECT_TRUE(rot.hasSlots());
}

// Sets only what the orderings read, plus a name to recognise the class by. The other fields stay
// empty and there is no source.
MockClass classAt(std::vector<std::string> days, std::string start, std::string name = "c") {
  return MockClass{.name = std::move(name), .days = std::move(days), .startTime = std::move(start)};
}

TEST(MockClassNextOccurrence, FindsTheFirstStartStrictlyAfterNow) {
  ZonePin zone("Europe/London");
  // 2026-01-05 is a Monday.
  struct Case {
    const char* note;
    MockClass c;
    DateTime now;
    std::optional<DateTime> expected;
  };
  // Each case moves one thing: the strict "after now" at the exact minute, the letter case of the
  // days, midnight read as hour 0, and the three ways to have no next start.
  const Case cases[] = {
      {"exactly at the start: next week", classAt({"Mon"}, "9:00 AM"), DateTime::local(2026, 1, 5, 9),
       DateTime::local(2026, 1, 12, 9)},
      {"a minute before: today", classAt({"Mon"}, "9:00 AM"), DateTime::local(2026, 1, 5, 8, 59),
       DateTime::local(2026, 1, 5, 9)},
      {"upper-case days", classAt({"WED", "FRI"}, "2:00 PM"), DateTime::local(2026, 1, 5, 9),
       DateTime::local(2026, 1, 7, 14)},
      {"Sunday from Saturday night", classAt({"sun"}, "12:30 AM"), DateTime::local(2026, 1, 10, 23),
       DateTime::local(2026, 1, 11, 0, 30)},
      {"24-hour text does not read", classAt({"Mon"}, "19:00"), DateTime::local(2026, 1, 5, 9), std::nullopt},
      {"no recognised day", classAt({"Day 1"}, "9:00 AM"), DateTime::local(2026, 1, 5, 9), std::nullopt},
      {"no days", classAt({}, "9:00 AM"), DateTime::local(2026, 1, 5, 9), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Compares the optionals themselves, so "no next start" is checked in the same line as a date.
    EXPECT_EQ(c.c.nextOccurrence(c.now), c.expected);
  }
}

TEST(MockClassNextOccurrence, KeepsTheWallClockAcrossADaylightSavingChange) {
  ZonePin zone("Europe/London");
  // Clocks go forward on Sunday 2026-03-29; Monday's 9:00 stays 9:00 local.
  const auto next = classAt({"Mon"}, "9:00 AM").nextOccurrence(DateTime::local(2026, 3, 27, 12));
  // Stops here when nothing was found, as the next line dereferences the result.
  ASSERT_TRUE(next);
  // From Friday 27 March to Monday is three calendar days but one hour short of 72. Adding plain
  // hours to Friday's midnight would therefore end at 10:00 instead of 9:00.
  EXPECT_EQ(next->toIso8601String(), "2026-03-30T09:00:00.000");
}

TEST(MockClassOrder, SortsByNextStartAndByWeek) {
  ZonePin zone("Europe/London");
  std::vector<MockClass> classes = {classAt({"Mon"}, "9:00 AM", "monday"), classAt({}, "9:00 AM", "never"),
                                    classAt({"Wed"}, "10:00 AM", "wednesday"), classAt({"Tue"}, "8:00 AM", "tuesday"),
                                    classAt({"Mon"}, "19:00", "unreadable")};
  // Tuesday noon: Wednesday comes first, Monday next week, then those that never occur.
  auto sorted = classes;
  // Sorts a copy, because weeklyOrder below is checked against the positions in the original list.
  sortByNextOccurrence(sorted, DateTime::local(2026, 1, 6, 12));
  std::vector<std::string> names;
  for (const auto& c : sorted) names.push_back(c.name);
  // Must hold before the next line forms names.begin() + 3.
  ASSERT_EQ(names.size(), 5u);
  // Tuesday's 8:00 has passed by noon, so that class waits until the 13th and falls behind Monday
  // the 12th.
  EXPECT_EQ((std::vector<std::string>(names.begin(), names.begin() + 3)),
            (std::vector<std::string>{"wednesday", "monday", "tuesday"}));

  // 9:30 is 9 * 60 + 30 = 570, and Monday is the first weekday although Sunday is listed first.
  EXPECT_EQ(classAt({"SUN", "MON"}, "9:30 AM").weeklyOrderKey(), (std::pair<int, int>{1, 570}));
  EXPECT_EQ(classAt({}, "oops").weeklyOrderKey(), (std::pair<int, int>{8, 1440}));
  // The keys are (1, 540), (8, 540), (3, 600), (2, 480) and (1, 1440), so the full order of
  // positions is 0, 4, 3, 2, 1.
  const auto order = weeklyOrder(classes);
  EXPECT_EQ(order.front(), 0u);  // Monday 9:00 before Monday with no readable time
  EXPECT_EQ(order[1], 4u);
  EXPECT_EQ(order.back(), 1u);
}

TEST(MockScheduleStore, EditsDeletesAndForgetsAnotherAccountsClasses) {
  MockScheduleStore store;
  int notified = 0;
  store.addListener([&] { ++notified; });
  ASSERT_EQ(store.classes().size(), 3u);  // the samples before any scan
  EXPECT_EQ(store.classes()[0].name, "Mathematics");

  // The argument refers to an element of the very list being changed. This works because
  // updateClass takes its class by value, so a copy exists before the element is overwritten.
  store.updateClass(1, store.classes()[1]);  // unchanged, still published
  store.updateClass(2, classAt({"Fri"}, "1:00 PM", "Art"));
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(store.editedIndices(), (std::set<std::size_t>{1, 2}));
  store.deleteClass(1);
  EXPECT_EQ(store.classes().size(), 2u);
  EXPECT_EQ(store.editedIndices(), (std::set<std::size_t>{1})) << "Art moved up to position 1 and stays edited";
  // Position 7 is past the end, so the call returns before erasing.
  store.deleteClass(7);  // no such class: nothing happens
  EXPECT_EQ(store.classes().size(), 2u);

  store.replaceAll({classAt({"Mon"}, "9:00 AM", "scanned")});
  EXPECT_TRUE(store.editedIndices().empty());
  // The store already starts with an empty account id, so this call changes nothing.
  store.noteAccount("");         // a guest
  store.noteAccount("user-1");   // the guest's new account keeps the classes
  EXPECT_EQ(store.classes()[0].name, "scanned");
  store.noteAccount("user-2");   // someone else signed in
  EXPECT_EQ(store.classes()[0].name, "Mathematics");
  // Filled again because the samples are back at this point; without it the sign-out check would
  // pass even if nothing were reset.
  store.replaceAll({classAt({"Mon"}, "9:00 AM", "scanned")});
  // Going from an id to none counts as a change of owner; only the step from none to an id keeps
  // the list.
  store.noteAccount("");         // signed out
  EXPECT_EQ(store.classes()[0].name, "Mathematics");
}

TEST(OnboardingSessionTracker, CountsStepsAndTimesOnTheLoopsClock) {
  boost::asio::io_context io;
  auto manual = std::make_shared<ManualClock>(io, 1'000'000'000);
  // Puts the hand-moved clock in force, so time passes only through advance() and the expected
  // figures are exact.
  ScopedClockForTesting pin(manual);
  OnboardingSessionTracker tracker;
  // Before anything is marked, both times read 0.
  EXPECT_EQ(tracker.elapsedSeconds(), 0);
  EXPECT_EQ(tracker.parseElapsedMs(), 0);
  tracker.markParseStarted();
  EXPECT_EQ(tracker.elapsedSeconds(), 0) << "a reading alone starts no session";
  // 1,234,999 microseconds must read as 1234 ms: the rest is cut off, not rounded up.
  manual->advance(std::chrono::microseconds(1'234'999));
  EXPECT_EQ(tracker.parseElapsedMs(), 1234);
  // The first step also starts the session when markStarted was not called.
  tracker.markStep();
  EXPECT_EQ(tracker.stepIndex(), 1);
  tracker.markStep();
  manual->advance(std::chrono::milliseconds(2'999));
  EXPECT_EQ(tracker.stepIndex(), 2);
  // The session counts from the first step, so 2.999 s gives 2. Counted from the start of the
  // reading it would be 4.233 s and give 4.
  EXPECT_EQ(tracker.elapsedSeconds(), 2);
  tracker.markStarted();
  EXPECT_EQ(tracker.stepIndex(), 0);
  EXPECT_EQ(tracker.elapsedSeconds(), 0);
  // 1,234,999 + 2,999,000 = 4,233,999 microseconds since markParseStarted, cut to 4233 ms;
  // markStarted resets the steps and the session time only.
  EXPECT_EQ(tracker.parseElapsedMs(), 4233) << "the reading's start is kept";
}

}  // namespace
}  // namespace onboarding_services_test
}  // namespace plannora
