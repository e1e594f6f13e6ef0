#pragma once
// The exam's revision tasks and the task's subtasks: a header with the progress label
// ("33% done"), a progress bar, and a white card with one display-only row per item (a round
// mark for a revision task, a check box for a subtask; done items grey and struck through).
//
// Threading: UI loop only.
#include <vector>

#include "lib/features/parent/details/entry_detail_records.h"
#include "platform/ui/widget.h"

namespace plannora {

struct RevisionTasksSection {
  ui::Key key;
  ExamDetailsData data;
  ui::Widget build(ui::BuildContext& context) const;
};

struct TaskSubtasksSection {
  ui::Key key;
  TaskDetailsData data;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
