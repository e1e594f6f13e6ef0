#pragma once
// OccursAndTimesViewV3: the OCCURS selector of an entry's repeat pattern, a single-choice row of
// occurrence chips with the hint "Select". Without an options list it offers "Once" and
// "Repeating" (the rotational pattern belongs to classes). Choosing an option first drops the
// keyboard focus, then reports it. Without an onChanged the chips only show the choice.
//
// Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lib/model/records/rotation_schedule_model.h"
#include "platform/ui/key.h"
#include "platform/ui/widget.h"

namespace plannora {

struct OccursAndTimesViewV3 {
  ui::Key key;
  std::string title;  // "OCCURS" when empty
  GeneralOccurrenceModel selectedOption = emptyOccurrence();
  std::vector<GeneralOccurrenceModel> options;
  std::function<void(const GeneralOccurrenceModel&)> onChanged;
  std::function<std::string(const std::optional<GeneralOccurrenceModel>&)> validator;
  ui::Widget build(ui::BuildContext& context) const;
};

// "Once" and "Repeating".
std::vector<GeneralOccurrenceModel> onceOrRepeatingOccurrences();

}  // namespace plannora
