/*
 * Keeps one queue of messages per device token behind a single mutex, so sends and takes from
 * different threads cannot mix.
 */
#include "backend/push/push_relay.h"

namespace plannora {

std::string PushRelay::send(const std::string& deviceToken, boost::json::object message) {
  std::lock_guard lock(mutex_);
  const std::string id = "push-" + std::to_string(nextId_++);
  // Replaces any "message_id" the caller put in.
  message["message_id"] = id;
  auto& queue = waiting_[deviceToken];
  queue.push_back(std::move(message));
  while (queue.size() > kMaxWaiting) queue.pop_front();
  return id;
}

boost::json::array PushRelay::take(const std::string& deviceToken) {
  std::lock_guard lock(mutex_);
  boost::json::array out;
  auto found = waiting_.find(deviceToken);
  if (found == waiting_.end()) return out;
  for (auto& message : found->second) out.push_back(std::move(message));
  // Removes the token's entry too, so collected devices leave no empty queues behind.
  waiting_.erase(found);
  return out;
}

}  // namespace plannora
