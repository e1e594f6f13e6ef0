#pragma once
// INetworkInfo / NetworkInfoImpl: is the phone online? Asks the platform's connectivity status
// only (nothing is sent to the backend): online unless the connection list contains "none".
//
// onStatusChange() streams every change of the list, mapped the same way (consecutive equal
// values included; ConnectivityStatusNotifier drops the repeats).
//
// Lifetime: app-wide, created at start-up; it must outlive neither the monitor nor the loop.
// Threading: the loop. Changes set on another thread are posted to the loop.
#include <memory>

#include "platform/core/stream.h"
#include "platform/core/task.h"
#include "platform/device/connectivity_monitor.h"

namespace plannora {

class INetworkInfo {
 public:
  virtual ~INetworkInfo() = default;
  virtual Task<bool> isConnected() = 0;
  virtual Stream<bool> onStatusChange() = 0;
};

class NetworkInfoImpl final : public INetworkInfo {
 public:
  NetworkInfoImpl(Executor loop, std::shared_ptr<ConnectivityMonitor> monitor);
  ~NetworkInfoImpl() override;

  Task<bool> isConnected() override;
  Stream<bool> onStatusChange() override;

  static bool isOnline(const std::vector<ConnectivityResult>& connections);

 private:
  struct Shared;
  std::shared_ptr<ConnectivityMonitor> monitor_;
  std::shared_ptr<Shared> shared_;
  ConnectivityMonitor::ListenerId listenerId_ = 0;
};

}  // namespace plannora
