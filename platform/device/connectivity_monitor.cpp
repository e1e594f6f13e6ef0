/*
 * Keeps one list of connection kinds behind a mutex and calls the listeners when it changes.
 * setOnline() goes through setConnections(), which stores the list and gathers the listeners under
 * the lock. The calls come after the lock is released, so a listener may call back into the
 * monitor without deadlock.
 */
#include "platform/device/connectivity_monitor.h"

namespace plannora {

std::string_view toString(ConnectivityResult result) {
  switch (result) {
    case ConnectivityResult::bluetooth: return "bluetooth";
    case ConnectivityResult::wifi: return "wifi";
    case ConnectivityResult::ethernet: return "ethernet";
    case ConnectivityResult::mobile: return "mobile";
    case ConnectivityResult::vpn: return "vpn";
    case ConnectivityResult::other: return "other";
    case ConnectivityResult::none: return "none";
  }
  return "none";
}

std::vector<ConnectivityResult> ConnectivityMonitor::checkConnectivity() const {
  std::lock_guard lock(mutex_);
  return connections_;
}

void ConnectivityMonitor::setConnections(std::vector<ConnectivityResult> connections) {
  std::vector<std::shared_ptr<Listener>> toCall;
  {
    std::lock_guard lock(mutex_);
    // Order counts: [vpn, wifi] after [wifi, vpn] is a change.
    if (connections == connections_) return;
    connections_ = connections;
    // Sharing ownership keeps a listener alive if it is removed before its call, so it can still
    // run after removeListener() returns.
    for (auto& [id, listener] : listeners_) toCall.push_back(listener);
  }
  for (auto& listener : toCall) (*listener)(connections);
}

void ConnectivityMonitor::setOnline(bool online) {
  setConnections({online ? ConnectivityResult::wifi : ConnectivityResult::none});
}

ConnectivityMonitor::ListenerId ConnectivityMonitor::addListener(Listener listener) {
  std::lock_guard lock(mutex_);
  const ListenerId id = nextId_++;
  listeners_.emplace(id, std::make_shared<Listener>(std::move(listener)));
  return id;
}

void ConnectivityMonitor::removeListener(ListenerId id) {
  std::lock_guard lock(mutex_);
  listeners_.erase(id);
}

}  // namespace plannora
