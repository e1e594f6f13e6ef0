/*
 * Moves queued events to the batch writer. record() stores an event first and may then flush; the
 * timer and the online listener launch flushes in scope_. flushing_ admits one flush at a time,
 * and flushAgain_ makes it take another pass for requests that came meanwhile.
 */
#include "lib/managers/analytics_batch_scheduler.h"

#include <map>

#include <boost/json/serialize.hpp>

#include "platform/core/log.h"

namespace plannora {

namespace {

// Events are matched by content. The attempt count is left out, so a retried event still equals
// its earlier self.
std::string identity(const QueuedAnalyticsEvent& event) {
  QueuedAnalyticsEvent plain = event;
  plain.attempts = 0;
  return boost::json::serialize(plain.toJson());
}

}  // namespace

AnalyticsBatchScheduler::AnalyticsBatchScheduler(std::shared_ptr<AnalyticsOfflineQueue> queue,
                                                 std::shared_ptr<ValueNotifier<bool>> online)
    : queue_(std::move(queue)), online_(std::move(online)) {}

AnalyticsBatchScheduler::~AnalyticsBatchScheduler() {
  // The listener captures this, and the shared notifier may outlive the scheduler.
  if (onlineListener_ && online_) online_->removeListener(*onlineListener_);
}

bool AnalyticsBatchScheduler::isImmediate(const std::string& name) {
  return name == "signup_completed" || name == "activation_reached";
}

void AnalyticsBatchScheduler::start() {
  if (started_) return;
  started_ = true;
  // The timer and the listener call into this object only; both are released with it.
  periodic_ = Timer::periodic(kPeriod, [this] { scope_.launch("analytics flush", flush()); });
  if (online_) {
    onlineListener_ = online_->addListener([this] {
      if (online_->value()) scope_.launch("analytics flush on reconnect", flush());
    });
  }
}

Task<void> AnalyticsBatchScheduler::record(QueuedAnalyticsEvent event, bool flushImmediately) {
  const bool immediate = flushImmediately || isImmediate(event.name);
  queue_->enqueue(event);
  // Checked after the event is queued, so the 30th event itself triggers the batch.
  if (immediate || queue_->length() >= batchSize_) co_await flush();
}

Task<void> AnalyticsBatchScheduler::flush() {
  if (flushing_) {
    flushAgain_ = true;
    co_return;
  }
  if (!online() || !writer_) co_return;
  flushing_ = true;
  try {
    // However many requests arrive during a pass, they add up to one more pass.
    do {
      flushAgain_ = false;
      co_await sendQueue();
    } while (flushAgain_ && online());
  } catch (...) {
    // Left set, it would turn away every later flush.
    flushing_ = false;
    throw;
  }
  flushing_ = false;
}

Task<void> AnalyticsBatchScheduler::sendQueue() {
  std::vector<QueuedAnalyticsEvent> batch = queue_->readAll();
  if (batch.empty()) co_return;
  // A copy keeps the callable alive across the await, even if setBatchWriter() replaces it
  // meanwhile.
  BatchWriter writer = writer_;
  std::vector<QueuedAnalyticsEvent> failed = co_await writer(batch);

  // Remove what was sent from the queue as it is now: events recorded meanwhile stay.
  std::map<std::string, int> sent;
  // Counts, not a set: if two equal events were sent and a third was recorded meanwhile, two are
  // removed and one stays.
  for (const auto& event : batch) ++sent[identity(event)];
  std::vector<QueuedAnalyticsEvent> kept;
  for (auto& event : failed) {
    // Attempts 1 and 2 are kept; the third failure makes 3 < 3 false and drops the event.
    if (++event.attempts < kMaxAttempts) {
      kept.push_back(std::move(event));
    } else {
      log::warn("analytics event {} dropped after {} failed deliveries", event.name, event.attempts);
    }
  }
  // The old copies of failed events are skipped here too; their retry copies already lead kept.
  for (auto& event : queue_->readAll()) {
    auto it = sent.find(identity(event));
    if (it != sent.end() && it->second > 0) {
      --it->second;
      continue;
    }
    kept.push_back(std::move(event));
  }
  // Nothing is awaited between the second readAll() and this write, so no event recorded on the
  // loop can be lost.
  queue_->replace(kept);
}

}  // namespace plannora
