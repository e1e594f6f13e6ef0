/*
 * Draws the rows, labels and headers that make up the dashboard's day sections. The widgets hold
 * no changing state: each build reads the screen scale and the colour roles from the context and
 * lays out the fields it was given. Small helpers at the top share the text style, the tinted pill
 * and the fallback title. Both card types hand taps to DashCardShell with a handler that passes
 * the entry back to the caller's callback, so what a tap does is decided outside.
 */
#include "lib/features/home/widgets/home_page_day_sections.h"

#include "lib/design/schedule_item_colour.h"
#include "lib/design/screen_units.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/widget_look.h"
#include "lib/features/home/widgets/home_dash_colors.h"
#include "lib/features/home/widgets/home_timeline_texts.h"
#include "lib/model/rules/study_item_method_extension.h"
#include "platform/core/date_format.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"
#include "lib/design/icon_points.h"
#include "lib/model/rules/string_extension.h"

namespace plannora {

using namespace ui;

namespace {


// Works byte by byte. The cast to unsigned char is required because std::toupper is undefined for
// negative values, which a plain char can hold for bytes above 127.
std::string upper(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
TextStyle daySectionStyle(double size, FontWeight weight, Color colour, std::optional<double> spacing = {}) {
  TextStyle s = poppins(size, weight, colour);
  // Letter spacing is set only when given, so other texts keep what poppins() chose.
  if (spacing) s.letterSpacing = *spacing;
  return s;
}

// Text and background come from one colour, the background at a tenth of its opacity, so a caller
// picks a single colour and the two always match.
Widget dayRowPill(const ScreenUnits& u, const std::string& text, Color colour) {
  return Container{.padding = EdgeInsets::symmetric(u.w(7), u.h(2)),
                   .decoration = BoxDecoration{.color = colour.withOpacity(0.1), .borderRadius = BorderRadius::circular(u.r(5))},
                   .child = Text{.data = text, .style = daySectionStyle(10, FontWeight::w500, colour)}};
}

// What the needs-attention card calls an entry: its sub-title, else a name by kind.
std::string attentionTitle(const ScheduleItem& item) {
  // The sub-title wins whenever there is one. Otherwise the kind decides which field is filled:
  // the subject's name for a class, exam or task, the metadata for the rest, and an empty text for
  // an unknown kind.
  if (std::string sub = subTitle(item); !sub.empty()) return sub;
  switch (item.entityType) {
    case ScheduleItemType::subject:
    case ScheduleItemType::exam:
    case ScheduleItemType::task: return item.subject.name;
    case ScheduleItemType::extras:
    case ScheduleItemType::holiday: return item.metaData.name;
    case ScheduleItemType::ics: return item.metaData.title;
    default: return {};
  }
}

}  // namespace

// Builds the row first, wraps it in the tappable shell, and for a task lays the completion toggle
// over the result. Entries of other kinds get neither the toggle nor the room for it.
Widget HomePageNeedsAttentionCard::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  // The tick sits beside the card's own button, over the room the card leaves for it, so that
  // assistive technology meets two controls side by side rather than one inside the other.
  const bool task = item.entityType == ScheduleItemType::task;
  // The toggle is not told this size, so the number has to agree with the width TaskCompleteToggle
  // draws.
  constexpr double kTickSize = 18;
  std::vector<Widget> row;
  // An empty box holds the toggle's place in the row, so the title starts to the right of it and
  // is not covered.
  if (task) row.push_back(SizedBox{.width = kTickSize, .height = kTickSize});
  // Expanded gives the texts the width left over by the "Overdue" pill, and a long title is cut
  // with an ellipsis on one line instead of pushing the pill out.
  row.push_back(Expanded{.child = Column{
                             .crossAxisAlignment = CrossAxisAlignment::start,
                             .children = {Text{.data = attentionTitle(item), .style = daySectionStyle(14, FontWeight::w500, roles.title),
                                               .maxLines = 1, .overflow = TextOverflow::ellipsis},
                                          DashMetaLine{.parts = {item.subject.name, time(item)}}}}});
  row.push_back(Container{.padding = EdgeInsets::symmetric(u.w(9), u.h(4.5)),
                          .decoration = BoxDecoration{.color = kHomeOverdue.withOpacity(0.08),
                                                      .borderRadius = BorderRadius::circular(u.r(6))},
                          .child = Text{.data = "Overdue", .style = daySectionStyle(11, FontWeight::w500, kHomeOverdue)}});
  // The handler outlives this build, so it captures copies of the callback and the entry and not
  // the widget itself. An unset callback is tested at the tap, which then does nothing.
  const ItemCallback tap = onTap;
  const ScheduleItem entry = item;
  // Kept in a variable because the shell's stripe and the toggle's left offset both use it; if
  // they differed, the toggle would slide off the room left for it.
  const double stripe = u.w(4);
  Widget card = DashCardShell{.stripeColor = kHomeOverdue,
                              .stripeWidth = stripe,
                              .onTap = [tap, entry] { if (tap) tap(entry); },
                              .child = Row{.spacing = u.w(11), .children = row}};
  // Zero top and bottom stretch the positioned box to the card's full height, and Center then puts
  // the toggle in the middle however tall the card is.
  if (task)
    card = Stack{.children = {card, Positioned{.left = stripe + u.w(15), .top = 0, .bottom = 0,
                                               .child = Center{.child = TaskCompleteToggle{.item = item, .onTap = onToggle}}}}};
  return Padding{.padding = {u.w(16), 0, u.w(16), u.h(9)}, .child = card};
}

// The dot is a character in the same text run, so it shares the label's baseline and size. Only
// its colour is replaced, by dotColour or, when that is unset, by the label's own. "Needs
// attention" is shown as "● NEEDS ATTENTION".
Widget HomePageSectionLabel::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  const TextStyle style = daySectionStyle(11, FontWeight::w500, roles.sectionLabel, 1.0);
  return Padding{.padding = {u.w(20), u.h(12), u.w(20), u.h(9)},
                 .child = Text::rich(TextSpan{.children = {TextSpan{.text = "● ", .style = style.merge({.color = dotColour.value_or(roles.sectionLabel)})},
                                                          TextSpan{.text = upper(label), .style = style}}})};
}

