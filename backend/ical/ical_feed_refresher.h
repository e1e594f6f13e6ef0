#pragma once
// IcalFeedRefresher: fetches the subscribed calendar feeds off the request path and keeps a
// copy of each (table ical_feed_copies); the calendar and dashboard read only those copies,
// so a slow, silent or huge feed never holds a request.
//
// A feed is due when it has no copy yet (just added or changed: wake() fetches it at once) or
// its copy was fetched `every` ago by the server's clock (so a test that moves the clock sees
// the refresh). One pass fetches the due feeds one after another under one deadline for the
// whole pass, each feed within a few seconds of its own (a feed that never answers cannot use
// up the pass); what the deadline leaves is fetched by the next pass, which follows at once,
// oldest copy first. A failed fetch leaves an empty copy (the feed shows nothing until it
// answers again).
//
// Lifetime: owned by BackendServer; start() runs the passes on a thread of its own, stop()
// (or destruction) cancels a fetch in progress and joins it.
// Threading: wake(), start() and stop() from any thread (stop() may run on two at once: one
// joins, the other waits for it); refreshDue() from one thread at a time (the refresher's own,
// or a test's when it was not started).
// Example:
//   IcalFeedRefresher feeds(db, clock, [&](const std::string& url, SteadyTime deadline) {
//     return fetchIcalFeed(url, access, deadline, &feeds.cancelled());
//   });
//   feeds.start();
#include "backend/store/database.h"
#include "backend/store/server_clock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace plannora {

class IcalFeedRefresher {
 public:
  using SteadyTime = std::chrono::steady_clock::time_point;
  using Fetch = std::function<std::optional<std::string>(const std::string& url, SteadyTime deadline)>;
  struct Timing {
    std::chrono::seconds every{3600};        // a copy this old is fetched again
    std::chrono::seconds passDeadline{20};   // all the fetches of one pass together
    std::chrono::seconds perFeed{5};         // one feed's fetch, within the pass's
    std::chrono::seconds idleCheck{60};      // how often the thread looks for due feeds unwoken
  };

  IcalFeedRefresher(Database& db, const ServerClock& clock, Fetch fetch, Timing timing,
                    std::function<SteadyTime()> steadyNow = std::chrono::steady_clock::now);
  ~IcalFeedRefresher();
  IcalFeedRefresher(const IcalFeedRefresher&) = delete;
  IcalFeedRefresher& operator=(const IcalFeedRefresher&) = delete;

  void start();
  void stop();
  // A feed was added or changed, or the clock moved: look for due feeds now.
  void wake();
  // One pass; the number of feeds fetched (successfully or not).
  std::size_t refreshDue();
  // Whether the last pass left due feeds for the next (its deadline came first).
  bool leftFeedsDue() const { return leftFeedsDue_; }
  // True once stop() began: a fetch in progress gives up.
  const std::atomic<bool>& cancelled() const { return stopping_; }

 private:
  void run();

  Database& db_;
  const ServerClock& clock_;
  Fetch fetch_;
  Timing timing_;
  std::function<SteadyTime()> steadyNow_;
  std::mutex mutex_;
  std::condition_variable wakeUp_;
  bool woken_ = false;
  bool leftFeedsDue_ = false;  // by refreshDue()'s thread
  std::atomic<bool> stopping_{false};
  std::mutex threadMutex_;  // start() and stop() may meet on two threads
  std::thread thread_;
};

}  // namespace plannora
