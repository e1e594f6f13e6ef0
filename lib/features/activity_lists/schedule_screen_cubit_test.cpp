// The schedule screen's two tabs against the stand-in backend: one request per tab on opening,
// a new page-1 request on every tab change, reloads only for the tab shown, the end of paging,
// and the tabs renamed by the settings' words.
#include "lib/features/activity_lists/schedule_screen_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/common/testing/signed_in_backend_testing.h"

namespace plannora {
namespace schedule_screen_cubit_test {
namespace {

using testing::ScrolledList;
using testing::SignedInBackend;

// Wires the real use cases, repository and data source to the test backend, so activityRequests()
// counts what the cubit really asked for.
struct Schedule {
  SignedInBackend backend;
  std::shared_ptr<IActivitiesScreenRepository> repository = std::make_shared<ActivitiesScreenRepositoryImpl>(
      std::make_shared<ActivitiesScreenRemoteDataSourceImpl>(backend.wrapper));
  std::shared_ptr<ScheduleUpdateNotifier> updates = std::make_shared<ScheduleUpdateNotifier>();
  std::shared_ptr<ScheduleScreenCubit> cubit =
      ScheduleScreenCubit::create({.classes = std::make_shared<GetClassActivitiesListUseCase>(repository),
                                   .holidays = std::make_shared<GetHolidayActivitiesListUseCase>(repository),
                                   .scheduleUpdates = updates});
  // Closing here, before the members are destroyed, removes the listener while the notifier and
  // backend still exist.
  ~Schedule() { cubit->close(); }

