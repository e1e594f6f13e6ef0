#include "lib/network/network_info.h"

#include <algorithm>

#include <boost/asio/post.hpp>

namespace plannora {

// Shared with the monitor's listener, which may run on another thread after this object began
// to die: the listener holds only a weak handle and posts to the loop.
struct NetworkInfoImpl::Shared {
  explicit Shared(Executor ex) : loop(std::move(ex)) {}
  Executor loop;
  StreamController<bool> changes;
};

NetworkInfoImpl::NetworkInfoImpl(Executor loop, std::shared_ptr<ConnectivityMonitor> monitor)
    : monitor_(std::move(monitor)), shared_(std::make_shared<Shared>(std::move(loop))) {
  std::weak_ptr<Shared> weak = shared_;
  listenerId_ = monitor_->addListener([weak](const std::vector<ConnectivityResult>& connections) {
    auto shared = weak.lock();
    if (!shared) return;
    const bool online = isOnline(connections);
    boost::asio::post(shared->loop, [weak, online] {
      if (auto alive = weak.lock()) alive->changes.add(online);
    });
  });
}

NetworkInfoImpl::~NetworkInfoImpl() { monitor_->removeListener(listenerId_); }

bool NetworkInfoImpl::isOnline(const std::vector<ConnectivityResult>& connections) {
  return std::ranges::find(connections, ConnectivityResult::none) == connections.end();
}

Task<bool> NetworkInfoImpl::isConnected() { co_return isOnline(monitor_->checkConnectivity()); }

Stream<bool> NetworkInfoImpl::onStatusChange() { return shared_->changes.stream(); }

}  // namespace plannora
