/*
 * Draws one entry of today's timeline as a rail with its marker beside a tappable card.
 * HomePageTimelineRow::build picks the hero or the standard card from the entry's status; both
 * build their own text column, pass their time line to DashMetaLine and leave frame, fill and tap
 * to DashCardShell. The rail places the marker, which for a task is a TaskCompleteToggle with its
 * own callback, so ticking and opening reach the owner by separate paths. Colours and scaled sizes
 * are read from the context on each build. The tap closures hold copies of the callback and the
 * item, so they do not depend on the widget struct that made them.
 */
#include "lib/features/home/widgets/home_page_timeline_row.h"

#include "lib/design/schedule_item_colour.h"
#include "lib/design/screen_units.h"
#include "lib/design/subject_palette.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/widget_look.h"
#include "lib/features/home/widgets/home_dash_colors.h"
#include "lib/features/home/widgets/home_timeline_texts.h"
#include "lib/model/rules/study_item_method_extension.h"
#include "platform/ui/semantics.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"
#include "lib/design/icon_points.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

constexpr int kClock = ui::material_icons::kSchedule;         // schedule
constexpr int kRoom = ui::material_icons::kLocationOn;          // location_on

// Without a spacing argument the letter spacing stays as poppins() set it; passing 0 would
// override it, which is why the parameter is optional and not a plain number.
TextStyle timelineStyle(double size, FontWeight weight, Color colour, std::optional<double> spacing = {}) {
  TextStyle s = poppins(size, weight, colour);
  if (spacing) s.letterSpacing = *spacing;
  return s;
}

// One colour serves both text and background: the fill is the same colour at 8% opacity, so the
// two cannot drift apart.
Widget pill(const ScreenUnits& u, const std::string& text, Color colour, double fontSize, double spacing) {
  return Container{.padding = EdgeInsets::symmetric(u.w(9), u.h(4.5)),
                   .decoration = BoxDecoration{.color = colour.withOpacity(0.08), .borderRadius = BorderRadius::circular(u.r(6))},
                   .child = Text{.data = text, .style = timelineStyle(fontSize, FontWeight::w500, colour, spacing)}};
}

Widget railSegment(double height, Color colour) {
  return Center{.child = Container{.color = colour, .width = 2.5, .height = height}};
}

// The task test comes before the switch on status, so a completed task still shows its toggle and
// can be unticked, while a completed class gets the plain check disc. Apart from the toggle,
// markers take no tap.
Widget marker(BuildContext& context, const HomeTimelineEntry& entry, const ItemCallback& onToggle) {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  if (entry.item.entityType == ScheduleItemType::task) return TaskCompleteToggle{.item = entry.item, .onTap = onToggle};
  switch (entry.status) {
    case HomeTimelineStatus::completed:
      return Container{.decoration = BoxDecoration{.color = kHomeAccent, .shape = BoxShape::circle}, .width = u.h(16), .height = u.h(16),
                       .child = Center{.child = Icon{.icon = IconData{icon_points::kCheck}, .size = u.h(10), .color = Colors::white}}};
    case HomeTimelineStatus::onNow:
      return Container{.decoration = BoxDecoration{.color = kHomeAccent,
                                                   .border = Border::all(roles.onNowRing, 2),
                                                   .borderRadius = BorderRadius::circular(u.r(7)),
                                                   .boxShadow = {BoxShadow{.color = kHomeAccent.withOpacity(0.25), .blurRadius = 3}}}, .width = u.h(18), .height = u.h(18)};
    // Up next lands here with the remaining statuses: the hero card alone sets it apart, not the
    // marker.
    default:
      return Container{.decoration = BoxDecoration{.color = roles.upcomingMarkerFill,
                                                   .border = Border::all(roles.upcomingMarkerBorder, 2),
                                                   .borderRadius = BorderRadius::circular(u.r(6.5))}, .width = u.h(13), .height = u.h(13)};
  }
}

