// The class, exam, holiday and extra-activity lists against the stand-in backend: what each
// asks for, how each reloads after a saved entry, and the class list's end of paging.
#include <gtest/gtest.h>

#include "lib/features/activity_lists/class_page_cubit.h"
#include "lib/features/activity_lists/exams_page_cubit.h"
#include "lib/features/activity_lists/holiday_page_cubit.h"
#include "lib/features/activity_lists/xtra_page_cubit.h"
#include "lib/features/common/testing/signed_in_backend_testing.h"

namespace plannora {
namespace activity_list_cubits_test {
namespace {

using testing::ScrolledList;
using testing::SignedInBackend;

// Shared setup for the tests. Members are built in declaration order, so `backend` has to stay
// first: the repository's initialiser reads `backend.wrapper`. The same order reversed destroys
// the backend last, after the repository, the notifiers and the cubits listed in `made`.
struct Lists {
  SignedInBackend backend;
  std::shared_ptr<IActivitiesScreenRepository> repository = std::make_shared<ActivitiesScreenRepositoryImpl>(
      std::make_shared<ActivitiesScreenRemoteDataSourceImpl>(backend.wrapper));
  std::shared_ptr<ScheduleUpdateNotifier> updates = std::make_shared<ScheduleUpdateNotifier>();
  std::shared_ptr<SettingsDataNotifier> settings = std::make_shared<SettingsDataNotifier>();
  std::vector<std::shared_ptr<ActivityListCubit>> made;

