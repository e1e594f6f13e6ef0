#pragma once
// AnalyticsBatchScheduler: sends the offline queue to the analytics services in batches: at once
// for the immediate names ("signup_completed", "activation_reached") and when asked, when 30
// events have piled up, every 30 seconds and whenever the device comes back online.
//
// A flush reads the queue, hands it to the batch writer and then removes exactly what it sent:
// events recorded while the writer was busy stay for the next flush, and an event the writer
// could not deliver goes back to the front of the queue for at most three tries in all. One
// flush runs at a time; a flush asked for meanwhile runs once the current one ends (so each
// event is sent once). Offline, or before a writer is set, nothing leaves the queue.
//
// Lifetime: app-wide, owned by the analytics service; its own task scope (the last member)
// ends its flushes with it; the 30-second timer runs from start() to its end.
// Threading: the loop.
//
// Example:
//   scheduler.setBatchWriter(writeToSdks);
//   scheduler.start();
//   co_await scheduler.record(event, false);
#include <functional>
#include <memory>
#include <vector>

#include "lib/managers/analytics_offline_queue.h"
#include "platform/core/task.h"
#include "platform/core/task_scope.h"
#include "platform/core/timer.h"
#include "platform/core/value_notifier.h"

namespace plannora {

class AnalyticsBatchScheduler {
 public:
  static constexpr std::size_t kBatchSize = 30;
  static constexpr std::chrono::seconds kPeriod{30};
  static constexpr int kMaxAttempts = 3;
  // Delivers the events in order and answers those it could not deliver.
  using BatchWriter =
      std::function<Task<std::vector<QueuedAnalyticsEvent>>(std::vector<QueuedAnalyticsEvent> events)>;

  AnalyticsBatchScheduler(std::shared_ptr<AnalyticsOfflineQueue> queue, std::shared_ptr<ValueNotifier<bool>> online);
  ~AnalyticsBatchScheduler();
  AnalyticsBatchScheduler(const AnalyticsBatchScheduler&) = delete;
  AnalyticsBatchScheduler& operator=(const AnalyticsBatchScheduler&) = delete;

  static bool isImmediate(const std::string& name);

  void setBatchWriter(BatchWriter writer) { writer_ = std::move(writer); }
  // How many queued events send a batch (30; a screen test that reads what was sent sets 1).
  void setBatchSize(std::size_t size) { batchSize_ = size; }
  // Starts the periodic flush and the flush on reconnect; later calls do nothing.
  void start();
  // Queues the event; flushes when asked to, for an immediate name, or at 30 queued events.
  Task<void> record(QueuedAnalyticsEvent event, bool flushImmediately);
  Task<void> flush();
  bool flushing() const { return flushing_; }
  AnalyticsOfflineQueue& queue() { return *queue_; }

 private:
  bool online() const { return !online_ || online_->value(); }
  Task<void> sendQueue();

  std::shared_ptr<AnalyticsOfflineQueue> queue_;
  std::shared_ptr<ValueNotifier<bool>> online_;
  BatchWriter writer_;
  std::size_t batchSize_ = kBatchSize;
  bool flushing_ = false;
  bool flushAgain_ = false;
  bool started_ = false;
  std::optional<ListenerId> onlineListener_;
  Timer periodic_;
  TaskScope scope_;
};

}  // namespace plannora
