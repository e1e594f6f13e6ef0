// ModalRoute: a pageless route drawn above the current page with a barrier over everything
// below it — the base of dialogs, bottom sheets and pop-up menus. A tap on a dismissible
// barrier closes the route with no value; a non-dismissible barrier swallows the tap.
//
// Lifecycle: as Route. Threading: UI loop only.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/color.h"
#include "platform/ui/navigator.h"

namespace plannora::ui {

struct ModalBarrierStyle {
  bool dismissible = true;
  Color color = Color{0x8A000000};  // 54 % black
  std::string semanticsLabel;
};

class ModalRoute : public Route {
 public:
  ModalRoute(RouteSettings settings, ModalBarrierStyle barrier)
      : Route(std::move(settings)), barrier_(std::move(barrier)) {}
  bool opaque() const override { return false; }
  bool barrierDismissible() const { return barrier_.dismissible; }
  // Closes this route with no value (what a barrier tap does when dismissible).
  void dismiss();

 protected:
  virtual Widget buildContent(BuildContext& context) = 0;
  std::vector<std::shared_ptr<OverlayEntry>> createOverlayEntries() override;

 private:
  ModalBarrierStyle barrier_;
};

// The barrier as a widget: fills its box with `color`; taps call onDismiss when dismissible and
// never reach what is below.
struct ModalBarrier {
  Key key;
  Color color = Color{0x8A000000};
  bool dismissible = true;
  std::function<void()> onDismiss;
  std::string semanticsLabel;
  Widget build(BuildContext& context) const;
};

}  // namespace plannora::ui