  // Returns the concrete type, so a test can still call getXtraList() or getClassList(), while
  // `made` holds the same cubit as its base class for closing later.
  template <class C>
  std::shared_ptr<C> keep(std::shared_ptr<C> cubit) {
    made.push_back(cubit);
    return cubit;
  }
  // A destructor body runs before the members are destroyed, so each kept cubit stops listening
  // while the notifiers and the backend still exist.
  ~Lists() {
    for (auto& c : made) c->close();
  }
  // Waits on both flags because page 1 raises `pageLoading` and a later page raises `paginating`.
  // It does not look at `loading`, which the saved-entry test waits for separately.
  void loaded(ActivityListCubit& c) {
    backend.runUntil([&] { return !c.state().pageLoading && !c.state().paginating; });
  }
  // Flattens the selected filter's groups, in group order and then entry order. Entries cached
  // under another filter are left out, and a filter that has not loaded gives an empty list, just
  // like one that loaded nothing.
  static std::vector<std::string> names(const ActivityListCubit& c) {
    std::vector<std::string> out;
    for (const auto& [group, items] : c.state().selectedGroups())
      for (const auto& item : items) out.push_back(item.metaData.name);
    return out;
  }
  // `day` must be a bare date, since the time is appended to it: "2025-03-11" becomes
  // "2025-03-11T09:00:00.000" to "2025-03-11T10:00:00.000".
  void createClass(const std::string& name, const std::string& day) {
    backend.createEntry({{"entity_type", "CLASS"}, {"type", "ONCE"}, {"start_time", day + "T09:00:00.000"},
                         {"end_time", day + "T10:00:00.000"}, {"meta_data", {{"name", name}}}});
  }
  // The times are fixed, so two extras differ only in name and in the `academic` flag, and the
  // flag alone can decide which filter returns them.
  void createExtra(const std::string& name, bool academic) {
    backend.createEntry({{"entity_type", "EXTRA"}, {"type", "ONCE"}, {"academic", academic},
                         {"start_time", "2025-03-12T15:00:00.000"}, {"end_time", "2025-03-12T16:00:00.000"},
                         {"meta_data", {{"name", name}}}});
  }
  // The entry spans its whole day, from 00:00:00 to 23:59:59.
  void createHoliday(const std::string& name, const std::string& day) {
    backend.createEntry({{"entity_type", "HOLIDAY"}, {"type", "ONCE"}, {"start_time", day + "T00:00:00.000"},
                         {"end_time", day + "T23:59:59.000"}, {"meta_data", {{"name", name}}}});
  }
};

TEST(XtraPageCubit, AcademicAndNonAcademicAreAskedForAsFilterText) {
  Lists lists;
  lists.createExtra("Debate club", true);
  lists.createExtra("Football", false);
  auto cubit = lists.keep(XtraPageCubit::create({.useCase = std::make_shared<GetXtraActivitiesListUseCase>(lists.repository),
                                                 .scheduleUpdates = lists.updates}));
  EXPECT_EQ(cubit->state().selectedTimeFilter, TimeFilter::academic);
  cubit->getXtraList();
  lists.loaded(*cubit);
  EXPECT_EQ(Lists::names(*cubit), std::vector<std::string>{"Debate club"});
  // Non-academic has not loaded yet, so the switch itself starts its page 1. "Debate club" stays
  // stored under the academic filter, but names() reads only the selected one.
  cubit->onTimeFilterChanged(TimeFilter::nonAcademic);
  lists.loaded(*cubit);
  EXPECT_EQ(Lists::names(*cubit), std::vector<std::string>{"Football"});
}

// The request counter is cumulative over both lists: 2 after the first loads, 3 after the holiday,
// 4 after the class and 6 after "all". A list that reloads when it should not, or twice, therefore
// breaks the count.
TEST(ActivityLists, ASavedEntryReloadsItsOwnListAtOnceOrAfterHalfASecond) {
  Lists lists;
  auto holidays = lists.keep(HolidayPageCubit::create(
      {.useCase = std::make_shared<GetHolidayActivitiesListUseCase>(lists.repository), .scheduleUpdates = lists.updates}));
  auto classes = lists.keep(ClassPageCubit::create({.useCase = std::make_shared<GetClassActivitiesListUseCase>(lists.repository),
                                                    .scheduleUpdates = lists.updates,
                                                    .settings = lists.settings}));
  holidays->getHolidayList();
  classes->getClassList();
  lists.loaded(*holidays);
  lists.loaded(*classes);
  ASSERT_EQ(lists.backend.activityRequests(), 2);

  // The entry is stored before it is announced, because the reload reads the list back from the
  // backend. The clock is not advanced here, so a holiday reload that had a delay would not
  // arrive.
  lists.createHoliday("Spring break", "2025-03-20");
  lists.updates->setValue({ScheduleUpdateNotifierEnum::holiday});
  lists.loaded(*holidays);
  lists.backend.runUntil([&] { return !holidays->state().loading; });
  EXPECT_EQ(lists.backend.activityRequests(), 3) << "the holiday list at once, the class list not at all";
  EXPECT_EQ(Lists::names(*holidays), std::vector<std::string>{"Spring break"});

  lists.createClass("Biology", "2025-03-11");
  lists.updates->setValue({ScheduleUpdateNotifierEnum::classes});
  // The test has not moved the clock since the announcement, so a count still at 3 shows that the
  // class reload is waiting for its delay.
  lists.backend.settle();
  EXPECT_EQ(lists.backend.activityRequests(), 3) << "the class list waits half a second";
  // Matches the `reloadDelay` that ClassPageCubit::create() sets; a longer delay there needs a
  // longer advance here and after the "all" announcement below.
  lists.backend.clock().advance(std::chrono::milliseconds(500));
  lists.backend.runUntil([&] { return !classes->state().loading; });
  EXPECT_EQ(lists.backend.activityRequests(), 4);
  EXPECT_EQ(Lists::names(*classes), std::vector<std::string>{"Biology"});

  // "all" reloads both.
  lists.updates->setValue({ScheduleUpdateNotifierEnum::all});
  // Only the class list needs this advance. Each list then adds one request: 4 + 1 + 1 = 6.
  lists.backend.clock().advance(std::chrono::milliseconds(500));
  lists.backend.runUntil([&] { return !classes->state().loading && !holidays->state().loading; });
  EXPECT_EQ(lists.backend.activityRequests(), 6);
}

TEST(ClassPageCubit, FollowsTheClassWordAndStopsPagingOnAnEmptyPage) {
  Lists lists;
  lists.createClass("Chemistry", "2025-03-11");
  // Works on a copy of the current settings, so only the class word differs when it is set below.
  GlobalSettingsData lessons = lists.settings->value();
  lessons.taughtSessionName = TaughtSessionsModel{"Lessons", TaughtSessionsEnum::lessons};
  auto cubit = lists.keep(ClassPageCubit::create({.useCase = std::make_shared<GetClassActivitiesListUseCase>(lists.repository),
                                                  .scheduleUpdates = lists.updates,
                                                  .settings = lists.settings}));
  // create() has already read the word once, before any change was announced.
  EXPECT_EQ(cubit->state().taughtSessionName, lists.settings->getTaughtSessionName());
  // The new word is expected on the very next line, without running the backend, so the notifier
  // has to call its listeners directly from setValue().
  lists.settings->setValue(lessons);
  EXPECT_EQ(cubit->state().taughtSessionName, "Lessons");
  EXPECT_EQ(cubit->state().selectedTimeFilter, TimeFilter::active);

  cubit->getClassList();
  lists.loaded(*cubit);
  ScrolledList scroll;
  // 0.95 is past the 80 % mark, so page 2 is requested. The single class came with page 1, which
  // leaves page 2 empty and ends paging: two requests in all.
  cubit->addScrollListener(scroll.at(0.95));
  lists.loaded(*cubit);
  EXPECT_EQ(lists.backend.activityRequests(), 2);
  EXPECT_FALSE(cubit->state().hasMoreData);
  // Both events are at the very bottom, where paging would normally start, so only the recorded
  // end of the list holds the request back.
  cubit->addScrollListener(scroll.at(1.0));
  cubit->addScrollListener(scroll.at(1.0));
  lists.backend.settle();
  EXPECT_EQ(lists.backend.activityRequests(), 2) << "page 2 is not asked for again and again";
  EXPECT_EQ(Lists::names(*cubit), std::vector<std::string>{"Chemistry"});
}

TEST(ExamsPageCubit, AFilterSwitchWhileLoadingKeepsEachAnswerUnderItsOwnFilter) {
  Lists lists;
  lists.backend.createEntry({{"entity_type", "EXAM"}, {"type", "ONCE"}, {"start_time", "2025-03-14T09:00:00.000"},
                             {"end_time", "2025-03-14T10:00:00.000"}, {"meta_data", {{"module", "Physics final"}}}});
  auto cubit = lists.keep(ExamsPageCubit::create(
      {.useCase = std::make_shared<GetExamsActivitiesListUseCase>(lists.repository), .scheduleUpdates = lists.updates}));
  cubit->getExamsList();
  // Two loads are now in flight. The first must be stored under the filter it was sent with, not
  // under the one selected when its answer arrives.
  cubit->onTimeFilterChanged(TimeFilter::past);  // before the upcoming page is back
  // Waits for the map keys and not for the loading flags, which are shared by all filters. A key
  // appears once a filter's answer is stored, even when the answer is empty.
  lists.backend.runUntil([&] {
    return cubit->state().groupedItems.contains(TimeFilter::current) && cubit->state().groupedItems.contains(TimeFilter::past);
  });
  EXPECT_EQ(cubit->state().entryCount(TimeFilter::current), 1u);
  // entryCount() also gives 0 for a filter that never loaded; the wait above is what makes this
  // zero mean an empty answer.
  EXPECT_EQ(cubit->state().entryCount(TimeFilter::past), 0u) << "the upcoming exam is not shown under Past";
}

}  // namespace
}  // namespace activity_list_cubits_test
}  // namespace plannora
