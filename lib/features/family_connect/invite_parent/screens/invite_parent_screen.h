#pragma once
// InviteParentScreen ("/parent-portal/share"): "Invite a parent": the message to send, which
// the student may edit freely, "Share invite", the four ways to send it (text message, e-mail,
// copy, more) and the parents' sign-up link with "Copy link" (the link alone).
//
// Threading: UI loop only.
#include "platform/ui/widget.h"

namespace plannora {

struct InviteParentScreen {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
