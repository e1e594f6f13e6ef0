#pragma once
// CelebrationOverlay: the confetti shown over the task details page when a task is completed.
// It plays once and then calls onFinished (after kDuration on the loop's clock).
//
//   CelebrationOverlay{.onFinished = [&] { hide(); }}
//
// Lifetime: its timer ends with it. Threading: UI loop only.
#include <functional>

#include "platform/core/timer.h"
#include "platform/ui/state.h"

namespace plannora {

class CelebrationOverlayState;

struct CelebrationOverlay {
  static constexpr Duration kDuration = std::chrono::milliseconds(2600);
  ui::Key key;
  std::function<void()> onFinished;
  using State = CelebrationOverlayState;
};

class CelebrationOverlayState : public ui::State<CelebrationOverlay> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  Timer done_;
};

}  // namespace plannora
