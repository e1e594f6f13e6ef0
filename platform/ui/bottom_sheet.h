// Modal bottom sheets: showModalBottomSheet opens a sheet from the bottom of the screen above
// a barrier and returns a task that completes with the value it was popped with (nullopt when
// dismissed: barrier tap, drag down). A sheet is at most 9/16 of the screen high unless
// scroll-controlled (then up to the full height). With enableDrag, dragging it down by more
// than half its height (or flinging it down) closes it.
//
// DraggableScrollableSheet: a sheet whose height the user drags between `minChildSize` and
// `maxChildSize` (fractions of the screen height), starting at `initialChildSize`.
// Threading: UI loop only.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/box_decoration.h"
#include "platform/ui/route_modal.h"
#include "platform/ui/stack.h"

namespace plannora::ui {

struct BottomSheetOptions {
  std::function<Widget(BuildContext&)> builder;
  bool isScrollControlled = false;
  bool isDismissible = true;
  bool enableDrag = true;
  bool useSafeArea = false;
  bool useRootNavigator = false;
  std::optional<Color> backgroundColor;  // the theme's sheet colour when absent
  BorderRadius borderRadius;             // usually rounded top corners
  Clip clipBehavior = Clip::none;
  Color barrierColor = Color{0x8A000000};
  RouteSettings routeSettings;
};

class ModalBottomSheetRoute final : public ModalRoute {
 public:
  explicit ModalBottomSheetRoute(BottomSheetOptions options);
  const BottomSheetOptions& options() const { return options_; }

 protected:
  Widget buildContent(BuildContext& context) override;

 private:
  BottomSheetOptions options_;
};

std::shared_ptr<RouteResult> openModalBottomSheet(BuildContext& context, BottomSheetOptions options);
template <class T = std::any>
Task<std::optional<T>> showModalBottomSheet(BuildContext& context, BottomSheetOptions options) {
  return awaitResult<T>(openModalBottomSheet(context, std::move(options)));
}

// Reads and sets a DraggableScrollableSheet's size (a fraction of its available height).
class DraggableScrollableController {
 public:
  double size() const { return size_; }
  void jumpTo(double size);
  bool isAttached() const { return onJump_ != nullptr; }

 private:
  friend class DraggableScrollableSheetState;
  double size_ = 0;
  std::function<void(double)> onJump_;
};

class DraggableScrollableSheetState;
struct DraggableScrollableSheet {
  Key key;
  double initialChildSize = 0.5;
  double minChildSize = 0.25;
  double maxChildSize = 1.0;
  bool expand = true;
  std::shared_ptr<DraggableScrollableController> controller;
  std::function<Widget(BuildContext&)> builder;
  using State = DraggableScrollableSheetState;
};

class DraggableScrollableSheetState : public State<DraggableScrollableSheet> {
 public:
  double extent() const { return extent_; }
  void initState() override;
  void dispose() override;
  Widget build(BuildContext& context) override;

 private:
  void setExtent(double e);
  double extent_ = 0;
};

}  // namespace plannora::ui
