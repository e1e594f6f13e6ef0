#pragma once
// ParentPortalIntroScreen ("/parent-portal/intro"): what the parent portal is: a gradient
// header, the four benefits, the three steps of "How it works", and "Invite a parent", which
// opens "/parent-portal/share".
//
// Threading: UI loop only.
#include "platform/ui/widget.h"

namespace plannora {

struct ParentPortalIntroScreen {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
