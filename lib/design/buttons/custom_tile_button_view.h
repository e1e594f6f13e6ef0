#pragma once
// The list-row buttons of the settings screens:
//   CustomTileButtonView        an icon, the title (and a blue subtitle), then a trailing
//                               widget or a badge, and a forward arrow; a tap anywhere calls onTap;
//   CustomTileSwitchButtonView  an icon, the title (and subtitle) and an iOS-style switch.
//
//   CustomTileButtonView{.title = "Notifications", .icon = KStrings::instance().notificationsIcon,
//                        .onTap = openNotifications}
//
// Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/color.h"
#include "platform/ui/geometry.h"
#include "platform/ui/widget.h"

namespace plannora {

struct CustomTileButtonView {
  ui::Key key;
  std::string title;
  std::string subtitle;
  std::optional<std::string> icon;   // asset path
  std::optional<std::string> badge;  // asset path
  std::optional<ui::Color> backgroundColor;
  std::function<void()> onTap;
  ui::Widget trailing;
  ui::Widget build(ui::BuildContext& context) const;
};

struct CustomTileSwitchButtonView {
  ui::Key key;
  std::optional<ui::EdgeInsets> padding;
  std::string title;
  std::string subtitle;
  std::optional<std::string> icon;  // asset path
  std::optional<ui::Color> backgroundColor;
  std::function<void(bool)> onChanged;
  bool value = false;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
