// The dashboard's state holder over the real data path (use cases, repositories, the whole
// foreground HTTP stack) against the stand-in backend in this process, writing the widget
// documents into a real app-group store.
#include <gtest/gtest.h>

#include "lib/features/calendar/services/get_calendar_data_use_case.h"
#include "lib/features/home/home_page_cubit.h"
#include "lib/features/home/services/home_page_repository.h"
#include "lib/network/api_paths.h"
#include "lib/network/network_stack_testing.h"
#include "lib/services/global_use_cases.h"
#include "platform/core/json.h"
#include "platform/core/test_loop.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/device/app_group_store.h"

namespace plannora {
namespace home_page_cubit_backend_test {
namespace {

using testing::InProcessBackend;
using testing::NetworkStack;

// Ticks a task through the wrapper, as the activity lists' use cases do.
class TaskTick final : public IUseCase<bool, std::string> {
 public:
  // The flag is fixed at construction, so the test builds one instance for ticking and another for
  // unticking, each bound to its own endpoint.
  TaskTick(std::shared_ptr<IDioWrapper> wrapper, bool done) : wrapper_(std::move(wrapper)), done_(done) {}
  // Passes a failed request's error on unchanged. Any answer counts as success, because the body
  // is never looked at.
  Task<Result<bool>> call(std::string id) override {
    APIModel endpoint = done_ ? APIPaths::completeTask(id) : APIPaths::incompleteTask(id);
    auto request = wrapper_->onGet(std::move(endpoint));
    Result<ApiResponse> answer = co_await std::move(request);
    if (!answer) co_return std::unexpected(answer.error());
    co_return true;
  }

