#pragma once
// ConnectivityStatusNotifier: the app-wide "online" flag that drives the offline banner and its
// retry button, with the time the app last knew its data to be fresh.
//
// The value starts true; an online check at construction and every change of the platform's
// status are applied: going offline sets lastSyncedAt (when it is not set yet) and a different
// value notifies the listeners. markSynced() records now without notifying.
//
// Lifetime: app-wide; dispose() cancels the subscription. The check started at construction
// holds only a weak handle, so the notifier may go before it completes.
// Threading: the loop.
#include <memory>
#include <optional>
#include <string>

#include "lib/network/network_info.h"
#include "platform/core/date_time.h"
#include "platform/core/value_notifier.h"

namespace plannora {

class ConnectivityStatusNotifier final : public ValueNotifier<bool>,
                                         public std::enable_shared_from_this<ConnectivityStatusNotifier> {
 public:
  // Use create(): the start-up check needs a shared handle.
  static std::shared_ptr<ConnectivityStatusNotifier> create(Executor loop,
                                                            std::shared_ptr<INetworkInfo> networkInfo);

  Task<bool> retry();
  void markSynced();
  bool isOffline() const { return !value(); }
  const std::optional<DateTime>& lastSyncedAt() const { return lastSyncedAt_; }
  // "" before any sync or offline moment, else that time as "5:08 PM" (skeleton "jm").
  std::string lastSyncedLabel() const;
  void dispose();

 private:
  explicit ConnectivityStatusNotifier(std::shared_ptr<INetworkInfo> networkInfo);
  void apply(bool online);

  std::shared_ptr<INetworkInfo> networkInfo_;
  StreamSubscription subscription_;
  std::optional<DateTime> lastSyncedAt_;
};

}  // namespace plannora
