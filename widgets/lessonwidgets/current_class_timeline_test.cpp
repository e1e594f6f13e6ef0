/*
 * Pins down which entries a day produces, at which moments, and what each carries. Most tests
 * build a small snapshot, run the entry builder from a chosen "now" and compare one short text per
 * entry, so a whole timeline reads as a list. The others look at fields that this text leaves out:
 * the rest of the day, the document's extras and the placeholder sample. Times are local to one
 * pinned zone, which the midnight and daylight-saving cases depend on.
 */
#include "widgets/lessonwidgets/current_class_timeline.h"

#include <gtest/gtest.h>

#include "platform/core/zone_pin_testing.h"
#include "widgets/common/widget_time.h"

namespace plannora::widgets {
namespace current_class_timeline_test {
namespace {

// Takes times as "HH:MM" and places them on 10 March 2025 without a zone. The hour needs its
// leading zero, as the text is joined unchecked.
CurrentClassItem item(std::string id, std::string start, std::string end) {
  return {.id = id, .subjectName = "Subject " + id, .subjectColorHex = "#4A7BF7", .room = "R" + id,
          .startTime = "2025-03-10T" + start + ":00", .endTime = "2025-03-10T" + end + ":00"};
}

// The same date as the items; the builder is given its start separately and does not read this
// field.
CurrentClassSnapshot day(std::vector<CurrentClassItem> items) {
  return {.items = std::move(items), .generatedAt = "2025-03-10T07:00:00.000", .day = "2025-03-10"};
}

// Year and month are fixed; the third argument moves to another day, as in at(0, 0, 11) for the
// following midnight.
DateTime at(int hour, int minute = 0, int dayOfMonth = 10) { return DateTime::local(2025, 3, dayOfMonth, hour, minute); }

// One entry as "HH:MM phase current>next #period", for compact tables.
std::string describe(const CurrentClassEntry& e) {
  // The hour is not padded, so eight o'clock reads "8:00" and midnight "0:00".
  std::string s = std::to_string(e.date.hour()) + ":" + (e.date.minute() < 10 ? "0" : "") +
                  std::to_string(e.date.minute()) + " " + std::string(phaseName(e.phase));
  // A dash stands for the missing side: "a>-" is a class with nothing after it and "->b" a gap
  // before b. With neither, the part is left out.
  if (e.current || e.next) s += " " + (e.current ? e.current->id : std::string("-")) + ">" + (e.next ? e.next->id : "-");
  if (e.periodIndex) s += " #" + std::to_string(*e.periodIndex);
  return s;
}

std::vector<std::string> describeAll(const std::vector<CurrentClassEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(describe(e));
  return out;
}

std::vector<std::string> ids(const std::vector<CurrentClassItem>& items) {
  std::vector<std::string> out;
  for (const auto& i : items) out.push_back(i.id);
  return out;
}

class CurrentClassTimeline : public ::testing::Test {
  // A member, so the zone is pinned before each test body runs and released after it; googletest
  // builds a new fixture for every test.
  ZonePin zone_{"Europe/London"};
};

TEST_F(CurrentClassTimeline, EntriesOverTheDay) {
  // Shared by several rows. The holiday and weekend rows change a copy inside a lambda, so the
  // others still see a normal day.
  const auto two = day({item("a", "09:00", "10:00"), item("b", "10:10", "11:00")});
  // The rows sit on the edges of the rules: 31 against exactly 30 minutes of gap, a start inside a
  // class, inside a break and after the last class, and an overlap. In the unreadable row, x lies
  // between a and b, so b would be #3 if x were counted.
  const struct {
    const char* note;
    CurrentClassSnapshot snapshot;
    DateTime now;
    std::vector<std::string> expected;
  } rows[] = {
      {"before the first class", two, at(8),
       {"8:00 before ->a #1", "9:00 inClass a>b #1", "10:00 between ->b #2", "10:10 inClass b>- #2", "11:00 none"}},
      {"in class: the first entry is dated now", two, at(9, 30),
       {"9:30 inClass a>b #1", "10:00 between ->b #2", "10:10 inClass b>- #2", "11:00 none"}},
      {"between: a short break after a class that is over", two, at(10, 5),
       {"10:05 between ->b #2", "10:10 inClass b>- #2", "11:00 none"}},
      {"after the last class", two, at(14), {"14:00 none"}},
      {"a gap of 31 minutes is a free period",
       day({item("a", "09:00", "10:00"), item("b", "10:31", "11:00")}), at(8),
       {"8:00 before ->a #1", "9:00 inClass a>b #1", "10:00 free ->b #2", "10:31 inClass b>- #2", "11:00 none"}},
      {"a gap of exactly 30 minutes is between",
       day({item("a", "09:00", "10:00"), item("b", "10:30", "11:00")}), at(8),
       {"8:00 before ->a #1", "9:00 inClass a>b #1", "10:00 between ->b #2", "10:30 inClass b>- #2", "11:00 none"}},
      {"afternoon after a morning of classes: a free period, counted periods",
       day({item("a", "08:00", "09:00"), item("b", "09:00", "10:00"), item("c", "14:00", "15:00")}), at(12),
       {"12:00 free ->c #3", "14:00 inClass c>- #3", "15:00 none"}},
      {"no classes", day({}), at(8), {"8:00 none"}},
      {"holiday ignores its items", [&] { auto s = two; s.isHoliday = true; return s; }(), at(8), {"8:00 holiday"}},
      {"weekend ignores its items", [&] { auto s = two; s.isWeekend = true; return s; }(), at(9, 30),
       {"9:30 weekend"}},
      {"overlap: the inner class is skipped, the next one starts at the end",
       day({item("A", "09:00", "11:00"), item("B", "10:00", "10:30"), item("C", "10:30", "12:00")}), at(8),
       {"8:00 before ->A #1", "9:00 inClass A>B #1", "11:00 inClass C>- #3", "12:00 none"}},
      {"unreadable times are dropped and not counted",
       day({item("a", "09:00", "10:00"), {.id = "x", .startTime = "2025-03-10 09:30:00", .endTime = "oops"},
            item("b", "10:10", "11:00")}),
       at(10, 5), {"10:05 between ->b #2", "10:10 inClass b>- #2", "11:00 none"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    // Default settings and a fixed pattern suffice, since neither affects the phases, dates or
    // numbers compared here.
    EXPECT_EQ(describeAll(currentClassEntriesForDay(row.snapshot, {}, row.now, "HH:mm")), row.expected);
  }
}

TEST_F(CurrentClassTimeline, RestOfTodayListsOnlyClassesToCome) {
  const auto snapshot = day({item("a", "08:00", "09:00"), item("b", "09:00", "10:00"), item("c", "10:30", "11:00"),
                             item("d", "14:00", "15:00")});
  // No class has ended at 07:00, so there is nothing to measure from and the full list comes back.
  const auto morning = currentClassEntriesForDay(snapshot, {}, at(7), "HH:mm");
  EXPECT_EQ(ids(morning[0].restOfToday), (std::vector<std::string>{"a", "b", "c", "d"}));  // before
  // At 09:30 class b is running and ends at 10:00. Only c at 10:30 and d at 14:00 start after
  // that.
  const auto inB = currentClassEntriesForDay(snapshot, {}, at(9, 30), "HH:mm");
  EXPECT_EQ(ids(inB[0].restOfToday), (std::vector<std::string>{"c", "d"}));
  // At 12:00 the last ended class is c, at 11:00. The three hours to d make a free period, and the
  // morning's classes must not return to the list.
  const auto noon = currentClassEntriesForDay(snapshot, {}, at(12), "HH:mm");
  EXPECT_EQ(noon[0].phase, CurrentClassPhase::free);
  EXPECT_EQ(ids(noon[0].restOfToday), (std::vector<std::string>{"d"}));
}

// Period numbers are looked up by id, so two classes sharing one both show the later position, 2,
// even while the first is running.
TEST_F(CurrentClassTimeline, SameIdTakesTheLaterPosition) {
  const auto entries =
      currentClassEntriesForDay(day({item("x", "09:00", "10:00"), item("x", "11:00", "12:00")}), {}, at(8), "HH:mm");
  EXPECT_EQ(describeAll(entries), (std::vector<std::string>{"8:00 before ->x #2", "9:00 inClass x>x #2",
                                                            "10:00 free ->x #2", "11:00 inClass x>- #2",
                                                            "12:00 none"}));
}

TEST_F(CurrentClassTimeline, NextDayAroundMidnight) {
  // Over by 10:00, so at 22:00 this day adds just its none entry.
  const auto today = day({item("a", "09:00", "10:00")});
  auto tomorrow = CurrentClassSnapshot{
      .items = {{.id = "t", .startTime = "2025-03-11T08:30:00.000", .endTime = "2025-03-11T09:30:00.000"}},
      .generatedAt = "x",
      .day = "2025-03-11"};
  auto weekendTomorrow = tomorrow;
  weekendTomorrow.isWeekend = true;
  // The next day's start as the loader would supply it. The first two rows lie before it and the
  // last one half an hour after.
  const DateTime midnight = at(0, 0, 11);
  const struct {
    const char* note;
    CurrentClassSnapshot next;
    DateTime now;
    std::vector<std::string> expected;
  } rows[] = {
      {"22:00: today's none, then tomorrow from midnight", tomorrow, at(22),
       {"22:00 none", "0:00 before ->t #1", "8:30 inClass t>- #1", "9:30 none"}},
      {"a weekend next day starts at midnight", weekendTomorrow, at(22), {"22:00 none", "0:00 weekend"}},
      {"00:30 with yesterday's documents: the next day alone, from now", tomorrow, at(0, 30, 11),
       {"0:30 before ->t #1", "8:30 inClass t>- #1", "9:30 none"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    // In the last row now is past midnight, so today's document must leave no trace and the first
    // entry is dated 0:30, not 0:00.
    EXPECT_EQ(describeAll(currentClassEntries(today, std::pair{row.next, midnight}, {}, row.now)), row.expected);
  }
}

TEST_F(CurrentClassTimeline, DaylightSavingDay) {
  // 30 March 2025: London clocks jump from 01:00 to 02:00.
  const CurrentClassSnapshot snapshot{
      .items = {{.id = "early", .startTime = "2025-03-30T00:30:00", .endTime = "2025-03-30T03:00:00"},
                {.id = "late", .startTime = "2025-03-30T03:20:00", .endTime = "2025-03-30T04:00:00"}},
      .generatedAt = "x"};
  // Starts at midnight, before the jump, so the first class begins in winter time and ends in
  // summer time.
  const auto entries = currentClassEntriesForDay(snapshot, {}, DateTime::local(2025, 3, 30, 0, 0), "HH:mm");
  // Entries show wall-clock times on both sides of the jump. The 20 minutes from 03:00 to 03:20
  // lie after it and remain a short break.
  EXPECT_EQ(describeAll(entries), (std::vector<std::string>{"0:00 before ->early #1", "0:30 inClass early>late #1",
                                                            "3:00 between ->late #2", "3:20 inClass late>- #2",
                                                            "4:00 none"}));
  // The class runs 1.5 hours of real time, not 2.5.
  EXPECT_EQ(entries[2].date.difference(entries[1].date), std::chrono::minutes(90));
  // The jump comes at 01:00, so midnight exists on this day and the start must not slide to
  // another hour.
  const auto start = snapshotDayStart(std::string("2025-03-30"));
  ASSERT_TRUE(start);
  EXPECT_EQ(start->hour(), 0);
}

TEST_F(CurrentClassTimeline, EveryEntryCarriesTheDocumentsExtras) {
  // One class seen from 08:00 gives a before, an inClass and a none entry, so the loop covers
  // three separate places that build entries.
  auto snapshot = day({item("a", "09:00", "10:00")});
  snapshot.upcomingExamNote = "Maths test Friday · 4 days to prepare";
  snapshot.nextDayFirst = item("n", "08:00", "09:00");
  // Differs from the defaults in one field, so an entry that lost its settings would fail the
  // comparison.
  const CurrentClassSettings settings{.showRoom = false};
  for (const auto& e : currentClassEntriesForDay(snapshot, settings, at(8), "HH:mm")) {
    EXPECT_EQ(e.upcomingExamNote, snapshot.upcomingExamNote);
    EXPECT_EQ(e.nextDayFirst, snapshot.nextDayFirst);
    EXPECT_EQ(e.settings, settings);
    EXPECT_EQ(e.timePattern, "HH:mm");
  }
}

TEST_F(CurrentClassTimeline, PlaceholderIsASampleAroundNow) {
  // The sample class then runs from 09:54 to 11:24, which is 3960 seconds before and 1440 seconds
  // after.
  const DateTime now = at(11);
  const auto e = currentClassPlaceholderEntry(now);
  EXPECT_EQ(e.phase, CurrentClassPhase::inClass);
  EXPECT_EQ(e.periodIndex, 3);
  // Must hold before the next lines dereference the class.
  ASSERT_TRUE(e.current);
  // Compared as instants, because the sample stores its times as UTC text while now is a local
  // time.
  EXPECT_EQ(e.current->start()->microsecondsSinceEpoch(), now.subtract(std::chrono::seconds(3960)).microsecondsSinceEpoch());
  EXPECT_EQ(e.current->end()->microsecondsSinceEpoch(), now.add(std::chrono::seconds(1440)).microsecondsSinceEpoch());
  EXPECT_EQ(ids(e.restOfToday), (std::vector<std::string>{"mock-english", "mock-maths", "mock-football"}));
  // The reader has no store behind it, which shows that a preview is built without reading the
  // documents. The same now makes the two samples equal.
  const auto preview = currentClassTimeline(AppGroupReader(nullptr), now, /*preview=*/true);
  ASSERT_EQ(preview.entries.size(), 1u);
  EXPECT_EQ(preview.entries[0], e);
}

}  // namespace
}  // namespace current_class_timeline_test
}  // namespace plannora::widgets
