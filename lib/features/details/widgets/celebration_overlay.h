#pragma once
// CelebrationOverlay: what plays over the task details page when a task is completed: a burst of
// confetti over the page and the tick animation (kAnimation, our own Lottie drawing) in its
// middle. It plays once and then calls onFinished (after kDuration on the loop's clock).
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
  static constexpr const char* kAnimation = "assets/animations/Animation.json";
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
