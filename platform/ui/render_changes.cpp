#include "platform/ui/render_changes.h"

#include <utility>
#include <vector>

#include "platform/ui/editable_text_view.h"
#include "platform/ui/render_element.h"

namespace plannora::ui::render_changes {

namespace {

// Enough for the page's input to outlive a rebuild of a long screen; older ones are dropped.
constexpr std::size_t kGoneKept = 4096;

struct Records {
  std::uint64_t stamp = 1;
  // The elements that left last, by page id: a ring, the oldest overwritten first. Only input
  // naming an element the page still showed looks here, so a search through them is cheap
  // enough; noting one must be, as a list leaving the screen notes a thousand.
  std::vector<std::pair<std::uint64_t, GoneElement>> gone;
  std::size_t nextGone = 0;
};

Records& records() {
  thread_local Records r;
  return r;
}

}  // namespace

std::uint64_t stamp() { return records().stamp; }

std::uint64_t takeStamp() { return records().stamp++; }

void markChanged(const RenderElement& element) {
  const std::uint64_t now = records().stamp;
  // An ancestor that has this stamp already had its own ancestors marked with it.
  for (const RenderElement* e = &element; e != nullptr; e = e->renderParent()) {
    RenderRecord& record = e->changeRecord();
    if (record.changedAt == now) return;
    record.changedAt = now;
  }
}

void markOwnChange(const RenderElement& element) { element.changeRecord().changedAt = records().stamp; }

RenderRecord& record(const RenderElement& element) { return element.changeRecord(); }

void forget(const RenderElement& element, Rect rect) {
  RenderRecord& record = element.changeRecord();
  if (const std::uint64_t id = record.htmlId; id != 0) {
    Records& r = records();
    GoneElement left{.rect = rect};
    if (const auto* field = element.widget().as<EditableTextView>()) {
      // Its description still reads its parent's: unmounting goes from the top down.
      left.field = fieldIdentity(element);
      left.focused = field->focused;
    }
    if (r.gone.size() < kGoneKept) {
      r.gone.emplace_back(id, std::move(left));
    } else {
      r.gone[r.nextGone] = {id, std::move(left)};
    }
    r.nextGone = (r.nextGone + 1) % kGoneKept;
  }
  record = {};
}

std::optional<GoneElement> gone(std::uint64_t htmlId) {
  for (const auto& [id, left] : records().gone)
    if (id == htmlId) return left;
  return std::nullopt;
}

}  // namespace plannora::ui::render_changes
