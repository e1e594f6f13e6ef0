/*
 * Keeps pending notifications in a map, mirrors the map to a JSON file and holds a clock timer for
 * each armed entry. schedule() stores, saves and then arms; when the timer runs, fire() takes the
 * entry out, saves again and passes it to deliver(), which adds it to the delivered list and tells
 * the listener. Timers call back into the object, so they are cancelled before it is destroyed or
 * reloaded.
 */
#include "platform/device/local_notifications.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include <boost/json.hpp>

#include "platform/core/clock.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace plannora {
namespace {

std::int64_t nowMs() { return clock().nowMicros() / 1000; }

boost::json::object toJson(const LocalNotification& n) {
  return {{"id", n.id},           {"title", n.title}, {"body", n.body},          {"payload", n.payload},
          {"sound", n.sound},     {"soundFile", n.soundFile}, {"fireAtMs", n.fireAtMs}};
}

// Absent keys fall back to the defaults given here: an entry without fireAtMs gets 0, which arm()
// treats as overdue.
LocalNotification fromJson(const boost::json::value& value) {
  const auto& o = json::asObject(value);
  return {.id = json::optInt(o, "id", 0),
          .title = json::optString(o, "title", ""),
          .body = json::optString(o, "body", ""),
          .payload = json::optString(o, "payload", ""),
          .sound = json::optBool(o, "sound", true),
          .soundFile = json::optString(o, "soundFile", ""),
          .fireAtMs = json::optInt(o, "fireAtMs", 0)};
}

}  // namespace

HeadlessLocalNotifications::HeadlessLocalNotifications(std::filesystem::path file) : file_(std::move(file)) { load(); }

// Does not cancel old timers, so reload() does that first. Of two entries with the same id the
// later one wins.
void HeadlessLocalNotifications::load() {
  pending_.clear();
  std::ifstream in(file_);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  try {
    const boost::json::value document = json::decode(text.str());
    for (const auto& entry : json::asArray(document)) {
      auto n = fromJson(entry);
      pending_[n.id] = std::move(n);
    }
  } catch (const std::exception& e) {
    log::warn("Local notifications: the pending list is unreadable and starts empty: {}", e.what());
    // Drops the entries read before the failure too, so the list is loaded whole or not at all.
    pending_.clear();
  }
  for (const auto& [id, n] : pending_) arm(id);
}

void HeadlessLocalNotifications::reload() {
  for (const auto& [id, timer] : timers_) clock().cancel(timer);
  timers_.clear();
  load();
}

HeadlessLocalNotifications::~HeadlessLocalNotifications() {
  for (const auto& [id, timer] : timers_) clock().cancel(timer);
}

void HeadlessLocalNotifications::disarm(std::int64_t id) {
  if (auto it = timers_.find(id); it != timers_.end()) {
    clock().cancel(it->second);
    timers_.erase(it);
  }
}

StoreResult<void> HeadlessLocalNotifications::show(LocalNotification notification) {
  notification.fireAtMs = 0;
  if (pending_.erase(notification.id) > 0) {
    disarm(notification.id);
    if (auto saved = save(); !saved) return saved;
  }
  deliver(std::move(notification));
  return {};
}

StoreResult<void> HeadlessLocalNotifications::schedule(LocalNotification notification) {
  if (notification.fireAtMs <= nowMs())
    return std::unexpected(StoreError{StoreError::Kind::InvalidArgument, "the time has already passed"});
  const auto id = notification.id;
  // The old entry's timer may be due at this moment and not have run yet; overwriting the entry
  // would lose that notification.
  if (auto due = pending_.find(id); due != pending_.end() && due->second.fireAtMs <= nowMs()) fire(id);
  disarm(id);
  pending_[id] = std::move(notification);
  if (auto saved = save(); !saved) {
    pending_.erase(id);
    return saved;
  }
  arm(id);
  return {};
}

StoreResult<void> HeadlessLocalNotifications::cancel(std::int64_t id) {
  disarm(id);
  forgetDelivered(id);
  if (pending_.erase(id) == 0) return {};
  return save();
}

StoreResult<void> HeadlessLocalNotifications::cancelAll() {
  for (const auto& [id, timer] : timers_) clock().cancel(timer);
  timers_.clear();
  pending_.clear();
  while (!delivered_.empty()) forgetDelivered(delivered_.back().id);
  return save();
}

std::vector<LocalNotification> HeadlessLocalNotifications::pending() const {
  std::vector<LocalNotification> out;
  for (const auto& [id, n] : pending_) out.push_back(n);
  // The map is ordered by id, hence the sort by time; entries with equal times come in no fixed
  // order.
  std::ranges::sort(out, {}, &LocalNotification::fireAtMs);
  return out;
}

bool HeadlessLocalNotifications::tap(std::int64_t id) {
  auto it = std::ranges::find(delivered_, id, &LocalNotification::id);
  if (it == delivered_.end()) return false;
  // Copied because forgetDelivered() destroys the entry; the handler then runs with the
  // notification already gone from the list.
  const std::string payload = it->payload;
  forgetDelivered(id);
  if (!payload.empty() && tapHandler_) tapHandler_(payload);
  return true;
}

void HeadlessLocalNotifications::arm(std::int64_t id) {
  // An overdue entry gets a delay of 0: one that is 5000 ms late gives max(0, -5000). The id must
  // be in pending_, since at() throws otherwise.
  const auto delayMs = std::max<std::int64_t>(0, pending_.at(id).fireAtMs - nowMs());
  disarm(id);
  timers_[id] = clock().schedule(std::chrono::milliseconds(delayMs), [this, id] {
    timers_.erase(id);
    fire(id);
  });
}

void HeadlessLocalNotifications::fire(std::int64_t id) {
  disarm(id);
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  LocalNotification n = std::move(it->second);
  // Removed and saved before delivery, so a listener that schedules the same id again does not
  // have its new entry erased.
  pending_.erase(it);
  if (auto saved = save(); !saved) log::warn("Local notifications: saving the pending list failed: {}", saved.error().message);
  deliver(std::move(n));
}

void HeadlessLocalNotifications::deliver(LocalNotification notification) {
  // An older one with this id goes without a call to the removal listener, which hears of cancels
  // and taps only.
  std::erase_if(delivered_, [&](const LocalNotification& n) { return n.id == notification.id; });
  delivered_.push_back(std::move(notification));
  if (deliveryListener_) deliveryListener_(delivered_.back());
}

void HeadlessLocalNotifications::forgetDelivered(std::int64_t id) {
  if (std::erase_if(delivered_, [&](const LocalNotification& n) { return n.id == id; }) > 0 && removalListener_)
    removalListener_(id);
}

StoreResult<void> HeadlessLocalNotifications::save() const {
  boost::json::array list;
  for (const auto& [id, n] : pending_) list.emplace_back(toJson(n));
  // Written beside the target and renamed over it, so a reader in another process finds the old
  // list or the new one, not a half-written file.
  const auto temp = std::filesystem::path(file_).concat(".tmp");
  {
    // The inner block closes the stream, and so flushes it, before the rename.
    std::ofstream out(temp, std::ios::trunc);
    out << json::encode(list);
    if (!out) return std::unexpected(StoreError{StoreError::Kind::Io, "cannot write " + temp.string()});
  }
  std::error_code ec;
  std::filesystem::rename(temp, file_, ec);
  if (ec) return std::unexpected(StoreError{StoreError::Kind::Io, ec.message()});
  return {};
}

}  // namespace plannora
