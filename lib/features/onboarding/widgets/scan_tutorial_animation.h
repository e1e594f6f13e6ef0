#pragma once
// ScanTutorialAnimation: the method page's looping demonstration. A scan line sweeps a sample
// timetable every 2.5 s while a 5 s cycle cross-fades the photo ("📸 Snap your timetable") into
// the built week ("✨ Your whole week, built") and back. With reduced motion asked for (the
// media query's disableAnimations) both stand still at 0, showing the photo; they start again
// when the setting is turned off. While another page covers it (TickerMode off) both rest where
// they are and go on when it shows again.
//
// scanTutorialPhotoOpacity(t): the photo layer's opacity at cycle value t (0..1): 1 up to 0.44,
// falling to 0 by 0.54, 0 up to 0.92, rising back to 1 by 1; the week layer is 1 minus that.
//
// Lifetime: the controllers belong to the state and stop in dispose(). Threading: UI loop only.
#include <memory>

#include "platform/ui/animation_controller.h"
#include "platform/ui/state.h"

namespace plannora {

double scanTutorialPhotoOpacity(double t);

class ScanTutorialAnimationState;
struct ScanTutorialAnimation {
  ui::Key key;
  using State = ScanTutorialAnimationState;
};

class ScanTutorialAnimationState : public ui::State<ScanTutorialAnimation> {
 public:
  void initState() override;
  void didChangeDependencies() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;
  bool still() const { return still_; }
  bool resting() const { return resting_; }

 private:
  std::unique_ptr<ui::AnimationController> scanLine_;
  std::unique_ptr<ui::AnimationController> cycle_;
  ListenerId scanListener_ = 0, cycleListener_ = 0;
  bool still_ = false;
  bool resting_ = false;
  bool started_ = false;
};

}  // namespace plannora
