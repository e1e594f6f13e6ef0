// Pop-up menus: showMenu opens a list of items anchored under a rectangle (usually the button
// that opened it) above a transparent, dismissible barrier: a tap outside the menu closes it
// with no value; a tap on an enabled item closes it with that item's value.
// PopupMenuButton wraps a child that opens such a menu under itself.
// Threading: UI loop only.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/box_decoration.h"
#include "platform/ui/route_modal.h"

namespace plannora::ui {

struct PopupMenuItem {
  Key key;
  std::any value;
  bool enabled = true;
  double height = 48;
  Widget child;
};

struct MenuOptions {
  Rect anchor;  // the menu opens under it, kept on screen
  std::vector<PopupMenuItem> items;
  std::optional<Color> color;  // the theme's menu colour when absent
  double borderRadius = 8;
  std::optional<double> width;  // as wide as the widest item (112 to 280) when absent
  bool useRootNavigator = false;
  RouteSettings routeSettings;
};

class PopupMenuRoute final : public ModalRoute {
 public:
  explicit PopupMenuRoute(MenuOptions options);

 protected:
  Widget buildContent(BuildContext& context) override;

 private:
  MenuOptions options_;
};

std::shared_ptr<RouteResult> openMenu(BuildContext& context, MenuOptions options);
template <class T = std::any>
Task<std::optional<T>> showMenu(BuildContext& context, MenuOptions options) {
  return awaitResult<T>(openMenu(context, std::move(options)));
}

struct PopupMenuButton {
  Key key;
  std::function<std::vector<PopupMenuItem>(BuildContext&)> itemBuilder;
  std::function<void(const std::any& value)> onSelected;
  std::function<void()> onCanceled;
  bool enabled = true;
  Widget child;
  Widget build(BuildContext& context) const;
};

}  // namespace plannora::ui
