/*
 * Shows a join code for a student to scan and follows what happens to it until a student is
 * linked. The cubit does the loading and the watching; its states reach build, which draws the
 * code, its status or the no-connection view, and onState, which opens the linked step for a
 * student not shown before. The coroutine openLinkedStep then closes the screen with true or
 * starts over with a new code and a new watch. What initState starts on the cubit has to be
 * stopped in dispose, since the cubit may belong to the caller.
 */
#include "lib/features/parent/connections/screens/parent_signup_invite_qr_screen.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/features/parent/common/invite_tour.h"
#include "lib/features/parent/common/parent_signup_args.h"
#include "lib/features/parent/common/parent_signup_widgets.h"
#include "lib/features/parent/connections/connected_students_factory.h"
#include "lib/features/parent/connections/widgets/connect_status_view.h"
#include "lib/features/parent/connections/widgets/join_code_card.h"
#include "lib/ui_common/share_text.h"
#include "platform/core/service_locator.h"
#include "platform/device/haptics.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/ink_well.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

// The link goes at the very end, with nothing after it that could be taken for part of the
// address. The screen's test compares the whole sentence, so a change of wording has to be made
// there too.
std::string inviteShareText(const std::string& joinUrl) {
  return "I invited you to connect on Plannora. Tap to review: " + joinUrl;
}

// Neither the load nor the watch is waited for, so the first build can run without a code and has
// to cope with that.
void ParentSignupInviteQrScreenState::initState() {
  cubit_ = widget().args.cubit;
  if (!cubit_) {
    cubit_ = makeConnectedStudentsCubit();
    ownsCubit_ = true;
  }
  // A student already connected on this cubit is not news to this screen.
  if (cubit_->state().linkedStudent) shownStudentId_ = cubit_->state().linkedStudent->childId;
  cubit_->loadJoinCode();
  cubit_->watchJoinCode();
}

// Both stops matter most with a caller's cubit, which stays open after this screen and would go on
// polling and renewing the code. An own cubit is closed only after its work has been stopped.
void ParentSignupInviteQrScreenState::dispose() {
  cubit_->stopJoinCodeRefresh();
  cubit_->stopWatchingJoinCode();
  if (ownsCubit_) cubit_->close();
}

void ParentSignupInviteQrScreenState::onState(BuildContext& context, const ConnectedStudentsState& state) {
  if (!state.linkedStudent || shownStudentId_ == state.linkedStudent->childId) return;
  // Recorded before the step is launched, so another state with the same student, arriving while
  // that step is open, ends at the check above.
  shownStudentId_ = state.linkedStudent->childId;
  if (sl().isRegistered<Haptics>()) sl().get<Haptics>()->impact(HapticImpact::medium);
  launch("join code: linked step", openLinkedStep(&context, *state.linkedStudent));
}

// Launched by this state, which cancels it on dispose: `this` and the context live on resume.
Task<void> ParentSignupInviteQrScreenState::openLinkedStep(BuildContext* context, Children student) {
  ParentSignupLinkedArgs args{.studentName = student.getChildName(),
                              .source = widget().args.source};
  auto linked = GoRouter::of(*context).push<bool>("/parent-signup-linked-screen", args);
  const std::optional<bool> answer = co_await std::move(linked);
  // No answer: the sign-up went on to its next step in the linked step's place.
  if (!answer) co_return;
  // When the e-mail screen pushed this one, its showQr receives this true and closes that screen
  // in turn.
  if (*answer) {
    GoRouter::of(*context).pop(true);
    co_return;
  }
  // "Add another child": a fresh code for the next one. The student just linked stays the one
  // shown, so only a new student opens the linked step again.
  cubit_->loadJoinCode(true);
  cubit_->watchJoinCode();
}

