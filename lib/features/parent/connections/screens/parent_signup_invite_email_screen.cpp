/*
 * Invites a student by e-mail and waits for the student to accept, switching one screen between a
 * form and a sent view. The optional sent_ decides which of the two is drawn: send fills it, and
 * the link for a wrong address or a request to add another child empties it. Taps launch
 * coroutines that call the cubit, then change sent_ and call setState. News of a linked student
 * comes the other way, through the cubit's state and the listener in build, which opens the linked
 * step. An answer of true from that step closes this screen, and false brings the form back.
 */
#include "lib/features/parent/connections/screens/parent_signup_invite_email_screen.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/icon_points.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/design/widgets/parent_portal/parent_portal_widgets.h"
#include "lib/features/parent/common/invite_tour.h"
#include "lib/features/parent/common/parent_signup_args.h"
#include "lib/features/parent/common/parent_signup_widgets.h"
#include "lib/features/parent/connections/connected_students_factory.h"
#include "lib/features/parent/connections/connected_students_routes.h"
#include "lib/features/parent/connections/parent_connect_errors.h"
#include "lib/features/parent/connections/widgets/connect_status_view.h"
#include "lib/model/rules/string_extension.h"
#include "lib/ui_common/build_context_x.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/date_format.h"
#include "platform/core/service_locator.h"
#include "platform/device/haptics.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/ink_well.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {


// The circle has a fixed size of 28 by 28, and Expanded hands the remaining width of the row to
// the two texts, so a long explanation wraps beside the number instead of running past the edge.
Widget numberedStep(BuildContext& context, int number, const std::string& title, const std::string& text) {
  const ParentPortalColors& c = parentPortalColors(context);
  return Row{.crossAxisAlignment = CrossAxisAlignment::start,
             .spacing = 12,
             .children = {Container{.decoration = BoxDecoration{.color = c.accentTint, .shape = BoxShape::circle}, .width = 28,
                                    .height = 28,
                                    .child = Center{.child = Text{.data = std::to_string(number), .style = poppinsSemiBold13(context).merge({.color = c.accentStrong})}}},
                          Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                   .spacing = 2,
                                                   .children = {Text{.data = title, .style = poppinsSemiBold14(context).merge({.color = c.ink})},
                                                                Text{.data = text, .style = poppinsRegular13(context).merge({.color = c.inkSecondary})}}}}}};
}

// The conversion to local time comes before formatting because it can change the day: an expiry at
// 23:30 UTC on the 4th reads as the 5th for a parent two hours ahead of UTC. The year is left out
// of the result.
std::string dayAndMonth(const DateTime& when) { return DateFormat("d MMM").format(when.toLocal()); }

}  // namespace

// The e-mail field: a caps label over a single-line e-mail input with an example address.
struct AddStudentEmailField {
  // Not owned. The form passes the address of the state's email_, which outlives this short-lived
  // widget description and so keeps the typed text from one rebuild to the next.
  TextEditingController* controller = nullptr;
  // Receives the edited text, though the form ignores the argument and reads the controller again
  // when it rebuilds.
  std::function<void(const std::string&)> onChanged;
  Widget build(BuildContext&) const {
    // The caps label already shows these words above the input, so the field's own label is
    // switched off; with showLabel on they would appear twice.
    return Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                  .spacing = 6,
                  .children = {CapsLabel{.text = "YOUR CHILD\u2019S EMAIL"},
                               ParentTextField{.label = "Your child\u2019s email",
                                               .showLabel = false,
                                               .controller = controller,
                                               .hint = "alex@example.com",
                                               .keyboardType = TextInputType::emailAddress,
                                               .onChanged = onChanged}}};
  }
};

// ownsCubit_ is set only on the branch that creates the cubit, and dispose relies on it to decide
// whether closing is this screen's business. After this method cubit_ is used without a null
// check.
void ParentSignupInviteEmailScreenState::initState() {
  cubit_ = widget().args.cubit;
  if (!cubit_) {
    cubit_ = makeConnectedStudentsCubit();
    ownsCubit_ = true;
  }
  // A student who was linked before the screen opened counts as already shown. Without this, the
  // next state change would make the listener open the linked step for an old connection.
  if (cubit_->state().linkedStudent) shownStudentId_ = cubit_->state().linkedStudent->childId;
}

