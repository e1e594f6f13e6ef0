#include "lib/design/widgets/offline_banner/offline_banner_host.h"

#include "lib/design/widgets/offline_banner/offline_banner.h"
#include "platform/ui/animated_switcher.h"
#include "platform/ui/curves.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/stack.h"

namespace plannora {

using namespace ui;

void OfflineBannerHostState::initState() {
  listen();
  if (widget().notifier && widget().notifier->isOffline()) {
    visible_ = true;  // the first build shows it
    restartAutoDismiss();
  }
}

void OfflineBannerHostState::didUpdateWidget(const OfflineBannerHost&) {
  if (widget().notifier.get() != listening_) {
    unlisten();
    listen();
    onStatus();
  }
}

void OfflineBannerHostState::dispose() {
  unlisten();
  autoDismiss_.cancel();
  nextCheck_.cancel();
}

void OfflineBannerHostState::listen() {
  listening_ = widget().notifier.get();
  if (!listening_) return;
  // The notifier notifies on the UI loop while this state is alive (unlisten in dispose).
  listenerId_ = listening_->addListener([this] { onStatus(); });
}

void OfflineBannerHostState::unlisten() {
  if (listening_) listening_->removeListener(listenerId_);
  listening_ = nullptr;
}

void OfflineBannerHostState::onStatus() {
  if (!mounted()) return;
  if (widget().notifier && widget().notifier->isOffline()) show();
  else hide();
}

void OfflineBannerHostState::show() {
  nextCheck_.cancel();
  if (!visible_) setState([this] { visible_ = true; });
  restartAutoDismiss();
}

void OfflineBannerHostState::hide() {
  autoDismiss_.cancel();
  nextCheck_.cancel();
  if (visible_) setState([this] { visible_ = false; });
}

void OfflineBannerHostState::restartAutoDismiss() {
  autoDismiss_ = Timer::once(OfflineBannerHost::kShownFor, [weak = weakHandle(this)] {
    auto self = weak.lock();
    if (!self || !self->mounted() || !self->visible_) return;
    self->setState([&] { self->visible_ = false; });
    self->scheduleCheck();
  });
}

void OfflineBannerHostState::scheduleCheck() {
  nextCheck_ = Timer::once(OfflineBannerHost::kCheckAgainAfter, [weak = weakHandle(this)] {
    auto self = weak.lock();
    if (!self || !self->mounted() || !self->widget().notifier) return;
    // A change of state reaches onStatus through the notifier; a repeat of "offline" does not
    // notify, so the answer decides here.
    self->launch("offline banner check",
                 [](OfflineBannerHostState* state, std::shared_ptr<ConnectivityStatusNotifier> notifier) -> Task<void> {
                   const bool online = co_await notifier->retry();
                   if (!online && notifier->isOffline()) state->show();
                 }(self.get(), self->widget().notifier));
  });
}

void OfflineBannerHostState::retry() {
  if (!widget().notifier) return;
  // launch() resumes the task only while this state is mounted, so `state` stays valid.
  launch("offline banner retry",
         [](OfflineBannerHostState* state, std::shared_ptr<ConnectivityStatusNotifier> notifier) -> Task<void> {
           const bool online = co_await notifier->retry();
           if (!online && state->visible_) state->restartAutoDismiss();
         }(this, widget().notifier));
}

Widget OfflineBannerHostState::build(BuildContext& context) {
  const OfflineBannerHost& w = widget();
  Widget banner = SizedBox{};
  if (visible_) {
    std::shared_ptr<ConnectivityStatusNotifier> notifier = w.notifier;
    banner = Padding{.padding = EdgeInsets{20, OfflineBannerHost::kBandHeight - OfflineBanner::kHeight, 20, 0},
                     .child = Material{.child = OfflineBanner{.lastSyncedLabel = notifier ? notifier->lastSyncedLabel() : "",
                                                              .onRetry = [weak = weakHandle(this)] {
                                                                if (auto self = weak.lock(); self && self->mounted())
                                                                  self->retry();
                                                              }}}};
  }
  // While the banner shows, the screens below treat its band as part of the status bar: their
  // safe areas start under it, so no back or close button lies beneath the banner. The child
  // keeps its place in the tree either way (its states survive the banner).
  MediaQueryData screen = MediaQuery::of(context);
  if (visible_) screen.padding.top += OfflineBannerHost::kBandHeight;
  return Stack{.fit = StackFit::expand,
               .children = {MediaQuery{.data = screen, .child = w.child ? w.child : Widget(SizedBox{})},
                            Positioned{.left = 0,
                                       .top = 0,
                                       .right = 0,
                                       .child = SafeArea{.bottom = false,
                                                         .child = AnimatedSwitcher{
                                                             .duration = std::chrono::milliseconds(250),
                                                             .switchInCurve = Curves::easeOutCubic,
                                                             .switchOutCurve = Curves::easeIn,
                                                             .transitionBuilder = AnimatedSwitcher::slideAndFade({0, -0.3}),
                                                             .child = banner}}}}};
}

}  // namespace plannora
