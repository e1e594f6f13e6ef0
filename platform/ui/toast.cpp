#include "platform/ui/toast.h"

#include <unordered_set>

#include "platform/core/clock.h"
#include "platform/ui/binding.h"
#include "platform/ui/container.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/text.h"

namespace plannora::ui {

namespace {
// The overlay entries that hold a toast still showing, by entry id: added when the toast is
// shown, taken out when it is taken away. UI loop only.
std::unordered_set<std::uint64_t>& toastEntries() {
  static std::unordered_set<std::uint64_t> ids;
  return ids;
}
}  // namespace

Widget ToastView::build(BuildContext&) const {
  TextStyle style = options.textStyle.value_or(TextStyle{.fontSize = 14, .color = Colors::white});
  // A toast never takes taps: what is below stays usable.
  return IgnorePointer{
      .child = Align{.alignment = options.position,
                     .child = Transform{.translation = options.offset,
                                        .child = Container{.padding = EdgeInsets::symmetric(24, 12),
                                                           .decoration = BoxDecoration{
                                                               .color = options.backgroundColor,
                                                               .borderRadius = BorderRadius::circular(options.borderRadius)},
                                                           .child = Text{.data = options.message, .style = style}}}}};
}

void ToastLayerState::initState() {
  // Cancelled in dispose(), so the callback never runs after this layer is gone; the entry is
  // held weakly because the overlay owns it.
  timer_ = WidgetsBinding::instance().clock().schedule(widget().options.duration, [entry = widget().entry] {
    if (auto e = entry.lock()) {
      toastEntries().erase(e->id());
      e->remove();
    }
  });
}

void ToastLayerState::dispose() {
  if (timer_ == 0) return;
  if (WidgetsBinding* b = WidgetsBinding::maybeInstance()) b->clock().cancel(timer_);
  timer_ = 0;
}

Widget ToastLayerState::build(BuildContext&) { return ToastView{.options = widget().options}; }

void ToastHandle::close() {
  if (!entry_) return;
  toastEntries().erase(entry_->id());
  entry_->remove();
}

std::shared_ptr<ToastHandle> showToast(BuildContext& context, ToastOptions options) {
  // Above every route: the outermost navigator's overlay.
  NavigatorState* root = Navigator::maybeOf(context, /*rootNavigator=*/true);
  OverlayState* overlay = root && root->overlay() ? root->overlay() : &Overlay::of(context, /*rootOverlay=*/true);
  auto handle = std::make_shared<ToastHandle>();
  auto entry = std::make_shared<std::weak_ptr<OverlayEntry>>();
  handle->entry_ = OverlayEntry::create([options = std::move(options), entry](BuildContext&) -> Widget {
    return ToastLayer{.options = options, .entry = *entry};
  });
  *entry = handle->entry_;
  // One toast at a time: a new message takes the place of one still showing (two drawn at
  // the same spot would be unreadable).
  std::vector<std::shared_ptr<OverlayEntry>> showing;
  for (const auto& e : overlay->entries())
    if (toastEntries().contains(e->id())) showing.push_back(e);
  for (const auto& e : showing) {
    toastEntries().erase(e->id());
    e->remove();
  }
  toastEntries().insert(handle->entry_->id());
  overlay->insert(handle->entry_);
  return handle;
}

}  // namespace plannora::ui
