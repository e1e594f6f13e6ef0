/*
 * Keeps listeners by id and calls them from a snapshot, so a listener may add or remove listeners,
 * or destroy the notifier, during a round.
 */
#include "platform/core/listenable.h"

#include <utility>
#include <vector>

#include "platform/core/task.h"

namespace plannora {

Listenable::~Listenable() { *alive_ = false; }

ListenerId Listenable::addListener(std::function<void()> listener) {
  sequence_.check("Listenable::addListener");
  ListenerId id = nextId_++;
  listeners_.emplace(id, std::make_shared<std::function<void()>>(std::move(listener)));
  return id;
}

void Listenable::removeListener(ListenerId id) {
  sequence_.check("Listenable::removeListener");
  listeners_.erase(id);
}

void Listenable::callListeners() {
  sequence_.check("Listenable::notifyListeners");
  // This copy of the shared flag stays readable after the destructor has set it to false.
  auto alive = alive_;
  // Shared ownership keeps a function alive while it removes itself; listeners added meanwhile
  // wait for the next round.
  std::vector<std::pair<ListenerId, std::shared_ptr<std::function<void()>>>> round(
      listeners_.begin(), listeners_.end());
  for (auto& [id, listener] : round) {
    if (!*alive) return;                       // a listener destroyed this notifier
    if (!listeners_.contains(id)) continue;    // removed earlier in this round
    core_detail::runGuarded(*listener, "listener");
  }
}

}  // namespace plannora
