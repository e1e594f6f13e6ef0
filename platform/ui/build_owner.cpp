/*
 * Queues dirty elements and rebuilds them in a single pass. A flag on each element keeps it from
 * being queued twice, and forget() must clear an element's entry before the element goes away,
 * since the list holds plain pointers.
 */
#include "platform/ui/build_owner.h"

#include <algorithm>

#include "platform/ui/element.h"

namespace plannora::ui {

void BuildOwner::scheduleBuildFor(Element& element) {
  sequence_.check("Element::markNeedsBuild");
  if (element.inDirtyList_) return;
  element.inDirtyList_ = true;
  dirty_.push_back(&element);
  if (dirty_.size() == 1 && !building_ && onBuildScheduled_) onBuildScheduled_();
}

void BuildOwner::forget(Element& element) {
  if (!element.inDirtyList_) return;
  element.inDirtyList_ = false;
  // Null out rather than erase: buildScope may be walking the list.
  for (Element*& e : dirty_)
    if (e == &element) e = nullptr;
}

void BuildOwner::buildScope() {
  if (building_) return;
  building_ = true;
  auto byDepth = [](const Element* a, const Element* b) {
    // Entries nulled by forget() sort first, so their depth is not read.
    if (!a || !b) return a == nullptr && b != nullptr;
    return a->depth() < b->depth();
  };
  std::size_t sorted = dirty_.size();
  std::sort(dirty_.begin(), dirty_.end(), byDepth);
  // Walk by index: a rebuild may append and reallocate the list.
  for (std::size_t i = 0; i < dirty_.size(); ++i) {
    if (dirty_.size() > sorted) {
      // Building dirtied more elements: keep going shallowest first.
      std::sort(dirty_.begin() + static_cast<std::ptrdiff_t>(i), dirty_.end(), byDepth);
      sorted = dirty_.size();
    }
    Element* e = dirty_[i];
    if (!e) continue;
    // Cleared before rebuilding, so an element dirtied again meanwhile is queued again.
    e->inDirtyList_ = false;
    e->rebuild();
  }
  for (Element* e : dirty_)
    if (e) e->inDirtyList_ = false;
  dirty_.clear();
  building_ = false;
}

}  // namespace plannora::ui
