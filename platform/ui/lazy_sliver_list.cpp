#include "platform/ui/lazy_sliver_list.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "platform/ui/css.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"

namespace plannora::ui {

namespace {
constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();
}  // namespace

void LazySliverListState::initState() {
  measured_.assign(static_cast<std::size_t>(std::max(0, widget().itemCount)), kUnknown);
  // Until the viewport says where the list is, it is taken to start at the top of the screen.
  const MediaQueryData* media = MediaQuery::maybeOf(context());
  const double screen = media ? media->size.height : 0;
  std::tie(first_, last_) = itemsIn(0, screen + std::max(0.0, widget().cacheExtent));
}

void LazySliverListState::didUpdateWidget(const LazySliverList&) {
  // Other items: what was measured of the old ones no longer holds (what each kind measures
  // does), and the built slots take the new items.
  const int n = std::max(0, widget().itemCount);
  measured_.assign(static_cast<std::size_t>(n), kUnknown);
  for (int i = first_; i < last_ && i < static_cast<int>(slots_.size()); ++i) slots_[static_cast<std::size_t>(i)] = {};
  first_ = std::min(first_, n);
  last_ = everything_ ? n : std::min(last_, n);
}

Widget LazySliverListState::build(BuildContext& context) {
  const LazySliverList& w = widget();
  const int n = std::max(0, w.itemCount);
  slots_.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    Widget& slot = slots_[static_cast<std::size_t>(i)];
    const LazyListSlot* now = slot.as<LazyListSlot>();
    if (i >= first_ && i < last_) {
      if (!now || !now->built) slot = LazyListSlot{.built = true, .child = w.itemBuilder ? w.itemBuilder(context, i) : Widget{}};
    } else if (const double extent = extentOf(i); !now || now->built || now->extent != extent) {
      slot = LazyListSlot{.extent = extent};
    }
  }
  return LazyListBox{.state = this, .children = slots_};
}

void LazySliverListState::showWindow(double leading, double extent) {
  const bool guessed = !windowed_;
  windowed_ = true;
  const double margin = std::max(0.0, widget().cacheExtent);
  const auto [first, last] = itemsIn(leading - margin, leading + extent + margin);
  // Built items a little beyond the margin stay built: a scroll to and fro over a row's edge
  // does not build and drop it each time.
  const auto [keepFirst, keepLast] = itemsIn(leading - 2 * margin, leading + extent + 2 * margin);
  const bool covers = first == last || (first_ <= first && last_ >= last);
  const bool near = first_ == last_ || (first_ >= keepFirst && last_ <= keepLast);
  if (covers && near && !guessed) return;
  setState([&, first, last] {
    first_ = first;
    last_ = last;
  });
}

void LazySliverListState::measured(int index, double extent) {
  if (index < 0 || index >= static_cast<int>(measured_.size())) return;
  measured_[static_cast<std::size_t>(index)] = extent;
  kindExtent_[kindOf(index)] = extent;
}

void LazySliverListState::laidOut() {
  const int n = std::max(0, widget().itemCount);
  bool rebuild = false;
  if (!windowed_ && !everything_) {
    everything_ = true;
    rebuild = first_ != 0 || last_ != n;
    first_ = 0;
    last_ = n;
  }
  // What this layout measured may change the extents of the unbuilt items (their kind's):
  // they take them in this frame, so the scroll extent is right when the frame is shown.
  for (int i = 0; i < n && !rebuild && i < static_cast<int>(slots_.size()); ++i) {
    const LazyListSlot* slot = slots_[static_cast<std::size_t>(i)].as<LazyListSlot>();
    rebuild = slot && !slot->built && slot->extent != extentOf(i);
  }
  if (rebuild) setState();
}

double LazySliverListState::extentOf(int index) const {
  if (index < static_cast<int>(measured_.size()))
    if (const double m = measured_[static_cast<std::size_t>(index)]; !std::isnan(m)) return m;
  if (auto it = kindExtent_.find(kindOf(index)); it != kindExtent_.end()) return it->second;
  return widget().estimatedExtent;
}

int LazySliverListState::kindOf(int index) const { return widget().itemKind ? widget().itemKind(index) : 0; }

std::pair<int, int> LazySliverListState::itemsIn(double from, double to) const {
  const int n = std::max(0, widget().itemCount);
  int first = n, last = n;
  double at = 0;
  for (int i = 0; i < n; ++i) {
    if (at >= to) {
      last = i;
      break;
    }
    const double extent = extentOf(i);
    if (first == n && at + extent > from) first = i;
    at += extent;
  }
  return {std::min(first, last), last};
}

void LazyListBox::describe(NodeDescription& d) const {
  // (The viewport keeps it from shrinking, as it does each of its children.)
  d.css("display", "flex");
  d.css("flex-direction", "column");
}

Size LazyListBox::performLayout(RenderElement& self, const BoxConstraints& c) const {
  const bool boundedWidth = std::isfinite(c.maxWidth);
  const BoxConstraints each = boundedWidth ? BoxConstraints{c.maxWidth, c.maxWidth, 0, kInfinity} : BoxConstraints{};
  auto children = self.renderChildren();
  double y = 0, widest = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Size s = children[i]->layout(each);
    children[i]->setOffset({0, y});
    const LazyListSlot* slot = children[i]->widget().as<LazyListSlot>();
    if (state && slot && slot->built) state->measured(static_cast<int>(i), s.height);
    y += s.height;
    widest = std::max(widest, s.width);
  }
  if (state) state->laidOut();
  return c.constrain({boundedWidth ? c.maxWidth : widest, y});
}

void LazyListSlot::describe(NodeDescription& d) const {
  d.css("flex-shrink", "0");
  if (built) d.childFills();
  else d.css("height", css::px(extent));
}

Size LazyListSlot::performLayout(RenderElement& self, const BoxConstraints& c) const {
  if (built) return layoutOnlyChild(self, c);
  return c.constrain({std::isfinite(c.maxWidth) ? c.maxWidth : 0, extent});
}

}  // namespace plannora::ui
