#pragma once
// The white list cards of the entry detail pages and their empty-state banner:
//   LinkedItemsCard    the exams and tasks linked to a class; a tap on a row opens it
//   LogisticsCard      an activity's checklist; a tap on a row ticks or unticks it
//   DashedInfoBanner   an info icon and a text in a dashed outline ("No subtasks added yet. ...")
//
// Threading: UI loop only.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "lib/features/parent/details/entry_detail_records.h"
#include "platform/ui/widget.h"

namespace plannora {

struct LinkedItemTile {
  ui::Key key;
  LinkedClassItem item;
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

struct LinkedItemsCard {
  ui::Key key;
  std::vector<LinkedClassItem> items;
  std::function<void(const LinkedClassItem&)> onOpen;
  ui::Widget build(ui::BuildContext& context) const;
};

struct LogisticsCard {
  ui::Key key;
  std::vector<LogisticsItem> items;
  std::function<void(std::size_t index)> onToggle;
  ui::Widget build(ui::BuildContext& context) const;
};

struct DashedInfoBanner {
  ui::Key key;
  std::string text;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
