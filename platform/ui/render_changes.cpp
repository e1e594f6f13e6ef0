#include "platform/ui/render_changes.h"

#include <deque>
#include <unordered_map>

#include "platform/ui/editable_text_view.h"
#include "platform/ui/render_element.h"

namespace plannora::ui::render_changes {

namespace {

// Enough for the page's input to outlive a rebuild of a long screen; older ones are dropped.
constexpr std::size_t kGoneKept = 4096;

struct Records {
  std::uint64_t stamp = 1;
  std::unordered_map<const RenderElement*, RenderRecord> byElement;
  std::unordered_map<std::uint64_t, GoneElement> gone;
  std::deque<std::uint64_t> goneOrder;  // oldest first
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

void forget(const RenderElement& element, Rect rect) {
  Records& r = records();
  auto it = r.byElement.find(&element);
  if (it == r.byElement.end()) return;
  if (const std::uint64_t id = it->second.htmlId; id != 0) {
    if (r.goneOrder.size() >= kGoneKept) {
      r.gone.erase(r.goneOrder.front());
      r.goneOrder.pop_front();
    }
    GoneElement left{.rect = rect};
    if (const auto* field = element.widget().as<EditableTextView>()) {
      // Its description still reads its parent's: unmounting goes from the top down.
      left.field = fieldIdentity(element);
      left.focused = field->focused;
    }
    r.gone.emplace(id, std::move(left));
    r.goneOrder.push_back(id);
  }
  r.byElement.erase(it);
}

std::optional<GoneElement> gone(std::uint64_t htmlId) {
  Records& r = records();
  auto it = r.gone.find(htmlId);
  if (it == r.gone.end()) return std::nullopt;
  return it->second;
}

}  // namespace plannora::ui::render_changes