Widget HomePageLegendBar::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  // Makes one dot with its count and word. The word is lowered here, so a count of 1 with "Task"
  // reads "1 task" and 0 with "Tasks" reads "0 tasks"; a zero count is shown, not hidden.
  const auto group = [&](Color colour, int count, const std::string& label) -> Widget {
    // The radius of 3.5 is half the dot's side of 7, which makes the square box look round. The
    // row shrinks to its content so that the bar can space the groups evenly.
    return Row{.mainAxisSize = MainAxisSize::min, .spacing = u.w(6),
               .children = {Container{.decoration = BoxDecoration{.color = colour, .borderRadius = BorderRadius::circular(u.r(3.5))}, .width = u.h(7), .height = u.h(7)},
                            Text{.data = std::to_string(count) + " " + asciiLower(label), .style = daySectionStyle(11, FontWeight::w400, roles.muted)}}};
  };
  const Widget divider = Container{.color = roles.cardBorder, .width = 1, .height = u.h(22)};
  // Singular or plural is chosen here for tasks and exams, but the class word arrives ready in
  // classLabel, so the caller has to match it to classCount.
  return Container{.padding = EdgeInsets::symmetric(u.w(15), u.h(14)),
                   .decoration = BoxDecoration{.color = roles.cardFill, .border = Border::all(roles.cardBorder, 1),
                                               .borderRadius = BorderRadius::circular(u.r(14))},
                   .margin = {u.w(16), u.h(6), u.w(16), 0},
                   .child = Row{.mainAxisAlignment = MainAxisAlignment::spaceEvenly,
                                .children = {group(kHomeOnNow, classCount, classLabel), divider,
                                             group(kHomeTasksDue, taskCount, taskCount == 1 ? "Task" : "Tasks"), divider,
                                             group(kHomeOverdue, examCount, examCount == 1 ? "Exam" : "Exams")}}};
}

// The whole header is one button that shows the day, its summary and an arrow for the open state.
// It does not change expanded itself; onTap leaves that to the owner.
Widget HomePageDaySectionHeader::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  const bool empty = summary.empty();
  // One sentence for screen readers, for example "Tomorrow, Mar 11, nothing scheduled". It uses
  // the title as given, not the capitals drawn on screen.
  const std::string announced = title + ", " + dateLabel + ", " + (empty ? "nothing scheduled" : summary);
  // Excluding the children's semantics keeps the title, date and summary from being read a second
  // time after the label. The minimum height subtracts the ink well's padding from both ends: 46 -
  // 2 * 13 = 20 units for the content, 46 for the header as a whole. The rotation by pi is half a
  // turn, so the expand arrow points up while the section is open.
  return Semantics{
      .label = announced,
      .role = SemanticsRole::button,
      .excludeSemantics = true,
      .child = CustomInkWell{
          .onTap = onTap,
          .padding = EdgeInsets::symmetric(u.w(14), u.h(13)),
          .color = roles.cardFill,
          .borderRadius = BorderRadius::circular(u.r(14)),
          .boxShadow = {BoxShadow{.color = kHomeHeaderShadow.withOpacity(0.05), .offset = {0, 1}, .blurRadius = 3}},
          .child = ConstrainedBox{
              .constraints = BoxConstraints{.minHeight = u.h(46) - 2 * u.h(13)},
              .child = Row{.children = {
                               Expanded{.child = Column{
                                            .crossAxisAlignment = CrossAxisAlignment::start,
                                            .children = {Text::rich(TextSpan{.children = {
                                                                                 TextSpan{.text = upper(title) + "  ",
                                                                                          .style = daySectionStyle(11, FontWeight::w700, roles.title, 0.99)},
                                                                                 TextSpan{.text = dateLabel, .style = daySectionStyle(12.3, FontWeight::w400, roles.muted)}}}),
                                                         Text{.data = empty ? "Nothing scheduled" : summary,
                                                              .style = daySectionStyle(13.2, FontWeight::w600, empty ? roles.muted : roles.title)}}}},
                               Container{.decoration = BoxDecoration{.color = roles.muted.withOpacity(0.25), .shape = BoxShape::circle}, .width = u.h(24), .height = u.h(24),
                                         .child = Center{.child = Transform::rotate(expanded ? 3.14159265358979 : 0.0,
                                                                                    Icon{.icon = IconData{icon_points::kExpandMore}, .size = u.h(16), .color = roles.title})}}}}}}};
}

