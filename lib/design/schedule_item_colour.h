#pragma once
// colorFor: the colour an entry is drawn in for a theme brightness: its stored colour text
// (examSolidFillColor: "#8A6FE0" for EXTRA, "#3A4A63" for HOLIDAY, else the subject's colour
// or "#78909C") resolved by the subject palette's dark-mode rule.
//
//   ui::Color dot = colorFor(item, ui::Theme::of(context).brightness);
//
// Threading: any.
#include "lib/model/records/schedule_item.h"
#include "platform/ui/color.h"
#include "platform/ui/media_query.h"

namespace plannora {

ui::Color colorFor(const ScheduleItem& item, ui::Brightness brightness);

}  // namespace plannora
