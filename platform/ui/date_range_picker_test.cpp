// The inline date picker: a day, a range, a month from the year page, limits.
#include <gtest/gtest.h>

#include "platform/ui/date_range_picker.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora::ui {
namespace date_range_picker_test {
namespace {

// Months and days count from 1, as in the labels the tests look up: day(2025, 3, 12) is March 12,
// 2025.
DateTime day(int y, int m, int d) { return DateTime::local(y, m, d); }

// Gives each test's picker the same width of 350. The picker is taken by value and moved into the
// box, callbacks included; those callbacks refer to locals of the test.
Widget boxed(DateRangePicker picker) { return SizedBox{.width = 350, .child = std::move(picker)}; }

TEST(DateRangePicker, PicksADayAndMovesBetweenMonths) {
  WidgetTester tester;
  std::vector<DateTime> picked;
  tester.pumpWidget(boxed(DateRangePicker{.initialSelectedDate = day(2025, 3, 12),
                                          .firstDayOfWeek = 1,
                                          .onSelectionChanged = [&](DateTime d) { picked.push_back(d); }}));
  // No display date was given, so the month on show has to come from the selected date.
  EXPECT_TRUE(tester.any(find::text("March 2025")));
  EXPECT_EQ(tester.selected(find::bySemanticsLabel("March 12, 2025")), true);
  // Weekday names start on Monday.
  auto& state = tester.state<DateRangePickerState>(find::byType<DateRangePicker>());
  // The tap only reports the day; the pump rebuilds the tree before anything is looked up again.
  // `state` was taken before the tap and is read after it, so the same state object has to survive
  // the rebuild.
  tester.tap(find::bySemanticsLabel("March 20, 2025"));
  tester.pump();
  // Stops the test here when nothing was picked, since picked[0] on an empty vector would be
  // undefined.
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0], day(2025, 3, 20));
  EXPECT_EQ(state.selected(), day(2025, 3, 20));
  tester.tap(find::bySemanticsLabel("Next month"));
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("April 2025")));
  tester.tap(find::bySemanticsLabel("Previous month"));
  tester.pump();
  // The second step back: April to March, then March to February.
  tester.tap(find::bySemanticsLabel("Previous month"));
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("February 2025")));
}

TEST(DateRangePicker, TwoTapsMakeARangeInEitherOrder) {
  WidgetTester tester;
  std::vector<std::pair<DateTime, DateTime>> ranges;
  tester.pumpWidget(boxed(DateRangePicker{.selectionMode = DateRangePickerSelectionMode::range,
                                          .initialDisplayDate = day(2025, 3, 1),
                                          .onRangeSelectionChanged = [&](DateTime a, DateTime b) { ranges.push_back({a, b}); }}));
  // The later day is tapped first, so the range has to be put in order before it is reported.
  tester.tap(find::bySemanticsLabel("March 18, 2025"));
  tester.pump();
  // One end alone is not a range, so the callback stays silent until the second tap.
  EXPECT_TRUE(ranges.empty());
  tester.tap(find::bySemanticsLabel("March 4, 2025"));
  tester.pump();
  ASSERT_EQ(ranges.size(), 1u);
  // Taps on 18 and then 4 arrive as the pair (4, 18).
  EXPECT_EQ(ranges[0].first, day(2025, 3, 4));
  EXPECT_EQ(ranges[0].second, day(2025, 3, 18));
  // A third tap starts a new range.
  tester.tap(find::bySemanticsLabel("March 25, 2025"));
  tester.pump();
  auto& state = tester.state<DateRangePickerState>(find::byType<DateRangePicker>());
  // The finished range is dropped and not stretched: 25 is the new start and the end is empty
  // again.
  EXPECT_EQ(state.rangeStart(), day(2025, 3, 25));
  EXPECT_FALSE(state.rangeEnd().has_value());
}

TEST(DateRangePicker, YearPagePicksOrOpensAMonth) {
  // `picks` is how many times the selection callback should run, and `after` is the page the
  // picker should be on once the month was tapped.
  struct Row {
    bool allowViewNavigation;
    std::size_t picks;
    DateRangePickerView after;
    const char* note;
  };
  const Row rows[] = {
      {false, 1, DateRangePickerView::year, "the month itself is picked, as its first day"},
      {true, 0, DateRangePickerView::month, "the month opens"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.note);
    WidgetTester tester;
    std::vector<DateTime> picked;
    tester.pumpWidget(boxed(DateRangePicker{.view = DateRangePickerView::year,
                                            .initialDisplayDate = day(2025, 3, 12),
                                            .allowViewNavigation = r.allowViewNavigation,
                                            .onSelectionChanged = [&](DateTime d) { picked.push_back(d); }}));
    EXPECT_TRUE(tester.any(find::text("2025")));
    // The page opens on 2025, so it has to move on a year before a July 2026 cell can be found.
    tester.tap(find::bySemanticsLabel("Next year"));
    tester.pump();
    tester.tap(find::bySemanticsLabel("July 2026"));
    tester.pump();
    ASSERT_EQ(picked.size(), r.picks);
    // Guarded because the row that opens the month expects no pick, which leaves nothing to index.
    if (r.picks) EXPECT_EQ(picked[0], day(2026, 7, 1));
    auto& state = tester.state<DateRangePickerState>(find::byType<DateRangePicker>());
    EXPECT_EQ(state.view(), r.after);
    // In both rows the tapped month becomes the displayed one, held as its first day although the
    // picker started from the 12th.
    EXPECT_EQ(state.displayMonth(), day(2026, 7, 1));
  }
}

TEST(DateRangePicker, DaysOutsideTheLimitsCannotBePicked) {
  WidgetTester tester;
  std::vector<DateTime> picked;
  tester.pumpWidget(boxed(DateRangePicker{.initialDisplayDate = day(2025, 3, 12),
                                          .minDate = day(2025, 3, 10),
                                          .maxDate = day(2025, 3, 20),
                                          .onSelectionChanged = [&](DateTime d) { picked.push_back(d); }}));
  // The 9th is one day before the minimum and is disabled, while the 20th is the maximum itself
  // and is enabled, so the upper limit is inclusive.
  EXPECT_EQ(tester.enabled(find::bySemanticsLabel("March 9, 2025")), false);
  EXPECT_EQ(tester.enabled(find::bySemanticsLabel("March 20, 2025")), true);
  // One tap on each side of the allowed days, 9 and 21; neither may reach the callback.
  tester.tap(find::bySemanticsLabel("March 9, 2025"));
  tester.pump();
  tester.tap(find::bySemanticsLabel("March 21, 2025"));
  tester.pump();
  EXPECT_TRUE(picked.empty());
  tester.tap(find::bySemanticsLabel("March 10, 2025"));
  tester.pump();
  // The minimum day can be picked too, and comparing the whole vector also shows that the earlier
  // taps added nothing late.
  EXPECT_EQ(picked, (std::vector<DateTime>{day(2025, 3, 10)}));
}

}  // namespace
}  // namespace date_range_picker_test
}  // namespace plannora::ui
