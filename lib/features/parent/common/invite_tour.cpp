/*
 * Shows a coach card over a veil, pointing at the widget that InviteTourHost wraps, until a stored
 * flag says the tour is done. The host's state listens for frames from initState(), and tryStart()
 * starts a one-step TourController once the target can be shown. Skipping any coach or finishing
 * the last one sets the flag; finishing an earlier one leaves it unset. The listener and the
 * controller both belong to the state and go with it in dispose().
 */
#include "lib/features/parent/common/invite_tour.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/service_locator.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// The alpha byte 0x73 is 115, and 115 / 255 is about 0.45.
constexpr Color kVeil{0x73000000};  // black at 45 %

// Does nothing without a preference service. inviteTourDone() already answers true in that case,
// so no tour starts that would need recording.
void markTourDone() {
  if (sl().isRegistered<ISharedPreferenceService>()) sl().get<ISharedPreferenceService>()->setInviteTourDone();
}

// The child's semantics are excluded so the label isn't announced twice, once by the button and
// once by its text. The opaque hit test makes the padding around the words tappable too.
Widget action(BuildContext&, const std::string& label, TextStyle style, std::function<void()> onTap) {
  return Semantics{.label = label,
                   .role = SemanticsRole::button,
                   .excludeSemantics = true,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                            .onTap = std::move(onTap),
                                            .child = Padding{.padding = EdgeInsets::symmetric(12, 8),
                                                             .child = Text{.data = label, .style = std::move(style)}}}};
}

}  // namespace

Widget InviteCoachCard::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  const std::string next = coach.last ? "Finish" : "Got it";
  return Container{
      .padding = EdgeInsets{18, 16, 10, 8},
      .decoration = BoxDecoration{.color = colors.surface,
                                  .borderRadius = BorderRadius::circular(16),
                                  .boxShadow = {BoxShadow{.color = colors.shadow, .offset = {0, 6}, .blurRadius = 20}}},
      .child = Column{
          .mainAxisSize = MainAxisSize::min,
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = 6,
          .children = {Text{.data = coach.title, .style = poppinsSemiBold16(context).merge({.color = colors.ink})},
                       Text{.data = coach.text, .style = poppinsRegular14(context).merge({.color = colors.inkSecondary, .height = 1.4})},
                       Row{.mainAxisAlignment = MainAxisAlignment::spaceBetween,
                           .children = {action(context, "Skip tour", poppinsMedium14(context).merge({.color = colors.inkMuted}), onSkip),
                                        action(context, next, poppinsSemiBold14(context).merge({.color = colors.accentStrong}), onNext)}}}}};
}

// The card builder runs later than this call, so it takes its own copy of the coach and not the
// reference.
TourStep inviteCoach(const InviteCoach& coach, const GlobalKeyBase& target) {
  return TourStep{.target = target,
                  .title = coach.title,
                  .description = coach.text,
                  .targetRadius = coach.radius,
                  .cardBuilder = [coach](BuildContext&, TourController& controller) -> Widget {
                    // The controller outlives its own layer, which is where this card lives.
                    TourController* tour = &controller;
                    return InviteCoachCard{.key = ValueKey(coach.key), .coach = coach, .onNext = [tour] { tour->next(); },
                                           .onSkip = [tour] { tour->skip(); }};
                  }};
}

// Without a preference service the tour counts as done, since a skip couldn't be remembered and
// the card would return each time.
bool inviteTourDone() {
  return !sl().isRegistered<ISharedPreferenceService>() || sl().get<ISharedPreferenceService>()->getInviteTourDone();
}

// With no binding there are no frames to wait for, so the tour just doesn't start.
void InviteTourHostState::initState() {
  if (inviteTourDone()) return;
  if (WidgetsBinding* binding = WidgetsBinding::maybeInstance()) {
    // The state is alive when the callback runs: dispose() stops the wait before it goes.
    waitBinding_ = binding;
    waiting_ = binding->addFrameListener([this] { tryStart(); });
    // The listener is only called after a frame, and an idle page might not draw another, so one
    // is requested.
    binding->scheduleFrame();
  }
}

void InviteTourHostState::dispose() {
  // Comes first because the frame listener holds `this` and mustn't fire once the state is gone.
  stopWaiting();
  controller_.reset();  // takes the veil away; nothing is marked
}

// After a frame: the target is laid out unless the page is still sliding in, in which case the
// next frame that comes anyway tries again (no frame is asked for, so nothing keeps drawing).
void InviteTourHostState::tryStart() {
  if (!mounted() || isShowing()) return stopWaiting();
  // Checked again because the flag may have been set between initState() and this frame, for
  // instance by another host's coach.
  if (inviteTourDone()) return stopWaiting();
  // Copied out so that onFinish needs neither this state nor its widget.
  const bool last = widget().coach.last;
  // Taps on the veil and the target are set to do nothing, which leaves the card's two buttons as
  // the way on.
  auto controller = std::make_shared<TourController>(TourOptions{
      .veilColor = kVeil,
      .targetTap = TourTap::none,
      .veilTap = TourTap::none,
      .onFinish = [last] {
        // "Got it" on an earlier coach leaves the flag unset, so a coach on another page can still
        // appear. "Skip tour" sets it from any coach.
        if (last) markTourDone();
      },
      .onSkip = [] { markTourDone(); },
  });
  // When start() returns false the local controller is dropped and the listener stays, so the next
  // frame tries with a new one. Only a started controller is kept, and then the waiting ends.
  if (!controller->start(context(), {inviteCoach(widget().coach, target_)})) return;
  controller_ = std::move(controller);
  stopWaiting();
}

void InviteTourHostState::stopWaiting() {
  // The stored binding is compared with the current one before it is used, so a binding that has
  // since been replaced is never dereferenced. Clearing both fields makes a second call harmless,
  // as when dispose() follows a started tour.
  if (waiting_ && waitBinding_ == WidgetsBinding::maybeInstance()) waitBinding_->removeFrameListener(*waiting_);
  waiting_.reset();
  waitBinding_ = nullptr;
}

// The key sits on a box without a size of its own, so the child keeps its layout while the tour
// can find its place on screen.
Widget InviteTourHostState::build(BuildContext&) { return SizedBox{.key = target_, .child = widget().child}; }

}  // namespace plannora
