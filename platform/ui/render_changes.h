// Render changes: what the toolkit notes of each primitive for readers that keep their work
// across frames (the HTML renderer copies the HTML of unchanged subtrees from its last output
// instead of describing them again).
//
// A primitive counts as changed when it gets a new configuration or a new set of children, when
// a child leaves it, when its parent gets a new configuration (a parent may style its
// children), and when a change is reported for it (a viewport scrolled without a rebuild). A
// change counts for every render ancestor too: a subtree with no change since a reader looked
// shows exactly what it showed then.
//
// Stamps: each change carries the current stamp. A reader takes a stamp (takeStamp), which
// moves the clock on; a primitive whose changedAt is not above the stamp taken when the reader
// drew it is unchanged since. The binding takes one before each layout pass, and a primitive's
// layout stands while its constraints are the same and nothing below it changed.
//
//   const std::uint64_t now = render_changes::takeStamp();
//   RenderRecord& r = render_changes::record(node);
//   if (r.changedAt <= r.drawnAt) { /* reuse what was drawn */ }
//
// Lifetime: a record lives in its element and is cleared when the element is unmounted.
// Threading: records belong to the thread that builds the tree (the UI loop); the stamp and
// the gone elements are each thread's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/geometry.h"

namespace plannora::ui {

class RenderElement;

struct RenderRecord {
  std::uint64_t changedAt = 0;  // the stamp of the last change in the element's subtree
  std::uint64_t htmlId = 0;     // the page id the HTML renderer gave it (0: never drawn)
  // Where the HTML renderer that last drew the element has its HTML: the renderer's token (0:
  // none), the stamp it drew at, and the span in that renderer's output, relative to the start
  // of the parent's HTML.
  std::uint64_t renderer = 0;
  std::uint64_t drawnAt = 0;
  std::size_t start = 0;
  std::size_t length = 0;
  // The stamp its last layout counts for (0: none yet); a layout with the same constraints
  // and no change since stands.
  std::uint64_t laidOutAt = 0;
};

// What an element the HTML renderer drew leaves behind when it leaves the tree, for input the
// page sent before it heard of that: where it was on screen, and for a text field what tells it
// from other fields (fieldIdentity, "" for any other element) and whether it had the focus.
struct GoneElement {
  Rect rect;
  std::string field;
  bool focused = false;
};

namespace render_changes {

std::uint64_t stamp();
// The current stamp; changes from now on carry a later one.
std::uint64_t takeStamp();
// A change to what `element` shows: it and its render ancestors take the current stamp.
void markChanged(const RenderElement& element);
// A change to `element` alone, when its ancestors are marked already in this stamp.
void markOwnChange(const RenderElement& element);
// The element's record (all zero until something is noted).
RenderRecord& record(const RenderElement& element);
// Drops the element's record (it is leaving the tree). An element the HTML renderer drew leaves
// a GoneElement behind, by its page id (see gone), with `rect`, its place on screen.
void forget(const RenderElement& element, Rect rect);
// What the element with this page id left behind when it left the tree (the last few thousand
// such elements); nullopt when unknown.
std::optional<GoneElement> gone(std::uint64_t htmlId);

}  // namespace render_changes

}  // namespace plannora::ui
