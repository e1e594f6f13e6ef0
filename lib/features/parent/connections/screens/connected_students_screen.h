#pragma once
// ConnectedStudentsScreen: the parent's "Family" page. "Connected students" with a subtitle
// counting the linked students and open invitations; a spinner while the list loads; with
// neither, the no-students card; otherwise the student card, one card per open invitation,
// "Invite another child" and "Trouble linking? Read our help guide".
//
// It makes its own ConnectedStudentsCubit and loads the students and invitations on open.
// Inviting opens the invite-entry step (source profile_empty with no students, else
// profile_add) and reloads the invitations when it returns; a row opens the student's settings.
//
// The header's avatar shows the initials given, else those `watchParentInitials` draws the header
// with (the portal hands its shell's, so the header follows the parent's profile).
//
// Lifecycle: the cubit closes with the screen. Threading: UI loop only.
#include <functional>
#include <memory>
#include <string>

#include "lib/features/parent/connections/connected_students_cubit.h"
#include "platform/ui/state.h"

namespace plannora {

class ConnectedStudentsScreenState;

// Draws `header` with the parent's initials, again each time they change.
using WatchParentInitials = std::function<ui::Widget(
    ui::BuildContext& context, std::function<ui::Widget(ui::BuildContext&, const std::string& initials)> header)>;

struct ConnectedStudentsScreen {
  ui::Key key;
  std::string parentInitials;  // the header's avatar; empty: those watchParentInitials gives
  WatchParentInitials watchParentInitials;  // none: no avatar unless initials are given
  std::shared_ptr<ConnectedStudentsCubit> cubit;   // none: made from the registered use cases
  using State = ConnectedStudentsScreenState;
};

class ConnectedStudentsScreenState : public ui::State<ConnectedStudentsScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  ui::Widget parentHeader(ui::BuildContext& context, const std::string& given);
  Task<void> invite(ui::BuildContext* context);
  Task<void> showQr(ui::BuildContext* context);
  Task<void> shareLink(ui::BuildContext* context);
  Task<void> reset(ui::BuildContext* context, ParentInvitation invitation);
  Task<void> remove(ui::BuildContext* context, Children student);

  std::shared_ptr<ConnectedStudentsCubit> cubit_;
  bool ownsCubit_ = false;
};

}  // namespace plannora
