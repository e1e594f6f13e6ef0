/*
 * Maps an entry's kind to its row widget and connects the taps. build() deals with two kinds
 * itself: `none` becomes an empty box, and a task gets both callbacks handed to its own widget.
 * The other kinds go through rowFor() and are wrapped in one ink well that covers the whole row.
 */
#include "lib/design/widgets/list_items/pnr_dynamic_list_item_widget.h"

#include "lib/design/dimensions.h"
#include "lib/design/screen_units.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/list_items/pnr_entry_rows.h"
#include "platform/ui/layout_boxes.h"

namespace plannora {

using namespace ui;

namespace {

Widget rowFor(const PNRDynamicListItemWidget& w) {
  const ScheduleItem& item = w.item;
  switch (item.entityType) {
    case ScheduleItemType::subject: return PNRSubjectItemWidget{.item = item};
    // Quotation entries carry their text in the metadata's title.
    case ScheduleItemType::quotation: return PNRQuotationItemWidget{.item = item, .text = item.metaData.title};
    // Extras and holidays share a widget, which gets the full item and can tell the kinds apart.
    case ScheduleItemType::extras:
    case ScheduleItemType::holiday: return PNRHolidayWidget{.item = item};
    case ScheduleItemType::partnership: return PNRPartnershipItemWidget{};
    case ScheduleItemType::exam: return PNRStudyItemWidget{.item = item};
    case ScheduleItemType::task: break;  // its own tap area, beside its tick (see build)
    case ScheduleItemType::ics: return PNRStudyItemICalWidget{.item = item};
    case ScheduleItemType::none: break;
  }
  return SizedBox{.width = 0, .height = 0};
}

}  // namespace

Widget PNRDynamicListItemWidget::build(BuildContext& context) const {
  // Returns before the ink well is made, so an empty entry leaves nothing to tap.
  if (item.entityType == ScheduleItemType::none) return SizedBox{.width = 0, .height = 0};
  std::function<void()> onTap;
  // The closure holds its own copies of the callback and the entry, so it does not depend on this
  // widget living on. Without a callback onTap stays empty.
  if (onItemTap) onTap = [onItemTap = onItemTap, item = item] { onItemTap(item); };
  if (item.entityType == ScheduleItemType::task) {
    std::function<void()> onCheckTap;
    if (onTaskCheck) onCheckTap = [onTaskCheck = onTaskCheck, item = item] { onTaskCheck(item); };
    // No ink well goes around a task: the tick would then lie inside the row's button.
    return PNRTaskWidget{.item = item, .onCheckTap = std::move(onCheckTap), .onTap = std::move(onTap)};
  }
  return CustomInkWell{.onTap = std::move(onTap),
                       .borderRadius = kRadiusAll(ScreenUnits::of(context).r(10)),
                       .shape = BoxShape::rectangle,
                       .bounce = true,
                       .child = rowFor(*this)};
}

}  // namespace plannora
