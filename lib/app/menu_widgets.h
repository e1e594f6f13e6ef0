#pragma once
// The building blocks of the apps (menu) tab:
//   MenuHeaderWidget        the date line, the greeting and two round action buttons
//   MenuHeaderActionButton  one round, glassy icon button of the header
//   MenuSectionWidget       a titled, bordered, rounded group of rows with dividers between them
//   MenuListItemWidget      a row: leading emoji or icon tile, title (semi-bold 13), subtitle
//                           (regular 10), optional badge and a trailing chevron; the whole row
//                           takes the tap
//   MenuBadgeWidget         a small rounded label in bold 10
//
//   MenuSectionWidget{.title = "Tools", .children = {MenuListItemWidget{.leadingEmoji = "🏆", ...}}}
//
// Colours come from the menu tab's colour group of the theme.
// Lifetime: immutable widgets. Threading: UI loop only.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/widget.h"

namespace plannora {

struct MenuHeaderActionButton {
  ui::Key key;
  std::string icon;            // an asset path
  std::string semanticsLabel;
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

struct MenuHeaderWidget {
  ui::Key key;
  std::string dateLine;
  std::string greeting;
  std::vector<ui::Widget> actions;
  ui::Widget build(ui::BuildContext& context) const;
};

struct MenuBadgeWidget {
  ui::Key key;
  std::string text;
  ui::Widget build(ui::BuildContext& context) const;
};

struct MenuListItemWidget {
  ui::Key key;
  std::string leadingEmoji;   // shown when set
  ui::Widget leading;         // otherwise this (an icon tile)
  std::string title;
  std::string subtitle;
  std::string badge;          // no badge when empty
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

struct MenuSectionWidget {
  ui::Key key;
  std::string title;
  std::vector<ui::Widget> children;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
