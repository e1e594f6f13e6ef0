#include "backend/ical/ical_feed_refresher.h"

#include <algorithm>

#include "backend/ical/ical_feed_source.h"
#include "platform/core/log.h"

namespace plannora {

namespace {

// Due feeds, never fetched first, then the oldest copies; one pass looks at this many at most.
constexpr std::int64_t kFeedsPerPass = 500;

}  // namespace

IcalFeedRefresher::IcalFeedRefresher(Database& db, const ServerClock& clock, Fetch fetch, Timing timing,
                                     std::function<SteadyTime()> steadyNow)
    : db_(db), clock_(clock), fetch_(std::move(fetch)), timing_(timing), steadyNow_(std::move(steadyNow)) {}

IcalFeedRefresher::~IcalFeedRefresher() { stop(); }

void IcalFeedRefresher::start() {
  std::lock_guard lock(threadMutex_);
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
}

void IcalFeedRefresher::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wakeUp_.notify_all();
  // The server stops from its signal thread while its run() ends on another: one of them joins.
  std::lock_guard lock(threadMutex_);
  if (thread_.joinable()) thread_.join();
}

void IcalFeedRefresher::wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  wakeUp_.notify_all();
}

void IcalFeedRefresher::run() {
  while (!stopping_) {
    try {
      refreshDue();
    } catch (const std::exception& e) {
      log::error("[backend] calendar feed refresh failed: {}", e.what());
    }
    std::unique_lock lock(mutex_);
    if (!leftFeedsDue_) wakeUp_.wait_for(lock, timing_.idleCheck, [this] { return woken_ || stopping_.load(); });
    woken_ = false;
  }
}

std::size_t IcalFeedRefresher::refreshDue() {
  leftFeedsDue_ = false;  // a pass that fails early leaves nothing for an immediate retry
  const std::int64_t now = clock_.nowMicros();
  const std::int64_t staleBefore = now - std::chrono::duration_cast<std::chrono::microseconds>(timing_.every).count();
  const auto due = db_.query(
      "SELECT f.id, f.url FROM ical_feeds f LEFT JOIN ical_feed_copies c ON c.feed_id = f.id AND c.url = f.url "
      "WHERE f.url != ? AND (c.fetched_at IS NULL OR c.fetched_at <= ?) "
      "ORDER BY c.fetched_at IS NOT NULL, c.fetched_at, f.id LIMIT ?",
      {std::string(kSampleIcalFeedUrl), staleBefore, kFeedsPerPass});
  const SteadyTime passEnd = steadyNow_() + timing_.passDeadline;
  const bool fullPage = due.size() == static_cast<std::size_t>(kFeedsPerPass);
  std::size_t fetched = 0;
  for (const SqlRow& feed : due) {
    if (stopping_) break;
    const SteadyTime started = steadyNow_();
    if (started >= passEnd) {
      leftFeedsDue_ = true;
      break;
    }
    const std::optional<std::string> text = fetch_(feed.text(1), std::min(passEnd, started + timing_.perFeed));
    if (stopping_) break;
    // The feed may have been changed or removed meanwhile: only its row as fetched is updated.
    db_.exec("INSERT INTO ical_feed_copies(feed_id, url, body, fetched_at) "
             "SELECT id, url, ?, ? FROM ical_feeds WHERE id = ? AND url = ? "
             "ON CONFLICT(feed_id) DO UPDATE SET url = excluded.url, body = excluded.body, fetched_at = excluded.fetched_at",
             {text.value_or(std::string()), now, feed.text(0), feed.text(1)});
    ++fetched;
  }
  // A full page of due feeds may have more behind it.
  if (fetched == due.size() && fullPage) leftFeedsDue_ = true;
  return fetched;
}

}  // namespace plannora
