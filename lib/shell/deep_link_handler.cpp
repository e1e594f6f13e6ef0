/*
 * Turns a parsed link into a page push, a toast or a stored invitation. The switch in handle()
 * acts during the call itself, and the returned task is then already without work. Only a parent
 * link of a signed-in user goes through a coroutine, because the stored user has to be read before
 * the landing page may open.
 */
#include "lib/shell/deep_link_handler.h"

#include "lib/model/records/route_arguments.h"
#include "lib/services/parent_connect_invite_params.h"
#include "lib/ui_common/custom_toast.h"
#include "lib/ui_common/go_router_context_extension.h"
#include "lib/ui_common/mounted_context.h"

namespace plannora {

namespace {

// Gives the synchronous cases a task to return, so callers treat every link alike.
Task<void> nothingMore() { co_return; }

void open(ui::BuildContext& context, const char* route, std::any extra = {}) {
  // Pushed at once; nobody waits for the page's result.
  auto result = toNamedAny(context, route, {.arguments = std::move(extra)});
}

// The user type is recorded before the push, so the landing page is opened with it already set.
void openParentLanding(ui::BuildContext& context, const DeepLinkHandler::Collaborators& c) {
  if (c.setUserType) c.setUserType(UserTypes::parent);
  open(context, "/parent-portal-landing-screen");
}

// A parent link while signed in: a student account cannot become a parent one.
Task<void> openParentLandingUnlessStudent(MountedContext screen, DeepLinkHandler::Collaborators c) {
  // Named locals live in the coroutine frame, so the argument and the pending read outlast the
  // suspension below.
  const NoParams none;
  auto read = c.getLocalUserInfo->call(none);
  auto stored = co_await std::move(read);
  // The screen may have gone during the read, so the context is fetched again and checked before
  // use.
  ui::BuildContext* context = screen.get();
  if (!context) co_return;
  // A failed read counts as not a student and continues to the landing page.
  if (stored && stored->userType == UserTypes::student) {
    showCustomToast(*context, "This account already exists.");
    co_return;
  }
  openParentLanding(*context, c);
}

}  // namespace

// Not a coroutine itself: `link` and `context` are used only during the call, and the one
// coroutine gets its own copies of what it needs.
Task<void> DeepLinkHandler::handle(const DeepLinkData& link, ui::BuildContext& context, bool isSignedIn) {
  switch (link.type) {
    case DeepLinkTypes::signUpParent:
      if (isSignedIn && c_.getLocalUserInfo) return openParentLandingUnlessStudent(MountedContext(context), c_);
      openParentLanding(context, c_);
      break;
    case DeepLinkTypes::passwordReset:
      open(context, "/forgot-password-reset-screen", link.token);
      break;
    case DeepLinkTypes::verifyEmail:
      open(context, "/email-verified-screen", VerifyEmailRouteArgs{.token = link.token, .isLoggedIn = isSignedIn});
      break;
    case DeepLinkTypes::parentConnectCode:
    case DeepLinkTypes::parentConnectInvite: {
      if (link.token.empty()) break;
      ParentConnectInviteParams invite;
      if (link.type == DeepLinkTypes::parentConnectCode)
        invite.code = link.token;
      else
        invite.invitationToken = link.token;
      if (isSignedIn)
        open(context, "/parent-connect-invite-screen", invite);
      else if (c_.preferences)
        invite.saveAsPending(*c_.preferences);
      break;
    }
    default:
      break;
  }
  return nothingMore();
}

}  // namespace plannora
