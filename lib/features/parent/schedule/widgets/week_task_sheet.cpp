/*
 * Turns a day's tasks into a modal sheet whose rows each close it and pass their task to the
 * caller. The title, the tasks and the callback are copied into the sheet's builder at opening, so
 * the list is a snapshot: a task ticked off meanwhile keeps its old mark until the sheet is opened
 * again with new data. Whether a task is late comes from the shared overdue rule, read on each
 * build.
 */
#include "lib/features/parent/schedule/widgets/week_task_sheet.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/features/parent/schedule/calendar_rules.h"
#include "lib/features/parent/schedule/widgets/week_view_rules.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

void showWeekTaskSheet(BuildContext& context, const std::string& date, std::vector<ScheduleEventData> tasks,
                       std::function<void(const ScheduleEventData&)> onOpen) {
  const std::string title = taskSheetTitle(date);
  openModalBottomSheet(
      context,
      {.builder = [title, tasks, onOpen](BuildContext& ctx) -> Widget {
         const ParentPortalColors& c = parentPortalColors(ctx);
         // The tap handler needs the context inside the sheet, not the opener's, to reach the
         // navigator that holds the sheet.
         BuildContext* sheet = &ctx;
         std::vector<Widget> rows{Text{.data = title, .style = themedFontStyle(ctx, "Poppins", FontWeight::w700, 18).merge({.color = c.ink})}};
         for (const auto& task : tasks) {
           const bool late = isOverdueTask(task);
           const std::string mark = task.completed ? "✓" : "○";
           // Completed is tested first, so a ticked task reads "Ticked off" whatever the overdue
           // rule says; "Overdue" is left for unticked ones.
           const std::string status = task.completed ? "Ticked off" : late ? "Overdue" : "Not ticked off yet";
           rows.push_back(Semantics{
               .label = task.title,
               .role = SemanticsRole::button,
               .child = GestureDetector{
                   .behavior = HitTestBehavior::opaque,
                   .onTap = [sheet, onOpen, task] {
                     // Closing comes first: if onOpen pushed a screen before the pop, the pop
                     // could take that screen away and leave the sheet.
                     Navigator::of(*sheet).pop();
                     // An empty callback is allowed; the row then just closes the sheet.
                     if (onOpen) onOpen(task);
                   },
                   .child = Padding{
                       .padding = EdgeInsets::symmetric(0, 8),
                       .child = Row{.spacing = 10,
                                    .children = {Text{.data = mark, .style = themedFontStyle(ctx, "Poppins", FontWeight::w700, 15)
                                                                                 .merge({.color = late ? c.warning : c.inkSecondary})},
                                                 Expanded{.child = Text{.data = task.title,
                                                                        .style = themedFontStyle(ctx, "Poppins", FontWeight::w600, 14)
                                                                                     .merge({.color = c.ink})}},
                                                 Text{.data = status, .style = themedFontStyle(ctx, "Poppins", FontWeight::w500, 12)
                                                                                   .merge({.color = late ? c.warning : c.inkMuted})}}}}}});
         }
         // The sheet lies at the bottom edge, so the top inset is left out; the column takes only
         // the height of its rows.
         return SafeArea{.top = false,
                         .child = Padding{.padding = {20, 20, 20, 16},
                                          .child = Column{.mainAxisSize = MainAxisSize::min,
                                                          .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                          .spacing = 4,
                                                          .children = std::move(rows)}}};
       },
       .useRootNavigator = true,
       .backgroundColor = parentPortalColors(context).sheetBackground,
       .borderRadius = BorderRadius::onlyTop(20)});
}

}  // namespace plannora
