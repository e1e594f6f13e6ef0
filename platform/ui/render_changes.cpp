#include "platform/ui/render_changes.h"

#include <unordered_map>

#include "platform/ui/render_element.h"

namespace plannora::ui::render_changes {

namespace {

struct Records {
  std::uint64_t stamp = 1;
  std::unordered_map<const RenderElement*, RenderRecord> byElement;
};

Records& records() {
  thread_local Records r;
  return r;
}

}  // namespace

std::uint64_t stamp() { return records().stamp; }

std::uint64_t takeStamp() { return records().stamp++; }

void markChanged(const RenderElement& element) {
  Records& r = records();
  // An ancestor that has this stamp already had its own ancestors marked with it.
  for (const RenderElement* e = &element; e != nullptr; e = e->renderParent()) {
    RenderRecord& record = r.byElement[e];
    if (record.changedAt == r.stamp) return;
    record.changedAt = r.stamp;
  }
}

void markOwnChange(const RenderElement& element) {
  Records& r = records();
  r.byElement[&element].changedAt = r.stamp;
}

RenderRecord& record(const RenderElement& element) { return records().byElement[&element]; }

RenderRecord* find(const RenderElement& element) {
  auto& byElement = records().byElement;
  auto it = byElement.find(&element);
  return it == byElement.end() ? nullptr : &it->second;
}

void forget(const RenderElement& element) { records().byElement.erase(&element); }

}  // namespace plannora::ui::render_changes
