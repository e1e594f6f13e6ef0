#pragma once
// ChangePasswordScreen ("/change-password-screen"): the current password, a new one with its
// strength card, the confirmation and "Update password". A changed password shows "Password
// changed"; a refusal logs "error_log" and shows the backend's message. Each password field
// can show or hide its text. The three fields are cleared after the first frame.
//
// Lifetime: its State follows the new-password field to redraw the strength card and stops
// when it goes. Threading: UI loop only.
#include <optional>

#include "platform/core/listenable.h"
#include "platform/ui/state.h"

namespace plannora {

class ChangePasswordScreenViewState;
struct ChangePasswordScreen {
  ui::Key key;
  using State = ChangePasswordScreenViewState;
};

class ChangePasswordScreenViewState : public ui::State<ChangePasswordScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  std::optional<ListenerId> listener_;
};

}  // namespace plannora