// The watch is stopped whoever owns the cubit, because a cubit from the caller lives on after this
// screen and would otherwise go on checking. Closing comes last and only for a cubit made here;
// closing the caller's would break the screens that still use it.
void ParentSignupInviteEmailScreenState::dispose() {
  cubit_->stopWatchingForNewStudent();
  if (ownsCubit_) cubit_->close();
}

// The tasks below are launched by this state, which cancels them on dispose: `this` and the
// context are alive whenever they resume.
Task<void> ParentSignupInviteEmailScreenState::send(BuildContext* context) {
  unFocus(*context);
  // Copied before the await, so the address that is mailed and the child name derived from it come
  // from the same text even if the field changes while the request runs.
  const std::string email = email_.text();
  auto sending = cubit_->sendInvitation(email, childNameFromEmail(email));
  const std::optional<ParentInvitation> invitation = co_await std::move(sending);
  // The empty result carries no reason, so the toast is built from the error fields in the cubit's
  // state. sent_ is left alone, which keeps the form and the typed address on screen for another
  // attempt.
  if (!invitation) {
    showCustomToast(*context, inviteErrorToast({cubit_->state().parentConnectError, cubit_->state().retryAfterSeconds,
                                                cubit_->state().inviteNetworkError}));
    co_return;
  }
  // Setting sent_ before setState is what makes the rebuild choose the sent view. The watch starts
  // only here, after success, since it needs the id of the invitation that was created.
  sent_ = *invitation;
  setState();
  cubit_->watchForNewStudent(invitation->id);
}

// Works on the invitation held in sent_, not on the text field, so it needs a successful send
// first; without one it ends at once. On failure the earlier invitation stays in sent_ and the
// sent view keeps showing it.
Task<void> ParentSignupInviteEmailScreenState::resend(BuildContext* context) {
  if (!sent_) co_return;
  auto resending = cubit_->resendInvitation(sent_->id);
  const std::optional<ParentInvitation> invitation = co_await std::move(resending);
  if (!invitation) {
    showCustomToast(*context, inviteErrorToast({cubit_->state().parentConnectError, cubit_->state().retryAfterSeconds,
                                                cubit_->state().inviteNetworkError}));
    co_return;
  }
  // The whole invitation is replaced, not just marked as resent, so the rebuilt card takes its
  // expiry day from the answer to this request.
  sent_ = *invitation;
  setState();
}

// The QR screen is given this screen's cubit, so it does not make its own and does not close this
// one when it leaves. Its result of true means a student was linked, and this screen then closes
// with true as well. False, or no result at all, leaves the parent on the form.
Task<void> ParentSignupInviteEmailScreenState::showQr(BuildContext* context) {
  auto qr = GoRouter::of(*context).push<bool>(kInviteQrRoute, ParentInviteScreenArgs{.source = widget().args.source, .cubit = cubit_});
  const std::optional<bool> linked = co_await std::move(qr);
  if (linked.value_or(false)) GoRouter::of(*context).pop(true);
}

// The student is taken by value because the coroutine suspends while the linked step is open; a
// reference into the cubit's state could be out of date or gone by the time it resumes.
Task<void> ParentSignupInviteEmailScreenState::openLinkedStep(BuildContext* context, Children student) {
  // Haptics are optional: the locator is asked first, so the linked step still opens where no such
  // service is registered.
  if (sl().isRegistered<Haptics>()) sl().get<Haptics>()->impact(HapticImpact::medium);
  ParentSignupLinkedArgs args{.studentName = student.getChildName(), .source = widget().args.source};
  auto linked = GoRouter::of(*context).push<bool>(kLinkedStepRoute, args);
  const std::optional<bool> answer = co_await std::move(linked);
  // No answer: the sign-up went on to its next step in the linked step's place.
  if (!answer) co_return;
  // True is passed on as this screen's own result, which tells whoever pushed it that a student
  // was linked.
  if (*answer) {
    GoRouter::of(*context).pop(true);
    co_return;
  }
  // "Add another child": the form again, for the next one.
  email_.setText("");
  // With sent_ empty the rebuild goes back to the form. shownStudentId_ is deliberately not
  // cleared, so the student just linked does not open the step a second time while the cubit's
  // state still holds them.
  sent_.reset();
  setState();
}

