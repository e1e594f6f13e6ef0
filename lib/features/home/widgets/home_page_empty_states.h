#pragma once
// What the dashboard shows when there is nothing to show: the "all caught up" view of an empty
// day (quick actions, the timetable scan card and the focus prompt) and the short "all caught
// up" line of a filter that matches nothing today.
//
// Threading: UI loop only.
//
//   HomePageEmptyState{.onAdd = openAddSchedule, .onAddTask = [] { hub(0); }, .onAddClass = [] { hub(1); },
//                      .onFocus = openTimer}
#include <functional>
#include <string>

#include "platform/ui/color.h"
#include "platform/ui/icon.h"
#include "platform/ui/widget.h"

namespace plannora {

struct HomeQuickActionTile {
  ui::Key key;
  ui::IconData icon;
  std::string label;
  ui::Color color;
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

struct HomePageEmptyState {
  ui::Key key;
  std::function<void()> onAdd;       // the timetable scan card: the add-schedule sheet
  std::function<void()> onAddTask;   // the new-entry hub on its Tasks page
  std::function<void()> onAddClass;  // the new-entry hub on its Classes page
  std::function<void()> onFocus;     // the focus timer
  ui::Widget build(ui::BuildContext& context) const;
};

struct HomePageFilteredEmptyView {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
