#pragma once
// The frame the account and settings screens share, and their rows:
//   AccountScreenFrame  the screen's background, the plain app bar with its title, and the
//                       content in a padded scroll view (pull to refresh when onRefresh is given)
//   AccountMenuRow      a tappable row of a menu card: title, optional value or switch, "›"
//   AccountMenuCard     rows on one rounded card, divided by hairlines
//
//   AccountScreenFrame{.title = "Settings", .children = {AccountMenuCard{.rows = {...}}}}
//
// Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/task.h"
#include "platform/ui/widget.h"

namespace plannora {

struct AccountScreenFrame {
  ui::Key key;
  std::string title;
  std::function<Task<void>()> onRefresh;
  ui::Widget trailing;  // the app bar's trailing action
  std::vector<ui::Widget> children;
  ui::Widget build(ui::BuildContext& context) const;
};

struct AccountMenuRow {
  ui::Key key;
  std::string title;
  std::function<void()> onTap;
  std::string leadingEmoji;
  ui::Widget leading;                       // a picture before the title (after the emoji)
  std::optional<bool> switchValue;          // a switch in place of "›"
  std::function<void(bool)> onSwitchChanged;
  bool destructive = false;                 // drawn in the danger colour
  ui::Widget build(ui::BuildContext& context) const;
};

struct AccountMenuCard {
  ui::Key key;
  std::vector<ui::Widget> rows;
  ui::Widget build(ui::BuildContext& context) const;
};

// A section title above a settings group, with an optional subtitle.
struct SettingsSectionTitle {
  ui::Key key;
  std::string title;
  std::string subtitle;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
