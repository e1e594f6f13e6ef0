#pragma once
// ParentConnectBannerHost: wraps every screen of the app and slides a banner in from the top
// for a family-connect push that arrives while the app is open: on a student's phone that a
// parent sent an invitation ("View" opens it), on a parent's phone that a student accepted
// ("See {}’s planner"). "Later" hides it; it hides by itself after `displayTime`; a second push
// replaces it and restarts the time.
//
// An invitation push shows a banner only when its "deep_link" is a family-connect invitation
// link on the app's own web address (parentInviteLinkFromPush); "View" hands that link to
// DeepLinkNotifierModel, whose listener opens it as any incoming link. An accepted push shows
// nothing while the screen of that join code or invitation is on show (it reacts itself), and
// makes the parent's student lists reload (ChildDataChangedNotifier).
//
//   ParentConnectBannerHost{.notifier = pushes, .router = router, .child = GoRouterView{...}}
//
// Lifetime: the state listens to the notifier from initState() to dispose(), where it also
// cancels the hide timer. Threading: UI loop only.
#include <memory>
#include <optional>

#include <boost/json/object.hpp>

#include "lib/model/core/parent_notifiers.h"
#include "platform/core/duration.h"
#include "platform/core/listenable.h"
#include "platform/core/timer.h"
#include "platform/ui/go_router.h"
#include "platform/ui/state.h"

namespace plannora {

class ParentConnectBannerHostState;

struct ParentConnectBannerHost {
  ui::Key key;
  std::shared_ptr<ParentConnectPushNotifier> notifier;
  std::shared_ptr<ui::GoRouter> router;  // where "See {}’s planner" goes
  Duration displayTime = std::chrono::seconds(8);
  ui::Widget child;
  using State = ParentConnectBannerHostState;
};

class ParentConnectBannerHostState : public ui::State<ParentConnectBannerHost> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

  // The first word of the other person's name while a banner shows.
  const std::optional<std::string>& name() const { return name_; }

 private:
  void onPush();
  void hide();
  void onViewInvite();
  void onSeePlanner();
  ui::Widget banner(ui::BuildContext& context);

  std::optional<std::string> name_;
  std::optional<boost::json::object> invitePayload_;
  Timer timer_;
  std::optional<ListenerId> listener_;
};

}  // namespace plannora
