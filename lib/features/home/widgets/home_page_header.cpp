/*
 * Builds the upper blocks of the dashboard: the greeting bar with search and profile buttons, the
 * row of filter chips, the task progress card, the holiday banner and the card that invites the
 * user to add tasks. The widgets draw purely from their fields and report taps through callbacks;
 * a tapped chip does not select itself, so the highlight moves when the row is built again with
 * another selected value. Chip titles, dots and the greeting come from free functions that need no
 * context. The chip row's extent repeats the paddings of its build, and the two have to change
 * together.
 */
#include "lib/features/home/widgets/home_page_header.h"

#include <algorithm>

#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/design/widgets/widget_look.h"
#include "lib/features/home/widgets/home_dash_colors.h"
#include "platform/core/date_format.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"
#include "lib/model/rules/string_extension.h"

namespace plannora {

using namespace ui;

namespace {


// The first character of a UTF-8 text, upper-cased when it is ASCII.
std::string initial(const std::string& name) {
  // A user without a name gets a question mark, so the avatar button is not blank and name[0]
  // below has a character to read.
  if (name.empty()) return "?";
  // Plain char may be signed, in which case a byte such as 0xC3 would be negative and pass the
  // ASCII test below. The unsigned value also meets toupper's precondition.
  const auto lead = static_cast<unsigned char>(name[0]);
  // The lead byte of a UTF-8 sequence tells its length: "A" (0x41) takes 1 byte, "é" (0xC3 0xA9)
  // takes 2, and an emoji that starts with 0xF0 takes 4. Cutting after one byte would leave a
  // broken character.
  std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  // The minimum keeps the count within the text when a sequence is cut short at its end.
  std::string first = name.substr(0, std::min(n, name.size()));
  // toupper works on single bytes, so it is kept to the one-byte case: "anna" gives "A", while a
  // leading "é" stays in lower case.
  if (n == 1) first[0] = static_cast<char>(std::toupper(lead));
  return first;
}

// Draws a fixed 36 by 36 box with rounded corners around a centred child. Search and profile both
// use it, so they match in size and outline, and the label gives a spoken name to a child that may
// be just an icon or a single letter.
Widget roundButton(const ScreenUnits& u, const HomeDashColors& roles, const std::string& label, Widget child,
                   std::function<void()> onTap) {
  return Semantics{.label = label,
                   .role = SemanticsRole::button,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                            .onTap = std::move(onTap),
                                            .child = Container{.decoration = BoxDecoration{.color = roles.cardFill,
                                                                                           .border = Border::all(roles.cardBorder, 1),
                                                                                           .borderRadius = BorderRadius::circular(u.r(11))},
                                                               .width = 36,
                                                               .height = 36,
                                                               .child = Center{.child = std::move(child)}}}};
}

}  // namespace

// Picks the user's word for a taught session. Only a count of exactly 1 is singular, so 0 gives
// "Lessons" or "Classes".
std::string classWord(const TaughtSessionsModel& wording, int count) {
  switch (wording.value) {
    case TaughtSessionsEnum::lessons: return count == 1 ? "Lesson" : "Lessons";
    case TaughtSessionsEnum::classes: return count == 1 ? "Class" : "Classes";
  }
  // Reached only if the value is neither enumerator. With no default case in the switch, a
  // compiler that checks enum switches can point out an enumerator added later.
  return {};
}

// The counts choose between singular and plural and do not appear in the title: one exam gives
// "Exam", none or two give "Exams". The value none is the unfiltered view and reads "All";
// activities and calendar sync have fixed titles.
std::string dashboardChipTitle(DashboardScreenFiltersEnum chip, int classCount, int examCount, int taskCount,
                               const TaughtSessionsModel& wording) {
  switch (chip) {
    case DashboardScreenFiltersEnum::none: return "All";
    case DashboardScreenFiltersEnum::classes: return classWord(wording, classCount);
    case DashboardScreenFiltersEnum::exams: return examCount == 1 ? "Exam" : "Exams";
    case DashboardScreenFiltersEnum::taskDue: return taskCount == 1 ? "Task Due" : "Tasks Due";
    case DashboardScreenFiltersEnum::activities: return "Activities";
    case DashboardScreenFiltersEnum::iCal: return "Calendar Sync";
  }
  return {};
}

// Gives a chip its marker colour. The "All" chip stands for no single kind of entry and returns
// nullopt, which makes the chip row leave the dot out altogether.
std::optional<Color> dashboardChipDot(DashboardScreenFiltersEnum chip) {
  switch (chip) {
    case DashboardScreenFiltersEnum::classes: return kHomeOnNow;
    case DashboardScreenFiltersEnum::exams: return kHomeOverdue;
    case DashboardScreenFiltersEnum::taskDue: return kHomeTasksDue;
    case DashboardScreenFiltersEnum::activities: return kHomeActivity;
    case DashboardScreenFiltersEnum::iCal: return kHomeAccent;
    case DashboardScreenFiltersEnum::none: return std::nullopt;
  }
  return std::nullopt;
}

