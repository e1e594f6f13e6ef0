#pragma once
// The parent's "who am I looking at" chooser: all linked students together, or one of them.
//   StudentViewOption         one choice: label, subtitle, avatars, student id (none: all)
//   buildStudentViewOptions   "All students" first, then one option per student in list order
//   studentViewInitials       "AL" for "Ann Lee", "BE" for "Ben"
//   StudentAvatarStack        avatars that overlap by 8 units, the first painted on top
//   StudentViewDropdown       a white pill ("VIEWING" over the chosen label) that opens the
//                             options in a panel under itself
//
// The dropdown keeps only whether its panel is open; the screen's state holder decides which
// option is selected.
//
//   StudentViewDropdown{.options = buildStudentViewOptions(children),
//                       .selected = chosen,
//                       .onChanged = [cubit](const StudentViewOption& o) { cubit->select(o); }}
//
// Threading: UI loop only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/model/parent/students_item.h"
#include "platform/ui/anchored_overlay.h"
#include "platform/ui/color.h"
#include "platform/ui/state.h"

namespace plannora {

struct StudentViewAvatar {
  std::string initials;
  ui::Color background;
  bool operator==(const StudentViewAvatar&) const = default;
};

struct StudentViewOption {
  std::string label;
  std::string subtitle;
  std::vector<StudentViewAvatar> avatars;
  std::optional<std::string> studentId;  // none: all students together
  // Options are told apart by label and student id only.
  bool operator==(const StudentViewOption& o) const { return label == o.label && studentId == o.studentId; }
};

// The avatar background of a student's colour slot (the index the parent chose, else the
// student's position; taken modulo 6): students keep one colour on every parent screen.
ui::Color studentViewAvatarColor(int slot);
// `colourSlots[i]`: the colour slot of students[i] (missing: its position).
std::vector<StudentViewOption> buildStudentViewOptions(const std::vector<StudentsItem>& students,
                                                       const std::vector<int>& colourSlots = {});
// Two or more words: the first letters of the first and last words; else the first two
// characters; upper-cased (empty for an empty name).
std::string studentViewInitials(const std::string& name);

struct StudentAvatarStack {
  ui::Key key;
  std::vector<StudentViewAvatar> avatars;
  double size = 24;
  // The names the avatars stand for are shown beside them: the initials are decoration, left out
  // of what assistive technology reads (a row reads "Ann Lee", not "AL Ann Lee").
  bool besideNames = false;
  ui::Widget build(ui::BuildContext& context) const;
};

class StudentViewDropdownState;

struct StudentViewDropdown {
  ui::Key key;
  std::vector<StudentViewOption> options;
  std::optional<StudentViewOption> selected;  // none: the first option shows
  std::function<void(const StudentViewOption&)> onChanged;
  std::optional<double> width;  // 200 when absent
  using State = StudentViewDropdownState;
};

class StudentViewDropdownState : public ui::State<StudentViewDropdown> {
 public:
  bool isOpen() const { return panel_ && panel_->isOpen(); }
  void didUpdateWidget(const StudentViewDropdown&) override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void open();
  const StudentViewOption& shown() const;
  ui::Widget buildPanel(ui::BuildContext& context);
  std::shared_ptr<ui::AnchoredOverlay> panel_;
};

}  // namespace plannora
