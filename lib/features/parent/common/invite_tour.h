#pragma once
// The invite tour: one coach card on each invite screen (the join code, the e-mail invite, the
// linked step), shown until the parent finishes or skips the tour once; after that no card
// shows again, on any screen (the preference "__invite_tour_done__").
//
// InviteTourHost wraps the widget a card points at. After the first frame that lays it out it
// lays a dark veil (45 %) over the screen with the card beside its target; taps on the veil do
// nothing. "Got it" closes this screen's card (the next card waits on the next screen);
// "Finish", on the last card, and "Skip tour" mark the tour done.
//
//   InviteTourHost{.coach = {.key = "inviteTourQr", .title = "...", .text = "..."}, .child = qrCard}
//
// Lifetime: the host's state owns the tour; leaving the screen takes the veil away without
// marking anything. Threading: UI loop only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/binding.h"
#include "platform/ui/key.h"
#include "platform/ui/state.h"
#include "platform/ui/tour_overlay.h"

namespace plannora {

struct InviteCoach {
  std::string key;  // "inviteTourQr", "inviteTourEmail" or "inviteTourLinked"
  std::string title;
  std::string text;
  bool last = false;   // "Finish" instead of "Got it"
  double radius = 16;  // the target's outline
};

// The card: title, text, "Skip tour" and "Got it" (or "Finish" on the last card).
struct InviteCoachCard {
  ui::Key key;
  InviteCoach coach;
  std::function<void()> onNext;
  std::function<void()> onSkip;
  ui::Widget build(ui::BuildContext& context) const;
};

// The tour step of `coach` pointing at `target`.
ui::TourStep inviteCoach(const InviteCoach& coach, const ui::GlobalKeyBase& target);

// Whether the tour was finished or skipped already (no preferences registered: done, no card).
bool inviteTourDone();

class InviteTourHostState;
struct InviteTourHost {
  ui::Key key;
  InviteCoach coach;
  ui::Widget child;
  using State = InviteTourHostState;
};

class InviteTourHostState : public ui::State<InviteTourHost> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;
  bool isShowing() const { return controller_ && controller_->isActive(); }

 private:
  void tryStart();
  void stopWaiting();

  ui::GlobalKeyBase target_;
  std::shared_ptr<ui::TourController> controller_;
  ui::WidgetsBinding* waitBinding_ = nullptr;
  std::optional<ui::WidgetsBinding::FrameCallbackId> waiting_;
};

}  // namespace plannora
