// Anchored overlays: a panel floated in an overlay next to the widget that opened it (a
// dropdown's list, a filter menu, a tip bubble). The panel goes under (or over) the anchor's
// rectangle, as wide as the anchor unless told otherwise, and is kept on screen: moved left to
// stay `margin` from the right edge and capped in height by the room on its side. Above
// everything else in the layer lies a full-screen tap area: a tap outside the panel closes it
// and reaches nothing below; taps inside the panel go to the panel.
//
//   auto panel = AnchoredOverlay::open(context, {
//       .placement = {.width = 180},
//       .builder = [](BuildContext&) -> Widget { return Column{...}; },
//       .onClose = [this] { setState([&] { open_ = false; }); }});
//   ...
//   panel->close();   // or a tap outside; either way onClose runs once
//
// The page lays the screen out itself, and may put the anchor elsewhere than the toolkit's
// layout does (a line of a wrapping row that breaks at another word): the panel's page element
// names its anchor's page element and where the toolkit placed it (data-anchor,
// data-anchor-rect), and the page moves the panel by the difference, so it sits at the anchor
// the user sees.
//
// Lifetime: the handle is shared by the opener and the overlay layer; the layer stays until
// close() (or a tap outside). An owner that goes (dispose) must close its panel: the anchor is
// measured when opened and on setAnchor(), never read from a dead widget.
// Threading: UI loop only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/overlay.h"

namespace plannora::ui {

enum class AnchorSide { below, above };

struct AnchoredPlacement {
  AnchorSide side = AnchorSide::below;
  // Below: the panel's top-left corner from the anchor's top-left corner (absent: flush under
  // the anchor). Above: its bottom-left corner from the anchor's top-left (absent: (0, 0)).
  std::optional<Offset> offset;
  std::optional<double> width;      // the anchor's width when absent
  std::optional<double> height;     // the content's own height when absent
  std::optional<double> maxHeight;  // besides the room left on screen
  double margin = 8;                // kept from the screen's edges
};

// Where the panel goes, in screen coordinates. Exactly one of top and bottom is set (bottom
// is the distance from the screen's bottom edge, for panels above their anchor).
struct PanelGeometry {
  double left = 0;
  double width = 0;
  std::optional<double> top;
  std::optional<double> bottom;
  std::optional<double> height;
  double maxHeight = kInfinity;
  bool operator==(const PanelGeometry&) const = default;
};

// The overlay a floating layer opened from `context` goes into: the nearest one, or with `root`
// the outermost (above every route). A navigator's own context (reached through its key) gives
// that navigator's overlay. Throws InheritedNotFound when there is none.
OverlayState& overlayForContext(BuildContext& context, bool root);

// The placement rules above as a pure function. An anchor of zero size counts as not laid out:
// the panel then opens 5 below its top-left corner. A panel of known height that does not fit
// below opens above when there is more room there.
PanelGeometry placePanel(Rect anchor, Size screen, const AnchoredPlacement& placement);

class AnchoredOverlay : public std::enable_shared_from_this<AnchoredOverlay> {
 public:
  struct Options {
    AnchoredPlacement placement;
    std::function<Widget(BuildContext&)> builder;
    // Runs once when the panel closes, whatever closed it.
    std::function<void()> onClose;
    bool closeOnTapOutside = true;
    // Runs on a tap outside in place of closing, when given: an owner that animates the panel
    // out first calls close() itself at the end.
    std::function<void()> onTapOutside;
    // The outermost overlay (above every route) instead of the nearest one.
    bool rootOverlay = false;
  };

  // Measures `anchor` (its globalRect()) and inserts the panel's layer into its overlay.
  // Throws InheritedNotFound when there is no overlay above the anchor.
  static std::shared_ptr<AnchoredOverlay> open(BuildContext& anchor, Options options);

  AnchoredOverlay(Rect anchor, Options options);
  ~AnchoredOverlay();
  AnchoredOverlay(const AnchoredOverlay&) = delete;
  AnchoredOverlay& operator=(const AnchoredOverlay&) = delete;

  bool isOpen() const { return entry_ && entry_->mounted(); }
  // Takes the layer out and runs onClose (nothing when already closed).
  void close();
  // Rebuilds the panel's content (after the data it shows changed).
  void markNeedsBuild();
  // The anchor moved (scrolled, resized): place the panel again.
  void setAnchor(Rect anchor);
  Rect anchor() const { return anchor_; }
  const Options& options() const { return options_; }

 private:
  Widget buildLayer(BuildContext& context);

  Rect anchor_;
  std::string anchorPageId_;  // the anchor's element on the page ("" when never drawn there)
  Options options_;
  std::shared_ptr<OverlayEntry> entry_;
  bool closed_ = false;
};

// The panel's layer as a widget (the tester finds open panels by this type).
struct AnchoredPanel {
  Key key;
  PanelGeometry geometry;
  std::function<void()> onTapOutside;  // none: outside taps are swallowed
  // The anchor's page element and its rectangle on the screen as the toolkit laid it out; the
  // page moves the panel by where it drew the anchor instead (none: the panel stays put).
  std::string anchorPageId;
  Rect anchor;
  double margin = 0;  // kept from the screen's sides there too
  Widget child;
  Widget build(BuildContext& context) const;
};

}  // namespace plannora::ui