// The hour is expected in local time, 0 to 23. The limits belong to the later greeting: 11 is
// still morning, 12 is afternoon, 16 is afternoon and 17 is evening. Hours after midnight count as
// morning, so 2 gives "Good morning".
std::string dashboardGreeting(int localHour, const std::string& firstName) {
  std::string greeting = localHour < 12 ? "Good morning" : localHour < 17 ? "Good afternoon" : "Good evening";
  // The comma is added together with the name, so a name that trims to nothing leaves the bare
  // greeting without a dangling comma.
  if (const std::string name = trimmedText(firstName); !name.empty()) greeting += ", " + name;
  return greeting;
}

// The date line and the greeting are both taken from the same now field, so they cannot disagree
// around midnight.
Widget HomePageSliverAppBar::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  // Trimmed before use because initial() takes the very first character; a leading blank would
  // otherwise end up on the avatar button.
  const std::string name = trimmedText(user.firstName);
  // The lower colour of each pair has alpha 00, so the wash fades out towards the bottom and
  // whatever lies behind the header shows through without a hard edge.
  const LinearGradient wash{.begin = Alignment::topCenter(),
                            .end = Alignment::bottomCenter(),
                            .colors = roles.dark ? std::vector<Color>{Color{0xFF111C33}, Color{0x000F172A}}
                                                 : std::vector<Color>{Color{0xFFDCE8FA}, Color{0x00EAF1FB}}};
  // The greeting is held to one line with an ellipsis, so a long first name is cut and does not
  // make the header taller. This relies on the Expanded further down, which limits the column to
  // the width the two buttons leave.
  Widget texts = Column{
      .mainAxisSize = MainAxisSize::min,
      .crossAxisAlignment = CrossAxisAlignment::start,
      .spacing = u.h(2),
      .children = {Text{.data = DateFormat("EEEE, MMMM d").format(now),
                        .style = poppinsMedium11(context).merge({.color = roles.muted, .letterSpacing = 1.0})},
                   Text{.data = dashboardGreeting(now.hour(), name),
                        .style = poppinsMedium20(context).merge({.color = roles.title}),
                        .maxLines = 1,
                        .overflow = TextOverflow::ellipsis}}};
  Widget search = roundButton(u, roles, "Search",
                              CustomImageView{.imagePath = "assets/svgs/search_icon.svg", .width = 18, .height = 18,
                                              .color = roles.secondary},
                              onSearch);
  Widget avatar = roundButton(u, roles, "Profile",
                              Text{.data = initial(name), .style = poppinsMedium14(context).merge({.color = kHomeAccent})},
                              onAvatar);
  // The gradient container sits outside the SafeArea, so the colour reaches up behind the status
  // bar while the content stays below it. The bottom inset is switched off because more dashboard
  // content follows underneath.
  return SliverToBoxAdapter{
      .child = Container{
          .decoration = BoxDecoration{.gradient = wash},
          .child = SafeArea{.bottom = false,
                            .child = Padding{.padding = EdgeInsets{u.w(16), u.h(12), u.w(16), u.h(4)},
                                             .child = Row{.crossAxisAlignment = CrossAxisAlignment::center,
                                                          .spacing = u.w(8),
                                                          .children = {Expanded{.child = texts}, search, avatar}}}}}};
}

// Works out the height of the chip row without building it: top padding, a chip's padding above
// and below, 18 for its content, and bottom padding. At a scale of 1 that is 9 + 14 + 18 + 11 =
// 52. The 18 is not scaled. Any change to the vertical paddings in build has to be repeated here,
// or the reserved height no longer fits the row.
double HomePageFilterHList::extent(BuildContext& context) {
  const ScreenUnits u = ScreenUnits::of(context);
  return u.h(9) + u.h(7) * 2 + 18 + u.h(11);
}

