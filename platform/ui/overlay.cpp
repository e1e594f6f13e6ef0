#include "platform/ui/overlay.h"

#include <algorithm>

#include "platform/ui/paint_effects.h"
#include "platform/ui/render_element.h"
#include "platform/ui/ticker_mode.h"
#include "platform/ui/stack.h"

namespace plannora::ui {

namespace {
std::uint64_t nextEntryId() {
  static std::uint64_t next = 1;
  return next++;
}

// What lies under a modal route (a dialog, a sheet): still drawn, but neither reached nor read
// by assistive technology, as the barrier keeps the finger from it.
struct UnderModal {
  Key key;
  bool blocked = false;
  Widget child;
  void describe(NodeDescription& d) const {
    d.childFills();
    if (blocked) {
      d.attr("inert", "");
      d.attr("aria-hidden", "true");
    }
  }
};
}  // namespace

std::shared_ptr<OverlayEntry> OverlayEntry::create(Builder builder, bool opaque, bool maintainState) {
  return std::make_shared<OverlayEntry>(std::move(builder), opaque, maintainState);
}

OverlayEntry::OverlayEntry(Builder builder, bool opaque, bool maintainState)
    : builder_(std::move(builder)), opaque_(opaque), maintainState_(maintainState), id_(nextEntryId()) {}

void OverlayEntry::setOpaque(bool opaque) {
  if (opaque_ == opaque) return;
  opaque_ = opaque;
  if (overlay_) overlay_->changed();
}

void OverlayEntry::remove() {
  if (overlay_) overlay_->removeEntry(*this);
}

void OverlayEntry::markNeedsBuild() {
  if (view_) view_->entryChanged();
}

OverlayState& Overlay::of(BuildContext& context, bool rootOverlay) {
  OverlayState* s = maybeOf(context, rootOverlay);
  if (!s)
    throw InheritedNotFound(
        "No Overlay above this widget: overlays come with a Navigator (the router's or the app's)");
  return *s;
}

OverlayState* Overlay::maybeOf(BuildContext& context, bool rootOverlay) {
  OverlayState* found = rootOverlay ? context.findRootAncestorStateOfType<OverlayState>()
                                    : context.findAncestorStateOfType<OverlayState>();
  if (found) return found;
  // The overlay's own context (e.g. reached through a navigator's key).
  auto* element = dynamic_cast<Element*>(&context);
  return element ? dynamic_cast<OverlayState*>(element->stateBase()) : nullptr;
}

void OverlayState::initState() {
  for (const auto& e : widget().initialEntries) {
    if (e->overlay_) e->remove();
    e->overlay_ = this;
    entries_.push_back(e);
  }
}

void OverlayState::dispose() {
  for (auto& e : entries_) e->overlay_ = nullptr;
  entries_.clear();
}

void OverlayState::changed() {
  if (mounted()) setState();
}

void OverlayState::insert(std::shared_ptr<OverlayEntry> entry, const OverlayEntry* above) {
  insertAll({std::move(entry)}, above);
}

void OverlayState::insertAll(const std::vector<std::shared_ptr<OverlayEntry>>& entries, const OverlayEntry* above) {
  auto at = entries_.end();
  if (above) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.get() == above; });
    if (it != entries_.end()) at = it + 1;
  }
  for (const auto& e : entries) {
    if (e->overlay_ && e->overlay_ != this) e->remove();
    if (e->overlay_ == this) continue;
    e->overlay_ = this;
    at = entries_.insert(at, e) + 1;
  }
  changed();
}

void OverlayState::rearrange(const std::vector<std::shared_ptr<OverlayEntry>>& entries) {
  std::vector<std::shared_ptr<OverlayEntry>> next;
  for (const auto& e : entries) {
    if (e->overlay_ && e->overlay_ != this) e->remove();
    e->overlay_ = this;
    next.push_back(e);
  }
  for (auto& e : entries_)
    if (std::find(entries.begin(), entries.end(), e) == entries.end()) next.push_back(e);
  entries_ = std::move(next);
  changed();
}

void OverlayState::removeEntry(OverlayEntry& entry) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.get() == &entry; });
  if (it == entries_.end()) return;
  auto keep = *it;  // the entry may be held only here
  entries_.erase(it);
  entry.overlay_ = nullptr;
  changed();
}

bool TickerMode::of(BuildContext& context) {
  const TickerMode* mode = context.dependOnInheritedWidgetOfExactType<TickerMode>();
  return !mode || mode->enabled;
}

Widget OverlayState::build(BuildContext&) {
  // Find the topmost opaque entry: everything below it is covered.
  std::size_t firstVisible = 0;
  for (std::size_t i = entries_.size(); i-- > 0;)
    if (entries_[i]->opaque()) {
      firstVisible = i;
      break;
    }
  // The topmost modal route's content (the one kind of entry that is see-through yet kept built,
  // ModalRoute's): everything under its barrier, just below it, is blocked.
  std::size_t firstReached = 0;
  for (std::size_t i = entries_.size(); i-- > firstVisible;)
    if (!entries_[i]->opaque() && entries_[i]->maintainState()) {
      firstReached = i > 0 ? i - 1 : 0;
      break;
    }
  std::vector<Widget> children;
  // An overlay inside a covered page is covered as a whole.
  const bool animate = TickerMode::of(context());
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const auto& e = entries_[i];
    bool covered = i < firstVisible;
    if (covered && !e->maintainState()) continue;
    // Always the same wrapper types, so covering an entry keeps its subtree (and State).
    children.push_back(Offstage{
        .key = ValueKey<std::uint64_t>(e->id()),
        .offstage = covered,
        .child = UnderModal{.blocked = !covered && i < firstReached,
                            .child = TickerMode{.enabled = animate && !covered, .child = OverlayEntryView{.entry = e}}}});
  }
  return Stack{.fit = StackFit::expand, .children = std::move(children)};
}

void OverlayEntryViewState::initState() { widget().entry->view_ = this; }

void OverlayEntryViewState::didUpdateWidget(const OverlayEntryView& old) {
  if (old.entry != widget().entry) {
    if (old.entry->view_ == this) old.entry->view_ = nullptr;
    widget().entry->view_ = this;
  }
}

void OverlayEntryViewState::dispose() {
  if (widget().entry->view_ == this) widget().entry->view_ = nullptr;
}

void OverlayEntryViewState::entryChanged() {
  if (mounted()) setState();
}

Widget OverlayEntryViewState::build(BuildContext& context) { return widget().entry->builder_(context); }

}  // namespace plannora::ui