  // A label without a loading entry reads as loading, so a tab is not idle until its first answer
  // has arrived.
  bool idle(const std::string& label) const {
    return !cubit->state().isLoading(label) && !cubit->state().isPageLoading(label) &&
           !cubit->state().isPaginating(label);
  }
  // The labels go in before the first load, while loadedOnce_ is still false. Renaming then causes
  // no reload, and opening costs exactly two requests.
  void open(std::vector<std::string> labels) {
    cubit->onFilterList(std::move(labels));
    cubit->getClassList();
    cubit->getHolidayList();
    const auto names = cubit->state().filterItems;
    backend.runUntil([&] { return idle(names[0]) && idle(names[1]); });
  }
  void holiday(const std::string& day) {
    backend.createEntry({{"entity_type", "HOLIDAY"}, {"type", "ONCE"}, {"start_time", day + "T00:00:00.000"},
                         {"end_time", day + "T23:59:59.000"}, {"meta_data", {{"name", "Break " + day}}}});
  }
  // Adds up all groups, because the entries of one tab may be spread over several titles.
  std::size_t shown(const std::string& label) const {
    std::size_t n = 0;
    for (const auto& [title, items] : cubit->state().groupsOf(label)) n += items.size();
    return n;
  }
};

// Opening costs 2 requests and the two switches one each, which makes 4. Choosing the tab already
// shown returns at the guard in onFilterChange.
TEST(ScheduleScreenCubit, OpensWithOneRequestPerTabAndReloadsATabOnEverySwitch) {
  Schedule s;
  s.backend.createEntry({{"entity_type", "CLASS"}, {"type", "ONCE"}, {"start_time", "2025-03-11T09:00:00.000"},
                         {"end_time", "2025-03-11T10:00:00.000"}, {"meta_data", {{"name", "Biology"}}}});
  s.holiday("2025-03-20");
  s.open({"Lessons", "Days Off"});
  EXPECT_EQ(s.backend.activityRequests(), 2);
  EXPECT_EQ(s.cubit->state().currentLabel(), "Lessons");
  EXPECT_EQ(s.shown("Lessons"), 1u);
  EXPECT_EQ(s.shown("Days Off"), 1u);

  s.cubit->onFilterChange(1);
  s.backend.runUntil([&] { return s.idle("Days Off"); });
  s.cubit->onFilterChange(0);
  s.backend.runUntil([&] { return s.idle("Lessons"); });
  EXPECT_EQ(s.backend.activityRequests(), 4);
  s.cubit->onFilterChange(0);  // already shown
  // The tab is already idle, so waiting for idle would prove nothing; settling gives an unwanted
  // request the chance to show up.
  s.backend.settle();
  EXPECT_EQ(s.backend.activityRequests(), 4);
}

// The count runs 2 after opening, still 2 after the holiday announcement, 3 after the class one, 4
// after the switch and 5 after the announcement for all, which reloads just the holiday tab.
TEST(ScheduleScreenCubit, ASavedEntryReloadsOnlyTheTabShown) {
  Schedule s;
  s.open({"Classes", "Holidays"});
  s.holiday("2025-03-21");
  s.updates->setValue({ScheduleUpdateNotifierEnum::holiday});
  s.backend.settle();
  EXPECT_EQ(s.backend.activityRequests(), 2) << "the hidden holiday tab is not reloaded";
  s.updates->setValue({ScheduleUpdateNotifierEnum::classes});
  s.backend.runUntil([&] { return s.idle("Classes"); });
  EXPECT_EQ(s.backend.activityRequests(), 3);
  s.cubit->onFilterChange(1);
  s.backend.runUntil([&] { return s.idle("Holidays"); });
  EXPECT_EQ(s.shown("Holidays"), 1u) << "the switch itself reloaded it";
  s.updates->setValue({ScheduleUpdateNotifierEnum::all});
  s.backend.runUntil([&] { return s.idle("Holidays"); });
  EXPECT_EQ(s.backend.activityRequests(), 5);
}

TEST(ScheduleScreenCubit, StopsPagingATabAfterAnEmptyPageUntilARefresh) {
  Schedule s;
  // Days 11 to 22 make 12 holidays: a full page of 10, a second page of 2 and an empty third.
  for (int day = 11; day <= 22; ++day) s.holiday("2025-03-" + std::to_string(day));
  s.open({"Classes", "Holidays"});
  s.cubit->onFilterChange(1);
  s.backend.runUntil([&] { return s.idle("Holidays"); });
  EXPECT_EQ(s.shown("Holidays"), 10u);
  ScrolledList scroll;
  // Two scroll reports cost one request, because the load sets paginating at once and a further
  // report is turned away until the answer comes. Together with opening and the switch that makes
  // 4.
  s.cubit->addScrollListener(scroll.at(0.8));
  s.cubit->addScrollListener(scroll.at(0.9));
  s.backend.runUntil([&] { return s.idle("Holidays"); });
  EXPECT_EQ(s.shown("Holidays"), 12u);
  EXPECT_EQ(s.backend.activityRequests(), 4);
  // Page 2 held 2 entries, so hasMore is still true. Only the empty page 3, request 5, turns it
  // off, and the scroll after that asks for nothing.
  s.cubit->addScrollListener(scroll.at(1.0));
  s.backend.runUntil([&] { return s.idle("Holidays"); });
  EXPECT_FALSE(s.cubit->state().hasMore("Holidays"));
  s.cubit->addScrollListener(scroll.at(1.0));
  s.backend.settle();
  EXPECT_EQ(s.backend.activityRequests(), 5);

  // Page 1 replaces the merged list instead of adding to it, so 12 entries shrink to 10 and paging
  // opens again.
  auto refresh = s.cubit->onRefresh();
  s.backend.run(std::move(refresh));
  EXPECT_TRUE(s.cubit->state().hasMore("Holidays"));
  EXPECT_EQ(s.shown("Holidays"), 10u);
  EXPECT_EQ(s.backend.activityRequests(), 6) << "a refresh reloads only the tab shown";
}

// Two requests open the tabs and the rename adds one for each, making 4. The new labels have no
// loading entry yet, so the wait lasts until both answers are stored under them.
TEST(ScheduleScreenCubit, NewWordsAfterLoadingReloadBothTabsUnderTheNewLabels) {
  Schedule s;
  s.holiday("2025-03-20");
  s.open({"Classes", "Holidays"});
  s.cubit->onFilterList({"Lessons", "Vacations"});
  s.backend.runUntil([&] { return s.idle("Lessons") && s.idle("Vacations"); });
  EXPECT_EQ(s.backend.activityRequests(), 4);
  EXPECT_EQ(s.shown("Vacations"), 1u);
}

}  // namespace
}  // namespace schedule_screen_cubit_test
}  // namespace plannora
