#pragma once
// The small pieces of the entry detail pages' summary cards: the status pill of each kind (its
// label and colours), the kind chip, an info row (icon and text), and the exam's score text.
//
// Threading: UI loop only (the widgets); the label rules: any.
#include <string>

#include "lib/design/parent_portal_colors.h"
#include "lib/features/parent/details/entry_detail_records.h"
#include "platform/ui/widget.h"

namespace plannora {

enum class DetailTone { calm, good, busy, bad };  // blue, green, amber, red

struct DetailStatus {
  std::string label;
  DetailTone tone = DetailTone::calm;
  bool operator==(const DetailStatus&) const = default;
};

DetailStatus detailStatusOf(ClassSessionStatus status);
// "Graded · 92%" (the score text), or "Graded" without a score.
DetailStatus detailStatusOf(ExamStatus status, const std::string& scoreText);
DetailStatus detailStatusOf(TaskDetailsStatus status);
DetailStatus detailStatusOf(XtraDetailsStatus status);

// "92" + "%" for a percent; "18" + "/" + "20" for a number with an out-of; else the score alone.
std::string examScoreText(const ExamDetailsData& exam);

// A rounded pill: the status label on its tone's soft fill.
struct DetailStatusPill {
  ui::Key key;
  DetailStatus status;
  ui::Widget build(ui::BuildContext& context) const;
};

// The white pill naming the entry's kind ("CLASS", "EXAM", "TASK", "ACTIVITY").
struct DetailKindChip {
  ui::Key key;
  std::string label;
  ui::Widget build(ui::BuildContext& context) const;
};

// An icon and one line of text, weight 500; nothing when the text is empty.
struct DetailInfoRow {
  ui::Key key;
  int icon = 0;
  std::string text;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
