// The feed refresher's timing, on the server's pinned clock and a manual steady clock: what is
// fetched when, and what one pass's deadline leaves for the next.
#include "backend/ical/ical_feed_refresher.h"

#include "backend/store/account_store.h"
#include "backend/ical/ical_feed_source.h"
#include "backend/store/schema.h"
#include "backend/accounts/secrets.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

namespace plannora {
namespace ical_feed_refresher_test {
namespace {

using namespace std::chrono;

class IcalFeedRefresherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    initSecrets();
    createSchema(db);
    clock.pin(kStart);
    user = AccountStore(db, clock, 3600).createUser("feeds@example.com", "", "F", "", "email", "USER", true);
  }
  void addFeed(const std::string& id, const std::string& url) {
    db.exec("INSERT INTO ical_feeds(id, user_id, title, url, created_at, updated_at) VALUES (?,?,?,?,0,0)",
            {id, user, id, url});
  }
  std::string copyOf(const std::string& id) {
    auto row = db.queryOne("SELECT body FROM ical_feed_copies WHERE feed_id = ?", {id});
    return row ? row->text(0) : "<none>";
  }

  static constexpr std::int64_t kStart = 1'741'600'000'000'000;  // March 2025
  Database db{":memory:"};
  ServerClock clock;
  std::string user;
  IcalFeedRefresher::SteadyTime steadyNow{};
  std::vector<std::string> fetched;
  std::map<std::string, std::string> served;  // url -> text; a missing url fails
  seconds fetchTakes{0};
  bool silent = false;  // every fetch waits until its deadline and fails
  IcalFeedRefresher refresher{db, clock,
                              [this](const std::string& url, IcalFeedRefresher::SteadyTime deadline) -> std::optional<std::string> {
                                fetched.push_back(url);
                                if (silent) {
                                  steadyNow = deadline;
                                  return std::nullopt;
                                }
                                steadyNow += fetchTakes;
                                if (!served.contains(url)) return std::nullopt;
                                return served[url];
                              },
                              IcalFeedRefresher::Timing{.every = seconds(3600), .passDeadline = seconds(20)},
                              [this] { return steadyNow; }};
};

TEST_F(IcalFeedRefresherTest, NewFeedsAreFetchedAtOnceAndAgainOnlyWhenTheirCopyIsOld) {
  served = {{"http://127.0.0.1:1/a.ics", "A1"}};
  addFeed("a", "http://127.0.0.1:1/a.ics");
  addFeed("b", "http://127.0.0.1:1/gone.ics");
  addFeed("sample", kSampleIcalFeedUrl);
  EXPECT_EQ(refresher.refreshDue(), 2u) << "the sample feed is made, never fetched";
  EXPECT_EQ(copyOf("a"), "A1");
  EXPECT_EQ(copyOf("b"), "") << "a failed fetch leaves an empty copy";

  served["http://127.0.0.1:1/a.ics"] = "A2";
  clock.pin(kStart + duration_cast<microseconds>(minutes(59)).count());
  EXPECT_EQ(refresher.refreshDue(), 0u) << "copies younger than an hour are kept";
  EXPECT_EQ(copyOf("a"), "A1");

  clock.pin(kStart + duration_cast<microseconds>(minutes(60)).count());
  EXPECT_EQ(refresher.refreshDue(), 2u);
  EXPECT_EQ(copyOf("a"), "A2");

  // A changed address has no copy: it is due at once, whatever the clock.
  db.exec("UPDATE ical_feeds SET url = ? WHERE id = 'a'", {std::string("http://127.0.0.1:1/new.ics")});
  served["http://127.0.0.1:1/new.ics"] = "NEW";
  EXPECT_EQ(refresher.refreshDue(), 1u);
  EXPECT_EQ(copyOf("a"), "NEW");
}

TEST_F(IcalFeedRefresherTest, OnePassStopsAtItsDeadlineAndTheNextTakesTheRest) {
  fetchTakes = seconds(8);  // each feed uses most of its time and fails
  for (const char* id : {"f1", "f2", "f3", "f4", "f5"}) addFeed(id, std::string("http://127.0.0.1:1/") + id + ".ics");
  EXPECT_EQ(refresher.refreshDue(), 3u) << "8 s + 8 s + 8 s passes the 20 s of one pass";
  EXPECT_TRUE(refresher.leftFeedsDue()) << "the next pass follows at once";
  EXPECT_EQ(refresher.refreshDue(), 2u) << "the feeds never fetched come first";
  EXPECT_FALSE(refresher.leftFeedsDue());
  EXPECT_EQ(fetched.size(), 5u);
  EXPECT_EQ(refresher.refreshDue(), 0u);
}

// Feeds at a port that takes connections and never answers: each costs its own 5 s, so one of
// them cannot hold up the feeds behind it for a whole pass.
TEST_F(IcalFeedRefresherTest, AFeedThatNeverAnswersCostsItsOwnFewSecondsNotThePass) {
  silent = true;
  for (const char* id : {"s1", "s2", "s3", "s4", "s5"}) addFeed(id, std::string("http://127.0.0.1:1/") + id + ".ics");
  const auto start = steadyNow;
  EXPECT_EQ(refresher.refreshDue(), 4u) << "4 x 5 s fill the 20 s of one pass";
  EXPECT_EQ(steadyNow - start, seconds(20));
  EXPECT_TRUE(refresher.leftFeedsDue());
  EXPECT_EQ(refresher.refreshDue(), 1u);
  EXPECT_FALSE(refresher.leftFeedsDue());
}

// The server stops from its signal thread while its run() ends and stops the refresher too:
// both calls return, and the thread is joined once.
TEST_F(IcalFeedRefresherTest, StoppedFromTwoThreadsAtOnce) {
  for (int round = 0; round < 20; ++round) {
    IcalFeedRefresher feeds(db, clock, [](const std::string&, IcalFeedRefresher::SteadyTime) { return std::nullopt; },
                            IcalFeedRefresher::Timing{});
    feeds.start();
    std::thread signalThread([&] { feeds.stop(); });
    feeds.stop();
    signalThread.join();
  }
}

}  // namespace
}  // namespace ical_feed_refresher_test
}  // namespace plannora
