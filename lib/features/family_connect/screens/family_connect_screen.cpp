#include "lib/features/family_connect/screens/family_connect_screen.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_constants.h"
#include "lib/design/theme_ex.h"
#include "lib/features/family_connect/widgets/family_connect_cards.h"
#include "lib/features/family_connect/widgets/parent_connect_parts.h"
#include "lib/ui_common/custom_bottom_sheet.h"
#include "lib/ui_common/custom_toast.h"
#include "lib/ui_common/go_router_context_extension.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/stack.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

Widget centredMessage(BuildContext& context, const std::string& text) {
  const auto& colors = newDesignSystemColor(context);
  return Center{.child = Text{.data = text,
                              .style = poppinsMedium15(context).merge({.color = colors.secondaryTextColor}),
                              .textAlign = TextAlign::center}};
}

Widget note(BuildContext& context, const std::string& text) {
  const auto& colors = newDesignSystemColor(context);
  return Text{.data = text, .style = poppinsRegular12(context).merge({.color = colors.secondaryTextColor, .height = 1.4})};
}

}  // namespace

void FamilyConnectScreenState::initState() {
  cubit_ = sl().isRegistered<FamilyConnectCubit>() ? sl().get<FamilyConnectCubit>()
                                                  : std::make_shared<FamilyConnectCubit>(FamilyConnectCubit::Deps{});
  cubit_->load();
  WidgetsBinding::instance().addPostFrameCallback([self = weakHandle(this)] {
    auto state = self.lock();
    // takeIntro() sets the flag before the sheet shows: it is shown once, "Got it" or not.
    if (!state || !state->mounted() || !state->cubit_->takeIntro()) return;
    openCustomBottomSheet(state->context(), FamilyConnectIntroSheet{}, {.isScrollControlled = true});
  });
}

void FamilyConnectScreenState::dispose() { cubit_->close(); }

// The three tasks below are launched by this state; its scope cancels them on dispose, so
// `this` is alive whenever they resume.
Task<void> FamilyConnectScreenState::confirmRemoval(ParentConnectInvite parent) {
  const std::string name = parent.displayName();
  auto asking = showParentConnectConfirmSheet(
      context(), "Remove " + name + "?",
      name + " will stop seeing your schedule, tasks and exams. They can send you a new invite later.", "Remove");
  const std::optional<bool> sure = co_await std::move(asking);
  if (!sure.value_or(false)) co_return;
  auto removing = cubit_->removeParent(parent);
  const std::optional<Failure> failure = co_await std::move(removing);
  if (failure && mounted()) showCustomToast(context(), failure->message());
}

Task<void> FamilyConnectScreenState::confirmDecline(ParentConnectInvite invite) {
  auto asking = showParentConnectDeclineSheet(context(), invite.displayName());
  const std::optional<bool> sure = co_await std::move(asking);
  if (sure.value_or(false)) cubit_->decline(invite);
}

Task<void> FamilyConnectScreenState::review(ParentConnectInvite invite) {
  auto opening = toNamedAny(context(), "/parent-connect-invite-screen",
                            {.arguments = ParentConnectInviteParams{.invitationId = invite.invitationId}});
  co_await std::move(opening);
  if (mounted()) cubit_->load();
}

Widget FamilyConnectScreenState::list(BuildContext& context, const FamilyConnectState& s) {
  std::vector<Widget> children;
  if (!s.parents.empty()) {
    children.push_back(ConnectCapsLabel{.text = "Connected parent"});
    const DateTime now = DateTime::now();
    for (const auto& parent : s.parents)
      children.push_back(ConnectedParentCard{.parent = parent,
                                             .now = now,
                                             .onRemove = [this, parent] { launch("remove parent", confirmRemoval(parent)); }});
    children.push_back(note(context, "Only one parent can be connected at a time. To connect someone else, remove " +
                                         s.parents.front().firstName + " first."));
  }
  if (!s.invites.empty()) {
    if (!children.empty()) children.push_back(SizedBox{.height = 8});
    children.push_back(ConnectCapsLabel{.text = "Pending invite"});
    for (const auto& invite : s.invites)
      children.push_back(PendingInviteCard{.invite = invite,
                                           .onDecline = [this, invite] { launch("decline invite", confirmDecline(invite)); },
                                           .onReview = [this, invite] { launch("review invite", review(invite)); }});
    children.push_back(note(context, "Only one parent can be connected at a time. If you approve " +
                                         s.invites.front().firstName + ", no one else can join until you remove them."));
  }
  return SingleChildScrollView{.padding = EdgeInsets{20, 4, 20, 32},
                               .child = Column{.mainAxisSize = MainAxisSize::min,
                                               .crossAxisAlignment = CrossAxisAlignment::stretch,
                                               .spacing = 12,
                                               .children = std::move(children)}};
}

