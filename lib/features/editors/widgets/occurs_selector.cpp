/*
 * Builds a single-choice chip row over occurrence models, falling back to a default list and
 * title, and turns the model's none value into the chip view's empty selection.
 */
#include "lib/features/editors/widgets/occurs_selector.h"

#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "platform/ui/focus.h"

namespace plannora {

using namespace ui;

// Filters by value, so the entries keep the order they have in generalOccurrenceList.
std::vector<GeneralOccurrenceModel> onceOrRepeatingOccurrences() {
  std::vector<GeneralOccurrenceModel> out;
  for (const auto& o : generalOccurrenceList())
    if (o.value != GeneralOccurrenceListEnum::rotational) out.push_back(o);
  return out;
}

Widget OccursAndTimesViewV3::build(BuildContext&) const {
  auto report = onChanged;
  return ChoiceChipViewV3<GeneralOccurrenceModel>{
      .key = ValueKey<std::string>("occurs"),
      .options = options.empty() ? onceOrRepeatingOccurrences() : options,
      .selectedOption = selectedOption.value == GeneralOccurrenceListEnum::none ? std::nullopt
                                                                                : std::optional(selectedOption),
      .onChanged = report ? std::function<void(const GeneralOccurrenceModel&)>{[report](const GeneralOccurrenceModel& o) {
        // Comes before the report, so whatever the host does in its callback starts with the focus
        // already dropped.
        unfocusAll();
        report(o);
      }}
                          : std::function<void(const GeneralOccurrenceModel&)>{},
      .title = title.empty() ? std::string("OCCURS") : title,
      .itemViewType = ItemViewType::five,
      .validator = validator,
      .hint = "Select"};
}

}  // namespace plannora
