/*
 * Lays pages out in a scrollable, converts its pixel position to page numbers and settles a
 * finished drag on a whole page. A listener on the controller rounds the position, stores it in
 * reported_ and triggers a rebuild; build then uses reported_ to mark the other slots offscreen.
 * The listener moves along when the widget gets another controller and is removed on dispose.
 */
#include "platform/ui/page_view.h"

#include <cmath>

#include "platform/ui/binding.h"

namespace plannora::ui {

double PageController::page() const {
  if (!hasClients() || !position().hasContentDimensions() || position().viewportDimension() <= 0)
    return initialPage_;
  return position().pixels() / position().viewportDimension();
}

void PageController::jumpToPage(int page) { jumpTo(page * position().viewportDimension()); }

void PageController::animateToPage(int page, Duration duration, Curve curve, std::function<void()> onDone) {
  animateTo(page * position().viewportDimension(), duration, std::move(curve), std::move(onDone));
}

void PageViewState::initState() {
  // Set before the listener exists, so the jump to the initial page below does not count as a page
  // change.
  reported_ = controller().initialPage();
  listen();
  if (controller().initialPage() != 0) {
    // The page width is known after the first layout.
    std::weak_ptr<PageViewState> self = weakHandle(this);
    WidgetsBinding::instance().addPostFrameCallback([self] {
      auto s = self.lock();
      if (s && s->mounted() && s->controller().hasClients()) s->controller().jumpToPage(s->controller().initialPage());
    });
  }
}

void PageViewState::listen() {
  // listened_ still names the controller the listener was added to, even when the widget already
  // carries another.
  if (listened_) listened_->removeListener(listener_);
  listened_ = &controller();
  listener_ = listened_->addListener([this] {
    if (!listened_->hasClients() || !listened_->position().hasContentDimensions()) return;
    int page = static_cast<int>(std::lround(listened_->page()));
    if (page == reported_) return;
    // Stored before the callback runs, so a callback that scrolls again is compared with the new
    // page.
    reported_ = page;
    setState();  // the pages beside the new one leave assistive technology and the keyboard
    if (widget().onPageChanged) widget().onPageChanged(page);
  });
}

void PageViewState::didUpdateWidget(const PageView&) {
  if (listened_ != &controller()) listen();
}

void PageViewState::dispose() {
  // The listener captures a bare this, so it must go before the state does.
  if (listened_) listened_->removeListener(listener_);
  listened_ = nullptr;
}

Widget PageViewState::build(BuildContext& context) {
  const PageView& w = widget();
  std::vector<Widget> pages;
  if (w.itemBuilder) {
    for (int i = 0; i < w.itemCount; ++i) pages.push_back(PageSlot{.offscreen = i != reported_, .child = w.itemBuilder(context, i)});
  } else {
    for (std::size_t i = 0; i < w.children.size(); ++i)
      pages.push_back(PageSlot{.offscreen = static_cast<int>(i) != reported_, .child = w.children[i]});
  }
  auto snap = [](ScrollPosition& p, double velocity) {
    double size = p.viewportDimension();
    if (size <= 0) return;
    double current = p.pixels() / size;
    // A fast fling picks the neighbour in its direction, a slow release the nearest page. At 500
    // pixels with a 400 pixel viewport, current is 1.25: velocity -500 gives page 2 (800 pixels),
    // 500 gives page 1 (400), and 100 rounds to page 1.
    double target = velocity < -300 ? std::ceil(current) : velocity > 300 ? std::floor(current) : std::round(current);
    p.animateTo(target * size, std::chrono::milliseconds(300), Curves::easeOut);
  };
  return Scrollable{.axis = w.scrollDirection,
                    .controller = &controller(),
                    .physics = w.physics == ScrollPhysics::page ? ScrollPhysics::always : w.physics,
                    .children = std::move(pages),
                    .onDragEnd = w.physics == ScrollPhysics::page ? std::function<void(ScrollPosition&, double)>(snap)
                                                                  : std::function<void(ScrollPosition&, double)>{}};
}

void PageSlot::describe(NodeDescription& d) const {
  d.css("flex", "0 0 100%");
  d.childFills();
  d.css("scroll-snap-align", "start");
  // A screen reader or the Tab key would otherwise reach the fields of the pages beside the
  // shown one (a form's hidden neighbours in the new-entry hub).
  if (offscreen) {
    d.attr("inert", "");
    d.attr("aria-hidden", "true");
  }
}

}  // namespace plannora::ui
