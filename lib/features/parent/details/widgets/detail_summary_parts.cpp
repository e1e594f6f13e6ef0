/*
 * Turns the status of each entry kind into a label and a tone, and draws the small pieces a
 * summary card is put together from. The detailStatusOf overloads pick only the words and the
 * tone; DetailStatusPill is where a tone becomes colours, taken from the palette of the build
 * context. Nothing here keeps state, so a piece shows just what its fields hold at build time.
 */
#include "lib/features/parent/details/widgets/detail_summary_parts.h"

#include "lib/features/parent/details/widgets/detail_styles.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

// The upcoming case breaks out to the last return, which also answers for a value outside the
// enumerators. With no default label, a compiler can still warn when a new status is not handled.
DetailStatus detailStatusOf(ClassSessionStatus status) {
  switch (status) {
    case ClassSessionStatus::now: return {"Now", DetailTone::calm};
    case ClassSessionStatus::completed: return {"Completed", DetailTone::good};
    case ClassSessionStatus::upcoming: break;
  }
  return {"Upcoming", DetailTone::calm};
}

DetailStatus detailStatusOf(ExamStatus status, const std::string& scoreText) {
  switch (status) {
    case ExamStatus::inProgress: return {"In progress", DetailTone::busy};
    case ExamStatus::submitted: return {"Submitted", DetailTone::calm};
    // An empty score drops the separator as well, so the label never ends in a loose dot.
    case ExamStatus::graded: return {scoreText.empty() ? "Graded" : "Graded · " + scoreText, DetailTone::good};
    case ExamStatus::missed: return {"Missed", DetailTone::bad};
    case ExamStatus::upcoming: break;
  }
  return {"Upcoming", DetailTone::calm};
}

DetailStatus detailStatusOf(TaskDetailsStatus status) {
  switch (status) {
    case TaskDetailsStatus::inProgress: return {"In progress", DetailTone::busy};
    case TaskDetailsStatus::submitted: return {"Submitted", DetailTone::calm};
    case TaskDetailsStatus::completed: return {"Completed", DetailTone::good};
    case TaskDetailsStatus::missed: return {"Missed", DetailTone::bad};
    case TaskDetailsStatus::upcoming: break;
  }
  return {"Upcoming", DetailTone::calm};
}

DetailStatus detailStatusOf(XtraDetailsStatus status) {
  switch (status) {
    case XtraDetailsStatus::inProgress: return {"In progress", DetailTone::busy};
    case XtraDetailsStatus::completed: return {"Completed", DetailTone::good};
    case XtraDetailsStatus::missed: return {"Missed", DetailTone::bad};
    case XtraDetailsStatus::upcoming: break;
  }
  return {"Upcoming", DetailTone::calm};
}

// The type is matched exactly and percent is tested first, so an out-of value is ignored for a
// percent exam. A "number" of 18 without an out-of falls through and reads "18".
std::string examScoreText(const ExamDetailsData& exam) {
  if (exam.scoreType == "percent") return exam.score + "%";
  if (exam.scoreType == "number" && !exam.scoreOutOf.empty()) return exam.score + "/" + exam.scoreOutOf;
  return exam.score;
}

Widget DetailStatusPill::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  // The calm colours are the starting values, so the calm case below only has to break.
  Color fill = c.surfaceTint, ink = c.accent;
  switch (status.tone) {
    case DetailTone::good: fill = c.successSoft, ink = c.success; break;
    case DetailTone::busy: fill = c.warningSoft, ink = c.warning; break;
    case DetailTone::bad: fill = c.dangerSoft, ink = c.danger; break;
    case DetailTone::calm: break;
  }
  return Container{.padding = {10, 4, 10, 4},
                   .decoration = BoxDecoration{.color = fill, .borderRadius = BorderRadius::circular(999)},
                   .child = Text{.data = status.label, .style = detail_style::text(context, 11, 700, ink)}};
}

Widget DetailKindChip::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  return Container{.padding = {10, 4, 10, 4},
                   .decoration = BoxDecoration{.color = c.surface, .borderRadius = BorderRadius::circular(999)},
                   .child = Text{.data = label, .style = detail_style::text(context, 11, 700, c.ink)}};
}

Widget DetailInfoRow::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  // An empty line becomes an empty box instead of a lone icon, so a card may pass a field without
  // checking it first.
  if (text.empty()) return SizedBox{};
  // Expanded bounds the text to the width left beside the icon, so a long line wraps; start
  // alignment then keeps the icon level with the first line.
  return Row{.crossAxisAlignment = CrossAxisAlignment::start,
             .spacing = 8,
             .children = {Icon{.icon = IconData{icon}, .size = 16, .color = c.inkSecondary},
                          Expanded{.child = Text{.data = text, .style = detail_style::text(context, 13, 500, c.ink)}}}};
}

}  // namespace plannora
