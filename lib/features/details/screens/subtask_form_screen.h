#pragma once
// SubtaskFormScreen: the subtask form, shown as a sheet from a task's details. "New Subtask"
// with "Save", or "Update Subtask" with "Update" plus "Mark as Completed" / "Mark as
// Incomplete" and "Delete Subtask"; a title, a date and a time;
// the "Repeating?" chip that asks, for a new subtask of a repeating task, whether it belongs to
// this occurrence only or to every occurrence.
//
// After a save, update or delete the form hands a SubtaskActionModel to onAction and closes
// its sheet; a failure shows its message and keeps the form.
//
//   openSubtaskForm(context, {.entry = task, .everyOccurrence = false, .cubitName = name,
//                             .onAction = [cubit](const SubtaskActionModel& a) { cubit->updateSubtask(a); }});
//
// Lifetime: finds the SubtaskScreenCubit registered under cubitName (by the details page's
// scope) and resets it when it goes. Threading: UI loop only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/features/details/subtask_screen_cubit.h"
#include "lib/model/records/schedule_item.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

class SubtaskFormScreenState;
struct SubtaskFormScreen {
  ui::Key key;
  ScheduleItem entry = ScheduleItem::empty;  // the task occurrence (its id is the create path)
  std::optional<SubtaskItemModel> subtask;   // none: a new subtask
  bool everyOccurrence = false;              // opened from the every-occurrence list
  std::string cubitName;
  std::function<void(const SubtaskActionModel&)> onAction;
  using State = SubtaskFormScreenState;
};

class SubtaskFormScreenState : public ui::State<SubtaskFormScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  ui::Widget form(ui::BuildContext& context, const SubtaskScreenState& state);
  void done(ui::BuildContext& context, SubtaskActionModel action);

  std::shared_ptr<SubtaskScreenCubit> cubit_;
  ui::TextEditingController title_;
  bool closed_ = false;  // the sheet was asked to close once
};

// Opens the form as a modal sheet (top corners rounded 24).
void openSubtaskForm(ui::BuildContext& context, SubtaskFormScreen form);

// The sheet asking whether a new subtask applies to this occurrence only or to every
// occurrence; a choice closes it and goes to onChoice.
void openRepeatingSubtaskSheet(ui::BuildContext& context, bool everyOccurrence, std::function<void(bool)> onChoice);

}  // namespace plannora
