#pragma once
// The two bodies of the invitation screen.
//
// ParentConnectInvitationView: both initials circles joined by a line, "{} wants to connect"
// with the masked e-mail, the card of what the parent will see, can do and won't see, then
// "Accept" ("Reconnect to accept" while offline; a spinner while responding; 40 % when
// disabled), the "Decline" link and the footnote. The name shown is the invite's first name,
// or its name when there is none.
//
// ParentConnectInviteErrorView: for an invitation that is gone, "This invite no longer works"
// and a request to ask the parent (or "your parent") for a new one; otherwise "This invite
// couldn’t be opened" with the service's message; an "OK" that closes the screen.
//
// Threading: UI loop only.
#include <functional>
#include <string>

#include "lib/features/family_connect/parent_connect_invite_cubit.h"
#include "platform/ui/widget.h"

namespace plannora {

struct ParentConnectInvitationView {
  ui::Key key;
  ParentConnectInvite invite;
  std::string studentName;  // the signed-in student's first and last name
  bool online = true;
  bool responding = false;
  std::function<void()> onAccept;
  std::function<void()> onDecline;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ParentConnectInviteErrorView {
  ui::Key key;
  ParentConnectInviteState state;
  std::function<void()> onOk;
  ui::Widget build(ui::BuildContext& context) const;
};

// The error view's title and body for a state (what the tests of each error code read).
struct InviteErrorTexts {
  std::string title;
  std::string body;
};
InviteErrorTexts inviteErrorTexts(const ParentConnectInviteState& state);

}  // namespace plannora
