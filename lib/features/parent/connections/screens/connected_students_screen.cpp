/*
 * Shows a parent's linked students and open invitations, and starts the flows for inviting,
 * sharing, resetting and removing. The state object takes a ConnectedStudentsCubit from its widget
 * or makes one, asks it for both lists when it opens, and rebuilds from the cubit's state. Taps
 * launch coroutines that await a route, dialog or request and then return to the cubit, so the
 * lists change through its state and not through fields of the screen.
 */
#include "lib/features/parent/connections/screens/connected_students_screen.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/icon_points.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/design/widgets/parent_portal/parent_portal_widgets.h"
#include "lib/features/parent/connections/connected_students_factory.h"
#include "lib/features/parent/connections/connected_students_routes.h"
#include "lib/features/parent/connections/invite_screen_args.h"
#include "lib/features/parent/connections/screens/parent_signup_invite_qr_screen.h"
#include "lib/features/parent/connections/student_colour_choice.h"
#include "lib/features/parent/connections/widgets/connected_students_cards.h"
#include "lib/features/parent/connections/widgets/remove_student_dialog.h"
#include "lib/model/rules/string_extension.h"
#include "lib/ui_common/custom_toast.h"
#include "lib/ui_common/dialog_utils.h"
#include "lib/ui_common/share_text.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/ink_well.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/listenable_builder.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

using namespace ui;

namespace {

// Empty initials leave out the avatar circle altogether, so no blank disc appears before the name
// is known.
Widget familyHeader(BuildContext& context, const std::string& initials) {
  const ParentPortalColors& colors = parentPortalColors(context);
  // Held as a pointer because the tap handler runs long after this function has returned.
  BuildContext* screen = &context;
  std::vector<Widget> children{
      Semantics{.label = "Back",
                .role = SemanticsRole::button,
                .child = InkWell{.onTap = [screen] { GoRouter::of(*screen).pop(); },
                                 .borderRadius = BorderRadius::circular(20),
                                 .child = Padding{.padding = EdgeInsets::all(8),
                                                  .child = Icon{.icon = IconData{icon_points::kArrowBack}, .size = 22, .color = colors.ink}}}},
      Expanded{.child = Text{.data = "Family", .style = poppinsSemiBold17(context).merge({.color = colors.ink})}}};
  if (!initials.empty())
    children.push_back(Container{.decoration = BoxDecoration{.color = colors.avatarBackground, .shape = BoxShape::circle},
                                 .width = 36,
                                 .height = 36,
                                 .child = Center{.child = Text{.data = initials, .style = poppinsSemiBold13(context).merge({.color = colors.avatarText})}}});
  return Row{.spacing = 8, .children = children};
}

}  // namespace

// Both lists are requested on each opening, even with a cubit passed in, since its data may date
// from an earlier screen.
void ConnectedStudentsScreenState::initState() {
  cubit_ = widget().cubit;
  // ownsCubit_ records who has to close the cubit: one made here ends with the screen, while one
  // passed in belongs to the caller.
  if (!cubit_) {
    cubit_ = makeConnectedStudentsCubit();
    ownsCubit_ = true;
  }
  cubit_->getStudents();
  cubit_->loadInvitations();
}

void ConnectedStudentsScreenState::dispose() {
  // Closing a cubit that was passed in would break the other screens still using it.
  if (ownsCubit_) cubit_->close();
}

// The tasks below are launched by this state, which cancels them on dispose: `this` and the
// context are alive whenever they resume.
Task<void> ConnectedStudentsScreenState::invite(BuildContext* context) {
  cubit_->onInviteFlowStarted();
  // Depends on linked students only: a parent with open invitations but no student still counts as
  // profileEmpty. It is read before the push, so it describes the list the parent was looking at.
  const InviteEntrySource source = cubit_->state().students.empty() ? InviteEntrySource::profileEmpty : InviteEntrySource::profileAdd;
  auto entry = GoRouter::of(*context).push(kInviteEntryRoute, source);
  // Resumes once the invite route is popped. An invitation may have been sent in the meantime,
  // hence the reload below.
  co_await std::move(entry);
  cubit_->onInviteScreenPopped();
  cubit_->loadInvitations();
}

Task<void> ConnectedStudentsScreenState::showQr(BuildContext* context) {
  // The QR screen gets this screen's cubit, so both work on one state. That is also why it must
  // not be closed here while the route is open.
  auto qr = GoRouter::of(*context).push(kInviteQrRoute, ParentInviteScreenArgs{.source = InviteEntrySource::profileAdd, .cubit = cubit_});
  co_await std::move(qr);
  cubit_->loadInvitations();
}

Task<void> ConnectedStudentsScreenState::shareLink(BuildContext* context) {
  // The code is loaded on demand, since this screen may never have shown one. Success is judged
  // from the state afterwards, not from a returned value.
  auto loading = cubit_->loadJoinCodeNow();
  co_await std::move(loading);
  // Comes before the outcome is checked, so the failure path stops the refresh too. Sharing needs
  // the code just once, unlike a screen that keeps it on display.
  cubit_->stopJoinCodeRefresh();
  if (!cubit_->state().joinCode) {
    showCustomToast(*context, kSomethingWentWrong);
    co_return;
  }
  co_await shareText(inviteShareText(cubit_->state().joinCode->joinUrl));
}

