#pragma once
// The rows that draw one schedule entry in the lists, one per kind. Each computes the entry
// colour once (the kind's stored colour resolved for the theme's brightness) and draws the
// item as it is: no row marks an overdue entry, and none changes itself on a tap (the owner
// rebuilds the list).
//
//   PNRTaskWidget{.item = task, .onCheckTap = [&] { complete(task); }}
//
// The clock-dependent texts (due dates, the holiday countdown) are computed at build time, see
// schedule_entry_texts.h. Threading: UI loop only.
#include <functional>
#include <string>

#include "lib/model/records/schedule_item.h"
#include "platform/ui/color.h"
#include "platform/ui/widget.h"

namespace plannora {

// CLASS: a tinted card with the subject, the date and times, and the class's days.
struct PNRSubjectItemWidget {
  ui::Key key;
  ScheduleItem item;
  ui::Widget build(ui::BuildContext& context) const;
};

// EXAM: a solid card in the exam colour with the "EXAM" badge, the due text and the score line.
struct PNRStudyItemWidget {
  ui::Key key;
  ScheduleItem item;
  ui::Widget build(ui::BuildContext& context) const;
};

// TASK: a tick, the title with the subject and progress, and the due text. With onTap the row
// is tappable as a whole (with the press bounce); a tick that ticks is a check box of its own
// beside the row's tap area, over the room the row leaves for it, so that assistive technology
// meets two controls side by side rather than one inside the other.
struct PNRTaskWidget {
  ui::Key key;
  ScheduleItem item;
  std::function<void()> onCheckTap;  // none: the tick does nothing
  std::function<void()> onTap;       // none: the row is not tappable
  ui::Widget build(ui::BuildContext& context) const;
};

// HOLIDAY and EXTRA: the name, the subject and time text; holidays add their countdown.
struct PNRHolidayWidget {
  ui::Key key;
  ScheduleItem item;
  ui::Widget build(ui::BuildContext& context) const;
};

// ICS: an event card with the title in the display face.
struct PNRStudyItemICalWidget {
  ui::Key key;
  ScheduleItem item;
  ui::Widget build(ui::BuildContext& context) const;
};

// QUOTATION: a quotation card.
struct PNRQuotationItemWidget {
  ui::Key key;
  ScheduleItem item;
  std::string text;
  ui::Widget build(ui::BuildContext& context) const;
};

// PARTNERSHIP: the constant partnership card.
struct PNRPartnershipItemWidget {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

// The entry colour of `item` in the ambient theme.
ui::Color entryColourOf(ui::BuildContext& context, const ScheduleItem& item);

}  // namespace plannora
