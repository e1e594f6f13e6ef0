// BannerHost: shows banners above every screen. It wraps the app's navigator output (the router
// view) in a stack and places the current banner in a strip pinned to the top, start and end
// edges, inside the safe area on those sides, above every route, dialog and sheet. A banner
// comes and goes through an animated switcher with the host's transition (a fade unless told
// otherwise; the offline banner slides down from 30 % of its height above while fading in); a
// new banner replaces the one on show.
//
// Anything below the host shows or hides banners through its BannerController:
//
//   BannerHost{.controller = banners, .child = GoRouterView{.router = router}}
//   BannerHost::of(context).show(OfflineBanner{...}, std::chrono::seconds(60));
//   BannerHost::of(context).hide();
//
// With an auto-hide time the host hides the banner after that long on the binding's clock; each
// show() restarts the time. The strip takes taps only where a banner is drawn.
//
// Lifetime: the controller is shared (the host makes its own when given none); the host's
// timer goes with the host. Threading: UI loop only.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/change_notifier.h"
#include "platform/core/duration.h"
#include "platform/core/timer.h"
#include "platform/ui/animated_switcher.h"
#include "platform/ui/state.h"

namespace plannora::ui {

class BannerController : public ChangeNotifier {
 public:
  // Shows `banner` in place of any other; with autoHide, the host hides it after that long.
  void show(Widget banner, std::optional<Duration> autoHide = std::nullopt);
  // Hides the banner (nothing when none is shown).
  void hide();
  bool isShowing() const { return static_cast<bool>(banner_); }
  const Widget& banner() const { return banner_; }
  const std::optional<Duration>& autoHide() const { return autoHide_; }
  // Counts show() calls: tells the host's timer whether the banner it was started for is
  // still the one on show.
  std::uint64_t serial() const { return serial_; }

 private:
  Widget banner_;
  std::optional<Duration> autoHide_;
  std::uint64_t serial_ = 0;
};

class BannerHostState;

struct BannerHost {
  Key key;
  std::shared_ptr<BannerController> controller;
  Duration transitionDuration = std::chrono::milliseconds(250);
  Curve switchInCurve = Curves::linear;
  Curve switchOutCurve = Curves::linear;
  SwitcherTransitionBuilder transitionBuilder;  // a fade when absent
  Widget child;
  using State = BannerHostState;

  // The controller of the nearest host above `context`. Throws InheritedNotFound.
  static BannerController& of(BuildContext& context);
  static BannerController* maybeOf(BuildContext& context);
};

class BannerHostState : public State<BannerHost> {
 public:
  BannerController& controller() const { return *controller_; }

  void initState() override;
  void didUpdateWidget(const BannerHost& old) override;
  void dispose() override;
  Widget build(BuildContext& context) override;

 private:
  void attach();
  void detach();
  void controllerChanged();

  std::shared_ptr<BannerController> controller_;
  ListenerId listener_ = 0;
  Timer hideTimer_;
};

// Puts a host's controller within reach of BannerHost::of.
struct BannerScope {
  Key key;
  BannerController* controller = nullptr;
  Widget child;
  bool updateShouldNotify(const BannerScope& old) const { return controller != old.controller; }
};

}  // namespace plannora::ui
