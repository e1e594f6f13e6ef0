#pragma once
// ChildSelectorView: "Who's this for?": the parent's linked students as cards, one of them
// selected, with "Cancel" and "Continue". It closes its route (a full page or a sheet) with the
// chosen student, or with nothing.
//
// It starts from the students the portal already knows (ChildDataChangedNotifier) and fetches
// the list again (GetAllChildrenUseCase); a failed fetch shows "Couldn't load your students."
// with "Retry" only while it has no list. A selection not in the list falls to the first
// student.
//
// pushChildSelectorScreen pushes the view as a page on the root navigator;
// showChildSelectorBottomSheet opens it as a sheet 0.94 of the screen high.
//
// Lifetime: the fetch belongs to the view's state and is dropped when it goes.
// Threading: UI loop only.
#include <optional>
#include <string>
#include <vector>

#include "lib/features/parent/create/create_form_args.h"
#include "lib/model/parent/children.h"
#include "platform/core/task.h"
#include "platform/ui/state.h"

namespace plannora {

class ChildSelectorViewState;
struct ChildSelectorView {
  ui::Key key;
  CreateEntryType type = CreateEntryType::task;
  std::string initialStudentId;
  using State = ChildSelectorViewState;
};

class ChildSelectorViewState : public ui::State<ChildSelectorView> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void fetch();
  Task<void> load();
  void ensureSelection();
  ui::Widget studentSection(ui::BuildContext& context);
  ui::Widget card(ui::BuildContext& context, const Children& child, std::size_t position);

  std::string selectedId_;
  std::vector<Children> students_;
  bool loading_ = false;
  bool error_ = false;
};

Task<std::optional<Children>> pushChildSelectorScreen(ui::BuildContext& context, CreateEntryType type,
                                                      std::string initialStudentId);
Task<std::optional<Children>> showChildSelectorBottomSheet(ui::BuildContext& context, CreateEntryType type,
                                                           std::string currentStudentId);

}  // namespace plannora