// During sign-up this is step 5 of the flow and says so; from the portal it is "Connect".
Widget ParentSignupInviteEmailScreenState::inviteHeader(BuildContext* screen) const {
  // Going back answers false, the result for leaving without a linked student. The lambda copies
  // the pointer, since it runs long after this method has returned.
  auto back = [screen] { GoRouter::of(*screen).pop(false); };
  if (widget().args.source != InviteEntrySource::onboarding) return AddStudentHeader{.onBack = back};
  return ParentSignupStepHeader{.step = 5, .onBack = back};
}

// Builds the form from three sources: the text in email_, the entry source in the arguments and
// the cubit's state. The handlers capture the context as a pointer by value, because they are
// called after this method's locals are gone.
Widget ParentSignupInviteEmailScreenState::form(BuildContext& context, const ConnectedStudentsState& s) {
  const ParentPortalColors& c = parentPortalColors(context);
  BuildContext* screen = &context;
  // Validity is not stored but worked out again while building. The field's onChanged does nothing
  // except call setState, and that is what brings the build back here; without it the button would
  // not follow the typing.
  const bool valid = isValidEmail(email_.text());
  std::vector<Widget> children{inviteHeader(screen)};
  if (widget().args.source != InviteEntrySource::onboarding) children.push_back(CapsLabel{.text = "CONNECTED STUDENTS"});
  children.push_back(Text{.data = "Where should we send the invite?", .style = poppinsSemiBold24(context).merge({.color = c.ink})});
  children.push_back(Text{.data = "Use the email your child signs in to Plannora with. They get a link that opens the invite in their app.",
                          .style = poppinsRegular14(context).merge({.color = c.inkSecondary})});
  children.push_back(InviteTourHost{
      .coach = {.key = "inviteTourEmail",
                .title = "Use the e-mail they sign in with",
                .text = "The link opens the invite in their Plannora app, where they choose to accept.",
                .radius = 12},
      .child = AddStudentEmailField{.controller = &email_, .onChanged = [this](const std::string&) { setState(); }}});
  children.push_back(numberedStep(context, 1, "They open the email and tap the link",
                                  "Opens Plannora. No app yet? App Store first, then back to the invite."));
  children.push_back(numberedStep(context, 2, "They accept the connection", "They see exactly what you\u2019ll be able to view before saying yes."));
  children.push_back(numberedStep(context, 3, "You get a notice here", "Nothing else to do."));
  // The handler is empty while the address is invalid or an invitation request is running, so a
  // second tap cannot send the same invitation twice. Both arms are spelled out as std::function
  // to give the conditional one common type.
  children.push_back(PrimaryButtonView{.onPressed = valid && !s.isUpdatingInvitation ? std::function<void()>([this, screen] { launch("invite email: send", send(screen)); })
                                                                                    : std::function<void()>(),
                                       .text = "Send invite",
                                       .isLoading = s.isUpdatingInvitation,
                                       .borderColor = c.accent,
                                       .backgroundColor = c.accent});
  children.push_back(Center{.child = InkWell{.onTap = [this, screen] { launch("invite email: qr", showQr(screen)); },
                                             .child = Padding{.padding = EdgeInsets::all(8),
                                                              .child = Text{.data = "They\u2019re with me after all \u00b7 show QR",
                                                                            .style = poppinsSemiBold14(context).merge({.color = c.accentStrong})}}}});
  return Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 14, .children = children};
}

