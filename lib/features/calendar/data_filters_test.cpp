// The entry-kind filters: their document, defaults, titles and toggling; the store behind them.
#include "lib/features/calendar/data_filters.h"

#include <gtest/gtest.h>

#include "lib/features/calendar/services/get_calendar_data_use_case.h"
#include "lib/model/core/fixed_now_testing.h"
#include "lib/shell/shell_stores_testing.h"
#include "platform/core/json.h"

namespace plannora {
namespace data_filters_test {
namespace {

TEST(DataFilters, DefaultsAreSixShownKindsWithTheirColours) {
  const DataFilters d = defaultDataFilters();
  // Serializing the defaults checks order, wire strings, state and colour format in one
  // comparison.
  EXPECT_EQ(boost::json::serialize(writeCalendarFilters(d)),
            R"({"filters":[{"filter_enum":"CLASS","state":true,"color":"#FF2196F3"},)"
            R"({"filter_enum":"EXAM","state":true,"color":"#FFFF5A7A"},)"
            R"({"filter_enum":"TASK","state":true,"color":"#FFF49B2E"},)"
            R"({"filter_enum":"HOLIDAY","state":true,"color":"#FF3A4A63"},)"
            R"({"filter_enum":"EXTRA","state":true,"color":"#FF8A6FE0"},)"
            R"({"filter_enum":"ICS","state":true,"color":"#FF22B07D"}]})");
  std::vector<std::string> titles;
  for (const auto& f : d.filters) titles.push_back(f.title());
  EXPECT_EQ(titles, (std::vector<std::string>{"Classes", "Exams", "Tasks", "Holidays", "Activities", "Calendar Sync"}));
  // A kind outside the six defaults has an empty title.
  EXPECT_EQ(DataFilterItem{.type = ScheduleItemType::quotation}.title(), "");
}

TEST(DataFilters, ReadingIsLenient) {
  // Four elements cover the lenient cases: a complete one, an unknown kind, an empty object, and
  // an identifier name without a state. None is dropped, so the indexes below match the input.
  const auto d = readCalendarFilters(boost::json::parse(
      R"({"filters":[{"filter_enum":"TASK","state":false,"color":"#F49B2E"},{"filter_enum":"LUNCH"},{},)"
      R"({"filter_enum":"exam","color":"#FF5A7A"}]})"));
  ASSERT_EQ(d.filters.size(), 4u);
  EXPECT_EQ(d.filters[0].type, ScheduleItemType::task);
  EXPECT_FALSE(d.filters[0].state);
  EXPECT_EQ(d.filters[0].color.value, 0xFFF49B2Eu) << "\"#\" reads as \"0xFF\"";
  EXPECT_EQ(d.filters[1].type, ScheduleItemType::none);
  EXPECT_TRUE(d.filters[1].state) << "a missing state reads as shown";
  EXPECT_EQ(d.filters[2].type, ScheduleItemType::none);
  EXPECT_EQ(d.filters[3].type, ScheduleItemType::exam) << "identifier names read too";
  EXPECT_TRUE(readCalendarFilters(boost::json::parse("{}")).filters.empty());
  // Leniency covers missing values only. A state that is present but is text instead of a boolean
  // throws.
  EXPECT_THROW(readCalendarFilters(boost::json::parse(R"({"filters":[{"state":"yes"}]})")), JsonTypeError);
}

TEST(DataFilters, ToggleInvertsAnEqualItemOrAppends) {
  DataFilters d = defaultDataFilters();
  // Index 2 is the task filter in the default order. Switching it off must remove just that kind
  // from the shown set.
  DataFilters off = toggledFilter(d, d.filters[2]);
  EXPECT_FALSE(off.filters[2].state);
  EXPECT_EQ(shownKinds(off), (std::set<ScheduleItemType>{ScheduleItemType::subject, ScheduleItemType::exam, ScheduleItemType::holiday, ScheduleItemType::extras, ScheduleItemType::ics}));
  // The item is taken from the changed list, so it equals the entry there and the second toggle
  // restores it.
  EXPECT_TRUE(toggledFilter(off, off.filters[2]).filters[2].state);
  // An item that equals none (another colour) is appended.
  DataFilters more = toggledFilter(d, {.type = ScheduleItemType::task, .state = true, .color = ArgbColor{0xFF000000}});
  EXPECT_EQ(more.filters.size(), 7u);
}

TEST(CalendarFilterStore, RoundTripsThroughThePreference) {
  FixedNow now{"Europe/Berlin", 2025, 3, 10};
  testing::DeviceStores stores;
  // The use cases run through the real repository and local data source over the test's
  // preferences, so the stored text is exercised too.
  auto repository = std::make_shared<CalendarRepositoryImpl>(
      nullptr, std::make_shared<CalendarLocalDatasourceImpl>(stores.preferences));
  GetDataFiltersUseCase get(repository);
  SetDataFiltersUseCase set(repository);
  std::optional<Result<DataFilters>> read;
  std::optional<Result<bool>> wrote;
  // Runs one use case to its end: the clock is driven until idle, so the output is filled when
  // this returns.
  auto run = [&](auto task, auto& out) {
    // The task and the output pointer are parameters, not captures. Parameters live in the
    // coroutine frame, while captures would go with the temporary lambda at the first suspension.
    spawn(now.io().get_executor(), [](decltype(task) t, decltype(&out) o) -> Task<void> { *o = co_await std::move(t); }(std::move(task), &out));
    now.clock().runUntilIdle();
  };
  run(get.call(NoParams{}), read);
  ASSERT_TRUE(read && *read);
  EXPECT_TRUE((*read)->filters.empty()) << "nothing stored reads as no filters";

  // Stores a list with the class filter off, so what comes back cannot be mistaken for the
  // defaults.
  DataFilters stored = toggledFilter(defaultDataFilters(), defaultDataFilters().filters[0]);
  run(set.call(stored), wrote);
  // The three checks are that the call finished, that it succeeded, and that it returned true.
  ASSERT_TRUE(wrote && *wrote && **wrote);
  // Clears the earlier result, so a read that never finishes fails the check instead of passing on
  // the old value.
  read.reset();
  run(get.call(NoParams{}), read);
  ASSERT_TRUE(read && *read);
  EXPECT_EQ(**read, stored);

  // Text that is not JSON must come back as a cache failure inside the Result, not as an exception
  // out of the use case.
  stores.preferences->setCalendarDateFilters("{not json");
  read.reset();
  run(get.call(NoParams{}), read);
  ASSERT_TRUE(read && !*read);
  EXPECT_TRUE(read->error().isA(FailureKind::cache));
}

}  // namespace
}  // namespace data_filters_test
}  // namespace plannora