// The rail is coloured in two halves that meet at the marker. For a past entry both halves take
// the accent; for the entry on now only the upper one does, so the accent line runs down the day
// and stops at the present; for later entries both halves are idle.
Widget rail(BuildContext& context, const HomeTimelineEntry& entry, bool isLast, const ItemCallback& onToggle) {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  const bool past = entry.isPast();
  const Color top = past || entry.status == HomeTimelineStatus::onNow ? kHomeAccent : roles.idleRail;
  const Color lower = past ? kHomeAccent : roles.idleRail;
  // The column leaves a gap of 18 below the first 14 units, and the marker is laid over that gap
  // by the Stack, starting at 13. The on-now marker, 18 high, thus covers 13 to 31 of a gap that
  // runs from 14 to 32. Changing one of these numbers means changing the others, or the line shows
  // a break beside the marker. In the last row the lower half ends 14 units early, so the line
  // does not run to the row's bottom edge.
  return SizedBox{
      .width = u.w(24),
      .child = Stack{.children = {Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                         .children = {railSegment(u.h(14), top), SizedBox{.height = u.h(18)},
                                                      Expanded{.child = railSegment(double(1e9), lower)},
                                                      SizedBox{.height = isLast ? u.h(14) : 0.0}}},
                                  Positioned{.left = 0, .top = u.h(13), .right = 0,
                                             .child = Center{.child = marker(context, entry, onToggle)}}}}};
}

// The standard card passes false and the hero card true: 3 gives "3 tasks" or "3 tasks due", 1
// gives the singular. Both callers check for a count above zero first, so "0 tasks" is not shown.
std::string dueTasksText(int n, bool due) {
  if (n == 1) return due ? "1 task due" : "1 task";
  return std::to_string(n) + (due ? " tasks due" : " tasks");
}

// Three looks share this layout. An exam has a solid fill with white text, a task has the neutral
// card fill with a border in its accent, and the rest have a 10% tint of the accent with a stripe.
// The text colours below depend on that fill, so a change of fill for exams has to go with a
// change of the white text.
Widget standardCard(BuildContext& context, const HomeTimelineEntry& entry, const ItemCallback& onTap) {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  const ScheduleItem& item = entry.item;
  const Color accent = colorFor(item, Theme::of(context).brightness);
  const bool exam = item.entityType == ScheduleItemType::exam, task = item.entityType == ScheduleItemType::task;
  const bool done = entry.status == HomeTimelineStatus::completed;
  std::vector<Widget> column;
  if (exam) column.push_back(Text{.data = "EXAM", .style = timelineStyle(8.5, FontWeight::w800, Colors::white.withOpacity(0.85), 0.85)});
  const Color titleColour = exam ? Colors::white : roles.title;
  // A completed title is faded twice: its colour goes to 0.5 here and the whole card to 0.62
  // below, which leaves the text at about 0.31. The strike-through uses the same half-opaque
  // colour so that line and letters match.
  TextStyle title = timelineStyle(14, FontWeight::w500, done ? titleColour.withOpacity(0.5) : titleColour);
  if (done) {
    title.decoration = TextDecoration::lineThrough;
    title.decorationColor = titleColour.withOpacity(0.5);
  }
  column.push_back(Text{.data = timelineTitle(item), .style = title, .maxLines = 1, .overflow = TextOverflow::ellipsis});
  const std::string timeText = timelineTime(item);
  // A task leads with its subject, since its title is its own; other items lead with the time and
  // then name the teacher, or the room if there is no teacher. Empty strings may be passed,
  // because DashMetaLine drops them along with their separator.
  std::vector<std::string> parts = task ? std::vector<std::string>{item.subject.name, timeText}
                                        : std::vector<std::string>{timeText, !item.metaData.teacher.empty() ? item.metaData.teacher
                                                                                                             : item.metaData.room};
  // The clock follows the time text, so an item without a time does not get a lone clock icon.
  // Exams need their own white style; nullopt leaves the others to the muted default of
  // DashMetaLine.
  column.push_back(DashMetaLine{.parts = parts, .showClock = !timeText.empty(),
                                .style = exam ? std::optional(timelineStyle(11, FontWeight::w400, Colors::white.withOpacity(0.8)))
                                              : std::nullopt});
  std::vector<Widget> row{Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::start, .spacing = u.h(2), .children = column}}};
  // The row's end holds at most one thing, and the order decides which: a completed item shows the
  // check even if it has due tasks, and an activity shows its pill in place of a task count.
  if (done) row.push_back(Icon{.icon = IconData{icon_points::kCheck}, .size = u.h(15), .color = Color{0xFF2DD4BF}});
  else if (item.entityType == ScheduleItemType::extras) row.push_back(pill(u, "ACTIVITIES", kHomeActivity, 10, 0.4));
  else if (item.dueTasks > 0)
    row.push_back(Text{.data = dueTasksText(item.dueTasks, false) + " ›", .style = timelineStyle(11, FontWeight::w400, roles.muted)});
  // item is a reference into the entry, but capturing it by value copies the whole ScheduleItem,
  // so the closure stays valid after the entry is gone. The test on onTap is needed because
  // calling an empty std::function throws.
  return DashCardShell{.color = exam ? resolveSubjectColourForBrightness(examSolidFillColor(item), Theme::of(context).brightness) : task ? roles.cardFill : accent.withOpacity(0.1),
                       .borderColor = task ? accent.withOpacity(0.45) : roles.cardBorder,
                       .stripeColor = exam || task ? std::nullopt : std::optional(accent),
                       .opacity = done ? 0.62 : 1,
                       .onTap = [onTap, item] { if (onTap) onTap(item); },
                       .child = Row{.children = row}};
}

