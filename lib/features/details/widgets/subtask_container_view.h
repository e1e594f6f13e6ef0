#pragma once
// SubtaskContainerViewV3: one collapsible list of a task's subtasks (it starts collapsed). Each
// row has a check box (a tap flips the subtask through onToggle; ignored while its id is in
// loadingIds), the title (struck through and greyed when done) and the due moment. With
// onOpenForm, a tap on a row opens the subtask form for it and, expanded, an "Add subtask"
// button opens the form for a new one.
//
//   SubtaskContainerViewV3{.entry = task, .heading = "Subtasks (This occurrence)", .onToggle = flip}
//
// Threading: UI loop only.
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "lib/model/records/schedule_item.h"
#include "platform/ui/state.h"

namespace plannora {

class SubtaskContainerViewV3State;

struct SubtaskContainerViewV3 {
  ui::Key key;
  ScheduleItem entry = ScheduleItem::empty;
  std::string heading;
  bool everyOccurrence = false;
  std::set<std::string> loadingIds;
  std::function<void(const SubtaskItemModel&)> onToggle;
  std::function<void(const std::optional<SubtaskItemModel>&)> onOpenForm;  // none: no form
  using State = SubtaskContainerViewV3State;
};

class SubtaskContainerViewV3State : public ui::State<SubtaskContainerViewV3> {
 public:
  ui::Widget build(ui::BuildContext& context) override;

 private:
  bool expanded_ = false;
};

}  // namespace plannora