Task<void> ParentSignupInviteQrScreenState::shareLink() {
  // Without a code there is no link to share, and the next line reads joinCode without a check.
  if (!cubit_->state().joinCode) co_return;
  co_await shareText(inviteShareText(cubit_->state().joinCode->joinUrl));
  // This flag lives in the screen and not in the cubit's state, so setState is needed for the
  // status pill to pick it up.
  linkShared_ = true;
  setState();
}

// The handlers copy the cubit's shared pointer and the pointer to the screen's context, so they do
// not depend on locals of a build that has finished.
Widget ParentSignupInviteQrScreenState::build(BuildContext& context) {
  BuildContext* screen = &context;
  auto cubit = cubit_;
  const bool duringSignUp = widget().args.source == InviteEntrySource::onboarding;
  return BlocConsumer<ConnectedStudentsCubit>{
      .bloc = cubit,
      .listener = [this](BuildContext& ctx, const ConnectedStudentsState& s) { onState(ctx, s); },
      .builder = [this, cubit, screen, duringSignUp](BuildContext& ctx, const ConnectedStudentsState& s) -> Widget {
        const ParentPortalColors& colors = parentPortalColors(ctx);
        auto back = [screen] { GoRouter::of(*screen).pop(false); };
        // All three conditions are needed. A network error while a code is present keeps the code
        // on screen, and a load in progress is not yet a failure. Errors other than the network's
        // fall through to the card, which has its own retry.
        if (!s.joinCode && !s.isLoadingJoinCode && s.inviteNetworkError)
          return NoConnectionView{.onRetry = [cubit] { cubit->loadJoinCode(); }, .onBack = back};
        // Only the scanned stage changes the title and the text. A declined scan keeps the first
        // wording, since the code can be shown again.
        const bool scanned = s.joinCodeStatus.stage == ParentJoinCodeStage::scanned;
        // During sign-up this is step 5 of the flow, with its step header and "Skip"; from the
        // portal it is the connected students' page.
        std::vector<Widget> top;
        if (duringSignUp) {
          top.push_back(ParentSignupStepHeader{
              .step = 5,
              .onBack = back,
              .onSkip = [screen] { (void)GoRouter::of(*screen).pushReplacement("/parent-signup-notifications-screen"); }});
        } else {
          top.push_back(AddStudentHeader{.onBack = back});
          top.push_back(CapsLabel{.text = "CONNECTED STUDENTS"});
        }
        top.push_back(Text{.data = scanned ? "Almost there" : "Show this to your child",
                           .style = poppinsSemiBold24(ctx).merge({.color = colors.ink})});
        top.push_back(Text{.data = scanned ? "Their phone has the invite. They just need to tap Accept."
                                           : "They point their phone camera at the code. No app needed to scan.",
                           .style = poppinsRegular14(ctx).merge({.color = colors.inkSecondary})});
        top.push_back(InviteTourHost{.coach = {.key = "inviteTourQr",
                                               .title = "Show them this code",
                                               .text = "Your child points their phone camera here. Nothing is shared until they accept.",
                                               .radius = 20},
                                     .child = JoinCodeCard{.state = s, .onRetry = [cubit] { cubit->loadJoinCode(); }}});
        top.push_back(JoinCodeStatusPill{.status = s.joinCodeStatus, .linkShared = linkShared_});
        // Forces a new code, unlike the retry handlers, which call loadJoinCode without an
        // argument.
        top.push_back(Center{.child = InkWell{.onTap = [cubit] { cubit->loadJoinCode(true); },
                                              .child = Padding{.padding = EdgeInsets::all(8),
                                                               .child = Text{.data = "Show a new code",
                                                                             .style = poppinsSemiBold14(ctx).merge({.color = colors.accentStrong})}}}});
        top.push_back(SendLinkBlock{.onShare = [this] { launch("join code: share", shareLink()); }});
        return Scaffold{.body = SafeArea{.child = SingleChildScrollView{
                                             .padding = {16, 8, 16, 24},
                                             .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 14, .children = top}}},
                        .backgroundColor = colors.background};
      }};
}

}  // namespace plannora
