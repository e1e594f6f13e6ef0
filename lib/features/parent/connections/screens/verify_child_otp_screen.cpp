/*
 * Takes the code mailed to the student being linked, has the cubit verify it and lets the parent
 * ask for another one. Cubit states decide the verifying spinner, the toasts and the closing pop,
 * while the typed code, the countdown and the running resend are local fields that redraw through
 * setState(). The resend area goes from countdown to link to spinner, then back to the countdown
 * if the code was sent, or to the link if it was not.
 */
#include "lib/features/parent/connections/screens/verify_child_otp_screen.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/fields/pin_code_field.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/design/widgets/parent_portal/parent_portal_widgets.h"
#include "lib/features/parent/connections/connected_students_factory.h"
#include "lib/features/parent/connections/widgets/connect_status_view.h"
#include "lib/ui_common/build_context_x.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/ink_well.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// Writes seconds as m:ss and pads only the seconds: 60 gives "1:00", 59 gives "0:59" and 5 gives
// "0:05". It expects a value that is not negative; build() calls it only while remaining_ is above
// 0.
std::string minutesAndSeconds(int seconds) {
  const int s = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

}  // namespace

// Looks for a cubit in a fixed order: the widget's, then the registered one, then a new one.
void VerifyChildOTPScreenState::initState() {
  cubit_ = widget().cubit;
  if (!cubit_ && sl().isRegistered<LinkedAccountTabCubit>()) cubit_ = sl().get<LinkedAccountTabCubit>();
  if (!cubit_) {
    // Only this last choice is owned and closed in dispose(). The other two may be in use
    // elsewhere and must stay open.
    cubit_ = makeLinkedAccountTabCubit();
    ownsCubit_ = true;
  }
  cubit_->onOtpScreenOpened();
  // Starts with the screen, not with a tap, because the page already tells the parent that a code
  // was sent.
  startCountdown();
}

void VerifyChildOTPScreenState::dispose() {
  countdown_.cancel();
  if (ownsCubit_) cubit_->close();
}

// The timer is cancelled in dispose(), so `this` is alive when it ticks.
void VerifyChildOTPScreenState::startCountdown() {
  // Sets the full count at once instead of on the first tick, so the next build shows "1:00" and
  // no resend link. There is no setState() here: initState() runs before the first build, and
  // resend() calls it afterwards.
  remaining_ = kResendSeconds;
  countdown_ = Timer::periodic(std::chrono::seconds(1), [this] {
    // Stops counting down at 1, so "0:00" is never shown. From 60, the 59th tick leaves 1, and the
    // 60th sets 0, which makes build() switch to the link.
    if (remaining_ > 1) {
      --remaining_;
    } else {
      remaining_ = 0;
      // The timer is periodic, so without this it would go on redrawing the screen once a second
      // after the countdown has ended.
      countdown_.cancel();
    }
    setState();
  });
}

// Launched by this state, which cancels it on dispose: `this` is alive whenever it resumes.
Task<void> VerifyChildOTPScreenState::resend() {
  // Set before the request starts, so the spinner replaces the link and a second tap cannot send
  // another request meanwhile.
  resending_ = true;
  setState();
  auto inviting = cubit_->inviteChild(widget().args.email, widget().args.name);
  const bool sent = co_await std::move(inviting);
  // Cleared for both outcomes. After a refusal remaining_ is still 0, so the link comes back;
  // after a success startCountdown() sets 60 before the setState() at the end, so the spinner
  // gives way directly to "1:00".
  resending_ = false;
  if (sent) {
    cubit_->onInviteResent();
    startCountdown();
  }
  setState();
}

