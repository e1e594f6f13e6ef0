#pragma once
// ConnectivityMonitor: the phone's connectivity status — the list of connection kinds the
// device has right now (Wi-Fi, mobile, ...; [none] when it has none).
//
// This machine has no radio to watch, so the state is set from outside: the host switches it
// (its "airplane mode" control) and tests set it directly. It starts as [wifi].
//
// Lifetime: one per process for the whole run; listeners are removed by id.
// Threading: every method is safe from any thread. Listeners run on the thread that calls
// setConnections(), outside the lock; loop objects should post to their loop.
//
//   monitor.setConnections({ConnectivityResult::none});   // offline
//   bool online = !monitor.hasNone();
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace plannora {

enum class ConnectivityResult { bluetooth, wifi, ethernet, mobile, vpn, other, none };

std::string_view toString(ConnectivityResult result);

class ConnectivityMonitor {
 public:
  using ListenerId = std::uint64_t;
  using Listener = std::function<void(const std::vector<ConnectivityResult>&)>;

  ConnectivityMonitor() = default;

  std::vector<ConnectivityResult> checkConnectivity() const;
  // Replaces the list and tells the listeners when it differs from the current one.
  void setConnections(std::vector<ConnectivityResult> connections);
  // Shorthand: [wifi] when online, [none] when not.
  void setOnline(bool online);

  ListenerId addListener(Listener listener);
  void removeListener(ListenerId id);

 private:
  mutable std::mutex mutex_;
  std::vector<ConnectivityResult> connections_{ConnectivityResult::wifi};
  ListenerId nextId_ = 1;
  std::map<ListenerId, std::shared_ptr<Listener>> listeners_;
};

}  // namespace plannora
