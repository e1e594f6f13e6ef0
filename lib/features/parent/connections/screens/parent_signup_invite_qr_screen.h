#pragma once
// ParentSignupInviteQrScreen: the join code shown as a QR code for the student to scan.
//
// It follows the code's stage by itself: "Waiting for a scan", "Waiting for {} to tap Accept"
// with the code greyed once scanned, "{} declined" (the code still works); "Show a new code"
// forces a new one, and "Send the link instead" shares the code's link. When the student
// connects it gives a medium haptic and opens the linked step; "Continue" there closes this
// screen with true, "Add another child" shows a fresh code. With no code to show because the
// network failed, the no-connection view offers "Try again".
//
// Lifecycle: initState loads the code and starts watching it; dispose stops both (and closes
// the cubit when the screen made it). Threading: UI loop only.
#include <memory>
#include <optional>
#include <string>

#include "lib/features/parent/connections/connected_students_cubit.h"
#include "lib/features/parent/connections/invite_screen_args.h"
#include "platform/ui/state.h"

namespace plannora {

class ParentSignupInviteQrScreenState;

struct ParentSignupInviteQrScreen {
  ui::Key key;
  ParentInviteScreenArgs args;
  using State = ParentSignupInviteQrScreenState;
};

// The text the share sheet gets for a join link.
std::string inviteShareText(const std::string& joinUrl);

class ParentSignupInviteQrScreenState : public ui::State<ParentSignupInviteQrScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void onState(ui::BuildContext& context, const ConnectedStudentsState& state);
  Task<void> openLinkedStep(ui::BuildContext* context, Children student);
  Task<void> shareLink();

  std::shared_ptr<ConnectedStudentsCubit> cubit_;
  bool ownsCubit_ = false;
  bool linkShared_ = false;
  std::optional<std::string> shownStudentId_;
};

}  // namespace plannora
