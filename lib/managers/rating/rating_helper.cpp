/*
 * Takes the rating prompt from the rule to the closed dialog: it asks whether to show, records the
 * showing, then builds the dialog's five callbacks and waits for it to close. Without a registered
 * RatingUseCase nothing happens, while missing analytics or support only drops that one step. The
 * screen may go away during a wait, so it is checked again after each one that precedes the
 * dialog.
 */
#include "lib/managers/rating/rating_helper.h"

#include "lib/managers/analytics_service.h"
#include "lib/managers/gleap_sdk_manager.h"
#include "lib/managers/rating/rating_dialog.h"
#include "lib/ui_common/mounted_context.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/ui/navigator.h"

namespace plannora {

namespace {

// Looks a service up without requiring it: null when T is not registered, so callers must test the
// result.
template <class T>
std::shared_ptr<T> registered() {
  return sl().isRegistered<T>() ? sl().get<T>() : nullptr;
}

}  // namespace

// Kept across waits: the context's tasks end with it (build_context.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<void> RatingHelper::checkAndShowRatingDialog(ui::BuildContext& context) {
  try {
    auto rating = registered<RatingUseCase>();
    if (!rating) co_return;
    MountedContext screen(context);
    if (!co_await rating->shouldShowRatingDialog()) co_return;
    if (!screen.get()) co_return;
    // Recorded before the dialog opens, so the showing counts however the user closes it.
    co_await rating->recordRatingShown();
    ui::BuildContext* mounted = screen.get();
    if (!mounted) co_return;

    auto analytics = registered<IAnalyticsService>();
    auto support = registered<GleapChatWithSupportUseCase>();
    // Each action closes the dialog first (the root navigator holds it, and outlives it); the
    // follow-ups are app-wide services, spawned on the loop so they outlive the dialog.
    ui::NavigatorState& navigator = ui::Navigator::of(*mounted, true);
    ui::NavigatorState* dialogNavigator = &navigator;
    const Executor loop = clock().executor();
    RatingDialogActions actions{
        .onRated = [dialogNavigator, rating, loop] {
          dialogNavigator->pop();
          spawn(loop, rating->handleUserRated(), "rating review");
        },
        .onLater = [dialogNavigator] { dialogNavigator->pop(); },
        .onNever = [dialogNavigator, rating, loop] {
          dialogNavigator->pop();
          spawn(loop, rating->handleUserNever(), "rating never");
        },
        .onSubmit = [analytics](int value) {
          // Does not pop the dialog: a 1 or 2 keeps it open for the apology, and after 3 to 5
          // onRated pops it.
          if (analytics) analytics->submitRating(value);
        },
        .onTalkToSupport = [dialogNavigator, support, loop] {
          dialogNavigator->pop();
          if (support) spawn(loop, support->call(), "support chat");
        }};
    co_await showRatingDialog(*mounted, std::move(actions));
  } catch (const std::exception& e) {
    log::debug("RatingHelper error: {}", e.what());
  }
}

}  // namespace plannora