Widget VerifyChildOTPScreenState::build(BuildContext& context) {
  BuildContext* screen = &context;
  return BlocConsumer<LinkedAccountTabCubit>{
      .bloc = cubit_,
      .listener = [](BuildContext& ctx, const LinkedAccountTabState& s) {
        // Navigation and toasts belong in the listener because it runs for new cubit states,
        // whereas the builder also runs again on countdown ticks and typing.
        if (s.stateEnum == LinkAccountTabStateEnum::verifyOtpSuccess) GoRouter::of(ctx).pop(true);
        // Either failure leaves the screen open, and the typed code is not cleared here, so the
        // parent can correct it.
        if (s.stateEnum == LinkAccountTabStateEnum::verifyOtpFailed || s.stateEnum == LinkAccountTabStateEnum::linkingError) showCustomToast(ctx, s.errorMessage);
      },
      .builder = [this, screen](BuildContext& ctx, const LinkedAccountTabState& s) -> Widget {
        const ParentPortalColors& c = parentPortalColors(ctx);
        const bool verifying = s.stateEnum == LinkAccountTabStateEnum::verifyOtpInProgress;
        // Worked out anew in each build. The code field's onChanged calls setState() for this
        // reason, so the button follows the typing.
        const bool complete = code_.text().size() == 4;
        const VerifyChildOtpRouteArgs args = widget().args;
        auto cubit = cubit_;
        Widget resendRow;
        // The order of the branches is the rule: a running countdown comes first, then a running
        // request, and the link comes last. As only the last branch can be tapped, a resend cannot
        // start during either of the others.
        if (remaining_ > 0) {
          resendRow = Row{.mainAxisAlignment = MainAxisAlignment::center,
                          .children = {Text{.data = "Didn't get it? ", .style = poppinsRegular14(ctx).merge({.color = c.inkSecondary})},
                                       Text{.data = "Resend in " + minutesAndSeconds(remaining_), .style = poppinsMedium14(ctx).merge({.color = c.ink})}}};
        } else if (resending_) {
          resendRow = Center{.child = CircularProgressIndicator{.strokeWidth = 2, .color = c.accent, .size = 20}};
        } else {
          resendRow = Row{.mainAxisAlignment = MainAxisAlignment::center,
                          .children = {Text{.data = "Didn't get it? ", .style = poppinsRegular14(ctx).merge({.color = c.inkSecondary})},
                                       InkWell{.onTap = [this] { launch("verify child: resend", resend()); },
                                               .child = Text{.data = "Resend code", .style = poppinsSemiBold14(ctx).merge({.color = c.accentStrong})}}}};
        }
        return Scaffold{
            .body = SafeArea{.child = SingleChildScrollView{
                                 .padding = {20, 24, 20, 32},
                                 .child = Column{
                                     .crossAxisAlignment = CrossAxisAlignment::stretch,
                                     .spacing = 16,
                                     .children = {CapsLabel{.text = "VERIFY IT'S YOU"},
                                                  Text{.data = "Enter the 4-digit code", .style = poppinsSemiBold24(ctx).merge({.color = c.ink})},
                                                  Text{.data = "We sent it to " + args.email + ". It expires in 10 minutes.",
                                                       .style = poppinsRegular14(ctx).merge({.color = c.inkSecondary})},
                                                  Align{.heightFactor = 1,
                                                        .child = PinCodeField{.controller = &code_, .autofocus = true,
                                                                              .onChanged = [this](const std::string&) { setState(); },
                                                                              .colors = parentPinCodeColors(c)}},
                                                  PrimaryButtonView{.onPressed = complete && !verifying
                                                                                     ? std::function<void()>([this, screen, cubit, args] {
                                                                                         unFocus(*screen);
                                                                                         // Reads the code at the moment of the tap, while the
                                                                                         // email and name are copies from the build. This
                                                                                         // handler exists only with a complete code and no
                                                                                         // verification running; otherwise onPressed is an
                                                                                         // empty function.
                                                                                         cubit->verifyOtp(code_.text(), args.email, args.name);
                                                                                       })
                                                                                     : std::function<void()>(),
                                                                    .text = "Verify & continue", .isLoading = verifying,
                                                                    .borderColor = c.accent, .backgroundColor = c.accent},
                                                  resendRow,
                                                  Center{.child = InkWell{.onTap = [screen] { GoRouter::of(*screen).pop(false); },
                                                                          .child = Text{.data = "Skip for now", .style = poppinsMedium14(ctx).merge({.color = c.inkSecondary})}}},
                                                  Row{.mainAxisAlignment = MainAxisAlignment::center,
                                                      .children = {Text{.data = "Wrong email? ", .style = poppinsRegular14(ctx).merge({.color = c.inkSecondary})},
                                                                   InkWell{.onTap = [screen] { GoRouter::of(*screen).pop(false); },
                                                                           .child = Text{.data = "Change it", .style = poppinsSemiBold14(ctx).merge({.color = c.accentStrong})}}}}}}}},
            .backgroundColor = c.background};
      }};
}

}  // namespace plannora
