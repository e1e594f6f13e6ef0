/*
 * Builds a column of editing cards, one for each weekly slot, and ends it with an add link. It
 * keeps no state of its own: what it shows comes from the slots passed in. Changes to a slot leave
 * through callbacks that carry the slot's index, so the owner must update its list and build
 * again.
 */
#include "lib/features/schedule/widgets/weekly_slot_cards.h"

#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/features/schedule/class_form/class_form_rules.h"
#include "lib/features/schedule/widgets/slot_widgets.h"
#include "platform/ui/flex.h"

namespace plannora {

using namespace ui;

Widget weeklySlotCards(BuildContext& context, const WeeklySlotCards& cards) {
  std::vector<Widget> children;
  for (std::size_t i = 0; i < cards.slots.size(); ++i) {
    const RotationalDate& slot = cards.slots[i];
    const std::string n = std::to_string(i + 1);
    std::function<void()> remove;
    // A lone slot leaves the callback empty, so its title row has no link. The index is captured
    // by value and fits only the list this build was given.
    if (cards.slots.size() > 1) remove = [onRemove = cards.onRemove, i] { onRemove(i); };
    // The day check runs now, on the slot's day count; the validator later returns that stored
    // text whatever it is passed.
    children.push_back(slotCard(
        context,
        {slotTitleRow(context, cards.title + n, std::move(remove), ValueKey<std::string>("slot-remove-" + n)),
         ChoiceChipViewV3<DayOfWeekModel>{
             .key = ValueKey<std::string>("slot-days-" + n),
             .options = cards.weekdays,
             .selectedOptions = slotTickedChips(cards.weekdays, slot.days),
             .isMultiSelect = true,
             .onChanged = [onDayToggled = cards.onDayToggled, i](const DayOfWeekModel& d) {
               onDayToggled(i, dayOfWeekFromWire(wireString(d.value)));
             },
             .title = "REPEAT ON",
             .validator = [failed = class_form_check::days(slot.days.size()).value_or(std::string())](
                              const std::optional<DayOfWeekModel>&) { return failed; }},
         slotTimePair(context, slot.startTime, slot.endTime, cards.timeFormat,
                      [onStart = cards.onStartChanged, i](const DateTime& t) { onStart(i, t); },
                      [onEnd = cards.onEndChanged, i](const DateTime& t) { onEnd(i, t); }, "slot-" + n)}));
  }
  children.push_back(slotLinkButton(context, "+ Add time slot", cards.onAdd, ValueKey<std::string>("slot-add")));
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 12,
                .children = std::move(children)};
}

}  // namespace plannora
