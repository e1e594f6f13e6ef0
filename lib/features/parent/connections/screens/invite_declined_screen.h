#pragma once
// InviteDeclinedScreen: "{name} didn’t accept", reached from a push when a student declines.
// "Send a new invite" opens the invite-entry step; back goes to the connected students.
// Threading: UI loop only.
#include <string>

#include "platform/ui/widget.h"

namespace plannora {

struct InviteDeclinedScreen {
  ui::Key key;
  std::string studentName;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
