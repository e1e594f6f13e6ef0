/*
 * Builds the legend under a schedule view: one line per mark, each with a small sample, its term
 * and an info tip. dayLegendItems and weekLegendItems supply the lines, both from one shared list,
 * and ScheduleLegend::build lays them out in the order given. The samples come from markOf, which
 * takes the theme's colours and those of the first student. An item's term is also the name of its
 * info mark, so "Exam" is announced as "About Exam".
 */
#include "lib/features/parent/schedule/widgets/schedule_legend.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/features/parent/schedule/widgets/day_view_rules.h"
#include "lib/features/parent/schedule/widgets/fw_info_tip.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"
#include "platform/ui/wrap.h"

namespace plannora {

using namespace ui;

namespace {

// What both views draw; the day view's lessons say more because a switch hides them there.
std::vector<ScheduleLegendItem> sharedItems(std::string lessonTip) {
  return {
      {ScheduleLegendMark::exam, "Exam", "Any test the student marked as an exam in their app. Always amber."},
      {ScheduleLegendMark::task, "Task",
       "Something due. ○ means the student has not ticked it off yet. Amber, or \"late\" in the gutter, means overdue."},
      {ScheduleLegendMark::activity, "Activities",
       "An activity or appointment the student added outside lessons. Their app calls it Xtra."},
      {ScheduleLegendMark::lesson, "Class", std::move(lessonTip)},
      {ScheduleLegendMark::holiday, "Holiday", "No school that day."},
      {ScheduleLegendMark::overlap, "Two things at once",
       "Two things at the same time. The app does not know whether you need to be at either."},
  };
}

Widget swatch(Color fill, Color border, double width = 10, double height = 10) {
  return Container{.decoration = BoxDecoration{.color = fill, .border = Border::all(border),
                                               .borderRadius = BorderRadius::circular(3)},
                   .width = width,
                   .height = height};
}

// The student may be null, which happens when the legend has no students. The exam, overlap, now
// and early-end samples use theme colours alone and look the same for everyone.
Widget markOf(BuildContext& context, ScheduleLegendMark mark, const ParentPortalColors& c, const WeekStudent* student) {
  // Entries in a student's colours show the first student's; with none shown, the accent.
  const Color light = student ? student->light : c.accentTint;
  const Color bar = student ? student->bar : c.accent;
  switch (mark) {
    case ScheduleLegendMark::exam: return swatch(c.warningSoft, c.warning);
    // The same sign stands before an open task on the day view's chips, so legend and chip have to
    // change together.
    case ScheduleLegendMark::task: return Text{.data = "○", .style = poppinsSemiBold11(context).merge({.color = c.ink})};
    case ScheduleLegendMark::activity:
    case ScheduleLegendMark::lesson:
    // Activity, class and holiday share one sample, so on these lines it is the term that tells
    // them apart.
    case ScheduleLegendMark::holiday: return swatch(light, bar);
    case ScheduleLegendMark::overlap: return Text{.data = "!", .style = poppinsBold12(context).merge({.color = c.warning})};
    case ScheduleLegendMark::now: return Container{.color = c.danger, .width = 12, .height = 2};
    // The border has the fill's colour and so does not show. With 16 by 10 instead of a square,
    // the sample looks like a pill.
    case ScheduleLegendMark::endsEarly: return swatch(c.warningSoft, c.warningSoft, 16, 10);
  }
  // Reached for a mark the switch has no case for: its line then shows the term and tip without a
  // sample.
  return SizedBox{};
}

}  // namespace

// The two extra lines go at the end, so the shared ones keep the same order in both views.
std::vector<ScheduleLegendItem> dayLegendItems() {
  auto items = sharedItems("Lessons from the timetable, in the student's colour. Hidden unless the Lessons switch is on.");
  items.push_back({ScheduleLegendMark::now, "Now", "The current time."});
  items.push_back({ScheduleLegendMark::endsEarly, "Ends early", "School finishes earlier than that student's usual time."});
  return items;
}

std::vector<ScheduleLegendItem> weekLegendItems() { return sharedItems("Lessons from the timetable."); }

Widget ScheduleLegend::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  const TextStyle label = poppinsMedium11(context).merge({.color = c.inkSecondary});
  std::vector<Widget> colours;
  for (const auto& student : students)
    colours.push_back(Row{.mainAxisSize = MainAxisSize::min, .spacing = 4,
                          .children = {Container{.decoration = BoxDecoration{.color = student.bar, .shape = BoxShape::circle},
                                                 .width = 8, .height = 8},
                                       Text{.data = firstNameOf(student.name), .style = label}}});
  // Added after the names, so with no students the row still holds this one mark.
  colours.push_back(FwInfoTip{.label = "About the students' colours", .tip = kStudentColoursTip, .size = 13});
  std::vector<Widget> lines{Row{.mainAxisSize = MainAxisSize::min, .spacing = 8, .children = std::move(colours)}};
  // Points into the widget's own list, which does not change during the build. An empty list has
  // no front, hence the null.
  const WeekStudent* first = students.empty() ? nullptr : &students.front();
  for (const auto& item : items)
    lines.push_back(Row{.mainAxisSize = MainAxisSize::min, .spacing = 4,
                        .children = {markOf(context, item.mark, c, first), Text{.data = item.term, .style = label},
                                     FwInfoTip{.label = "About " + item.term, .tip = item.tip, .size = 13}}});
  // Wrap breaks between its children and each child is a complete row, so a sample is never parted
  // from its term and tip. The students' names form one such child and stay together too.
  return Wrap{.key = key, .spacing = 12, .runSpacing = 6, .children = std::move(lines)};
}

}  // namespace plannora