Widget HomePageFilterHList::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  std::vector<Widget> chips;
  // The order of this list is the order on screen. A new filter value has to be added here as well
  // as to the title and dot switches, since nothing else puts a chip in the row.
  for (DashboardScreenFiltersEnum chip : {DashboardScreenFiltersEnum::none, DashboardScreenFiltersEnum::classes, DashboardScreenFiltersEnum::exams, DashboardScreenFiltersEnum::taskDue, DashboardScreenFiltersEnum::activities, DashboardScreenFiltersEnum::iCal}) {
    const bool isSelected = chip == selected;
    std::vector<Widget> row;
    // The dot is pushed before the title so that it stands on its left; a chip without one holds a
    // single child and gets no extra spacing.
    if (auto dot = dashboardChipDot(chip))
      row.push_back(Container{.decoration = BoxDecoration{.color = *dot, .borderRadius = BorderRadius::circular(u.r(3))},
                              .width = 6,
                              .height = 6});
    // One string serves as the visible text and the spoken label, so the two stay the same when
    // the count changes the wording.
    const std::string title = dashboardChipTitle(chip, classCount, examCount, taskCount, taughtSessionName);
    row.push_back(Text{.data = title,
                       .style = poppinsSemiBold12(context).merge({.color = isSelected ? roles.title : roles.secondary})});
    // Selection shows in fill, border, text colour and shadow together. An unselected chip keeps
    // the card fill and has its border weakened to 60%.
    BoxDecoration look{.color = isSelected ? (roles.dark ? Color{0xFF1E293B} : Colors::white) : roles.cardFill,
                       .border = Border::all(isSelected ? roles.cardBorder : roles.cardBorder.withOpacity(0.6), 1),
                       .borderRadius = BorderRadius::circular(u.r(20))};
    if (isSelected) look.boxShadow = {BoxShadow{.color = Color{0xFF142846}.withOpacity(0.06), .offset = {0, 2}, .blurRadius = 8}};
    // The tap handler gets its own copy of the callback and of the chip value. It runs long after
    // build has returned, when the loop variable is gone and this widget object may be too, so it
    // must not capture either by reference.
    auto tap = onChipTap;
    Widget chipWidget = Semantics{
        .label = title,
        .role = SemanticsRole::button,
        .selected = isSelected,
        .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                 .onTap = [tap, chip] {
                                   // Calling an empty std::function throws, so a row built without
                                   // a callback ignores taps. The chip already selected reports
                                   // its taps as well; what that means is up to the receiver.
                                   if (tap) tap(chip);
                                 },
                                 .child = Container{.padding = EdgeInsets::symmetric(u.w(10), u.h(7)),
                                                    .decoration = look,
                                                    .child = Row{.mainAxisSize = MainAxisSize::min,
                                                                 .crossAxisAlignment = CrossAxisAlignment::center,
                                                                 .spacing = u.w(6),
                                                                 .children = std::move(row)}}}};
    // The caller can ask for a key on the classes chip to find that one widget in the tree. The
    // key goes on a wrapper without a size of its own, and no other chip receives it.
    if (chip == DashboardScreenFiltersEnum::classes && classesChipKey) chipWidget = SizedBox{.key = *classesChipKey, .child = std::move(chipWidget)};
    chips.push_back(std::move(chipWidget));
  }
  // The six chips may be wider than the screen, so the row scrolls sideways. The 9 and 11 here are
  // the top and bottom paddings that extent() adds up.
  return SingleChildScrollView{.scrollDirection = Axis::horizontal,
                               .padding = EdgeInsets{u.w(16), u.h(9), u.w(16), u.h(11)},
                               .child = Row{.mainAxisSize = MainAxisSize::min, .spacing = u.w(8), .children = std::move(chips)}};
}

// Gives the finished share between 0 and 1. A total of zero or less returns 0 and so avoids the
// division. The cast comes before the division because whole numbers would turn 3 of 4 into 0 and
// not 0.75. The clamp holds 5 of 4 at 1.
double HomePageProgressCard::progress(int tasksDone, int total) {
  if (total <= 0) return 0;
  return std::clamp(static_cast<double>(tasksDone) / total, 0.0, 1.0);
}

// The bar uses the clamped share while the text prints the raw counts, so a total of 0 shows an
// empty bar beside "0/0 tasks done".
Widget HomePageProgressCard::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  const double filled = progress(tasksDone, total);
  // The filled part and the rest share the bar's width by flex.
  const int done = static_cast<int>(filled * 1000 + 0.5);
  // The share is rounded to thousandths because flex takes whole numbers: 1 of 3 gives 333 for the
  // filled part and 667 for the rest, always 1000 together.
  std::vector<Widget> parts;
  // Each part is added only when its flex is above zero. At 0 the row holds just the empty part,
  // at 1000 just the filled one, so no child ever has a flex of 0.
  if (done > 0) parts.push_back(Expanded{.flex = done, .child = Container{.color = kHomeOnNow}});
  if (done < 1000) parts.push_back(Expanded{.flex = 1000 - done, .child = SizedBox{}});
  // The clip rounds the bar as a whole, since the parts have square corners of their own. Stretch
  // gives both parts the full height of 6, and the rail colour shows wherever the filled part does
  // not reach.
  Widget bar = ClipRRect{.borderRadius = BorderRadius::circular(u.r(3)),
                         .child = Container{.color = roles.idleRail,
                                            .height = 6,
                                            .child = Row{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                         .children = std::move(parts)}}};
  return Padding{
      .padding = EdgeInsets::symmetric(u.w(16), 0),
      .child = Container{
          .padding = EdgeInsets{u.w(14), u.h(12), u.w(14), u.h(12)},
          .decoration = BoxDecoration{.color = roles.cardFill,
                                      .border = Border::all(roles.cardBorder, 1),
                                      .borderRadius = BorderRadius::circular(u.r(13))},
          .child = Column{
              .crossAxisAlignment = CrossAxisAlignment::stretch,
              .spacing = u.h(8),
              .children = {Row{.crossAxisAlignment = CrossAxisAlignment::center,
                               .spacing = u.w(10),
                               .children = {Text{.data = "🎯", .style = {.fontSize = 20}},
                                            Expanded{.child = Column{
                                                         .crossAxisAlignment = CrossAxisAlignment::start,
                                                         .children = {Text{.data = std::to_string(tasksDone) + "/" +
                                                                                   std::to_string(total) + " tasks done",
                                                                           .style = poppinsMedium13(context).merge({.color = roles.title})},
                                                                      Text{.data = "Keep going 💪",
                                                                           .style = poppinsRegular11(context).merge(
                                                                               {.color = Color{0xFFF59E0B}})}}}}}},
                           bar}}}};
}

