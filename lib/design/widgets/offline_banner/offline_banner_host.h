#pragma once
// OfflineBannerHost: wraps the app's content and floats the OfflineBanner over every route,
// dialog and sheet while the app-wide ConnectivityStatusNotifier reports offline.
//
// Cycle: an offline notification (or being offline when the host starts) shows the banner for
// 60 seconds; it then hides, and while the phone is still offline the host asks the notifier
// to check again 60 seconds later: still offline, the banner comes back for another minute.
// An online notification hides it at once and stops the cycle. "Retry" asks the notifier; a
// failed retry keeps the banner another full minute, a successful one hides it through the
// notifier's change. While the banner shows, the screens below it start under it (their top
// safe area grows by the banner's band), so it covers no back or close button.
//
//   OfflineBannerHost{.notifier = connectivity, .child = GoRouterView{.router = router}}
//
// Lifetime: the notifier is shared; the host's listener and timers go with the host, and a
// retry or check in flight is cancelled with it. Threading: UI loop only.
#include <memory>

#include "lib/network/connectivity_status_notifier.h"
#include "platform/core/timer.h"
#include "platform/ui/state.h"

namespace plannora {

class OfflineBannerHostState;

struct OfflineBannerHost {
  ui::Key key;
  std::shared_ptr<ConnectivityStatusNotifier> notifier;
  ui::Widget child;
  using State = OfflineBannerHostState;

  static constexpr Duration kShownFor = std::chrono::seconds(60);
  // After an automatic hide while still offline: the time until the notifier checks again.
  static constexpr Duration kCheckAgainAfter = std::chrono::seconds(60);
  // The band the banner takes under the status bar: 12 above it and its own 58. While it
  // shows, the child's safe area grows by it, so the screens' top bars sit below the banner.
  static constexpr double kBandHeight = 70;
};

class OfflineBannerHostState : public ui::State<OfflineBannerHost> {
 public:
  bool visible() const { return visible_; }
  void initState() override;
  void didUpdateWidget(const OfflineBannerHost& old) override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;
  void retry();

 private:
  void listen();
  void unlisten();
  void onStatus();
  void show();
  void hide();
  void restartAutoDismiss();
  void scheduleCheck();

  bool visible_ = false;
  Timer autoDismiss_;
  Timer nextCheck_;
  ListenerId listenerId_ = 0;
  ConnectivityStatusNotifier* listening_ = nullptr;
};

}  // namespace plannora
