#include "platform/ui/banner_host.h"

#include "platform/ui/binding.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/stack.h"

namespace plannora::ui {

namespace {

// One shown banner; keyed by its show() so that a new banner replaces the old one through the
// switcher even when both are the same kind of widget.
struct BannerSlot {
  Key key;
  Widget child;
  Widget build(BuildContext&) const { return child; }
};

}  // namespace

void BannerController::show(Widget banner, std::optional<Duration> autoHide) {
  banner_ = std::move(banner);
  autoHide_ = autoHide;
  ++serial_;
  notifyListeners();
}

void BannerController::hide() {
  if (!banner_) return;
  banner_ = Widget{};
  autoHide_.reset();
  notifyListeners();
}

BannerController& BannerHost::of(BuildContext& context) {
  BannerController* c = maybeOf(context);
  if (!c) throw InheritedNotFound("No BannerHost above this widget: wrap the app's navigator output in one");
  return *c;
}

BannerController* BannerHost::maybeOf(BuildContext& context) {
  const BannerScope* scope = context.getInheritedWidgetOfExactType<BannerScope>();
  return scope ? scope->controller : nullptr;
}

void BannerHostState::initState() { attach(); }

void BannerHostState::didUpdateWidget(const BannerHost& old) {
  if (widget().controller != old.controller) {
    detach();
    attach();
  }
}

void BannerHostState::dispose() { detach(); }

void BannerHostState::attach() {
  controller_ = widget().controller ? widget().controller : std::make_shared<BannerController>();
  // Removed in detach(), which dispose() runs: the listener never outlives this state.
  listener_ = controller_->addListener([this] { controllerChanged(); });
  controllerChanged();  // a banner already on show (say, offline at start) gets its timer
}

void BannerHostState::detach() {
  hideTimer_.cancel();
  if (controller_) controller_->removeListener(listener_);
  listener_ = 0;
}

void BannerHostState::controllerChanged() {
  hideTimer_.cancel();
  if (controller_->isShowing() && controller_->autoHide()) {
    std::weak_ptr<BannerController> weak = controller_;
    std::uint64_t serial = controller_->serial();
    hideTimer_ = Timer::once(
        *controller_->autoHide(),
        [weak, serial] {
          // Only the banner this timer was started for; a newer show() has its own timer.
          if (auto c = weak.lock(); c && c->serial() == serial) c->hide();
        },
        WidgetsBinding::instance().clock());
  }
  if (mounted()) setState();
}

Widget BannerHostState::build(BuildContext&) {
  Widget shown;
  if (controller_->isShowing())
    shown = BannerSlot{.key = ValueKey<std::uint64_t>(controller_->serial()), .child = controller_->banner()};
  const BannerHost& w = widget();
  Widget strip = SafeArea{.bottom = false,
                          .child = AnimatedSwitcher{.duration = w.transitionDuration,
                                                    .switchInCurve = w.switchInCurve,
                                                    .switchOutCurve = w.switchOutCurve,
                                                    .transitionBuilder = w.transitionBuilder,
                                                    .child = shown}};
  return BannerScope{
      .controller = controller_.get(),
      .child = Stack{.fit = StackFit::expand,
                     .children = {w.child, Positioned{.left = 0, .top = 0, .right = 0, .child = strip}}}};
}

}  // namespace plannora::ui
