/*
 * Keeps undelivered analytics events as one JSON array in the preferences store. A change is read,
 * altered and written back: enqueue() goes through readAll() and replace(), which trims the list
 * and passes an empty one to clear(). Nothing is cached between calls, so a write made between a
 * caller's readAll() and its replace() is lost.
 */
#include "lib/managers/analytics_offline_queue.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "platform/core/log.h"

namespace plannora {

// Throws when name or time is missing or has the wrong type, and readAll() then gives up the whole
// list. Properties and attempts may be absent and keep their defaults.
QueuedAnalyticsEvent QueuedAnalyticsEvent::fromJson(const boost::json::value& json) {
  const boost::json::object& o = json.as_object();
  QueuedAnalyticsEvent event;
  event.name = std::string(o.at("name").as_string());
  if (const auto* properties = o.if_contains("properties"); properties && properties->is_object())
    event.properties = properties->as_object();
  event.time = o.at("time").to_number<std::int64_t>();
  if (const auto* attempts = o.if_contains("attempts"); attempts && attempts->is_int64())
    event.attempts = static_cast<int>(attempts->as_int64());
  return event;
}

boost::json::object QueuedAnalyticsEvent::toJson() const {
  boost::json::object o{{"name", name}, {"properties", properties}, {"time", time}};
  if (attempts) o["attempts"] = attempts;
  return o;
}

std::vector<QueuedAnalyticsEvent> AnalyticsOfflineQueue::readAll() const {
  std::vector<QueuedAnalyticsEvent> events;
  const std::optional<std::string> text = store_->getString(kKey);
  if (!text || text->empty()) return events;
  try {
    const boost::json::value list = boost::json::parse(*text);
    for (const auto& item : list.as_array()) events.push_back(QueuedAnalyticsEvent::fromJson(item));
  } catch (const std::exception& e) {
    log::debug("analytics queue unreadable, starting afresh: {}", e.what());
    events.clear();
  }
  return events;
}

void AnalyticsOfflineQueue::enqueue(const QueuedAnalyticsEvent& event) {
  std::vector<QueuedAnalyticsEvent> events = readAll();
  events.push_back(event);
  replace(events);
}

void AnalyticsOfflineQueue::replace(const std::vector<QueuedAnalyticsEvent>& events) {
  if (events.empty()) {
    clear();
    return;
  }
  // With 1003 events this is 3, so the three oldest, at the front, are left out. The comparison
  // keeps the unsigned subtraction from wrapping on shorter lists.
  const std::size_t from = events.size() > kCapacity ? events.size() - kCapacity : 0;
  boost::json::array list;
  for (std::size_t i = from; i < events.size(); ++i) list.push_back(events[i].toJson());
  if (auto written = store_->setString(kKey, boost::json::serialize(list)); !written)
    log::warn("analytics queue not saved: {}", written.error().message);
}

void AnalyticsOfflineQueue::clear() { (void)store_->remove(kKey); }

}  // namespace plannora
