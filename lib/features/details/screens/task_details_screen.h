#pragma once
// TaskDetailsScreen ("task-details-screen"): one occurrence of a task. The header with back and
// edit, the task card (kind chips, date and due time, who added it, the overdue or due-soon
// line), the focus-timer card, the progress card with its slider, "Mark as Completed" or
// "Completed" with "Mark as incomplete", the notes, and the subtasks of this occurrence and of
// every occurrence. A parent looking at a child's task (child id set) sees neither the timer,
// the progress nor the subtasks. A completion plays the celebration when the user has it on.
//
// (Its widget state is TaskDetailsScreenViewState: the cubit's state holds the other name.)
// Lifetime: finds its cubit in the locator under `cubitName` (registered by the page's scope).
// Threading: UI loop only.
#include <string>

#include "lib/model/records/schedule_item.h"
#include "platform/ui/state.h"

namespace plannora {

class TaskDetailsScreenViewState;

struct TaskDetailsScreen {
  ui::Key key;
  ScheduleItem item = ScheduleItem::empty;
  std::string childId;
  std::string cubitName;
  std::string returnPath;
  using State = TaskDetailsScreenViewState;
};

class TaskDetailsScreenViewState : public ui::State<TaskDetailsScreen> {
 public:
  void initState() override;
  void didUpdateWidget(const TaskDetailsScreen& old) override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void onEdit(ui::BuildContext& context);
  bool celebrating_ = false;
};

}  // namespace plannora
