// The join code's life on the manual clock: when it is refreshed (buffer seconds before it
// expires, by the device's clock), how a code whose buffer covers its whole life and failing
// requests are paced, the stored code, and the 5-second status polling with its stages.
#include "lib/features/parent/connections/connected_students_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/parent/connections/parent_connect_testing.h"

namespace plannora {
namespace connected_students_join_code_test {
namespace {

using namespace std::chrono_literals;
using testing::Connections;
using testing::joinStatus;
using testing::serverJoinCode;
using testing::student;
using Stage = ParentJoinCodeStage;

// The timing shows a 30 s buffer: a 10 min code falls due after 9 min 30 s, so there is still one
// request at 9:29 and a second one a second later.
TEST(JoinCode, IsRefreshedItsBufferBeforeItExpiresWhateverTheDeviceClockSays) {
  Connections c;
  // The server's clock is years ahead of the device's: only the code's lifetime counts.
  c.joinCode->respond = [](bool) { return Result<ParentJoinCode>(serverJoinCode("1", 10min)); };
  // loadJoinCode only launches the request; runAsync lets the answer arrive before the state is
  // read.
  c.cubit->loadJoinCode();
  c.tester.runAsync();
  ASSERT_TRUE(c.state().joinCode);
  EXPECT_FALSE(c.state().isLoadingJoinCode);
  EXPECT_EQ(c.state().joinCodeStatus.id, "1");
  EXPECT_EQ(c.joinCode->calls, std::vector<bool>{false});
  c.tester.pump(9min + 29s);
  EXPECT_EQ(c.joinCode->calls.size(), 1u);
  c.tester.pump(1s);
  // A refresh scheduled from a positive timeUntilRefresh passes false on, unlike the replacement
  // of a code that arrives already due.
  EXPECT_EQ(c.joinCode->calls, (std::vector<bool>{false, false})) << "a due refresh asks without forcing";
}

// With a buffer at least as long as the lifetime, timeUntilRefresh is zero or negative on arrival
// (30 - 30 = 0 s, 20 - 600 = -580 s, 0 - 30 = -30 s). requestJoinCode then waits kStatusPeriod and
// forces the next request; scheduling the raw value would ask again at once, without end.
TEST(JoinCode, ACodeInsideItsBufferOnArrivalIsReplacedOncePerStatusPeriodNotInALoop) {
  struct Case {
    const char* note;
    std::chrono::seconds lifetime;
    int buffer;
  };
  const Case cases[] = {
      {"buffer as long as the code's life", 30s, 30},
      {"buffer longer than its life", 20s, 600},
      {"already expired", 0s, 30},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.note);
    Connections c;
    int issued = 0;
    // Each answer carries a new id but the same lifetime, so the replacement is due on arrival too
    // and the pacing has to hold over many rounds.
    c.joinCode->respond = [&](bool) { return Result<ParentJoinCode>(serverJoinCode(std::to_string(++issued), k.lifetime, k.buffer)); };
    c.cubit->loadJoinCode();
    c.tester.runAsync();
    EXPECT_EQ(c.joinCode->calls.size(), 1u);
    c.tester.pump(4900ms);
    EXPECT_EQ(c.joinCode->calls.size(), 1u) << "no zero-length refresh";
    c.tester.pump(100ms);
    EXPECT_EQ(c.joinCode->calls, (std::vector<bool>{false, true})) << "replaced by a forced request";
    // Two requests were made by 5 s; the next 20 s add those at 10, 15, 20 and 25 s, which makes
    // six.
    c.tester.pump(20s);
    EXPECT_EQ(c.joinCode->calls.size(), 6u) << "one request per 5 s";
  }
}

// The wait is 5 s times a power of two, with the exponent held at 4 and the result at 60 s: 5, 10,
// 20, 40, then 80 cut to 60. Holding the exponent also keeps the shift small however long the
// failures go on.
TEST(JoinCode, FailedRequestsAreRetriedWithAWaitThatDoublesUpToAMinute) {
  Connections c;
  // This single failure serves all seven tries below; clearing answers later lets respond take
  // over.
  c.joinCode->answers = {std::unexpected(Failure(NetworkFailure()))};
  c.cubit->loadJoinCode(true);
  c.tester.runAsync();
  EXPECT_TRUE(c.state().inviteNetworkError);
  EXPECT_FALSE(c.state().isLoadingJoinCode);
  EXPECT_FALSE(c.state().joinCode);
  // Tries at 0, 5, 15, 35, 75, 135 and 195 s.
  const std::pair<Duration, std::size_t> expected[] = {{4s, 1}, {1s, 2}, {10s, 3}, {20s, 4}, {40s, 5}, {60s, 6}, {60s, 7}};
  // The waits add up: the second entry ends at 5 s, the third at 15 s, the fourth at 35 s, and
  // each ends just as the next try is due.
  for (const auto& [wait, calls] : expected) {
    c.tester.pump(wait);
    EXPECT_EQ(c.joinCode->calls.size(), calls);
  }
  EXPECT_EQ(c.joinCode->calls.back(), true) << "the retry keeps the force";
  // A success ends the backoff: the next refresh is the code's own.
  c.joinCode->answers.clear();
  c.joinCode->respond = [](bool) { return Result<ParentJoinCode>(serverJoinCode("9", 10min)); };
  // The last failure was at 195 s, so the eighth try, the first to succeed, runs at 255 s.
  c.tester.pump(60s);
  ASSERT_TRUE(c.state().joinCode);
  EXPECT_EQ(c.state().joinCode->id, "9");
  EXPECT_EQ(c.state().parentConnectError, ParentConnectErrorCode::none);
  // The new code is due only after 9 min 30 s, so nine minutes add no request and the count stays
  // at eight.
  c.tester.pump(9min);
  EXPECT_EQ(c.joinCode->calls.size(), 8u);
}

// cachedJoinCode returns a stored code only while timeUntilRefresh is above zero. With a 30 s
// buffer, five minutes left gives 270 s and the code is shown; 20 s left gives -10 s and the
// screen starts without one.
TEST(JoinCode, AStoredCodeIsShownAtOnceOnlyWhileOutsideItsBuffer) {
  struct Case {
    const char* note;
    std::chrono::seconds left;
    bool shown;
  };
  const Case cases[] = {{"five minutes left", 5min, true}, {"20 s left, 30 s buffer", 20s, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.note);
    Connections c;
    c.stores.preferences->setParentJoinCode(boost::json::serialize(serverJoinCode("old", k.left).toJson()));
    // The slow answer leaves a span of 2 s in which a code on screen can only have come from the
    // preferences.
    c.joinCode->latency = 2s;
    c.joinCode->answers = {serverJoinCode("new", 10min)};
    c.cubit->loadJoinCode();
    c.tester.runAsync();
    EXPECT_TRUE(c.state().isLoadingJoinCode);
    EXPECT_EQ(c.state().joinCode.has_value(), k.shown);
    c.tester.pump(2s);
    EXPECT_EQ(c.joinCode->calls, std::vector<bool>{false}) << "the server is asked all the same";
    ASSERT_TRUE(c.state().joinCode);
    EXPECT_EQ(c.state().joinCode->id, "new");
    // The new code is stored with its device-clock expiry.
    auto stored = ParentJoinCode::fromJson(boost::json::parse(*c.stores.preferences->getParentJoinCode()));
    EXPECT_EQ(stored.id, "new");
    // Keeping the device-clock expiry in the stored text lets a later load judge the code's age by
    // the same clock as the running cubit.
    EXPECT_EQ(stored.localExpiresAt, c.state().joinCode->localExpiresAt);
  }
}

// The stored text lacks its closing brace, so parsing throws. cachedJoinCode catches that and
// reports no code, and the load goes on to the server as if nothing were stored.
TEST(JoinCode, AnUnreadableStoredCodeIsIgnored) {
  Connections c;
  c.stores.preferences->setParentJoinCode("{\"id\": 3");
  c.joinCode->latency = 1s;
  c.joinCode->answers = {serverJoinCode("1", 10min)};
  c.cubit->loadJoinCode();
  c.tester.runAsync();
  EXPECT_FALSE(c.state().joinCode);
  c.tester.pump(1s);
  EXPECT_TRUE(c.state().joinCode);
}

// Walks one code through scanned, declined and connected. Only connected ends the watch: scanned
// and declined just replace joinCodeStatus, so the same code can be scanned again.
TEST(JoinCode, PollingFollowsTheStagesUntilTheStudentConnects) {
  Connections c;
  c.joinCode->answers = {serverJoinCode("1", 10min)};
  const Children kid = student("s1", "Maya");
  // One answer for each check: at once, then at 5, 10 and 15 s.
  c.joinStatus->answers = {joinStatus("1", Stage::waitingForScan), joinStatus("1", Stage::scanned, kid),
                           joinStatus("1", Stage::declined, kid), joinStatus("1", Stage::connected, kid)};
  // The connected stage fetches the students again before publishing, so this list is what reaches
  // childData.
  c.children->answers = {testing::studentList({kid})};
  c.cubit->loadJoinCode();
  c.tester.runAsync();
  c.cubit->watchJoinCode();
  c.tester.runAsync();
  EXPECT_EQ(c.joinStatus->calls, std::vector<std::string>{"1"}) << "one check at once";
  EXPECT_EQ(c.push->onScreenId(), "1");
  c.tester.pump(5s);
  EXPECT_EQ(c.state().joinCodeStatus.stage, Stage::scanned);
  EXPECT_EQ(c.state().joinCodeStatus.scannedFirstName, "Maya");
  c.tester.pump(5s);
  EXPECT_EQ(c.state().joinCodeStatus.stage, Stage::declined);
  EXPECT_EQ(c.state().joinCode->id, "1") << "a declined scan keeps the code";
  EXPECT_TRUE(c.cubit->isWatchingJoinCode());
  c.tester.pump(5s);
  EXPECT_EQ(c.state().joinCodeStatus.stage, Stage::connected);
  ASSERT_TRUE(c.state().linkedStudent);
  EXPECT_EQ(c.state().linkedStudent->childId, "s1");
  EXPECT_FALSE(c.cubit->isWatchingJoinCode());
  EXPECT_FALSE(c.push->onScreenId()) << "the on-screen id is released";
  EXPECT_EQ(c.state().status, ConnectedStudentsStatus::loaded);
  EXPECT_EQ(c.childData->value().size(), 1u) << "the new list is published";
  // Neither polling nor the code's refresh runs on.
  c.tester.pump(15min);
  // Four checks and one code request are the totals from before the wait; 15 min would have
  // covered many ticks and the refresh due at 9 min 30 s.
  EXPECT_EQ(c.joinStatus->calls.size(), 4u);
  EXPECT_EQ(c.joinCode->calls.size(), 1u);
}

// Two Connections stand for two visits to the code screen, with the stored text carried over by
// hand. If the used code stayed stored, the second visit would show it at once, its check would
// answer connected, and Maya would appear as the newly linked student.
TEST(JoinCode, ACodeAStudentConnectedWithIsNotShownAgainToLinkTheNextOne) {
  const Children maya = student("s1", "Maya");
  // Maya connects with code 1 during sign-up.
  Connections signUp;
  signUp.joinCode->answers = {serverJoinCode("1", 10min)};
  signUp.joinStatus->answers = {joinStatus("1", Stage::connected, maya)};
  signUp.children->answers = {testing::studentList({maya})};
  signUp.cubit->loadJoinCode();
  signUp.tester.runAsync();
  signUp.cubit->watchJoinCode();
  signUp.tester.runAsync();
  ASSERT_TRUE(signUp.state().linkedStudent);
  const std::optional<std::string> stored = signUp.stores.preferences->getParentJoinCode();
  EXPECT_TRUE(!stored || stored->empty()) << "a used code is not kept as the current one";

  // Later, on the same phone, the parent opens the code screen to link another student; the
  // server is slow to issue code 2 (past the first status tick), and a check of code 1 would
  // still say connected.
  Connections next;
  if (stored) next.stores.preferences->setParentJoinCode(*stored);
  // Six seconds puts the answer after the tick at 5 s, so that tick finds no code on screen and
  // checkJoinCode returns without asking.
  next.joinCode->latency = 6s;
  next.joinCode->answers = {serverJoinCode("2", 10min)};
  next.joinStatus->respond = [&maya](const std::string& id) {
    return Result<ParentJoinCodeStatus>(id == "1" ? joinStatus("1", Stage::connected, maya) : joinStatus(id, Stage::waitingForScan));
  };
  next.cubit->loadJoinCode();
  // Watching may start before a code has arrived: the timer runs, and requestJoinCode checks a new
  // code as soon as it comes while the timer is active.
  next.cubit->watchJoinCode();
  next.tester.runAsync();
  next.tester.pump(5s);
  EXPECT_FALSE(next.state().linkedStudent) << "the student of the used code is not linked anew";
  // Code 2 arrives at 6 s and is checked straight away rather than at the 10 s tick, which is why
  // its stage is already known here.
  next.tester.pump(1s);
  ASSERT_TRUE(next.state().joinCode);
  EXPECT_EQ(next.state().joinCode->id, "2");
  EXPECT_FALSE(next.state().linkedStudent);
  EXPECT_EQ(next.state().joinCodeStatus.stage, Stage::waitingForScan);
}

// Only the code a student used is forgotten: a newer stored one stays.
TEST(JoinCode, AConnectionLeavesANewerStoredCodeAlone) {
  Connections c;
  c.joinCode->answers = {serverJoinCode("1", 10min)};
  // The delay holds the status check open, so the stored code can change between the question and
  // the answer.
  c.joinStatus->latency = 1s;
  c.joinStatus->answers = {joinStatus("1", Stage::connected, student("s1", "Maya"))};
  c.cubit->loadJoinCode();
  c.tester.runAsync();
  c.cubit->watchJoinCode();
  // Another screen stored a newer code while the check was under way.
  const std::string newer = boost::json::serialize(serverJoinCode("2", 10min).toJson());
  c.stores.preferences->setParentJoinCode(newer);
  c.tester.pump(1s);
  ASSERT_TRUE(c.state().linkedStudent);
  // forgetStoredJoinCode compares ids before clearing: the stored one is 2, the connected one is
  // 1, so the text is left exactly as it was.
  EXPECT_EQ(c.stores.preferences->getParentJoinCode(), std::optional<std::string>(newer));
}

// The first code arrives at 7 s and the check made then finds it expired, which forces a second
// request. The tick at 12 s comes before that answer, sees code 1 again and forces a third. Code 2
// arrives at 14 s and ends the repetition.
TEST(JoinCode, AnExpiredCodeIsReplacedOncePerTickThatSeesIt) {
  Connections c;
  int issued = 0;
  c.joinCode->latency = 7s;  // slower than a tick: the next tick still sees the old code
  c.joinCode->respond = [&](bool) { return Result<ParentJoinCode>(serverJoinCode(std::to_string(++issued), 10min)); };
  c.joinStatus->respond = [](const std::string& id) {
    return Result<ParentJoinCodeStatus>(joinStatus(id, id == "1" ? Stage::expired : Stage::waitingForScan));
  };
  c.cubit->loadJoinCode();
  c.tester.pump(7s);
  c.cubit->watchJoinCode();
  c.tester.runAsync();
  EXPECT_EQ(c.joinCode->calls, (std::vector<bool>{false, true}));
  c.tester.pump(5s);
  EXPECT_EQ(c.joinCode->calls, (std::vector<bool>{false, true, true}));
  c.tester.pump(2s);
  ASSERT_TRUE(c.state().joinCode);
  EXPECT_EQ(c.state().joinCode->id, "2");
  EXPECT_EQ(c.state().joinCodeStatus.id, "2");
  EXPECT_EQ(c.state().joinCodeStatus.stage, Stage::waitingForScan);
  // The third request's answer falls within these ten seconds, and neither it nor the later ticks
  // lead to a fourth request.
  c.tester.pump(10s);
  EXPECT_EQ(c.joinCode->calls.size(), 3u) << "the new code is not replaced";
}

// The answer for code 1 says connected but arrives 2 s after the check, when the situation has
// changed. requestJoinCodeStatus therefore looks at the timer and the shown id after the await,
// not before it.
TEST(JoinCode, StaleStatusAnswersAreDropped) {
  struct Case {
    const char* note;
    std::function<void(Connections&)> meanwhile;
  };
  const Case cases[] = {
      {"watching stopped", [](Connections& c) { c.cubit->stopWatchingJoinCode(); }},
      {"a new code shown", [](Connections& c) { c.cubit->loadJoinCode(true); }},
      {"the cubit closed", [](Connections& c) { c.cubit->close(); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.note);
    Connections c;
    int issued = 0;
    c.joinCode->respond = [&](bool) { return Result<ParentJoinCode>(serverJoinCode(std::to_string(++issued), 10min)); };
    c.joinStatus->latency = 2s;
    c.joinStatus->respond = [](const std::string& id) {
      return Result<ParentJoinCodeStatus>(id == "1" ? joinStatus(id, Stage::connected, student("s1", "Maya"))
                                                    : joinStatus(id, Stage::waitingForScan));
    };
    c.cubit->loadJoinCode();
    c.tester.runAsync();
    c.cubit->watchJoinCode();
    c.tester.runAsync();
    k.meanwhile(c);
    c.tester.pump(2s);
    EXPECT_FALSE(c.state().linkedStudent);
    EXPECT_NE(c.state().joinCodeStatus.stage, Stage::connected);
    // An accepted connected answer would fetch the students, so an empty call list shows that the
    // branch was not entered.
    EXPECT_TRUE(c.children->calls.empty());
  }
}

// Cancelling the timer is not enough while a request is in flight, because its answer would
// schedule a new one. The refreshStopped_ flag makes scheduleJoinCodeRefresh return early, yet the
// code itself is still shown; a later loadJoinCode clears the flag.
TEST(JoinCode, ACodeArrivingAfterTheRefreshStoppedSchedulesNone) {
  Connections c;
  c.joinCode->latency = 2s;
  c.joinCode->answers = {serverJoinCode("1", 10min)};
  c.cubit->loadJoinCode();
  c.tester.runAsync();
  c.cubit->stopJoinCodeRefresh();  // the screen went while the code was on its way
  c.tester.pump(2s);
  EXPECT_TRUE(c.state().joinCode);
  c.tester.pump(30min);
  EXPECT_EQ(c.joinCode->calls.size(), 1u);
}

// checkJoinCode hands the shown id to the push notifier, which is how a push can be told to be
// about this code or another.
TEST(JoinCode, APushAboutTheShownCodeChecksAtOnceAndOneAboutAnotherReloadsInvitations) {
  Connections c;
  c.joinCode->answers = {serverJoinCode("1", 10min)};
  c.joinStatus->answers = {joinStatus("1", Stage::scanned)};
  c.cubit->loadJoinCode();
  c.tester.runAsync();
  c.cubit->watchJoinCode();
  c.tester.runAsync();
  ASSERT_EQ(c.joinStatus->calls.size(), 1u);

  // The id differs from the shown 1, so the invitations are loaded and no status check is made.
  c.push->offer({{"type", "PARENT_CONNECT_ACCEPTED"}, {"join_code_id", "other"}});
  c.tester.runAsync();
  EXPECT_EQ(c.joinStatus->calls.size(), 1u);
  EXPECT_EQ(c.invitations->calls.size(), 1u);

  // A matching id adds a second check without any time being pumped, so it does not come from the
  // 5 s tick.
  c.push->offer({{"type", "PARENT_CONNECT_SCANNED"}, {"join_code_id", "1"}});
  c.tester.runAsync();
  EXPECT_EQ(c.joinStatus->calls.size(), 2u);
  EXPECT_EQ(c.invitations->calls.size(), 1u);
}

// When a request starts, requestJoinCode carries the current code over into the new state, so a
// failure leaves code 1 on screen. A rate limit is reported through parentConnectError with its
// wait of 90 s, and the network flag stays false.
TEST(JoinCode, AFailedRequestKeepsTheShownCodeAndReadsTheConnectError) {
  Connections c;
  c.joinCode->answers = {serverJoinCode("1", 10min)};
  c.cubit->loadJoinCode();
  c.tester.runAsync();
  c.joinCode->answers = {std::unexpected(Failure(ParentConnectFailure("Slow down", ParentConnectErrorCode::rateLimited, 90)))};
  c.cubit->loadJoinCode(true);
  c.tester.runAsync();
  ASSERT_TRUE(c.state().joinCode);
  EXPECT_EQ(c.state().joinCode->id, "1");
  EXPECT_EQ(c.state().parentConnectError, ParentConnectErrorCode::rateLimited);
  EXPECT_EQ(c.state().retryAfterSeconds, 90);
  EXPECT_FALSE(c.state().inviteNetworkError);
}

}  // namespace
}  // namespace connected_students_join_code_test
}  // namespace plannora
