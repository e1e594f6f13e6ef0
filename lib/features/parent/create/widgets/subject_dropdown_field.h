#pragma once
// SubjectDropdownField: the "Subject" control of the task and class forms. It shows the chosen
// subject's colour and name, or "Select subject"; a tap opens a draggable sheet "Select
// Subject" listing the form's subjects, and "Done" chooses the marked one. A student who has no
// subject at all gets a note instead: the entry is saved without one.
//
// Lifetime: the sheet's task belongs to the field's state. Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>

#include "lib/features/parent/create/subject_choice.h"
#include "platform/ui/state.h"

namespace plannora {

class SubjectDropdownFieldState;
struct SubjectDropdownField {
  ui::Key key;
  SubjectChoice choice;
  std::string studentName;  // for the note when the student has no subject
  std::function<void(const SubjectOption&)> onSelect;
  using State = SubjectDropdownFieldState;
};

class SubjectDropdownFieldState : public ui::State<SubjectDropdownField> {
 public:
  ui::Widget build(ui::BuildContext& context) override;

 private:
  Task<void> pick(ui::BuildContext* context);
};

// The sheet's list: the subjects, the marked one highlighted; "Done" closes it with the mark.
class SubjectSheetState;
struct SubjectSheet {
  ui::Key key;
  std::vector<SubjectOption> subjects;
  std::optional<SubjectOption> initial;
  using State = SubjectSheetState;
};

class SubjectSheetState : public ui::State<SubjectSheet> {
 public:
  void initState() override { marked_ = widget().initial; }
  ui::Widget build(ui::BuildContext& context) override;

 private:
  std::optional<SubjectOption> marked_;
};

}  // namespace plannora
