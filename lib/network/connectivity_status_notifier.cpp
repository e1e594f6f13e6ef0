/*
 * Feeds the platform's status stream, the start-up check and retry() through apply(), so the flag
 * and the last-synced time follow one rule whichever source reports. Only markSynced() moves the
 * time once it is set; going offline merely fills it in when empty.
 */
#include "lib/network/connectivity_status_notifier.h"

#include "platform/core/date_format.h"

namespace plannora {

std::shared_ptr<ConnectivityStatusNotifier> ConnectivityStatusNotifier::create(
    Executor loop, std::shared_ptr<INetworkInfo> networkInfo) {
  std::shared_ptr<ConnectivityStatusNotifier> notifier(new ConnectivityStatusNotifier(std::move(networkInfo)));
  std::weak_ptr<ConnectivityStatusNotifier> weak = notifier;
  // The listener and the start-up check both capture weak handles, so neither keeps the notifier
  // alive by itself.
  notifier->subscription_ = notifier->networkInfo_->onStatusChange().listen([weak](const bool& online) {
    if (auto self = weak.lock()) self->apply(online);
  });
  spawn(loop, [](std::weak_ptr<ConnectivityStatusNotifier> weak,
                 std::shared_ptr<INetworkInfo> info) -> Task<void> {
    const bool online = co_await info->isConnected();
    if (auto self = weak.lock()) self->apply(online);
  }(weak, notifier->networkInfo_), "connectivity check");
  return notifier;
}

ConnectivityStatusNotifier::ConnectivityStatusNotifier(std::shared_ptr<INetworkInfo> networkInfo)
    : ValueNotifier<bool>(true), networkInfo_(std::move(networkInfo)) {}

void ConnectivityStatusNotifier::apply(bool online) {
  // The time is set before setValue(), so a listener told of the change can already read the
  // label. A second offline spell keeps the earlier time.
  if (!online && !lastSyncedAt_) lastSyncedAt_ = DateTime::now();
  setValue(online);
}

Task<bool> ConnectivityStatusNotifier::retry() {
  auto self = shared_from_this();  // the check may outlast the caller's handle
  const bool online = co_await networkInfo_->isConnected();
  self->apply(online);
  co_return online;
}

void ConnectivityStatusNotifier::markSynced() { lastSyncedAt_ = DateTime::now(); }

std::string ConnectivityStatusNotifier::lastSyncedLabel() const {
  if (!lastSyncedAt_) return {};
  return DateFormat::fromSkeleton("jm").format(*lastSyncedAt_);
}

void ConnectivityStatusNotifier::dispose() { subscription_.cancel(); }

}  // namespace plannora