// Called only for entries on now or up next, so onNow being false means up next throughout. On now
// adds the white dot in the badge, the progress bar and the coloured countdown.
Widget heroCard(BuildContext& context, const HomeTimelineEntry& entry, const ItemCallback& onTap) {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  const ScheduleItem& item = entry.item;
  const bool onNow = entry.status == HomeTimelineStatus::onNow;
  const Color badge = onNow ? kHomeOnNow : kHomeAccent;
  const Color accent = colorFor(item, Theme::of(context).brightness);
  const double fillAlpha = roles.dark ? 0.3 : (onNow ? 0.22 : 0.2);
  const double borderAlpha = roles.dark ? 0.15 : (onNow ? 0.12 : 0.1);
  const HeroCountdown countdown = heroCountdown(entry);

  std::vector<Widget> badgeRow;
  if (onNow) badgeRow.push_back(Container{.decoration = BoxDecoration{.color = Colors::white, .shape = BoxShape::circle}, .width = u.h(5), .height = u.h(5)});
  badgeRow.push_back(Text{.data = onNow ? "ON NOW" : "UP NEXT", .style = timelineStyle(10, FontWeight::w500, Colors::white, 0.38)});
  std::vector<Widget> column{
      Row{.spacing = u.w(8),
          .children = {Expanded{.child = Text{.data = timelineTitle(item), .style = timelineStyle(14, FontWeight::w500, roles.title, -0.14),
                                              .maxLines = 1, .overflow = TextOverflow::ellipsis}},
                       Container{.padding = EdgeInsets::symmetric(u.w(8), u.h(4.5)),
                                 .decoration = BoxDecoration{.color = badge, .borderRadius = BorderRadius::circular(u.r(7))},
                                 .child = Row{.mainAxisSize = MainAxisSize::min, .spacing = u.w(4), .children = badgeRow}}}},
      Padding{.padding = {0, u.h(4), 0, 0},
              .child = DashMetaLine{.parts = {timelineTime(item), item.metaData.teacher}, .showClock = !timelineTime(item).empty(),
                                    .style = timelineStyle(12, FontWeight::w400, roles.secondary)}}};
  // Room and due tasks share one line, with the dot only when both are present: "B12 · 2 tasks
  // due". With neither, the line is left out together with its bottom padding of 8.
  if (!item.metaData.room.empty() || item.dueTasks > 0) {
    std::vector<Widget> line;
    if (!item.metaData.room.empty()) {
      line.push_back(Icon{.icon = IconData{kRoom}, .size = u.h(13), .color = roles.muted});
      line.push_back(Text{.data = item.metaData.room, .style = timelineStyle(12, FontWeight::w400, roles.muted)});
    }
    if (!item.metaData.room.empty() && item.dueTasks > 0)
      line.push_back(Text{.data = "·", .style = timelineStyle(12, FontWeight::w400, roles.separatorDot)});
    if (item.dueTasks > 0)
      line.push_back(Text{.data = dueTasksText(item.dueTasks, true), .style = timelineStyle(12, FontWeight::w400, kHomeTasksDue)});
    column.push_back(Padding{.padding = {0, 0, 0, u.h(8)}, .child = Row{.spacing = u.w(6), .children = line}});
  }
  // The bar is two boxes that share the width by flex, with progress turned into thousandths: 0.25
  // gives 250 to 750. Each share is at least 1, because a flex of 0 would take the box out of the
  // sharing. At progress 0 the first box is therefore still a sliver wide, and it is painted in
  // the track colour so that nothing looks filled.
  if (onNow) {
    column.push_back(Row{.children = {Expanded{.child = ClipRRect{
        .borderRadius = BorderRadius::circular(u.r(4)),
        .child = Row{.children = {Expanded{.flex = std::max(1, int(countdown.progress * 1000)),
                                           .child = Container{.color = countdown.progress > 0 ? kHomeOnNow : kHomeOnNow.withOpacity(0.15),
                                                              .height = u.h(6)}},
                                  Expanded{.flex = std::max(1, int((1 - countdown.progress) * 1000)),
                                           .child = Container{.color = kHomeOnNow.withOpacity(0.15), .height = u.h(6)}}}}}}}});
  }
  column.push_back(Padding{
      .padding = {0, u.h(4), 0, 0},
      .child = Row{.mainAxisAlignment = MainAxisAlignment::spaceBetween,
                   .children = {Text{.data = countdown.text,
                                     .style = onNow ? timelineStyle(11, FontWeight::w500, kHomeOnNow) : timelineStyle(11, FontWeight::w400, roles.muted)},
                                Icon{.icon = IconData{icon_points::kChevronRight}, .size = u.h(12), .color = roles.muted}}}});
  // The tint fades from the top left and reaches the end colour at 58% of the way, so the rest of
  // the card is flat. As a gradient is given, no plain colour is passed.
  return DashCardShell{.radius = u.r(16),
                       .gradient = LinearGradient{.begin = Alignment::topLeft(), .end = Alignment::bottomRight(),
                                                  .colors = {accent.withOpacity(fillAlpha), roles.heroGradientEnd},
                                                  .stops = {0.0, 0.58}},
                       .borderColor = accent.withOpacity(borderAlpha),
                       .stripeColor = accent,
                       .stripeWidth = u.w(5),
                       .onTap = [onTap, item] { if (onTap) onTap(item); },
                       .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = u.h(3), .children = column}};
}

}  // namespace

