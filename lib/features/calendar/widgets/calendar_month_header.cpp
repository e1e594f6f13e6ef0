/*
 * Builds the month header of the schedule view from the header details. The month's full name
 * picks the picture's asset path, and the same date gives the caption, which serves both as
 * visible text and as the label for assistive technology.
 */
#include "lib/features/calendar/widgets/calendar_month_header.h"

#include "lib/design/font_utils_ex.h"
#include "platform/core/date_format.h"
#include "platform/ui/container.h"
#include "platform/ui/icon.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

// The asset's file name must match the formatted month name exactly, so a renamed picture leaves
// its month without one.
std::string calendarMonthPicture(const DateTime& month) {
  return "assets/images/calendar_months/" + DateFormat("MMMM").format(month) + ".png";
}

Widget calendarMonthHeader(BuildContext& context, const ScheduleMonthHeaderDetails& details) {
  const std::string caption = DateFormat("MMMM yyyy").format(details.date);
  // Children paint in order, so the picture comes first and the caption lies over it. The veil's
  // alpha 0x66 is 102 of 255, 40 percent black.
  return Semantics{
      .label = caption,
      .child = Stack{
          .fit = StackFit::expand,
          .children = {Image{.source = ImageSource::asset(calendarMonthPicture(details.date)),
                             .width = details.bounds.width,
                             .height = details.bounds.height,
                             .fit = BoxFit::cover},
                       // A veil under the caption keeps it readable on snow and on sky alike.
                       Positioned{.left = 12,
                                  .top = 10,
                                  .child = Container{.padding = EdgeInsets::symmetric(10, 4),
                                                     .decoration = BoxDecoration{.color = Color{0x66000000},
                                                                                 .borderRadius = BorderRadius::circular(12)},
                                                     .child = Text{.data = caption,
                                                                   .style = poppinsMedium16(context).merge(
                                                                       {.color = Colors::white})}}}}}};
}

}  // namespace plannora
