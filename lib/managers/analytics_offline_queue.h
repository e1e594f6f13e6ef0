#pragma once
// AnalyticsOfflineQueue: the events accepted but not yet delivered, kept in the preferences
// store under "__analytics_offline_queue__" as one JSON array (oldest first), so they survive
// restarts and offline periods. At most 1000 events: an append beyond that drops the oldest.
// A damaged value reads as an empty queue and the next append overwrites it.
//
// Every operation re-reads the store, so a reader never works on a stale copy.
//
// Lifetime: app-wide, held by the batch scheduler. Threading: the loop.
//
// Example:
//   queue.enqueue({.name = "week_built", .properties = {{"classes", 6}}, .time = nowMs});
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/json/object.hpp>

#include "platform/device/preferences_store.h"

namespace plannora {

struct QueuedAnalyticsEvent {
  std::string name;
  boost::json::object properties;
  std::int64_t time = 0;  // milliseconds since the epoch, when the event was accepted
  // Deliveries tried and failed so far (written only when not 0).
  int attempts = 0;

  static QueuedAnalyticsEvent fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  bool operator==(const QueuedAnalyticsEvent&) const = default;
};

class AnalyticsOfflineQueue {
 public:
  static constexpr const char* kKey = "__analytics_offline_queue__";
  static constexpr std::size_t kCapacity = 1000;

  explicit AnalyticsOfflineQueue(std::shared_ptr<PreferencesStore> store) : store_(std::move(store)) {}

  void enqueue(const QueuedAnalyticsEvent& event);
  std::vector<QueuedAnalyticsEvent> readAll() const;
  std::size_t length() const { return readAll().size(); }
  void clear();
  // Writes the whole list (trimmed to the newest 1000); an empty list removes the value.
  void replace(const std::vector<QueuedAnalyticsEvent>& events);

 private:
  std::shared_ptr<PreferencesStore> store_;
};

}  // namespace plannora