// Requires a filled sent_, which is read here without a check; build calls this method only when
// that holds.
Widget ParentSignupInviteEmailScreenState::sentView(BuildContext& context, const ConnectedStudentsState& s) {
  const ParentPortalColors& c = parentPortalColors(context);
  BuildContext* screen = &context;
  const std::string email = sent_->email;
  // The name comes from the address in the invitation, by the same function send used, so the
  // texts below and the name sent with the request are derived alike.
  const std::string name = childNameFromEmail(email);
  const bool duringSignUp = widget().args.source == InviteEntrySource::onboarding;
  // The main button depends on the entry source. During sign-up it replaces this screen with the
  // notifications step, so going back from there does not return here; otherwise it pops with
  // false. Resend has an empty handler while a request is running.
  return Column{
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .spacing = 14,
      .children = {inviteHeader(screen),
                   Icon{.icon = IconData{icon_points::kCheckCircle}, .size = 48, .color = c.success},
                   Text{.data = "Invite sent", .style = poppinsSemiBold24(context).merge({.color = c.ink})},
                   Text{.data = "Sent to " + email + ". When " + name + " accepts, you\u2019ll get a notice in this app. You can close this screen.",
                        .style = poppinsRegular14(context).merge({.color = c.inkSecondary})},
                   Container{.padding = EdgeInsets::all(14),
                             .decoration = BoxDecoration{.color = c.accentTint, .borderRadius = BorderRadius::circular(14)},
                             .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                             .spacing = 4,
                                             .children = {Text{.data = "Nothing else to do", .style = poppinsSemiBold14(context).merge({.color = c.ink})},
                                                          Text{.data = "You can carry on setting up or close the app. When " + name +
                                                                           " accepts, a notice appears here and their planner unlocks.",
                                                               .style = poppinsRegular13(context).merge({.color = c.inkSecondary})}}}},
                   Container{.padding = EdgeInsets::all(14),
                             .decoration = BoxDecoration{.color = c.surface, .border = Border::all(c.cardBorder), .borderRadius = BorderRadius::circular(14)},
                             .child = Row{.children = {Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                                                .spacing = 2,
                                                                                .children = {Text{.data = "Waiting for " + name + " to accept",
                                                                                                  .style = poppinsSemiBold14(context).merge({.color = c.ink})},
                                                                                             Text{.data = "Link valid until " + dayAndMonth(sent_->expiresAt),
                                                                                                  .style = poppinsRegular12(context).merge({.color = c.inkSecondary})}}}},
                                                       PrimaryButtonView{.onPressed = s.isUpdatingInvitation ? std::function<void()>()
                                                                                                              : [this, screen] { launch("invite email: resend", resend(screen)); },
                                                                         .text = "Resend", .height = 36, .width = 96, .isLoading = s.isUpdatingInvitation,
                                                                         .borderColor = c.accent, .backgroundColor = c.surface, .textColor = c.accentStrong}}}},
                   PrimaryButtonView{.onPressed = duringSignUp ? std::function<void()>([screen] { (void)GoRouter::of(*screen).pushReplacement(kNotificationsStepRoute); })
                                                               : std::function<void()>([screen] { GoRouter::of(*screen).pop(false); }),
                                     .text = duringSignUp ? "Continue setup" : "Back to Connected students",
                                     .borderColor = c.accent, .backgroundColor = c.accent},
                   Center{.child = InkWell{.onTap = [this] {
                                             // The watch belongs to the invitation being given up,
                                             // so it stops before the form returns. email_ keeps
                                             // its text, which lets the parent correct the address
                                             // instead of typing it again.
                                             cubit_->stopWatchingForNewStudent();
                                             sent_.reset();
                                             setState();
                                           },
                                           .child = Padding{.padding = EdgeInsets::all(8),
                                                            .child = Text{.data = "Wrong email? Change it",
                                                                          .style = poppinsSemiBold14(context).merge({.color = c.accentStrong})}}}}}};
}

Widget ParentSignupInviteEmailScreenState::build(BuildContext&) {
  return BlocConsumer<ConnectedStudentsCubit>{
      .bloc = cubit_,
      .listener = [this](BuildContext& ctx, const ConnectedStudentsState& s) {
        // An empty shownStudentId_ equals no id, so the first linked student passes. With "s1"
        // stored, further states that still carry "s1" stop here, and a later "s2" opens the step
        // again.
        if (!s.linkedStudent || shownStudentId_ == s.linkedStudent->childId) return;
        // Stored before the launch, because the cubit can emit more states while the linked step
        // is open and each of them would otherwise push another one.
        shownStudentId_ = s.linkedStudent->childId;
        launch("invite email: linked step", openLinkedStep(&ctx, *s.linkedStudent));
      },
      .builder = [this](BuildContext& ctx, const ConnectedStudentsState& s) -> Widget {
        const ParentPortalColors& c = parentPortalColors(ctx);
        // The choice between the two views is made here alone, from sent_. That is why the
        // coroutines only need to change sent_ and call setState.
        return Scaffold{.body = SafeArea{.child = SingleChildScrollView{.padding = {16, 8, 16, 32},
                                                                        .child = sent_ ? sentView(ctx, s) : form(ctx, s)}},
                        .backgroundColor = c.background};
      }};
}

}  // namespace plannora
