#pragma once
// ChecklistWidget: the timer screen's checklist, kept only while the screen is open. A card
// titled "Checklist" that folds open and shut (its arrow turns over 300 ms), with "Add List".
// Each row has a checkbox and an edit icon; adding or editing opens the sheet "Add CheckList"
// (a "Title" field, "Save", and "Delete CheckList" when editing). Save with an empty title does
// nothing; otherwise the sheet closes with the item, which replaces the item with the same id
// or is appended (a new item's id is the current date-time's text).
//
// Threading: UI loop only.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

struct ChecklistItem {
  std::string id;
  std::string title;
  bool checked = false;
  bool operator==(const ChecklistItem&) const = default;
};

// What the sheet closes with.
struct ChecklistCommand {
  enum class Kind { add, remove } kind = Kind::add;
  ChecklistItem item;
};

// Applies a sheet's command to the list.
void applyChecklistCommand(std::vector<ChecklistItem>& items, const ChecklistCommand& command);

class ChecklistWidgetState;
struct ChecklistWidget {
  ui::Key key;
  using State = ChecklistWidgetState;
};

class ChecklistWidgetState : public ui::State<ChecklistWidget> {
 public:
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void openSheet(std::optional<ChecklistItem> editing);
  Task<void> runSheet(std::optional<ChecklistItem> editing);

  std::vector<ChecklistItem> items_;
  bool expanded_ = true;
};

class ChecklistSheetState;
struct ChecklistSheet {
  ui::Key key;
  std::optional<ChecklistItem> editing;
  using State = ChecklistSheetState;
};

class ChecklistSheetState : public ui::State<ChecklistSheet> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  ui::TextEditingController title_;
};

}  // namespace plannora