// The rail has no height of its own to follow, so IntrinsicHeight with stretch gives it the height
// of the card's side. The gap of 9 between cards is padding inside that side, not around the row;
// moved outside, it would cut the rail between one row and the next.
Widget HomePageTimelineRow::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  const bool hero = entry.status == HomeTimelineStatus::onNow || entry.status == HomeTimelineStatus::upNext;
  return Padding{.padding = EdgeInsets::symmetric(u.w(16), 0),
                 .child = IntrinsicHeight{.child = Row{
                     .crossAxisAlignment = CrossAxisAlignment::stretch,
                     .spacing = u.w(8),
                     .children = {rail(context, entry, isLast, onToggle),
                                  Expanded{.child = Padding{.padding = {0, 0, 0, u.h(9)},
                                                            .child = hero ? heroCard(context, entry, onTap)
                                                                          : standardCard(context, entry, onTap)}}}}}};
}

// The size is a fixed 18, not scaled by ScreenUnits like the other markers. When completed, fill
// and border take the same green and read as one disc; before that the border alone carries the
// item's colour.
Widget TaskCompleteToggle::build(BuildContext& context) const {
  const WidgetLook look = WidgetLook::of(context);
  const Color background = look.subjectCardColor;
  const Color border = item.completed ? kHomeTaskDone : colorFor(item, Theme::of(context).brightness);
  // Local copies for the closure: naming the members in the lambda would capture this, a pointer
  // to a widget that may be gone by the time of the tap.
  const ItemCallback tap = onTap;
  const ScheduleItem task = item;
  // A check box to assistive technology, named by the task it ticks.
  return Semantics{.label = "Done: " + std::string(timelineTitle(item)), .role = SemanticsRole::checkbox, .checked = item.completed,
                   .child = CustomInkWell{.onTap = [tap, task] { if (tap) tap(task); },
                       .width = 18,
                       .height = 18,
                       .color = item.completed ? kHomeTaskDone : background,
                       .borderColor = border,
                       .shape = BoxShape::circle,
                       .child = Center{.child = Icon{.icon = IconData{icon_points::kCheck}, .size = 12,
                                                     .color = item.completed ? background : background}}}};
}

