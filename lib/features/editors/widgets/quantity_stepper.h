#pragma once
// QuantityStepper: a number between a minus and a plus button, shown as "<n> min". Plus adds
// the step and minus takes it away, the result kept within the limits; a button at its limit
// does nothing. The shown number starts as the given value kept within the limits.
//
//   QuantityStepper{.value = 60, .step = 5, .lower = 5, .upper = 2880,
//                   .onChanged = [form](int minutes) { form->onExamDurationChange(minutes); }}
//
// Threading: UI loop only.
#include <functional>

#include "platform/ui/widget.h"

namespace plannora {

struct QuantityStepper {
  ui::Key key;
  int value = 0;
  int step = 1;
  int lower = 0;
  int upper = 100;
  std::function<void(int)> onChanged;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
