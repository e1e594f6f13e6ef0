#pragma once
// ParentSignupInviteEmailScreen: invite a student by e-mail.
//
// The form asks for the child's e-mail ("Send invite" only for a valid address); sending shows
// the sent view and watches for the student to accept (every 5 s). "Resend" mails the link
// again; "Wrong email? Change it" stops watching and returns to the form. Failures are toasts:
// a rate limit or cool-down names the minutes to wait, a network failure says so. When the
// student accepts, a medium haptic and the linked step; "Continue" there closes this screen
// with true, "Add another child" clears the form.
//
// Lifecycle: uses the caller's cubit or makes one (closed with the screen); leaving stops the
// watch. Threading: UI loop only.
#include <memory>
#include <optional>
#include <string>

#include "lib/features/parent/connections/connected_students_cubit.h"
#include "lib/features/parent/connections/invite_screen_args.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

class ParentSignupInviteEmailScreenState;

struct ParentSignupInviteEmailScreen {
  ui::Key key;
  ParentInviteScreenArgs args;
  using State = ParentSignupInviteEmailScreenState;
};

class ParentSignupInviteEmailScreenState : public ui::State<ParentSignupInviteEmailScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  ui::Widget inviteHeader(ui::BuildContext* screen) const;
  ui::Widget form(ui::BuildContext& context, const ConnectedStudentsState& state);
  ui::Widget sentView(ui::BuildContext& context, const ConnectedStudentsState& state);
  Task<void> send(ui::BuildContext* context);
  Task<void> resend(ui::BuildContext* context);
  Task<void> showQr(ui::BuildContext* context);
  Task<void> openLinkedStep(ui::BuildContext* context, Children student);

  std::shared_ptr<ConnectedStudentsCubit> cubit_;
  bool ownsCubit_ = false;
  ui::TextEditingController email_;
  std::optional<ParentInvitation> sent_;
  std::optional<std::string> shownStudentId_;
};

}  // namespace plannora
