#pragma once
// CustomSliderViewV3: the task's completion slider (0-100 %): a rounded track, a fill that
// turns green at 100, and a thumb (hidden at exactly 100). A tap sets the value to where it
// lands, a horizontal drag moves it; the owner hears of the value once the finger has rested
// for 100 ms (a drag reports once, after its last move), through onChanged.
//
// Lifecycle of the state:
//   initState        the value is the widget's, clamped to 0-100
//   didUpdateWidget  a different widget value replaces the state's (clamped); the same value
//                    keeps the state's own, possibly dragged, one
//   dispose          a report not yet sent is dropped with the debounce timer
//
//   CustomSliderViewV3{.value = task.percentage * 100, .onChanged = savePercentage}
//
// Threading: UI loop only; the report runs on the loop's clock.
#include <functional>

#include "lib/model/core/debouncer.h"
#include "platform/ui/state.h"

namespace plannora {

class CustomSliderViewV3State;

struct CustomSliderViewV3 {
  static constexpr double kHeight = 20;
  static constexpr double kThumbSize = 20;
  static constexpr double kMinimumFill = 5;

  ui::Key key;
  double value = 0;  // a percentage
  std::function<void(double)> onChanged;
  bool isReadOnly = false;
  using State = CustomSliderViewV3State;
};

class CustomSliderViewV3State : public ui::State<CustomSliderViewV3> {
 public:
  void initState() override;
  void didUpdateWidget(const CustomSliderViewV3& old) override;
  ui::Widget build(ui::BuildContext& context) override;

  double value() const { return value_; }

 private:
  // Moves the fill to `filledWidth` (clamped to the track) and restarts the report's delay.
  void setFilledWidth(double filledWidth);

  double value_ = 0;
  double trackWidth_ = 0;  // the width of the last layout
  Debouncer debouncer_;
};

}  // namespace plannora
