// The global search's state holder: grouping and counting, the empty query, answers that
// arrive after a newer query, failures, and the kind filter; and one search against the
// stand-in backend.
#include "lib/features/search/search_screen_cubit.h"

#include <gtest/gtest.h>

#include <map>

#include "lib/app/global_repository_fake_testing.h"
#include "lib/features/common/testing/signed_in_backend_testing.h"
#include "lib/network/one_shot.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace search_screen_cubit_test {
namespace {

// The id is copied from the name first, because the last assignment moves the name away.
ScheduleItem entry(ScheduleItemType type, std::string name) {
  ScheduleItem item;
  item.id = name;
  item.entityType = type;
  item.metaData.name = std::move(name);
  return item;
}

// Each query's answer is held until the test releases it.
class HeldSearches final : public testing::FakeGlobalRepository {
 public:
  std::map<std::string, std::shared_ptr<OneShot<Result<ActivitiesModel>>>> pending;
  // Parks the request: the coroutine waits on a OneShot that the map holds too, so a test can look
  // at the loading state and choose the order of the answers. Entries are keyed by the search
  // text, so asking for the same text again would replace the first entry.
  Task<Result<ActivitiesModel>> globalSearch(GlobalSearchAPIParams params) override {
    auto answer = std::make_shared<OneShot<Result<ActivitiesModel>>>();
    pending[params.searchText] = answer;
    Task<Result<ActivitiesModel>> waiting = answer->wait();
    co_return co_await std::move(waiting);
  }
  // The query must have reached globalSearch first, because at() throws for an unknown key; the
  // tests therefore run the loop between doSearch and the answer.
  void answer(const std::string& query, Result<ActivitiesModel> result) { pending.at(query)->set(std::move(result)); }
};

ActivitiesModel found(std::vector<ScheduleItem> items) { return ActivitiesModel{.success = true, .data = std::move(items)}; }

// One cubit over the held repository. Members are initialized in the order they are declared, so
// the repository must stay above the cubit that takes it.
struct Search {
  ui::WidgetTester tester;  // the manual clock and loop the cubit runs on
  std::shared_ptr<HeldSearches> repository = std::make_shared<HeldSearches>();
  std::shared_ptr<SearchScreenCubit> cubit =
      std::make_shared<SearchScreenCubit>(std::make_shared<GlobalSearchUseCase>(repository));
  // Once closed, a search that still resumes sees isClosed() and emits nothing.
  ~Search() { cubit->close(); }
  // The kinds the screen would show, in their order, after the filters.
  std::vector<std::string> kinds() const {
    std::vector<std::string> out;
    for (const auto& [kind, items] : cubit->state().getSearchResults()) out.push_back(kind);
    return out;
  }
};

// Six entries come back: three tasks, one class and two calendar-sync entries. The total is 6
// while only four of them sit in blocks.
TEST(SearchScreenCubit, GroupsTheAnswerByKindAndCountsEveryEntry) {
  Search s;
  s.cubit->doSearch("bio");
  s.tester.runAsync();
  EXPECT_EQ(s.cubit->state().stateEnum, SearchScreenStateEnum::loading);
  s.repository->answer("bio", found({entry(ScheduleItemType::task, "t1"), entry(ScheduleItemType::ics, "i1"),
                                    entry(ScheduleItemType::subject, "c1"), entry(ScheduleItemType::task, "t2"),
                                    entry(ScheduleItemType::task, "t3"), entry(ScheduleItemType::ics, "i2")}));
  s.tester.runAsync();
  EXPECT_EQ(s.cubit->state().stateEnum, SearchScreenStateEnum::success);
  EXPECT_EQ(s.cubit->state().totalSearchResults, 6) << "calendar-sync entries count though they are not shown";
  EXPECT_EQ(s.kinds(), (std::vector<std::string>{"TASK", "CLASS"}));
  EXPECT_EQ(s.cubit->state().getSearchResults().at(0).second.size(), 3u);

  // Switching the tasks off hides their block without a request; the count stays.
  auto filters = defaultSearchFilters();
  // The third default filter is the one for tasks, so this line depends on the order of
  // defaultSearchFilters().
  filters.erase(filters.begin() + 2);
  s.cubit->updateFilters(filters);
  EXPECT_EQ(s.kinds(), (std::vector<std::string>{"CLASS"}));
  EXPECT_EQ(s.cubit->state().totalSearchResults, 6);
  // An empty list lets no kind through; it does not switch filtering off.
  s.cubit->updateFilters({});
  EXPECT_TRUE(s.kinds().empty());
  // Neither filter change sent a request: the map still holds only "bio".
  EXPECT_EQ(s.repository->pending.size(), 1u);
}

TEST(SearchScreenCubit, AnAnswerOlderThanTheNewestQueryIsDropped) {
  Search s;
  s.cubit->doSearch("b");
  s.cubit->doSearch("bi");
  s.tester.runAsync();
  s.repository->answer("bi", found({entry(ScheduleItemType::exam, "Biology exam")}));
  s.tester.runAsync();
  // This answer carries ticket 1 while the newest is 2, so it is dropped. If it were taken, the
  // kinds would include TASK and the total would be 2.
  s.repository->answer("b", found({entry(ScheduleItemType::task, "Baking"), entry(ScheduleItemType::exam, "Biology exam")}));
  s.tester.runAsync();
  EXPECT_EQ(s.cubit->state().stateEnum, SearchScreenStateEnum::success);
  EXPECT_EQ(s.kinds(), std::vector<std::string>{"EXAM"});
  EXPECT_EQ(s.cubit->state().totalSearchResults, 1);

  // Emptying the field: no request, no results, and the answer still on its way is dropped.
  s.cubit->doSearch("bio");
  s.tester.runAsync();
  // "bio" took ticket 3 and this call takes 4, so the answer released below no longer matches.
  s.cubit->doSearch("");
  EXPECT_EQ(s.repository->pending.size(), 3u) << "no request for the empty text";
  s.repository->answer("bio", found({entry(ScheduleItemType::exam, "Biology exam")}));
  s.tester.runAsync();
  EXPECT_EQ(s.cubit->state().stateEnum, SearchScreenStateEnum::success);
  EXPECT_TRUE(s.cubit->state().searchResults.empty());
  EXPECT_EQ(s.cubit->state().totalSearchResults, 0);
}

// The first search succeeds so that the failure has results to empty and a total of 1 to leave
// alone.
TEST(SearchScreenCubit, AFailedSearchCarriesItsMessageAndNoResults) {
  Search s;
  s.cubit->doSearch("bio");
  s.tester.runAsync();
  s.repository->answer("bio", found({entry(ScheduleItemType::exam, "Biology exam")}));
  s.tester.runAsync();
  s.cubit->doSearch("chem");
  s.tester.runAsync();
  s.repository->answer("chem", std::unexpected(Failure(NetworkFailure())));
  s.tester.runAsync();
  EXPECT_EQ(s.cubit->state().stateEnum, SearchScreenStateEnum::failed);
  EXPECT_EQ(s.cubit->state().errorMessage, NetworkFailure().message());
  EXPECT_TRUE(s.cubit->state().searchResults.empty());
  EXPECT_EQ(s.cubit->state().totalSearchResults, 1) << "the count keeps its value";
}

TEST(SearchScreenCubit, FindsAnEntryOnTheBackend) {
  testing::SignedInBackend backend;
  backend.createTask("Chemistry worksheet", "2025-03-12T17:00:00.000");
  backend.createTask("History essay", "2025-03-13T17:00:00.000");
  auto cubit = std::make_shared<SearchScreenCubit>(std::make_shared<GlobalSearchUseCase>(backend.repository));
  cubit->doSearch("chemistry");
  // doSearch emits loading before it returns, so this wait can't end on the state from before the
  // search.
  backend.runUntil([&] { return cubit->state().stateEnum != SearchScreenStateEnum::loading; });
  ASSERT_EQ(cubit->state().stateEnum, SearchScreenStateEnum::success) << cubit->state().errorMessage;
  const auto groups = cubit->state().getSearchResults();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].first, "TASK");
  // Of the two tasks only the chemistry one matches, though the query is in lower case and the
  // title is not.
  ASSERT_EQ(groups[0].second.size(), 1u);
  EXPECT_EQ(groups[0].second[0].metaData.title, "Chemistry worksheet");
  cubit->close();
}

}  // namespace
}  // namespace search_screen_cubit_test
}  // namespace plannora
