// The periodic background tasks against the stand-in backend in this process: the widget
// refresh rewrites the widget documents from the day, the overdue tasks and the week ahead;
// nothing is written while nobody is signed in or when the day cannot be loaded; an empty day
// keeps the to-do documents; the app refresh writes through the dashboard's writer; the
// dispatcher routes by name.
#include "lib/features/notifications/background/background_refresh_tasks.h"

#include <gtest/gtest.h>

#include "lib/network/api_paths.h"
#include "lib/network/network_stack_testing.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/test_loop.h"
#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace background_refresh_tasks_test {
namespace {

using testing::InProcessBackend;
using testing::NetworkStack;

// Gets the code from the last mail in the backend's test outbox, filtered by address. Nothing is
// checked on the way, so a mail must already have been sent, as registering does in signIn().
std::string lastCodeSentTo(NetworkStack& stack, const std::string& email) {
  QueryParameters query(1);
  query[0].key = "email";
  query[0].values = {email};
  auto mails = stack.run(stack.wrapper->onGet(APIModel{.path = "/__test/outbox"}, std::move(query)));
  return std::string(mails->data->as_object().at("data").as_array().back().as_object().at("code").as_string());
}

// One phone and one backend for each test. Member order matters: the stack needs the backend's
// URL, the store lives in the stack's data folder, and the clock uses the pinned zone and the
// stack's `io`. Destruction runs in reverse, so the clock goes before the stack it refers to.
struct Refresh {
  ZonePin zone{"Europe/Berlin"};
  InProcessBackend backend;
  NetworkStack stack{backend.baseUrl()};
  std::shared_ptr<AppGroupStore> store =
      std::move(*AppGroupStore::open(stack.data.path() / "app-groups", "group.com.plannora.app"));
  // 09:00 in Berlin on a Monday, for the app as for the backend.
  ScopedClockForTesting clock{
      std::make_shared<ManualClock>(stack.io, DateTime::local(2025, 3, 10, 9).microsecondsSinceEpoch())};
  std::vector<std::string> logs;

  // Berlin is one hour ahead of UTC on 10 March, so 09:00 on the app's clock is 08:00Z for the
  // backend. If the two differed, they could disagree about which day is today.
  Refresh() {
    stack.hook("/__test/clock", R"({"now":"2025-03-10T08:00:00Z"})");
    log::setLogSinkForTesting([this](std::string_view line) { logs.emplace_back(line); });
  }
  // The sink holds `this`, so it has to be unset before `logs` is destroyed; a later log line
  // would otherwise write into a dead vector.
  ~Refresh() { log::setLogSinkForTesting(nullptr); }

