#include "lib/features/family_connect/screens/parent_connect_invite_screen.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_constants.h"
#include "lib/design/theme_ex.h"
#include "lib/features/family_connect/widgets/parent_connect_invite_views.h"
#include "lib/features/family_connect/widgets/parent_connect_parts.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/network/connectivity_status_notifier.h"
#include "lib/ui_common/custom_toast.h"
#include "lib/ui_common/go_router_context_extension.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

std::string studentName() {
  if (!sl().isRegistered<UserDataModelNotifier>()) return "";
  const UserModel& user = sl().get<UserDataModelNotifier>()->value();
  return user.lastName.empty() ? user.firstName : user.firstName + " " + user.lastName;
}

}  // namespace

void ParentConnectInviteScreenState::initState() {
  cubit_ = sl().isRegistered<ParentConnectInviteCubit>() ? sl().get<ParentConnectInviteCubit>()
                                                        : std::make_shared<ParentConnectInviteCubit>(ParentConnectInviteCubit::Deps{});
  if (sl().isRegistered<ConnectivityStatusNotifier>()) {
    online_ = sl().get<ConnectivityStatusNotifier>();
    // Removed in dispose(): `this` is alive whenever it runs.
    onlineListener_ = online_->addListener([this] {
      if (mounted()) setState();
    });
  }
  cubit_->load(widget().params);
}

void ParentConnectInviteScreenState::dispose() {
  if (online_ && onlineListener_) online_->removeListener(*onlineListener_);
  cubit_->close();  // the screen made it, the screen closes it
}

void ParentConnectInviteScreenState::onState(BuildContext& context, const ParentConnectInviteState& state) {
  switch (state.status) {
    case ParentConnectInviteStateEnum::accepted:
      showCustomToast(context, "Connected to " + state.invite.name,
                      {.duration = std::chrono::seconds(4), .position = Alignment::topCenter(), .offset = {0, 10}});
      Navigator::pop(context);
      break;
    case ParentConnectInviteStateEnum::declined:
      Navigator::pop(context);
      break;
    case ParentConnectInviteStateEnum::alreadyConnected: {
      showCustomToast(context, state.message, {.position = Alignment::topCenter(), .offset = {0, 10}});
      auto replaced = toReplacementNamed(context, "/family-connect-screen");
      break;
    }
    default:
      break;
  }
}

// Launched by this state (its scope cancels it on dispose): `this` is alive on resume.
Task<void> ParentConnectInviteScreenState::confirmDecline(std::string name) {
  auto asking = showParentConnectDeclineSheet(context(), name);
  const std::optional<bool> sure = co_await std::move(asking);
  if (sure.value_or(false)) cubit_->decline();
}

Widget ParentConnectInviteScreenState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  BuildContext* screen = &context;
  Widget header = Padding{
      .padding = EdgeInsets{20, 12, 20, 8},
      .child = Row{.children = {Expanded{.child = ConnectCapsLabel{.text = "PARENT INVITE"}},
                                ConnectRoundButton{.icon = kConnectCloseIcon,
                                                   .tooltip = "Close",
                                                   .onTap = [screen] { Navigator::pop(*screen); }}}}};
  const bool online = !online_ || online_->value();
  Widget body = BlocConsumer<ParentConnectInviteCubit>{
      .bloc = cubit_,
      .listenWhen = [](const ParentConnectInviteState& before, const ParentConnectInviteState& now) {
        return before.status != now.status;
      },
      .listener = [this](BuildContext& ctx, const ParentConnectInviteState& s) { onState(ctx, s); },
      .builder = [this, online, screen](BuildContext&, const ParentConnectInviteState& s) -> Widget {
        switch (s.status) {
          case ParentConnectInviteStateEnum::loading:
          case ParentConnectInviteStateEnum::alreadyConnected:
            return Center{.child = CircularProgressIndicator{.color = kAccentColor}};
          case ParentConnectInviteStateEnum::error:
            return ParentConnectInviteErrorView{.state = s, .onOk = [screen] { Navigator::pop(*screen); }};
          default:
            break;
        }
        const std::string name = s.invite.displayName();
        return ParentConnectInvitationView{.invite = s.invite,
                                           .studentName = studentName(),
                                           .online = online,
                                           .responding = s.status == ParentConnectInviteStateEnum::responding,
                                           .onAccept = [this] { cubit_->accept(); },
                                           .onDecline = [this, name] { launch("decline sheet", confirmDecline(name)); }};
      }};
  return Container{.color = colors.backgroundColor,
                   .child = SafeArea{.child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                     .children = {header, Expanded{.child = body}}}}};
}

}  // namespace plannora