 private:
  std::shared_ptr<IDioWrapper> wrapper_;
  bool done_;
};

// Runs the loop (real HTTP answers arrive on it) until `done` holds; at most 20 s.
template <class Pred>
bool runUntil(boost::asio::io_context& io, Pred done) {
  // The deadline runs on the real steady clock, not on the clock the test pins, so a stuck
  // condition still ends the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // A context that ran out of work is left stopped, and run_one_for would then return at once
  // without handling anything.
  if (io.stopped()) io.restart();
  // The guard keeps the context from stopping while no handler is pending, for example between two
  // HTTP answers; without it the loop below would spin.
  auto guard = boost::asio::make_work_guard(io);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // The 50 ms cap brings control back to the condition and the deadline even when no handler
    // runs.
    io.run_one_for(std::chrono::milliseconds(50));
  }
  return true;
}

// Reads the newest code from the backend's outbox, narrowed to one address. A mail must already
// have been sent to it, because the last element of the list is taken without a check for an empty
// one.
std::string lastCodeSentTo(NetworkStack& stack, const std::string& email) {
  QueryParameters query(1);
  query[0].key = "email";
  query[0].values = {email};
  auto mails = stack.run(stack.wrapper->onGet(APIModel{.path = "/__test/outbox"}, std::move(query)));
  const auto& list = mails->data->as_object().at("data").as_array();
  return std::string(list.back().as_object().at("code").as_string());
}

// Goes through the real registration: register, read the mailed code, verify it, then store the
// tokens the verification returns. It returns void because gtest's ASSERT macros need a void
// function.
void signIn(NetworkStack& stack) {
  const std::string email = "dash@example.com";
  boost::json::value body = boost::json::object{{"email", email}, {"password", "correct-horse-1"}, {"first_name", "Dee"}};
  ASSERT_TRUE(stack.run(stack.wrapper->onPost(APIPaths::registerUser(), std::move(body))));
  VerifyEmailTokenUsecase verify(stack.repository);
  auto answer = stack.run(verify.call({.otp = lastCodeSentTo(stack, email), .email = email}));
  ASSERT_TRUE(answer) << answer.error().message();
  // The tokens go into the same preferences object that the cubit is given later.
  stack.run(stack.preferences->setAccessToken(answer->data.accessToken));
  stack.run(stack.preferences->setRefreshToken(answer->data.refreshToken));
}

// Adds one calendar entry through the API and returns its id, or an empty string when the request
// failed or the answer carries no object under data.
std::string create(NetworkStack& stack, boost::json::object entry) {
  auto answer = stack.run(stack.wrapper->onPost(APIPaths::addNewTasks(), boost::json::value(std::move(entry))));
  EXPECT_TRUE(answer) << (answer ? "" : answer.error().message());
  // EXPECT_TRUE does not end the function, so a failed answer has to leave here before it is
  // dereferenced.
  if (!answer) return {};
  const auto& data = answer->data->as_object().at("data");
  return data.is_object() ? json::optString(data.as_object(), "id", "") : "";
}

// Four entries cover the cases: a class and a task today, a task from last Friday and a class
// tomorrow. Each must land in its own list, count or widget document.
TEST(HomePageCubitAgainstBackend, LoadsTheDayAndWeekWritesTheWidgetsAndTicksATask) {
  // The entries carry local times without an offset, so the zone is pinned to make today and
  // tomorrow mean the same on every machine.
  ZonePin zone("Europe/Berlin");
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  stack.hook("/__test/clock", R"({"now":"2025-03-10T08:00:00Z"})");  // 09:00 in Berlin, a Monday
  // The app's clock is set to the same instant as the backend's: Berlin is one hour ahead of UTC
  // in early March, so 08:00Z is 09:00 local.
  ScopedClockForTesting clock(std::make_shared<ManualClock>(stack.io, DateTime::local(2025, 3, 10, 9).microsecondsSinceEpoch()));
  signIn(stack);
  create(stack, {{"entity_type", "CLASS"}, {"type", "ONCE"}, {"start_time", "2025-03-10T10:00:00.000"},
                 {"end_time", "2025-03-10T11:00:00.000"}});
  create(stack, {{"entity_type", "TASK"}, {"type", "ONCE"}, {"due_date", "2025-03-10T17:00:00.000"},
                 {"task_has_time", true}, {"meta_data", {{"title", "Essay"}}}});
  create(stack, {{"entity_type", "TASK"}, {"type", "ONCE"}, {"due_date", "2025-03-07T17:00:00.000"},
                 {"task_has_time", true}, {"meta_data", {{"title", "Late lab"}}}});
  create(stack, {{"entity_type", "CLASS"}, {"type", "ONCE"}, {"start_time", "2025-03-11T09:00:00.000"},
                 {"end_time", "2025-03-11T10:00:00.000"}});

  auto appGroup = std::shared_ptr<AppGroupStore>(
      std::move(*AppGroupStore::open(stack.data.dataDir().appGroupDirectory(), "group.com.plannora.app")));
  auto dashboard = std::make_shared<GetHomePageDataUseCase>(
      std::make_shared<HomePageRepository>(std::make_shared<HomePageScreenRemoteDataSource>(stack.wrapper)));
  // cancelAllTasks, registerPeriodicTask and syncLiveActivity stay unset; this test never calls
  // manageWorkManager.
  auto cubit = HomePageCubit::create(
      {.getHomePageData = dashboard,
       .getCalendarData = std::make_shared<GetCalendarDataUseCase>(std::make_shared<CalendarRepositoryImpl>(
           std::make_shared<CalendarPageRemoteDataSourceImpl>(stack.wrapper))),
       .getTasksActivitiesList = std::make_shared<GetTasksActivitiesListUseCase>(stack.repository),
       .settingsDataNotifier = std::make_shared<SettingsDataNotifier>(),
       .refreshNotifyModel = std::make_shared<RefreshNotifyModel>(),
       .personalizedSettingsNotifier = std::make_shared<PersonalizedSettingsNotifier>(),
       .homeFilterNotifier = std::make_shared<HomeFilterNotifier>(),
       .userDataModelNotifier = std::make_shared<UserDataModelNotifier>(),
       .completeTask = std::make_shared<TaskTick>(stack.wrapper, true),
       .inCompleteTask = std::make_shared<TaskTick>(stack.wrapper, false),
       .getAccessToken = std::make_shared<GetAccessTokenUseCase>(stack.repository),
       .preferences = stack.preferences,
       .widgetBridge = std::make_shared<AppGroupWidgetBridge>(appGroup),
       .baseUrl = backend.baseUrl()});

  // This completes when the day itself has loaded. The week ahead and the overdue tasks may still
  // be on their way, hence the wait below.
  runTask(stack.io, cubit->onRefresh());
  ASSERT_FALSE(cubit->state().hasError) << cubit->state().errorMessage;
  ASSERT_TRUE(runUntil(stack.io, [&] {
    auto todo = appGroup->getString("_todoSnapshotJson");
    // The order of the conditions matters: the document is parsed only once the read has succeeded
    // and the key has a value.
    return !cubit->state().weekAheadItems.empty() && todo && *todo &&
           json::decode(**todo).as_object().at("overdueCount").as_int64() == 1;
  })) << "the week ahead and the overdue tasks reach the widgets";

  const HomePageState& s = cubit->state();
  EXPECT_FALSE(s.loading);
  EXPECT_EQ(s.classCount, 1);
  // Both the essay and the late lab are listed as tasks, while the count above leaves out
  // tomorrow's class.
  ASSERT_EQ(s.taskItems.size(), 2u);
  ASSERT_EQ(s.overdueItems.size(), 1u);
  EXPECT_EQ(s.overdueItems[0].metaData.title, "Late lab");
  // The 10:00 class and the 17:00 essay make up the timeline; the overdue lab stays off it. At
  // 09:00 the class is the next entry to start.
  ASSERT_EQ(s.timelineEntries.size(), 2u);
  EXPECT_EQ(s.timelineEntries[0].item.entityType, ScheduleItemType::subject);
  EXPECT_EQ(s.timelineEntries[0].status, HomeTimelineStatus::upNext);
  ASSERT_TRUE(s.tomorrowSection);
  EXPECT_EQ(s.tomorrowSection->items().size(), 1u);
  // This document is about tasks: the class at 10:00 comes sooner, yet the essay is named.
  EXPECT_EQ(*appGroup->getString("_upnextTitle").value(), "Essay");
  const auto todo = json::decode(**appGroup->getString("_todoSnapshotJson")).as_object();
  // Only the essay is due today; the late lab is counted in overdueCount instead.
  EXPECT_EQ(todo.at("dueTodayCount").as_int64(), 1);
  EXPECT_EQ(todo.at("day").as_string(), "2025-03-10");
  EXPECT_GT(*appGroup->reloadGeneration("GlanceWidget"), 0);

  // Ticking the essay: the row changes when the reloaded day arrives.
  const auto essay = std::ranges::find_if(s.taskItems, [](const ScheduleItem& t) { return t.metaData.title == "Essay"; });
  ASSERT_NE(essay, s.taskItems.end());
  cubit->onToggleTaskComplete(*essay);
  // Both conditions are needed: the count comes from the reloaded day, and the veil must have been
  // lifted as well.
  ASSERT_TRUE(runUntil(stack.io, [&] { return cubit->state().tasksDone == 1 && !cubit->state().isTogglingComplete; }));
  cubit->close();
  // Runs the handlers that are ready, without waiting, so that work cancelled by close() can
  // finish while the backend and the stack still exist.
  stack.io.poll();
}

}  // namespace
}  // namespace home_page_cubit_backend_test
}  // namespace plannora
