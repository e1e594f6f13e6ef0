#pragma once
// StudentColourSheet: "{name}'s colour". A grid of the six swatches, each named: the current
// one marked, the ones other students have greyed with their names, the most distinct free
// one tagged "Most distinct"; a preview entry in the chosen colour; and the note on greyed
// colours. Tapping a swatch that is not taken stores it for the student through
// StudentColorChangedNotifier, which repaints every screen that shows the student. The sheet
// redraws on every change of the notifier.
// Threading: UI loop only.
#include <memory>
#include <vector>

#include "lib/model/parent/children.h"
#include "lib/ui_common/student_color_changed_notifier.h"
#include "platform/ui/widget.h"

namespace plannora {

struct StudentColourSheet {
  Children student;
  std::vector<Children> students;  // the list the student is shown in
  std::shared_ptr<StudentColorChangedNotifier> colours;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
