#pragma once
// The cards of the family-connect list.
//
// ConnectedParentCard: initials, name, "Connected today" / "Connected yesterday" /
// "Connected 4 Mar" (no line without a connection time) and a remove button read out as
// "Remove {name}".
// PendingInviteCard: initials, name over the masked e-mail, the "Needs approval" pill, and
// "Decline" and "Review" side by side.
//
// Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>

#include "lib/features/family_connect/services/parent_connect_invite.h"
#include "platform/ui/widget.h"

namespace plannora {

// The status line of a connected parent on `now`'s day; "" when there is no connection time.
std::string connectedStatusLine(const std::optional<DateTime>& connectedAt, const DateTime& now);

struct ConnectedParentCard {
  ui::Key key;
  ParentConnectInvite parent;
  DateTime now;
  std::function<void()> onRemove;
  ui::Widget build(ui::BuildContext& context) const;
};

struct PendingInviteCard {
  ui::Key key;
  ParentConnectInvite invite;
  std::function<void()> onDecline;
  std::function<void()> onReview;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
