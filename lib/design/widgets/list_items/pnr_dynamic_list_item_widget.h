#pragma once
// PNRDynamicListItemWidget: picks the row for an entry's kind (class, exam, task, holiday and
// extra, iCal, quotation, partnership; nothing for `none`) and makes the whole row tappable
// with the press bounce. A tap on a task's tick goes to onTaskCheck only; a tap elsewhere on
// the row to onItemTap.
//
//   PNRDynamicListItemWidget{.item = entry, .filter = ActivitiesTimeFilterEnums::current,
//                            .onItemTap = open, .onTaskCheck = complete}
//
// Threading: UI loop only.
#include <functional>

#include "lib/model/enums/pomodoro_mode.h"
#include "lib/model/records/schedule_item.h"
#include "platform/ui/widget.h"

namespace plannora {

struct PNRDynamicListItemWidget {
  ui::Key key;
  ScheduleItem item;
  ActivitiesTimeFilterEnums filter = ActivitiesTimeFilterEnums::current;  // for the screens; the row ignores it
  std::function<void(const ScheduleItem&)> onItemTap;
  std::function<void(const ScheduleItem&)> onTaskCheck;  // may be absent
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
