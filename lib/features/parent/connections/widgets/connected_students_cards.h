#pragma once
// The connected-students screen's pieces:
//   StudentAvatar       a student's initials on their colour
//   NoStudentsCard      "No students yet" with "Invite your child"
//   StudentListCard     one row per student: avatar, name, grade · school · linked label, and
//                       "Remove student"; a tap on the row opens the student's settings
//   InviteOpenCard      an open e-mail invitation with "Show QR code", "Share link", "Reset"
//   ConnectAnotherCard  "Invite another child" / "QR code, message or email"
// and the texts they share (initials, the screen's subtitle).
// Threading: UI loop only.
#include <functional>
#include <string>
#include <vector>

#include "lib/features/parent/connections/connected_students_state.h"
#include "platform/ui/widget.h"

namespace plannora {

// The first letters of up to two words (split on runs of white space), in capitals.
std::string initialsOf(const std::string& name);
// The subtitle under "Connected students" for the list and invitations of `state`.
std::string connectedStudentsSubtitle(const ConnectedStudentsState& state);
// "Emailed to {} · valid until {}" with the day and month of the expiry.
std::string invitationLine(const ParentInvitation& invitation);

struct StudentAvatar {
  std::string name;
  int colourSlot = 0;
  double size = 40;
  ui::Widget build(ui::BuildContext& context) const;
};

struct NoStudentsCard {
  std::function<void()> onInvite;
  ui::Widget build(ui::BuildContext& context) const;
};

struct StudentListCard {
  std::vector<Children> students;
  std::vector<int> colourSlots;  // one per student
  std::function<void(const Children&)> onOpen;
  std::function<void(const Children&)> onRemove;
  ui::Widget build(ui::BuildContext& context) const;
};

struct InviteOpenCard {
  ParentInvitation invitation;
  std::function<void()> onShowQr;
  std::function<void()> onShareLink;
  std::function<void()> onReset;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ConnectAnotherCard {
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
