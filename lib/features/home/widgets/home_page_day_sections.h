#pragma once
// The other blocks of the dashboard body: the "Needs attention" card of an overdue entry, the
// section labels, the legend bar, and the week-ahead pieces (a collapsible day-section header,
// a day's sub-header, the "Nothing scheduled" line and a day's row).
//
// Threading: UI loop only.
//
//   HomePageSectionLabel{.label = "Needs attention", .dotColour = kHomeOverdue}
//   HomePageDaySectionHeader{.title = "Tomorrow", .dateLabel = "Wed, Mar 11", .summary = section.summary(),
//                            .expanded = open, .onTap = toggle}
#include <optional>
#include <string>

#include "lib/features/home/widgets/home_page_timeline_row.h"
#include "platform/core/date_time.h"

namespace plannora {

struct HomePageNeedsAttentionCard {
  ui::Key key;
  ScheduleItem item;
  ItemCallback onTap;
  ItemCallback onToggle;
  ui::Widget build(ui::BuildContext& context) const;
};

// "● " in the dot colour, then the label in capitals.
struct HomePageSectionLabel {
  ui::Key key;
  std::string label;
  std::optional<ui::Color> dotColour;
  ui::Widget build(ui::BuildContext& context) const;
};

// "<n> <classes>" · "<n> tasks" · "<n> exams", each after its coloured square.
struct HomePageLegendBar {
  ui::Key key;
  int classCount = 0;
  std::string classLabel;
  int taskCount = 0;
  int examCount = 0;
  ui::Widget build(ui::BuildContext& context) const;
};

// A tappable card: the title in capitals with the date, then the summary ("Nothing scheduled"
// when empty), and a chevron that turns when expanded. Announced as one button.
struct HomePageDaySectionHeader {
  ui::Key key;
  std::string title;
  std::string dateLabel;
  std::string summary;
  bool expanded = false;
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

// The weekday, the date ("MMM d") and, when there are entries, their count.
struct HomePageDaySubHeader {
  ui::Key key;
  DateTime date;
  int count = 0;
  ui::Widget build(ui::BuildContext& context) const;
};

struct HomePageNothingScheduled {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

struct HomePageDayRow {
  ui::Key key;
  ScheduleItem item;
  ItemCallback onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