// The invitation is taken by value because the coroutine waits on a dialog and a request, during
// which the cubit's list may be replaced.
Task<void> ConnectedStudentsScreenState::reset(BuildContext* context, ParentInvitation invitation) {
  auto asking = DialogUtils::showConfirmationDialog(*context, "Reset this invite?",
                                                    "The link we emailed to " + invitation.email + " will stop working.",
                                                    "Reset", std::string("Cancel"), parentDialogColors(parentPortalColors(*context)));
  const std::optional<bool> confirmed = co_await std::move(asking);
  // An empty answer, from a dialog closed without a choice, counts as a no; only an explicit
  // confirmation revokes the invite.
  if (!confirmed.value_or(false)) co_return;
  auto revoking = cubit_->revokeInvitation(invitation.id);
  const bool revoked = co_await std::move(revoking);
  // Only a failure is announced here.
  if (!revoked) showCustomToast(*context, kSomethingWentWrong);
}

// The dialog is given the cubit and the student, and its answer is not used here: this task only
// waits for it to close.
Task<void> ConnectedStudentsScreenState::remove(BuildContext* context, Children student) {
  auto asking = showRemoveStudentDialog(*context, cubit_, std::move(student));
  co_await std::move(asking);
}

// The header follows the parent's initials as they change unless the screen was given some.
Widget ConnectedStudentsScreenState::parentHeader(BuildContext& context, const std::string& given) {
  const WatchParentInitials& watch = widget().watchParentInitials;
  // Initials passed to the screen win over the watcher. With neither, familyHeader gets an empty
  // string and draws no avatar.
  if (!given.empty() || !watch) return familyHeader(context, given);
  return watch(context,
               [](BuildContext& ctx, const std::string& initials) -> Widget { return familyHeader(ctx, initials); });
}

// Two builders are nested: the outer one rebuilds when a student's colour changes, the inner one
// when the cubit emits. The callbacks use `screen`, the context of this state, instead of the
// builders' own, because they go on using it after awaits during which the inner widgets may have
// been rebuilt.
Widget ConnectedStudentsScreenState::build(BuildContext& context) {
  const ParentPortalColors& colors = parentPortalColors(context);
  BuildContext* screen = &context;
  // The notifier may not be registered, so `colours` can be null and is tested before use below.
  // The builders capture the shared pointer, which keeps it alive as long as they are.
  auto colours = sl().getIfRegistered<StudentColorChangedNotifier>();
  const std::string initials = widget().parentInitials;
  return Scaffold{
      .body = SafeArea{
          .bottom = false,
          .child = ListenableBuilder{
              .listenable = colours.get(),
              .builder = [this, screen, colours, initials](BuildContext&, const Widget&) -> Widget {
                return BlocBuilder<ConnectedStudentsCubit>{
                    .bloc = cubit_,
                    .builder = [this, screen, colours, initials](BuildContext& ctx, const ConnectedStudentsState& s) -> Widget {
                      const ParentPortalColors& c = parentPortalColors(ctx);
                      std::vector<Widget> children{
                          parentHeader(ctx, initials),
                          Text{.data = "Connected students", .style = poppinsSemiBold24(ctx).merge({.color = c.ink})},
                          Text{.data = connectedStudentsSubtitle(s), .style = poppinsRegular14(ctx).merge({.color = c.inkSecondary})}};
                      // Shared by the empty card and the "connect another" card, so both enter the
                      // same flow; invite() works out the source itself.
                      auto onInvite = [this, screen] { launch("connected students: invite", invite(screen)); };
                      // Loading replaces only the part below the header and titles, and it takes
                      // priority over lists that may already be in the state.
                      if (s.status == ConnectedStudentsStatus::loading) {
                        children.push_back(Padding{.padding = {0, 48, 0, 0}, .child = Center{.child = CircularProgressIndicator{.color = c.accent}}});
                      } else if (s.students.empty() && s.invitations.empty()) {
                        children.push_back(NoStudentsCard{.onInvite = onInvite});
                      } else {
                        // Reached with at least one student or invitation. With invitations alone
                        // the student card is left out, but the invite cards and the "connect
                        // another" card still appear.
                        if (!s.students.empty()) {
                          std::vector<int> slots;
                          // Builds one slot per student in the same order, as the card receives
                          // the two lists side by side. Without a notifier the slot is the
                          // student's position, because slots.size() is read before the push: 0,
                          // 1, 2.
                          for (const Children& student : s.students)
                            slots.push_back(colours ? studentColourSlot(student.childId, s.students, *colours) : static_cast<int>(slots.size()));
                          children.push_back(StudentListCard{
                              .students = s.students,
                              .colourSlots = slots,
                              .onOpen = [screen](const Children& student) { (void)GoRouter::of(*screen).push(kStudentSettingsRoute, student); },
                              .onRemove = [this, screen](const Children& student) { launch("connected students: remove", remove(screen, student)); }});
                        }
                        // One card per invitation. The reset handler captures its own copy,
                        // because `invitation` refers into a state that a later emit replaces; the
                        // QR and share handlers need none, as the join code isn't tied to one
                        // invitation.
                        for (const ParentInvitation& invitation : s.invitations)
                          children.push_back(InviteOpenCard{
                              .invitation = invitation,
                              .onShowQr = [this, screen] { launch("connected students: qr", showQr(screen)); },
                              .onShareLink = [this, screen] { launch("connected students: share", shareLink(screen)); },
                              .onReset = [this, screen, invitation] { launch("connected students: reset", reset(screen, invitation)); }});
                        children.push_back(ConnectAnotherCard{.onTap = onInvite});
                        children.push_back(Center{.child = Text::rich(
                                                      TextSpan{.children = {TextSpan{.text = "Trouble linking? ",
                                                                                     .style = poppinsRegular13(ctx).merge({.color = c.inkSecondary})},
                                                                            TextSpan{.text = "Read our help guide",
                                                                                     .style = poppinsSemiBold13(ctx).merge({.color = c.accentStrong})}}})});
                      }
                      return SingleChildScrollView{
                          .padding = {16, 8, 16, 32},
                          .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 14, .children = children}};
                    }};
              }}},
      .backgroundColor = colors.background};
}

}  // namespace plannora
