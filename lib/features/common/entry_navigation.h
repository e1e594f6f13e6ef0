#pragma once
// openEntry: a tap on an entry of a list opens its detail page under `origin` (the list's own
// path) through onItemTapV2: the detail location is origin + "/subject-details-screen" (and
// the like) with the entry as the page's arguments; a calendar-sync entry shows the toast
// that it can only be changed in its own calendar.
//
//   openEntry(context, item, "/activities-screen/tasks-screen");
//
// Threading: UI loop only.
#include <string>

#include "lib/model/records/schedule_item.h"
#include "platform/ui/widget.h"

namespace plannora {

enum class EntryOpening { go, push };

void openEntry(ui::BuildContext& context, const ScheduleItem& item, const std::string& origin,
               EntryOpening how = EntryOpening::go);

}  // namespace plannora
