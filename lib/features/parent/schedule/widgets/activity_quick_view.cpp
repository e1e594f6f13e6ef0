/*
 * Builds the text and the bottom sheet for a quick look at one activity. The date line and the
 * planner line are worked out first, then handed by value to the sheet's builder, which turns them
 * into a column of texts. Rows without content are left out, so the sheet is as tall as what it
 * has to say. Nothing is kept between calls.
 */
#include "lib/features/parent/schedule/widgets/activity_quick_view.h"

#include <array>

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/features/parent/schedule/calendar_rules.h"
#include "lib/features/parent/schedule/widgets/day_view_rules.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// Monday comes first to match weekday(), which counts from 1 for Monday; the lookup subtracts 1.
constexpr std::array<const char*, 7> kQuickViewWeekdays{"Monday", "Tuesday", "Wednesday", "Thursday",
                                                        "Friday", "Saturday", "Sunday"};
constexpr std::array<const char*, 12> kQuickViewMonths{"January", "February", "March",     "April",   "May",      "June",
                                                       "July",    "August",   "September", "October", "November", "December"};

// Hours 0 and 12 both print as 12, and minutes are padded to two digits: 0:05 gives "12:05 am",
// 12:00 gives "12:00 pm" and 16:30 gives "4:30 pm".
std::string quickViewTime(const DateTime& t) {
  const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
  return std::to_string(hour) + ":" + (t.minute() < 10 ? "0" : "") + std::to_string(t.minute()) + (t.hour() < 12 ? " am" : " pm");
}

}  // namespace

// The weekday and date come from the start alone; the end adds just its time, so an activity
// running past midnight does not show the second date. The empty result is what makes the sheet
// drop the row.
std::string activityQuickViewDateLine(const ScheduleEventData& activity) {
  const auto start = eventStart(activity);
  if (!start) return {};
  const DateTime end = eventEnd(activity);
  return std::string(kQuickViewWeekdays[static_cast<std::size_t>(start->weekday() - 1)]) + " " + std::to_string(start->day()) + " " +
         kQuickViewMonths[static_cast<std::size_t>(start->month() - 1)] + " · " + quickViewTime(*start) + " to " + quickViewTime(end);
}

void showActivityQuickView(BuildContext& context, const ScheduleEventData& activity, bool overlaps) {
  const std::string dateLine = activityQuickViewDateLine(activity);
  const std::string from = "From " + firstNameOf(activity.studentName) + "'s planner";
  // The builder captures copies, since it can run after this function has returned and the
  // caller's activity may be gone by then.
  openModalBottomSheet(
      context,
      {.builder = [activity, dateLine, from, overlaps](BuildContext& ctx) -> Widget {
         // Text colours are looked up through the sheet's own context, whereas the sheet
         // background below uses the caller's.
         const ParentPortalColors& c = parentPortalColors(ctx);
         std::vector<Widget> rows{
             Text{.data = "ACTIVITY", .style = themedFontStyle(ctx, "Poppins", FontWeight::w700, 11).merge({.color = c.inkMuted, .letterSpacing = 0.8})},
             Text{.data = activity.title, .style = themedFontStyle(ctx, "Poppins", FontWeight::w700, 20).merge({.color = c.ink})}};
         if (!dateLine.empty())
           rows.push_back(Text{.data = dateLine, .style = themedFontStyle(ctx, "Poppins", FontWeight::w500, 14).merge({.color = c.inkSecondary})});
         if (overlaps)
           rows.push_back(Text{.data = "! Overlaps with something else at this time",
                               .style = themedFontStyle(ctx, "Poppins", FontWeight::w600, 13).merge({.color = c.warning})});
         rows.push_back(Text{.data = from, .style = themedFontStyle(ctx, "Poppins", FontWeight::w400, 13).merge({.color = c.inkMuted})});
         return SafeArea{.top = false,
                         .child = Padding{.padding = {20, 20, 20, 20},
                                          .child = Column{.mainAxisSize = MainAxisSize::min,
                                                          .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                          .spacing = 8,
                                                          .children = std::move(rows)}}};
       },
       .useRootNavigator = true,
       .backgroundColor = parentPortalColors(context).sheetBackground,
       .borderRadius = BorderRadius::onlyTop(20)});
}

}  // namespace plannora
