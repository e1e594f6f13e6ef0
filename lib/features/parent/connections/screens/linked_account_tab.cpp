/*
 * Draws the linked students from the cubit's state and turns taps into cubit calls, dialogs and
 * route changes. Opening the page picks a cubit and asks it for the list; from then on each state
 * it emits is both drawn by the builder and, for outcomes, shown as a toast by the listener.
 * Linking and deleting run as tasks launched by the state: they wait for the user's answer first
 * and call the cubit only when there is one. The tasks do not report failures themselves, as those
 * arrive through the cubit's state.
 */
#include "lib/features/parent/connections/screens/linked_account_tab.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/design/widgets/parent_portal/parent_portal_widgets.h"
#include "lib/features/parent/connections/connected_students_factory.h"
#include "lib/features/parent/connections/connected_students_routes.h"
#include "lib/features/parent/connections/widgets/connected_students_cards.h"
#include "lib/features/parent/connections/widgets/link_account_bottom_sheet.h"
#include "lib/ui_common/custom_toast.h"
#include "lib/ui_common/dialog_utils.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/ink_well.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"

namespace plannora {

using namespace ui;

namespace {


}  // namespace

// Takes the cubit from the widget, else the registered one, else makes its own. Only the last case
// sets `ownsCubit_`, because a cubit from elsewhere may have other users.
void LinkedAccountTabView::initState() {
  cubit_ = widget().cubit;
  if (!cubit_ && sl().isRegistered<LinkedAccountTabCubit>()) cubit_ = sl().get<LinkedAccountTabCubit>();
  if (!cubit_) {
    cubit_ = makeLinkedAccountTabCubit();
    ownsCubit_ = true;
  }
  // Runs on each opening, even when a shared cubit already holds a list from before.
  cubit_->getAllChildren();
}

void LinkedAccountTabView::dispose() {
  // Closing a cubit that was handed in or registered would end it for its other users.
  if (ownsCubit_) cubit_->close();
}

// Launched by this state, which cancels them on dispose: `this` and the context are alive
// whenever they resume.
Task<void> LinkedAccountTabView::openLinkForm(BuildContext* context) {
  cubit_->onLinkFormOpened();
  auto sheet = showLinkAccountBottomSheet(*context);
  const std::optional<LinkFormResult> form = co_await std::move(sheet);
  // A sheet closed without submitting gives no value, and nothing is sent.
  if (!form) co_return;
  auto inviting = cubit_->inviteChild(form->email, form->name);
  const bool sent = co_await std::move(inviting);
  // The code step opens only after the invitation went out, and gets the same e-mail and name that
  // were typed. When sending fails the user stays on this page.
  if (sent) (void)GoRouter::of(*context).push(kVerifyChildOtpRoute, VerifyChildOtpRouteArgs{.email = form->email, .name = form->name});
}

// Takes the student by value, since the list may be fetched again while the dialog is open and the
// task still needs the id.
Task<void> LinkedAccountTabView::confirmDelete(BuildContext* context, Children child) {
  auto asking = DialogUtils::showConfirmationDialog(*context, "Delete ID", "Remove connected account and unlink all data.", "Delete",
                                                    std::string("Cancel"), parentDialogColors(parentPortalColors(*context)));
  const std::optional<bool> confirmed = co_await std::move(asking);
  // A dialog dismissed without an answer counts as "no": an empty result becomes false and the
  // student is kept. The outcome of a removal reaches the user through the listener in `build`.
  if (confirmed.value_or(false)) cubit_->removeChild(child.childId);
}

Widget LinkedAccountTabView::build(BuildContext& context) {
  // Taps come after build has returned, so the callbacks hold this pointer to the state's own
  // context, not the builder's `ctx`.
  BuildContext* screen = &context;
  return BlocConsumer<LinkedAccountTabCubit>{
      .bloc = cubit_,
      .listener = [](BuildContext& ctx, const LinkedAccountTabState& s) {
        // Only finished outcomes give a toast. The three failures share one branch because the
        // state carries the message, and the remaining states pass silently.
        switch (s.stateEnum) {
          case LinkAccountTabStateEnum::linkingSuccess: showCustomToast(ctx, "Otp sent"); break;
          case LinkAccountTabStateEnum::deletionSuccess: showCustomToast(ctx, "Id removed"); break;
          case LinkAccountTabStateEnum::linkingError:
          case LinkAccountTabStateEnum::deletionError:
          case LinkAccountTabStateEnum::fetchingError: showCustomToast(ctx, s.errorMessage); break;
          default: break;
        }
      },
      .builder = [this, screen](BuildContext& ctx, const LinkedAccountTabState& s) -> Widget {
        // A reference used only while the builder runs; none of the callbacks below capture it.
        const ParentPortalColors& c = parentPortalColors(ctx);
        // Shared by the add button and the empty card, so both start the same flow. `launch` ties
        // the task to this state's lifetime.
        auto openForm = [this, screen] { launch("linked accounts: form", openLinkForm(screen)); };
        std::vector<Widget> children{
            Text{.data = "Student Connect", .style = poppinsSemiBold24(ctx).merge({.color = c.ink})},
            NavigationBarBottomWidget{
                .text = "Connect to student accounts to track their progress, stay organized, and support their academic journey."}};
        // Only `fetching` replaces the list with the spinner. In the other states, failures
        // included, whatever students the state holds stay visible under the toast.
        if (s.stateEnum == LinkAccountTabStateEnum::fetching) {
          children.push_back(Padding{.padding = {0, 48, 0, 0}, .child = Center{.child = CircularProgressIndicator{.color = c.accent}}});
        } else {
          children.push_back(Row{.children = {Expanded{.child = Text{.data = "Linked Accounts", .style = poppinsSemiBold17(ctx).merge({.color = c.ink})}},
                                              Semantics{.label = "Link a student", .role = SemanticsRole::button,
                                                        .child = InkWell{.onTap = openForm, .borderRadius = BorderRadius::circular(18),
                                                                         .child = Padding{.padding = EdgeInsets::all(6),
                                                                                          .child = Icon{.icon = IconData{icon_points::kAdd}, .size = 24, .color = c.accentStrong}}}}}});
          if (s.children.empty()) {
            children.push_back(InfoCard{
                .title = "No accounts linked.",
                .texts = {"Connect to a student account to track their progress, stay informed, and support their success."},
                .buttonText = "Link a Student Account Now",
                .onButton = openForm});
          }
          // The avatar's colour slot is the position in the list, not something tied to the
          // student. With three students the slots are 0, 1 and 2; once the first is removed, the
          // second moves from slot 1 to slot 0.
          for (std::size_t i = 0; i < s.children.size(); ++i) {
            // A copy, which the callbacks capture in turn, so a tap does not depend on the state
            // object this frame was built from.
            const Children child = s.children[i];
            children.push_back(Container{
                .padding = EdgeInsets::all(14),
                .decoration = BoxDecoration{.color = c.surface, .border = Border::all(c.cardBorder), .borderRadius = BorderRadius::circular(16)},
                .child = Column{
                    .crossAxisAlignment = CrossAxisAlignment::stretch,
                    .spacing = 10,
                    .children = {Row{.spacing = 12,
                                     .children = {StudentAvatar{.name = child.getChildName(), .colourSlot = static_cast<int>(i)},
                                                  Expanded{.child = Text{.data = child.getChildName(), .style = poppinsSemiBold15(ctx).merge({.color = c.ink})}},
                                                  Semantics{.label = "Delete " + child.getChildName(), .role = SemanticsRole::button,
                                                            .child = InkWell{.onTap = [this, screen, child] { launch("linked accounts: delete", confirmDelete(screen, child)); },
                                                                             .child = Icon{.icon = IconData{icon_points::kDelete}, .size = 22, .color = c.danger}}}}},
                                 InkWell{.onTap = [this, screen, child] {
                                           // The cubit is told before the route changes, and the
                                           // calendar page receives the student's id as the
                                           // route's extra value.
                                           cubit_->onViewCalendarTapped();
                                           (void)GoRouter::of(*screen).push("/parent-portal-schedule-screen/parent-portal-linked-account-screen/calendar-tab-screen",
                                                                      child.childId);
                                         },
                                         .child = Row{.spacing = 8,
                                                      .children = {Icon{.icon = IconData{icon_points::kCalendarMonth}, .size = 18, .color = c.accentStrong},
                                                                   Text{.data = "View Calendar", .style = poppinsSemiBold14(ctx).merge({.color = c.accentStrong})}}}}}}});
          }
        }
        // The refresh callback holds its own share of the cubit, so the object outlives a refresh
        // still running when the page goes.
        auto cubit = cubit_;
        return Scaffold{.body = SafeArea{.bottom = false,
                                         .child = RefreshIndicator{.onRefresh = [cubit] { return cubit->refreshChildren(); },
                                                                   .child = SingleChildScrollView{
                                                                       .padding = {16, 16, 16, 32},
                                                                       .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                                       .spacing = 14, .children = children}}}},
                        .backgroundColor = c.background};
      }};
}

}  // namespace plannora
