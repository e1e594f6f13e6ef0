/*
 * Builds the tinted summary card at the top of each detail page. The four kinds differ only in
 * what they pass to one shared builder: a kind label, a status, an optional widget at the right of
 * the head row, the title and subtitle, and a list of icon lines. Empty subtitles and lines are
 * dropped there, so the cards pass their fields on unchecked. Only the class card filters its
 * subtitle first, and only a graded exam fills the place at the right.
 */
#include "lib/features/parent/details/widgets/detail_summary_cards.h"

#include <algorithm>
#include <cctype>

#include "lib/features/parent/details/widgets/detail_styles.h"
#include "lib/features/parent/details/widgets/detail_summary_parts.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// Gives the form used for comparing, not for display: "  MATHS " becomes "maths". A text of
// nothing but blanks gives an empty string, returned early because there is no first character to
// cut from.
std::string trimmedLower(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  std::string out = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  // The character goes in as unsigned char because std::tolower is undefined for negative values,
  // which a plain char can hold for bytes outside ASCII.
  std::ranges::transform(out, out.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return out;
}

struct InfoLine {
  int icon;
  std::string text;
};

Widget summaryCard(BuildContext& context, const std::string& kind, const DetailStatus& status, Widget trailing,
                   const std::string& title, const std::string& subtitle, const std::vector<InfoLine>& lines) {
  const ParentPortalColors& c = parentPortalColors(context);
  std::vector<Widget> head{DetailKindChip{.label = kind}, DetailStatusPill{.status = status}};
  // An empty Widget tests false, so cards without a trailing part get no spacer either. With one,
  // the spacer pushes it to the right edge.
  if (trailing) head.insert(head.end(), {Spacer{}, trailing});
  std::vector<Widget> rows{Row{.spacing = 8, .children = std::move(head)},
                           Text{.data = title, .style = detail_style::text(context, 20, 800, c.ink)}};
  if (!subtitle.empty()) rows.push_back(Text{.data = subtitle, .style = detail_style::text(context, 14, 700, c.accent)});
  // Lines keep the caller's order, and one with an empty text is skipped together with its icon.
  for (const InfoLine& line : lines)
    if (!line.text.empty()) rows.push_back(DetailInfoRow{.icon = line.icon, .text = line.text});
  return Container{.padding = EdgeInsets::all(16),
                   .decoration = BoxDecoration{.color = c.accentTint,
                                               .border = Border::all(c.accentSoft, 1),
                                               .borderRadius = BorderRadius::circular(18)},
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 8,
                                   .children = std::move(rows)}};
}

// The score large, with the rest of its text ("%" or "/20") smaller beside it.
Widget scoreDisplay(BuildContext& context, const ExamDetailsData& exam) {
  const ParentPortalColors& c = parentPortalColors(context);
  const std::string whole = examScoreText(exam);
  // Cuts the score off the front of the full text: "92%" with the score "92" leaves "%". This
  // relies on the full text starting with the score. The std::min keeps the start within the text,
  // as substr throws when it lies past the end.
  const std::string rest = whole.substr(std::min(exam.score.size(), whole.size()));
  std::vector<Widget> parts{Text{.data = exam.score, .style = detail_style::text(context, 24, 800, c.ink)}};
  if (!rest.empty()) parts.push_back(Text{.data = rest, .style = detail_style::text(context, 13, 700, c.inkMuted)});
  return Row{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::end, .spacing = 2,
             .children = std::move(parts)};
}

}  // namespace

// Hides a subtitle that is blank or only repeats the title: "Maths" and "  MATHS " both reduce to
// "maths". When it is shown, the card uses the text as stored, not the reduced form.
bool classSubtitleShown(const std::string& title, const std::string& subtitle) {
  const std::string shown = trimmedLower(subtitle);
  return !shown.empty() && shown != trimmedLower(title);
}

Widget ClassSummaryCard::build(BuildContext& context) const {
  return summaryCard(context, "CLASS", detailStatusOf(data.status), {}, data.title,
                     classSubtitleShown(data.title, data.subtitle) ? data.subtitle : std::string(),
                     {{detail_style::kSchedule, data.timeRange},
                      {detail_style::kPlace, data.roomTeacher},
                      {detail_style::kTopic, data.todayTopic}});
}

Widget ExamSummaryCard::build(BuildContext& context) const {
  const std::string score = examScoreText(data);
  Widget trailing;
  // Both conditions are needed: a graded exam may have no score yet, and a score on an exam that
  // is not graded must not appear here.
  if (data.status == ExamStatus::graded && !data.score.empty()) trailing = scoreDisplay(context, data);
  return summaryCard(context, "EXAM", detailStatusOf(data.status, score), trailing, data.title, data.subtitle,
                     {{detail_style::kEvent, data.dateLine}, {detail_style::kTimer, data.durationLine}});
}

Widget TaskSummaryCard::build(BuildContext& context) const {
  return summaryCard(context, "TASK", detailStatusOf(data.status), {}, data.title, data.subtitle,
                     {{detail_style::kEvent, data.dueLine}});
}

Widget XtraSummaryCard::build(BuildContext& context) const {
  return summaryCard(context, "ACTIVITY", detailStatusOf(data.status), {}, data.title, data.subtitle,
                     {{detail_style::kEvent, data.dateLine},
                      {detail_style::kCategory, data.activityTypeLine},
                      {detail_style::kPlace, data.placeLine}});
}

}  // namespace plannora
