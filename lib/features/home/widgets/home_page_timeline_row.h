#pragma once
// The dashboard timeline's building blocks: one row of today's timeline (a rail with its
// marker, and a card: the hero card for the entry on now or up next, the standard card
// otherwise), the round task tick, and the shared card frame and meta line the dashboard's
// cards are drawn with.
//
// Rows hold no state: a tap calls the owner, which reloads and rebuilds.
//
// Threading: UI loop only.
//
//   HomePageTimelineRow{.entry = e, .isLast = last, .onTap = open, .onToggle = [&](auto& t) { cubit->onToggleTaskComplete(t); }}
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lib/features/home/home_timeline_entry.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/text_style.h"
#include "platform/ui/widget.h"

namespace plannora {

using ItemCallback = std::function<void(const ScheduleItem&)>;

struct HomePageTimelineRow {
  ui::Key key;
  HomeTimelineEntry entry;
  bool isLast = false;
  ItemCallback onTap;
  ItemCallback onToggle;
  ui::Widget build(ui::BuildContext& context) const;
};

// An 18 x 18 circle: green with a check when the task is completed, else in the card's colour
// with a border in the entry's colour.
struct TaskCompleteToggle {
  ui::Key key;
  ScheduleItem item;
  ItemCallback onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

// The frame of every dashboard card: rounded, filled, bordered, an optional stripe on the start
// edge, tappable as a whole.
struct DashCardShell {
  ui::Key key;
  std::optional<double> radius;  // 13 r
  std::optional<ui::Gradient> gradient;
  std::optional<ui::Color> color;        // the card-fill role when neither is given
  std::optional<ui::Color> borderColor;  // the card-border role
  std::optional<ui::Color> stripeColor;
  std::optional<double> stripeWidth;  // 4 w
  double opacity = 1;
  std::function<void()> onTap;
  ui::Widget child;
  ui::Widget build(ui::BuildContext& context) const;
};

// Parts separated by a "·" in the separator role (empty parts dropped), optionally after a clock.
struct DashMetaLine {
  ui::Key key;
  std::vector<std::string> parts;
  bool showClock = false;
  std::optional<ui::TextStyle> style;  // poppinsRegular11 in the muted role
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
