/*
 * Builds two informational banners, one for overdue work and one for a subject's week, as nested
 * UI widgets. Each build method decorates a panel, puts a fixed-size badge on its left and hands
 * the remaining width to a shared two-line text helper. The wording comes from two free functions
 * that take plain numbers, so the text can be had without building a widget. Nothing is stored
 * here: a build reads its banner's fields and the theme found through the context.
 */
#include "lib/features/activity_lists/widgets/task_list_banners.h"

#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/model/rules/string_extension.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

constexpr Color kOverdueRose{0xFFE94B6F};
constexpr Color kSubtitleGrey{0xFF6B7A91};
constexpr Color kWeekBlue{0xFF2196F3};

// Both lines share one overflow policy, chosen by `ellipsis`. With true, each line is held to one
// row and cut with an ellipsis; with false, both settings stay unset and the Text defaults apply.
// The strings are taken by value and moved into the widgets, so callers can pass temporaries.
Widget twoLines(BuildContext& context, std::string first, std::string second, bool ellipsis) {
  const std::optional<TextOverflow> overflow = ellipsis ? std::optional(TextOverflow::ellipsis) : std::nullopt;
  const std::optional<int> lines = ellipsis ? std::optional<int>(1) : std::nullopt;
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::start,
                .children = {Text{.data = std::move(first),
                                  .style = poppinsSemiBold13(context).merge(
                                      {.color = newDesignSystemColor(context).textColor}),
                                  .maxLines = lines,
                                  .overflow = overflow},
                             Text{.data = std::move(second),
                                  .style = poppinsRegular12(context).merge({.color = kSubtitleGrey}),
                                  .maxLines = lines,
                                  .overflow = overflow}}};
}

}  // namespace

// Exactly 1 drops the plural s: 1 gives "1 overdue task", while 0 gives "0 overdue tasks". Zero
// gets no special treatment, so hiding an empty banner is up to the caller.
std::string overdueTasksBannerTitle(int count) {
  return std::to_string(count) + " overdue task" + (count == 1 ? "" : "s");
}

// The plural follows `tasks` alone; "done" reads the same for any number. With tasks 1 and done 1
// the result is "1 task · 1 done". The two numbers are not compared, so a `done` above `tasks` is
// printed as given.
std::string subjectWeekSummaryLine(int tasks, int done) {
  return std::to_string(tasks) + " task" + (tasks == 1 ? "" : "s") + " \u00b7 " + std::to_string(done) + " done";
}

// The text is left free to wrap, since twoLines gets false here: title and hint are fixed wording
// around a number.
Widget OverdueTasksBanner::build(BuildContext& context) const {
  return Container{
      .padding = EdgeInsets{13.625, 11.625, 13.625, 11.625},
      .decoration = BoxDecoration{.gradient = LinearGradient{.begin = Alignment::centerLeft(),
                                                             .end = Alignment::centerRight(),
                                                             .colors = {kOverdueRose.withOpacity(0.10),
                                                                        kOverdueRose.withOpacity(0.03)}},
                                  .border = Border::all(kOverdueRose.withOpacity(0.25), 1),
                                  .borderRadius = kRadiusAll(12)},
      .child = Row{.crossAxisAlignment = CrossAxisAlignment::center,
                   .children = {Container{.decoration = BoxDecoration{.color = kOverdueRose.withOpacity(0.12),
                                                                      .borderRadius = kRadiusAll(8)},
                                          .width = 36,
                                          .height = 36,
                                          .child = Center{.child = Icon{.icon = IconData{.codePoint = ui::material_icons::kErrorOutline},
                                                                        .size = 18,
                                                                        .color = kOverdueRose}}},
                                SizedBox{.width = 10},
                                Expanded{.child = twoLines(context, overdueTasksBannerTitle(count),
                                                           "Mark complete to clear them.", false)}}}};
}

// `label` has two uses: it selects the badge's icon through subjectIcon and starts the title. Its
// length is not limited here, so twoLines gets true and a long label is cut on one row instead of
// making the panel taller.
Widget SubjectWeekSummaryBanner::build(BuildContext& context) const {
  return Container{
      .padding = EdgeInsets{15.6, 13.6, 15.6, 13.6},
      .decoration = BoxDecoration{.gradient = LinearGradient{.begin = Alignment{-1, -0.4},
                                                             .end = Alignment{1, 0.4},
                                                             .colors = {Color{0xFFF0F7FE}, Color{0xFFFFFFFF}}},
                                  .border = Border::all(Color{0xFFE8F2FD}, 1),
                                  .borderRadius = kRadiusAll(14)},
      .child = Row{
          .crossAxisAlignment = CrossAxisAlignment::center,
          .children = {Container{.decoration = BoxDecoration{.gradient = LinearGradient{.begin = Alignment::topLeft(),
                                                                                        .end = Alignment::bottomRight(),
                                                                                        .colors = {kWeekBlue.withOpacity(0.24),
                                                                                                   kWeekBlue.withOpacity(0.06)}},
                                                             .border = Border::all(kWeekBlue.withOpacity(0.22), 1),
                                                             .borderRadius = kRadiusAll(12)},
                                 .width = 42,
                                 .height = 42,
                                 .child = Center{.child = Text{.data = subjectIcon(label),
                                                               .style = TextStyle{.fontSize = 21}}}},
                       SizedBox{.width = 12},
                       Expanded{.child = twoLines(context, label + " this week", subjectWeekSummaryLine(tasks, done),
                                                  true)}}}};
}

}  // namespace plannora
