#pragma once
// The summary card at the top of each entry detail page: the kind chip and status pill (and, for
// a graded exam, its score at the right), the title, the subtitle and one info row per line the
// record has.
//
// Threading: UI loop only.
#include <string>

#include "lib/features/parent/details/entry_detail_records.h"
#include "platform/ui/widget.h"

namespace plannora {

// A class's subtitle is shown only when it says more than the title: non-blank and not the
// title again (ignoring case and surrounding blanks).
bool classSubtitleShown(const std::string& title, const std::string& subtitle);

struct ClassSummaryCard {
  ui::Key key;
  ClassDetailsData data;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ExamSummaryCard {
  ui::Key key;
  ExamDetailsData data;
  ui::Widget build(ui::BuildContext& context) const;
};

struct TaskSummaryCard {
  ui::Key key;
  TaskDetailsData data;
  ui::Widget build(ui::BuildContext& context) const;
};

struct XtraSummaryCard {
  ui::Key key;
  XtraDetailsData data;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