Widget HomePageDaySubHeader::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  // For 10 March 2026 this gives "Tuesday" and "Mar 10". The spacer takes the remaining width and
  // so moves the count to the right edge.
  std::vector<Widget> row{Text{.data = DateFormat("EEEE").format(date), .style = daySectionStyle(12.5, FontWeight::w700, roles.title)},
                          SizedBox{.width = u.w(6)},
                          Text{.data = DateFormat("MMM d").format(date), .style = daySectionStyle(11.5, FontWeight::w400, roles.sectionLabel)},
                          Spacer{}};
  // A day without entries shows no number at all instead of a zero.
  if (count > 0) row.push_back(Text{.data = std::to_string(count), .style = daySectionStyle(11.5, FontWeight::w500, roles.muted)});
  return Padding{.padding = {u.w(20), u.h(4), u.w(20), u.h(8)}, .child = Row{.children = row}};
}

Widget HomePageNothingScheduled::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  // The padding equals that of HomePageDaySubHeader, so this line starts at the same left edge as
  // the weekday above it.
  return Padding{.padding = {u.w(20), u.h(4), u.w(20), u.h(8)},
                 .child = Text{.data = "Nothing scheduled", .style = daySectionStyle(12.5, FontWeight::w400, HomeDashColors::of(context).muted)}};
}

// One entry of a day, as a card with a coloured stripe, title and details. A completed entry is
// marked in three ways: the title is struck through, the stripe turns muted and the card fades to
// 0.62 opacity.
Widget HomePageDayRow::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  // Depends on the brightness as well as the entry, and colours both the stripe and the exam pill.
  const Color colour = colorFor(item, Theme::of(context).brightness);
  TextStyle title = daySectionStyle(14.5, FontWeight::w600, roles.title);
  if (item.completed) title.decoration = TextDecoration::lineThrough;
  // Flexible lets a long title shrink to an ellipsis, so that the exam pill after it stays
  // visible.
  std::vector<Widget> titleRow{Flexible{.child = Text{.data = timelineTitle(item), .style = title, .maxLines = 1,
                                                      .overflow = TextOverflow::ellipsis}}};
  if (item.entityType == ScheduleItemType::exam) titleRow.push_back(dayRowPill(u, "EXAM", colour));
  std::vector<Widget> column{Row{.spacing = u.w(6), .children = titleRow},
                             DashMetaLine{.parts = dayRowMeta(item), .showClock = true,
                                          .style = daySectionStyle(12.3, FontWeight::w400, roles.muted)}};
  std::vector<Widget> row{Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::start, .spacing = u.h(2), .children = column}}};
  // Placed after the expanded column and so at the right of the card, unlike the exam pill, which
  // follows the title. Its colour is the fixed activity accent, not the entry's own.
  if (item.entityType == ScheduleItemType::extras) row.push_back(dayRowPill(u, "ACTIVITIES", kHomeActivity));
  row.push_back(Icon{.icon = IconData{icon_points::kChevronRight}, .size = u.h(18), .color = roles.muted});
  // Copies for the tap handler, for the same reason as in the needs-attention card: it may run
  // after this widget is gone.
  const ItemCallback tap = onTap;
  const ScheduleItem entry = item;
  return Padding{.padding = {u.w(16), 0, u.w(16), u.h(9)},
                 .child = DashCardShell{.radius = u.r(14),
                                        .stripeColor = item.completed ? roles.muted : colour,
                                        .stripeWidth = 3,
                                        .opacity = item.completed ? 0.62 : 1,
                                        .onTap = [tap, entry] { if (tap) tap(entry); },
                                        .child = Row{.spacing = u.w(8), .children = row}}};
}

}  // namespace plannora
