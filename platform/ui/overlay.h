// Overlay: a stack of independently built layers (entries) filling the screen. Navigators keep
// their routes here (a page is one entry; a dialog is a barrier entry and a content entry), and
// anything may float a layer above the routes: toasts, dropdown panels, pop-up menus, tours.
//
//   auto entry = OverlayEntry::create([](BuildContext&) -> Widget { return Toast{...}; });
//   Overlay::of(context).insert(entry);
//   ...
//   entry->remove();
//
// Entries below the topmost opaque entry are covered: they stay built (so their State lives on)
// when `maintainState` is set, but are offstage (not painted, not hit, not found by finders);
// otherwise they are dropped until uncovered.
//
// Lifetime: an entry is shared by whoever inserted it and the overlay; it belongs to at most one
// overlay at a time. The overlay's state must outlive no entry: removing the Overlay widget
// detaches its entries. Threading: UI loop only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/state.h"

namespace plannora::ui {

class OverlayState;
class OverlayEntryViewState;

class OverlayEntry : public std::enable_shared_from_this<OverlayEntry> {
 public:
  using Builder = std::function<Widget(BuildContext&)>;

  static std::shared_ptr<OverlayEntry> create(Builder builder, bool opaque = false, bool maintainState = false);
  explicit OverlayEntry(Builder builder, bool opaque = false, bool maintainState = false);
  OverlayEntry(const OverlayEntry&) = delete;
  OverlayEntry& operator=(const OverlayEntry&) = delete;

  bool opaque() const { return opaque_; }
  void setOpaque(bool opaque);
  bool maintainState() const { return maintainState_; }
  // Whether the entry is in an overlay.
  bool mounted() const { return overlay_ != nullptr; }
  OverlayState* overlay() const { return overlay_; }
  // Takes the entry out of its overlay (nothing when it is in none).
  void remove();
  // Rebuilds the entry's layer in the next frame.
  void markNeedsBuild();
  std::uint64_t id() const { return id_; }

 private:
  friend class OverlayState;
  friend class OverlayEntryViewState;
  Builder builder_;
  bool opaque_;
  bool maintainState_;
  std::uint64_t id_;
  OverlayState* overlay_ = nullptr;
  OverlayEntryViewState* view_ = nullptr;
};

struct Overlay {
  Key key;
  std::vector<std::shared_ptr<OverlayEntry>> initialEntries;
  using State = OverlayState;

  // The nearest overlay above `context` (the outermost with rootOverlay). Throws
  // InheritedNotFound when there is none (every navigator has one).
  static OverlayState& of(BuildContext& context, bool rootOverlay = false);
  static OverlayState* maybeOf(BuildContext& context, bool rootOverlay = false);
};

class OverlayState : public State<Overlay> {
 public:
  // Inserts above `above` (on top of everything when null or not here).
  void insert(std::shared_ptr<OverlayEntry> entry, const OverlayEntry* above = nullptr);
  void insertAll(const std::vector<std::shared_ptr<OverlayEntry>>& entries, const OverlayEntry* above = nullptr);
  // Puts `entries` (inserting the new ones) at the bottom in this order; every other entry
  // keeps its relative order above them. The navigator uses this after its routes change.
  void rearrange(const std::vector<std::shared_ptr<OverlayEntry>>& entries);
  const std::vector<std::shared_ptr<OverlayEntry>>& entries() const { return entries_; }

  void initState() override;
  void dispose() override;
  Widget build(BuildContext& context) override;

 private:
  friend class OverlayEntry;
  void removeEntry(OverlayEntry& entry);
  void changed();

  std::vector<std::shared_ptr<OverlayEntry>> entries_;
};

// One entry's layer; rebuilt on its own when the entry asks (markNeedsBuild).
struct OverlayEntryView {
  Key key;
  std::shared_ptr<OverlayEntry> entry;
  using State = OverlayEntryViewState;
};

class OverlayEntryViewState : public State<OverlayEntryView> {
 public:
  void initState() override;
  void didUpdateWidget(const OverlayEntryView& old) override;
  void dispose() override;
  Widget build(BuildContext& context) override;
  void entryChanged();
};

}  // namespace plannora::ui
