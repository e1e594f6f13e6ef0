#pragma once
// WeekSlide: the week view's rows, sliding in from the side of travel when the shown week
// changes (a later week from the right, an earlier one from the left), on the binding's clock.
// The same week again (new entries, a rename) is drawn in place without a run.
//
//   WeekSlide{.week = days.front().date, .child = Column{.children = std::move(dayRows)}}
//
// Lifetime: the run belongs to the state and stops with it. Threading: UI loop only.
#include <memory>
#include <string>

#include "platform/ui/animation_controller.h"
#include "platform/ui/state.h"

namespace plannora {

class WeekSlideState;

struct WeekSlide {
  ui::Key key;
  std::string week;  // the Monday's date text ("yyyy-MM-dd"): ordered as the weeks are
  ui::Widget child;
  using State = WeekSlideState;
};

class WeekSlideState : public ui::State<WeekSlide> {
 public:
  static constexpr Duration kDuration = std::chrono::milliseconds(250);

  void initState() override;
  void didUpdateWidget(const WeekSlide& old) override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  std::unique_ptr<ui::AnimationController> controller_;
  double side_ = 0;  // where the rows come from: +1 the right, -1 the left
};

}  // namespace plannora
