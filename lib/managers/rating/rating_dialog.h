#pragma once
// The rating dialog: "How happy are you…" with five pictures to choose from. Submit sends the
// choice to analytics (submitRating); 3 to 5 then count as rated (the store review follows),
// 1 or 2 turn the dialog into an apology that offers the support chat. Submit without a choice
// shows "Please select emoji first" and keeps the dialog open. The close icon, "Not Now",
// "Maybe Later" and a tap outside are "later".
//
//   showRatingDialog(context, {.onRated = ..., .onLater = ..., .onNever = ...,
//                              .onSubmit = [](int r) { analytics->submitRating(r); },
//                              .onTalkToSupport = openSupportChat});
//
// Threading: UI loop only.
#include <functional>
#include <optional>

#include "lib/managers/rating/rating_manager.h"
#include "platform/core/task.h"
#include "platform/ui/build_context.h"
#include "platform/ui/state.h"

namespace plannora {

struct RatingDialogActions {
  std::function<void()> onRated;
  std::function<void()> onLater;
  std::function<void()> onNever;
  std::function<void(int rating)> onSubmit;
  std::function<void()> onTalkToSupport;
};

class RatingDialogState;

struct RatingDialog {
  ui::Key key;
  RatingDialogActions actions;
  using State = RatingDialogState;
};

class RatingDialogState : public ui::State<RatingDialog> {
 public:
  ui::Widget build(ui::BuildContext& context) override;
  std::optional<RatingEnum> selected() const { return selected_; }
  bool apologising() const { return apologising_; }

 private:
  ui::Widget ratingBody(ui::BuildContext& context);
  ui::Widget apologyBody(ui::BuildContext& context);
  void submit(ui::BuildContext& context);

  std::optional<RatingEnum> selected_;
  bool apologising_ = false;
};

// Opens the dialog; completes when it closed.
Task<void> showRatingDialog(ui::BuildContext& context, RatingDialogActions actions);

}  // namespace plannora
