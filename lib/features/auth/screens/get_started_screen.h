#pragma once
// GetStartedScreen ("/get-started-screen"): "Get Started", "Continue with...", the Apple and
// Google sign-in, "Log in with email" (to "/login-screen"), "Sign up with email" (to
// "/register-screen"), the terms line, "v" and the app version, and the note for users of the
// old app with its help link. Links that arrive while it is shown go to the deep-link handler.
//
// Lifecycle: initState follows the deep-link notifier; after the first frame it asks for the
// app version and starts the app's deep-link listener; dispose stops following.
// Threading: UI loop only.
#include <memory>
#include <optional>

#include "platform/core/listenable.h"
#include "platform/ui/state.h"

namespace plannora {

class DeepLinkNotifierModel;
class GetStartedScreenViewState;

struct GetStartedScreen {
  ui::Key key;
  using State = GetStartedScreenViewState;
};

class GetStartedScreenViewState : public ui::State<GetStartedScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void onDeepLink();
  std::shared_ptr<DeepLinkNotifierModel> deepLinks_;
  std::optional<ListenerId> listener_;
};

}  // namespace plannora