Widget FamilyConnectScreenState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  BuildContext* screen = &context;
  Widget header = Padding{
      .padding = EdgeInsets{20, 12, 20, 8},
      .child = Stack{.alignment = Alignment::center(),
                     .children = {Align{.alignment = Alignment::centerLeft(),
                                        .child = ConnectRoundButton{.icon = kConnectBackIcon,
                                                                    .tooltip = "Back",
                                                                    .onTap = [screen] { Navigator::pop(*screen); }}},
                                  Text{.data = "Family Connect", .style = poppinsSemiBold18(context)}}}};
  Widget intro = Padding{
      .padding = EdgeInsets{20, 4, 20, 16},
      .child = Text{.data = "Parents you connect can see your schedule, tasks and exams. You approve everyone who joins.",
                    .style = poppinsRegular14(context).merge({.color = colors.secondaryTextColor, .height = 1.4})}};
  Widget body = BlocBuilder<FamilyConnectCubit>{
      .bloc = cubit_,
      .builder = [this](BuildContext& ctx, const FamilyConnectState& s) -> Widget {
        switch (s.status) {
          case FamilyConnectStateEnum::loading:
            return Center{.child = CircularProgressIndicator{.color = kAccentColor}};
          case FamilyConnectStateEnum::error:
            return Center{.child = Column{
                              .mainAxisSize = MainAxisSize::min,
                              .spacing = 12,
                              .children = {centredMessage(ctx, kSomethingWentWrong),
                                           Semantics{.label = "Try again",
                                                     .role = SemanticsRole::button,
                                                     .child = GestureDetector{
                                                         .behavior = HitTestBehavior::opaque,
                                                         .onTap = [this] { cubit_->load(); },
                                                         .child = Container{.padding = EdgeInsets::symmetric(16, 8),
                                                                            .child = Text{.data = "Try again",
                                                                                          .style = poppinsSemiBold15(ctx).merge(
                                                                                              {.color = kAccentColor})}}}}}}};
          case FamilyConnectStateEnum::loaded:
            break;
        }
        if (s.parents.empty() && s.invites.empty()) return centredMessage(ctx, "No pending invites");
        return list(ctx, s);
      }};
  return Container{.color = colors.backgroundColor,
                   .child = SafeArea{.bottom = false,
                                     .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                     .children = {header, intro, Expanded{.child = body}}}}};
}

Widget FamilyConnectIntroSheet::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  BuildContext* sheet = &context;
  struct Point {
    int icon;
    const char* title;
    const char* line;
  };
  const Point points[] = {
      {ui::material_icons::kVisibility, "They see your schedule", "A connected parent can see your classes, tasks and exams."},  // visibility
      {ui::material_icons::kLock, "You are in control", "No one joins until you approve them, and you can remove a parent at any time."},  // lock
      {ui::material_icons::kPerson, "One parent at a time", "Only one parent can be connected to your account at once."},  // person
  };
  std::vector<Widget> children{
      Center{.child = Container{.decoration = BoxDecoration{.color = kAccentColor.withOpacity(0.14),
                                                            .borderRadius = BorderRadius::circular(18)},
                                .width = 60,
                                .height = 60,
                                .child = Center{.child = Icon{.icon = IconData{ui::material_icons::kGroup}, .size = 30, .color = kAccentColor}}}},  // group
      Text{.data = "What is Family Connect?", .style = poppinsBold20(context), .textAlign = TextAlign::center},
      Text{.data = "Keep a parent in the loop with what is coming up, without having to share screenshots or updates yourself.",
           .style = poppinsRegular14(context).merge({.color = colors.secondaryTextColor, .height = 1.5}),
           .textAlign = TextAlign::center}};
  for (const Point& p : points)
    children.push_back(Row{.crossAxisAlignment = CrossAxisAlignment::start,
                           .spacing = 12,
                           .children = {Icon{.icon = IconData{p.icon}, .size = 22, .color = kAccentColor},
                                        Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                                 .crossAxisAlignment = CrossAxisAlignment::start,
                                                                 .spacing = 2,
                                                                 .children = {Text{.data = p.title, .style = poppinsBold14(context)},
                                                                              Text{.data = p.line,
                                                                                   .style = poppinsRegular13(context).merge(
                                                                                       {.color = colors.secondaryTextColor})}}}}}});
  children.push_back(PrimaryButtonView{.onPressed = [sheet] { Navigator::pop(*sheet); }, .text = "Got it", .height = 50});
  return SafeArea{.top = false,
                  .child = Padding{.padding = EdgeInsets{24, 24, 24, 16},
                                   .child = Column{.mainAxisSize = MainAxisSize::min,
                                                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                   .spacing = 16,
                                                   .children = std::move(children)}}};
}

}  // namespace plannora