  // Registers a user, confirms the address with the mailed code and keeps the tokens. A failing
  // ASSERT leaves only this helper, not the test that called it.
  void signIn() {
    const std::string email = "bg@example.com";
    boost::json::value body = boost::json::object{{"email", email}, {"password", "correct-horse-1"}, {"first_name", "Bo"}};
    ASSERT_TRUE(stack.run(stack.wrapper->onPost(APIPaths::registerUser(), std::move(body))));
    VerifyEmailTokenUsecase verify(stack.repository);
    auto answer = stack.run(verify.call({.otp = lastCodeSentTo(stack, email), .email = email}));
    ASSERT_TRUE(answer) << answer.error().message();
    // context() hands this same preference service to the task, which is how the run finds the
    // session.
    stack.run(stack.preferences->setAccessToken(answer->data.accessToken));
    stack.run(stack.preferences->setRefreshToken(answer->data.refreshToken));
  }
  void create(boost::json::object entry) {
    auto answer = stack.run(stack.wrapper->onPost(APIPaths::addNewTasks(), boost::json::value(std::move(entry))));
    ASSERT_TRUE(answer) << answer.error().message();
  }
  // Both entries fall on the pinned Monday and lie ahead of its 09:00 clock: a class from 10:00 to
  // 11:00 and a task due at 17:00. The tests rely on there being exactly one due task, titled
  // "Essay".
  void planDay() {
    create({{"entity_type", "CLASS"}, {"type", "ONCE"}, {"start_time", "2025-03-10T10:00:00.000"},
            {"end_time", "2025-03-10T11:00:00.000"}});
    create({{"entity_type", "TASK"}, {"type", "ONCE"}, {"due_date", "2025-03-10T17:00:00.000"},
            {"task_has_time", true}, {"meta_data", {{"title", "Essay"}}}});
  }
  // An empty address stands for the backend's own, which lets the case table below use "". The
  // lambdas capture `this`, so the fixture must outlive the run.
  BackgroundRefreshContext context(std::string environmentBaseUrl = "") {
    return {.appGroup = store,
            .preferences = [this] { return std::static_pointer_cast<ISharedPreferenceService>(stack.preferences); },
            .network = [this](std::shared_ptr<ISharedPreferenceService> preferences, std::string baseUrl) {
              // Uses the real builder, so the task's requests pass through the background
              // interceptor. No lock file is given, so token refreshes are serialised within this
              // process only.
              return buildBackgroundGlobalRepository(
                  std::move(preferences), {.http = stack.http,
                                           .networkInfo = stack.networkInfo,
                                           .baseUrl = std::move(baseUrl),
                                           .timeZones = std::make_shared<testing::FixedTimeZoneService>()});
            },
            .environmentBaseUrl = environmentBaseUrl.empty() ? backend.baseUrl() : environmentBaseUrl};
  }
  // The inner `*` unwraps the result of the read; the optional that remains tells whether the key
  // exists.
  std::optional<std::string> stored(std::string_view key) { return *store->getString(key); }
  // A kind with no generation reads as 0, so in a fresh store anything above 0 means the run
  // reloaded it.
  std::int64_t reloads(std::string_view kind) { return store->reloadGeneration(kind).value_or(0); }
  bool logged(std::string_view text) const {
    return std::ranges::any_of(logs, [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
};

TEST(BackgroundRefreshTasks, TheWidgetRefreshRewritesTheClassGlanceAndToDoDocumentsOnly) {
  Refresh r;
  r.signIn();
  r.planDay();
  EXPECT_TRUE(r.stack.run(handleWidgetRefreshTask(r.context())));
  ASSERT_TRUE(r.stored("_todoSnapshotJson"));
  const auto todo = json::decode(*r.stored("_todoSnapshotJson")).as_object();
  EXPECT_EQ(todo.at("day").as_string(), "2025-03-10");
  // The class is on the same day but is not counted; only the task is due.
  EXPECT_EQ(todo.at("dueTodayCount").as_int64(), 1);
  EXPECT_TRUE(r.stored("_todoSnapshotNextDayJson"));
  // With value_or("") a missing key fails this check instead of dereferencing an empty optional.
  EXPECT_NE(r.stored("_currentClassScheduleJson").value_or("").find("2025-03-10"), std::string::npos);
  EXPECT_TRUE(r.stored("_currentClassScheduleNextDayJson"));
  EXPECT_TRUE(r.stored("_glanceSnapshotJson"));
  EXPECT_TRUE(r.stored("_glanceSnapshotNextDayJson"));
  // Only the app refresh calls writeDay(); this task calls the three widget updates one by one.
  EXPECT_FALSE(r.stored("_upnextTitle")) << "the next-task keys are left to the dashboard";
  for (const char* kind : {"DueTaskWidget", "UpNextClassWidgetV2", "GlanceWidget"}) EXPECT_GT(r.reloads(kind), 0) << kind;
  EXPECT_EQ(r.reloads("UpNextWidget"), 0) << "never reloaded";
  EXPECT_TRUE(r.logged("Widget refresh completed successfully"));
}

// Without planDay() the merged list is empty, so the to-do update is skipped. The run still
// answers true, because the day itself was loaded.
TEST(BackgroundRefreshTasks, AnEmptyDayKeepsTheToDoDocumentsAndRewritesTheOthers) {
  Refresh r;
  r.signIn();
  // Neither seed is a real document, so any rewrite shows as a changed value.
  ASSERT_TRUE(r.store->setString("_todoSnapshotJson", "kept"));
  ASSERT_TRUE(r.store->setString("_glanceSnapshotJson", "old"));
  EXPECT_TRUE(r.stack.run(handleWidgetRefreshTask(r.context())));
  EXPECT_EQ(r.stored("_todoSnapshotJson"), "kept");
  EXPECT_EQ(r.reloads("DueTaskWidget"), 0);
  EXPECT_NE(r.stored("_glanceSnapshotJson"), "old");
  EXPECT_GT(r.reloads("GlanceWidget"), 0);
}

TEST(BackgroundRefreshTasks, NothingIsRequestedOrWrittenWithoutASessionOrADay) {
  struct Case {
    const char* note;
    bool signedIn;
    const char* baseUrl;  // "" for the backend's
    const char* log;
  };
  const Case cases[] = {
      {"nobody signed in", false, "", "❌ No access token found, cannot refresh widget"},
      {"the day cannot be loaded", true, "http://127.0.0.1:9", "❌ Failed to fetch data: "},
  };
  // Each case builds its own fixture, so no key or log line carries over from the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    Refresh r;
    r.signIn();
    r.planDay();
    // Signs out only after the entries exist. Blanking the access token is enough, since the task
    // looks at no other sign of a session.
    if (!c.signedIn) r.stack.run(r.stack.preferences->setAccessToken(""));
    EXPECT_FALSE(r.stack.run(handleWidgetRefreshTask(r.context(c.baseUrl))));
    for (const char* key : {"_todoSnapshotJson", "_currentClassScheduleJson", "_glanceSnapshotJson"})
      EXPECT_FALSE(r.stored(key)) << key;
    // Both cases answer false, so the log line is what tells which of the two paths was taken.
    EXPECT_TRUE(r.logged(c.log));
  }
}

TEST(BackgroundRefreshTasks, TheAppRefreshWritesTheDayThroughTheDashboardsWriterAtTheInputsAddress) {
  Refresh r;
  r.signIn();
  r.planDay();
  // The environment's address is wrong on purpose: this task goes where its input says.
  r.stack.run(commonDispatcher(kBackgroundAppRefreshTask, boost::json::object{{"baseUrl", r.backend.baseUrl()}},
                               r.context("http://127.0.0.1:9")));
  // The class starts at 10:00, before the 17:00 task, yet the title is the task's: this key
  // follows tasks, not classes.
  EXPECT_EQ(r.stored("_upnextTitle"), "Essay");
  EXPECT_TRUE(r.stored("_todoSnapshotJson"));
  EXPECT_GT(r.reloads("UpNextWidget"), 0);
  const std::string token = r.stack.run(r.stack.preferences->getAccessToken());
  // An empty token would be found in every log line, so the check below means something only for a
  // real one.
  ASSERT_FALSE(token.empty());
  EXPECT_FALSE(r.logged(token)) << "no token in the log";
}

TEST(BackgroundRefreshTasks, TheDispatcherRunsTasksByNameAndLogsAnUnknownOne) {
  Refresh r;
  r.signIn();
  r.planDay();
  // The unknown name runs first, while the store is still untouched; after a real refresh the
  // missing glance document would prove nothing.
  r.stack.run(commonDispatcher("com.plannora.app.Other", std::nullopt, r.context()));
  EXPECT_TRUE(r.logged("Unknown task: com.plannora.app.Other"));
  EXPECT_FALSE(r.stored("_glanceSnapshotJson"));
  r.stack.run(commonDispatcher(kWidgetRefreshTask, std::nullopt, r.context()));
  EXPECT_TRUE(r.stored("_glanceSnapshotJson")) << "the widget refresh needs no input";
}

TEST(BackgroundRefreshTasks, TheInputRecordReadsMissingAndNullKeysAsEmpty) {
  struct Case {
    const char* json;
    // Filled in member order, access token, refresh token, base URL, which is not the order of the
    // keys in the first case's JSON.
    HomePageWorkerData expected;
  };
  const Case cases[] = {
      {R"({"baseUrl":"http://b","accessToken":"a","refreshToken":"r"})", {"a", "r", "http://b"}},
      {R"({"baseUrl":null})", HomePageWorkerData::empty()},
      {R"({})", HomePageWorkerData::empty()},
      {R"({"baseUrl":7})", HomePageWorkerData::empty()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Compares whole records, so a value landing in the wrong field fails as well.
    EXPECT_EQ(HomePageWorkerData::fromJson(json::decode(c.json).as_object()), c.expected);
  }
}

}  // namespace
}  // namespace background_refresh_tasks_test
}  // namespace plannora
