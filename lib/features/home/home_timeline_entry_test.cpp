// The today timeline rule: order, status per "now", up-next choice, isPast.
#include "lib/features/home/home_timeline_entry.h"

#include <gtest/gtest.h>

#include "lib/model/core/fixed_now_testing.h"

namespace plannora {
namespace home_timeline_entry_test {
namespace {

// Times stay as strings so that a case can hold an empty start or an end that does not parse.
// completed comes last with a default, so only the case that needs it spells it out.
struct Entry {
  std::string id, start, end;
  bool completed = false;
};

// isPast is checked next to the status because upcoming covers both an entry that has not started
// and one that has ended.
struct Expect {
  std::string id;
  HomeTimelineStatus status;
  bool isPast;
};

// Wall-clock time in the zone given to FixedNow below, with months counted from 1, so 3 is March.
struct At {
  int year, month, day, hour, minute;
};

// The kind is the same for each entry because fromSchedule never looks at it; only the start, the
// end and the completed flag decide the outcome.
ScheduleItem itemOf(const Entry& e) {
  ScheduleItem item;
  item.id = e.id;
  item.startTime = e.start;
  item.endTime = e.end;
  item.completed = e.completed;
  item.entityType = ScheduleItemType::subject;
  return item;
}

// Gives a failed comparison readable words instead of enum numbers. The switch has no default, and
// the last return serves only a value outside the enum.
const char* name(HomeTimelineStatus s) {
  switch (s) {
    case HomeTimelineStatus::completed: return "completed";
    case HomeTimelineStatus::onNow: return "onNow";
    case HomeTimelineStatus::upNext: return "upNext";
    case HomeTimelineStatus::upcoming: return "upcoming";
  }
  return "?";
}

// Runs each case through fromSchedule and then isPast. The moments sit on the edges of the rule,
// such as 10:00 for a class that ends at 10:00, where it is no longer on now but isPast is still
// false because the end is not before now.
TEST(HomeTimelineEntry, StatusOfEachEntryDependsOnNow) {
  // B is listed before A on purpose: each case that uses this day expects A first and so checks
  // the sorting as well.
  const std::vector<Entry> day = {{"B", "2026-03-10T10:30:00", "2026-03-10T11:00:00"},
                                  {"A", "2026-03-10T09:00:00", "2026-03-10T10:00:00"}};
  struct Case {
    const char* note;
    At now;
    std::vector<Entry> entries;
    std::vector<Expect> expected;  // in timeline order
  };
  const Case cases[] = {
      {"before everything: the first is up next", {2026, 3, 10, 8, 0}, day,
       {{"A", HomeTimelineStatus::upNext, false}, {"B", HomeTimelineStatus::upcoming, false}}},
      {"during the first: no up next while something is on now", {2026, 3, 10, 9, 30}, day,
       {{"A", HomeTimelineStatus::onNow, false}, {"B", HomeTimelineStatus::upcoming, false}}},
      {"exactly at the first's end: not on now any more, not yet past", {2026, 3, 10, 10, 0}, day,
       {{"A", HomeTimelineStatus::upcoming, false}, {"B", HomeTimelineStatus::upNext, false}}},
      {"between: the ended one stays upcoming and reads as past", {2026, 3, 10, 10, 10}, day,
       {{"A", HomeTimelineStatus::upcoming, true}, {"B", HomeTimelineStatus::upNext, false}}},
      {"exactly at the second's start: on now", {2026, 3, 10, 10, 30}, day,
       {{"A", HomeTimelineStatus::upcoming, true}, {"B", HomeTimelineStatus::onNow, false}}},
      {"after everything: nothing up next", {2026, 3, 10, 11, 30}, day,
       {{"A", HomeTimelineStatus::upcoming, true}, {"B", HomeTimelineStatus::upcoming, true}}},
      {"overlapping entries are both on now", {2026, 3, 10, 9, 45},
       {{"A", "2026-03-10T09:00:00", "2026-03-10T10:00:00"}, {"C", "2026-03-10T09:30:00", "2026-03-10T10:30:00"}},
       {{"A", HomeTimelineStatus::onNow, false}, {"C", HomeTimelineStatus::onNow, false}}},
      {"a completed entry keeps completed while running and is never up next", {2026, 3, 10, 8, 0},
       {{"A", "2026-03-10T09:00:00", "2026-03-10T10:00:00", true}, {"B", "2026-03-10T10:30:00", "2026-03-10T11:00:00"}},
       {{"A", HomeTimelineStatus::completed, true}, {"B", HomeTimelineStatus::upNext, false}}},
      {"no start: sorted last, upcoming, never past or up next", {2026, 3, 10, 8, 0},
       {{"X", "", "2026-03-10T07:00:00"}, {"A", "2026-03-10T09:00:00", "2026-03-10T10:00:00"}},
       {{"A", HomeTimelineStatus::upNext, false}, {"X", HomeTimelineStatus::upcoming, false}}},
      {"an end that does not parse is never on now", {2026, 3, 10, 9, 30},
       {{"A", "2026-03-10T09:00:00", "soon"}}, {{"A", HomeTimelineStatus::upcoming, false}}},
      {"an entry across midnight is on now just after midnight", {2026, 3, 11, 0, 10},
       {{"N", "2026-03-10T23:30:00", "2026-03-11T00:30:00"}, {"M", "2026-03-11T08:00:00", "2026-03-11T09:00:00"}},
       {{"N", HomeTimelineStatus::onNow, false}, {"M", HomeTimelineStatus::upcoming, false}}},
      {"on the night the clocks go forward (02:00 -> 03:00) a class from 01:30 to 03:30 is on at 03:15",
       {2026, 3, 29, 3, 15}, {{"D", "2026-03-29T01:30:00", "2026-03-29T03:30:00"}}, {{"D", HomeTimelineStatus::onNow, false}}},
      {"on that night 01:59 and 03:00 are one minute apart: a class from 03:00 is up next at 01:59",
       {2026, 3, 29, 1, 59}, {{"D", "2026-03-29T03:00:00", "2026-03-29T04:00:00"}}, {{"D", HomeTimelineStatus::upNext, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    // Declared inside the loop so that each case has its own moment, and placed before
    // fromSchedule so that it also holds for the isPast calls further down, which read the clock
    // on their own.
    FixedNow now("Europe/Berlin", c.now.year, c.now.month, c.now.day, c.now.hour, c.now.minute);
    std::vector<ScheduleItem> items;
    for (const auto& e : c.entries) items.push_back(itemOf(e));
    const auto timeline = HomeTimelineEntry::fromSchedule(items);
    // An ASSERT leaves the whole test at once, so the loop below never indexes past the end of the
    // shorter list; the cases after a wrong size are then not run.
    ASSERT_EQ(timeline.size(), c.expected.size());
    for (std::size_t i = 0; i < timeline.size(); ++i) {
      // Compared by position, so a wrong order fails here even when each status is right.
      EXPECT_EQ(timeline[i].item.id, c.expected[i].id) << "position " << i;
      EXPECT_STREQ(name(timeline[i].status), name(c.expected[i].status)) << c.expected[i].id;
      EXPECT_EQ(timeline[i].isPast(), c.expected[i].isPast) << c.expected[i].id;
    }
  }
}

// Mixes entries with and without a start, as x1, late, x2, early. The dated ones have to swap
// places while x1 stays before x2, which an unstable sort would not promise.
TEST(HomeTimelineEntry, EntriesWithoutAStartKeepTheirOrderAfterTheOthers) {
  FixedNow now("Europe/Berlin", 2026, 3, 10, 8, 0);
  const auto timeline = HomeTimelineEntry::fromSchedule(
      {itemOf({"x1", "", ""}), itemOf({"late", "2026-03-10T15:00:00", "2026-03-10T16:00:00"}), itemOf({"x2", "", ""}),
       itemOf({"early", "2026-03-10T09:00:00", "2026-03-10T10:00:00"})});
  // The ids are compared as one list, so a failure prints the complete order and not just the
  // first wrong position.
  std::vector<std::string> order;
  for (const auto& e : timeline) order.push_back(e.item.id);
  EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "x1", "x2"}));
}

}  // namespace
}  // namespace home_timeline_entry_test
}  // namespace plannora