// The title is Flexible and cut with an ellipsis, so a long holiday name gives way and the end
// date after it keeps its room.
Widget HomePageHolidayBanner::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  std::vector<Widget> row{Text{.data = "🌴", .style = {.fontSize = 16}},
                          Flexible{.child = Text{.data = title,
                                                 .style = poppinsMedium12(context).merge({.color = roles.title}),
                                                 .maxLines = 1,
                                                 .overflow = TextOverflow::ellipsis}}};
  // The end date arrives as finished text and is printed unchanged. Without it the banner shows
  // the title alone, with no separator left behind.
  if (until)
    row.push_back(Text{.data = "· until " + *until, .style = poppinsRegular12(context).merge({.color = roles.secondary})});
  // Fill and border are the same colour at 10% and 25%, which keeps the banner a light tint that
  // the theme's text colours can stand on.
  return Padding{.padding = EdgeInsets{u.w(16), 0, u.w(16), u.h(9)},
                 .child = Container{.padding = EdgeInsets::symmetric(u.w(12), u.h(9)),
                                    .decoration = BoxDecoration{.color = kHomeOnNow.withOpacity(0.1),
                                                                .border = Border::all(kHomeOnNow.withOpacity(0.25), 1),
                                                                .borderRadius = BorderRadius::circular(u.r(12))},
                                    .child = Row{.crossAxisAlignment = CrossAxisAlignment::center,
                                                 .spacing = u.w(8),
                                                 .children = std::move(row)}}};
}

// The whole card is a single button, and the plus sign at its right has no handler of its own. The
// visible title is repeated as the spoken label, so both strings should be changed together.
Widget HomePageTrackProgressCard::build(BuildContext& context) const {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  // Used at 12% behind the icon and at full strength for the icon itself, so one value sets the
  // accent for both.
  const Color amber{0xFFF59E0B};
  auto tap = onTap;
  return Padding{
      .padding = EdgeInsets{u.w(16), 0, u.w(16), u.h(4)},
      .child = Semantics{
          .label = "Track your task progress",
          .role = SemanticsRole::button,
          .child = GestureDetector{
              .behavior = HitTestBehavior::opaque,
              .onTap = tap,
              .child = Container{
                  .padding = EdgeInsets{u.w(12), u.h(12), u.w(12), u.h(12)},
                  .decoration = BoxDecoration{.color = roles.cardFill,
                                              .border = Border::all(roles.cardBorder, 1),
                                              .borderRadius = BorderRadius::circular(u.r(13))},
                  .child = Row{
                      .crossAxisAlignment = CrossAxisAlignment::center,
                      .spacing = u.w(12),
                      .children = {Container{.decoration = BoxDecoration{.color = amber.withOpacity(0.12),
                                                                         .borderRadius = BorderRadius::circular(u.r(10))},
                                             .width = 36,
                                             .height = 36,
                                             .child = Center{.child = Icon{.icon = IconData{icon_points::kTaskAlt}, .size = 20, .color = amber}}},
                                   Expanded{.child = Column{
                                                .crossAxisAlignment = CrossAxisAlignment::start,
                                                .children = {Text{.data = "Track your task progress",
                                                                  .style = poppinsMedium13(context).merge({.color = roles.title})},
                                                             Text{.data = "Add tasks to start your daily streak",
                                                                  .style = poppinsRegular11(context).merge({.color = roles.muted})}}}},
                                   Icon{.icon = IconData{icon_points::kAdd}, .size = 22, .color = kHomeAccent}}}}}}};
}

}  // namespace plannora
