#pragma once
// ParentSignupAccountScreen ("/parent-signup-account-screen", step 2 of 8): the parent's account.
// "Continue with Apple" / "Continue with Google", or the full name, e-mail and password, with
// "We’ll send a 4-digit code to verify." and the terms and privacy links above "Continue".
//
// "Continue" is enabled when the trimmed name is not empty, the e-mail passes the shared check
// and the password has at least 8 characters (the field's hint says so); it hides the keyboard and signs up as a parent with the trimmed e-mail and name.
//
// Reactions: signed up -> the form is reset and the verify step opens with the e-mail; the
// address is taken or the sign-up failed -> a toast with the message. Social sign-in: a new
// parent -> why families; a returning parent -> the portal; a student account -> "user_log_in"
// with method "SOCIAL" and the student home; a failure -> a toast. "Skip" opens why families.
//
// The cubits are this route's (ParentSignInDependencies with the route's path as tag).
// Lifecycle: the field listeners are removed in dispose(). Threading: UI loop only.
#include <string>

#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

inline constexpr const char* kParentSignupAccountRoute = "/parent-signup-account-screen";
// A parent's new password needs this many characters (code points), nothing more; the
// student's sign-up keeps its own stricter rule.
inline constexpr int kParentPasswordMinLength = 8;
bool isParentPasswordLongEnough(const std::string& password);

class ParentSignupAccountScreenState;

struct ParentSignupAccountScreen {
  ui::Key key;
  using State = ParentSignupAccountScreenState;
};

class ParentSignupAccountScreenState : public ui::State<ParentSignupAccountScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;
  bool canContinue() const;

 private:
  ui::TextEditingController name_, email_, password_;
  ListenerId nameListener_ = 0, emailListener_ = 0, passwordListener_ = 0;
};

}  // namespace plannora