Widget DashCardShell::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  const double r = radius.value_or(u.r(13));
  // The stripe is the start edge of the border: it follows the rounded start corners.
  const BorderSide edge{borderColor.value_or(roles.cardBorder), 1};
  Border border{.top = edge, .right = edge, .bottom = edge, .left = edge};
  // Replaces only the left edge; the other three keep the thin border. A stripeWidth without a
  // stripeColor has no effect.
  if (stripeColor) border.left = BorderSide{*stripeColor, stripeWidth.value_or(u.w(4))};
  BoxDecoration box{.border = border, .borderRadius = BorderRadius::circular(r)};
  // A gradient wins over a colour when a caller gives both, and the card-fill role applies only
  // when neither is set.
  if (gradient) box.gradient = *gradient;
  else box.color = color.value_or(roles.cardFill);
  const std::function<void()> tap = onTap;
  // Opaque hit testing lets the padding and the blank space between texts take the tap too, not
  // just the texts. The clip uses the same radius as the decoration, so a child cannot paint over
  // the rounded corners.
  Widget card = GestureDetector{
      .behavior = HitTestBehavior::opaque,
      .onTap = tap,
      .child = ClipRRect{.borderRadius = BorderRadius::circular(r),
                         .child = Container{.padding = {u.w(15), u.h(12), u.w(14), u.h(12)}, .decoration = box, .child = child}}};
  if (opacity < 1) return Opacity{.opacity = opacity, .child = card};
  return card;
}

Widget DashMetaLine::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  const TextStyle textStyle = style.value_or(timelineStyle(11, FontWeight::w400, roles.muted));
  std::vector<Widget> pieces;
  // The clock is one larger than the text beside it, 12 for the default 11 and 13 for the hero's
  // 12, and takes the text's colour.
  if (showClock)
    pieces.push_back(Icon{.icon = IconData{kClock}, .size = textStyle.fontSize.value_or(11) + 1, .color = textStyle.color});
  // Empty parts are removed before the loop, so the index tests below count visible parts only:
  // {"English", ""} gives one text, no dot, and that text is the one allowed to shrink.
  std::vector<std::string> shown;
  for (const auto& part : parts)
    if (!part.empty()) shown.push_back(part);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (i > 0) pieces.push_back(Text{.data = "·", .style = textStyle.merge({.color = roles.separatorDot})});
    Text text{.data = shown[i], .style = textStyle, .maxLines = 1, .overflow = TextOverflow::ellipsis};
    // Only the last part gives way (with an ellipsis) when the line is too long.
    if (i + 1 == shown.size()) pieces.push_back(Flexible{.child = text});
    else pieces.push_back(text);
  }
  return Row{.mainAxisSize = MainAxisSize::min, .spacing = u.w(5), .children = pieces};
}

}  // namespace plannora
