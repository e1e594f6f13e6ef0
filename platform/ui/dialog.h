// Dialogs: showDialog opens a DialogRoute (a barrier and the built content) on the root
// navigator by default, so it covers the tab shells too, and returns a task that completes with
// the value the dialog was popped with (nullopt when dismissed by the barrier or closed
// without a value).
//
//   std::optional<bool> ok = co_await showDialog<bool>(context, {
//       .builder = [](BuildContext&) -> Widget { return AlertDialog{...}; },
//       .barrierDismissible = false});
//   // in a button of the dialog: Navigator::pop(context, true);
//
// Dialog is the usual centred surface; AlertDialog lays out a title, content and actions.
// Threading: UI loop only.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/box_decoration.h"
#include "platform/ui/route_modal.h"

namespace plannora::ui {

struct DialogOptions {
  std::function<Widget(BuildContext&)> builder;
  bool barrierDismissible = true;
  Color barrierColor = Color{0x8A000000};
  std::string barrierLabel;
  bool useRootNavigator = true;
  RouteSettings routeSettings;
};

class DialogRoute final : public ModalRoute {
 public:
  explicit DialogRoute(DialogOptions options);

 protected:
  Widget buildContent(BuildContext& context) override;

 private:
  std::function<Widget(BuildContext&)> builder_;
};

// Opens the dialog now; the task only waits for its result.
std::shared_ptr<RouteResult> openDialog(BuildContext& context, DialogOptions options);
template <class T = std::any>
Task<std::optional<T>> showDialog(BuildContext& context, DialogOptions options) {
  return awaitResult<T>(openDialog(context, std::move(options)));
}

// A centred surface with rounded corners, kept `insetPadding` from the screen's edges.
struct Dialog {
  Key key;
  std::optional<Color> backgroundColor;  // the theme's dialog colour when absent
  BorderRadius borderRadius = BorderRadius::circular(28);
  EdgeInsets insetPadding = EdgeInsets::symmetric(40, 24);
  Widget child;
  Widget build(BuildContext& context) const;
};

struct AlertDialog {
  Key key;
  Widget title;
  Widget content;
  std::vector<Widget> actions;
  std::optional<Color> backgroundColor;
  Widget build(BuildContext& context) const;
};

}  // namespace plannora::ui
