// PageView: full-viewport pages side by side that snap to whole pages after a drag; a
// PageController reads and moves the page. onPageChanged fires whenever the page in view
// (rounded) changes, by drag or by the controller.
//
// Lifetime: a given controller must outlive the page view. Threading: UI loop only.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/scroll_views.h"

namespace plannora::ui {

class PageController : public ScrollController {
 public:
  explicit PageController(int initialPage = 0) : initialPage_(initialPage) {}
  int initialPage() const { return initialPage_; }
  // The page in view, fractional while between pages (initialPage before layout).
  double page() const;
  void jumpToPage(int page);
  void animateToPage(int page, Duration duration, Curve curve, std::function<void()> onDone = {});
  void nextPage(Duration duration, Curve curve) { animateToPage(static_cast<int>(std::lround(page())) + 1, duration, curve); }
  void previousPage(Duration duration, Curve curve) { animateToPage(static_cast<int>(std::lround(page())) - 1, duration, curve); }

 private:
  int initialPage_;
};

class PageViewState;

struct PageView {
  Key key;
  Axis scrollDirection = Axis::horizontal;
  PageController* controller = nullptr;
  ScrollPhysics physics = ScrollPhysics::page;
  std::function<void(int)> onPageChanged;
  int itemCount = 0;
  IndexedWidgetBuilder itemBuilder;
  std::vector<Widget> children;
  using State = PageViewState;
};

class PageViewState : public State<PageView> {
 public:
  void initState() override;
  void didUpdateWidget(const PageView& old) override;
  void dispose() override;
  Widget build(BuildContext& context) override;
  PageController& controller() { return widget().controller ? *widget().controller : own_; }

 private:
  void listen();
  PageController own_;
  PageController* listened_ = nullptr;
  ListenerId listener_ = 0;
  int reported_ = 0;
};

// A page inside a viewport: as long as the viewport along the axis.
struct PageSlot {
  Key key;
  bool offscreen = false;  // not the page shown: drawn beside it, but neither reached nor read
  Widget child;
  void describe(NodeDescription& d) const;
};

}  // namespace plannora::ui
