#pragma once
// DeepLinkHandler: acts on the links that are not the widgets' (those the tab host handles):
//
//   "parents"                signed in as a student: the toast "This account already exists.";
//                            otherwise the user type becomes parent and
//                            "/parent-portal-landing-screen" opens
//   "password_reset"         "/forgot-password-reset-screen" with the token
//   "verify_email"           "/email-verified-screen" with the token and the signed-in flag
//   "parent_connect_code"    with a token: signed in, "/parent-connect-invite-screen" with the
//   "parent_connect_invite"  invitation; signed out, it is kept as the pending invitation
//   widget kinds, none       nothing
//
// Pages are pushed by name on the current stack through the navigation service (INavigator).
//
//   handler->handle(link, context, /*isSignedIn=*/true);   // not awaited by the tab host
//
// Lifetime: shared; a handling in progress keeps what it needs (not the handler) and stops when
// the screen it was started from is gone. Threading: UI loop only.
#include <functional>
#include <memory>

#include "lib/model/enums/user_types.h"
#include "lib/model/records/deep_link_data.h"
#include "lib/services/global_use_cases.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/task.h"
#include "platform/ui/build_context.h"

namespace plannora {

class DeepLinkHandler {
 public:
  struct Collaborators {
    std::shared_ptr<GetLocalUserInfoUseCase> getLocalUserInfo;
    std::shared_ptr<ISharedPreferenceService> preferences;
    // Records the user type the app proceeds with (the app-wide state holder's).
    std::function<void(UserTypes)> setUserType;
  };

  explicit DeepLinkHandler(Collaborators collaborators) : c_(std::move(collaborators)) {}

  // Acts at once where it can; the returned task finishes the one case that must read the
  // stored user first (a parent link while signed in). Navigation happens whether or not the
  // task is awaited, as long as the task is started (spawned or awaited).
  Task<void> handle(const DeepLinkData& link, ui::BuildContext& context, bool isSignedIn);

 private:
  Collaborators c_;
};

}  // namespace plannora
