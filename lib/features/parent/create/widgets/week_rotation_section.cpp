/*
 * Turns the form's slots into editable time ranges per rotation week, draws a card for each week,
 * and reports edits back as a fresh slot list. weeks_ is the working copy: initState fills it from
 * the widget, and weekCard draws from it. The taps change it and then call changed(), which
 * rebuilds the list for the form and asks for a redraw. weeks_ and widget().weeks are matched by
 * index, while the ranges inside a week are found by id, because their positions shift when one is
 * removed.
 */
#include "lib/features/parent/create/widgets/week_rotation_section.h"

#include <algorithm>

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/features/parent/create/screens/create_form_page.h"
#include "lib/features/parent/create/widgets/class_slot_card.h"
#include "lib/features/parent/create/widgets/create_form_widgets.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/toggles.h"

namespace plannora {

using namespace ui;

namespace {

// Reverse lookup: tries the wire text of each repeat day until one matches. An unknown text gives
// nothing, and initState then leaves that day out of the range.
std::optional<RepeatDay> dayOfWire(const std::string& wire) {
  for (RepeatDay d : kRepeatDays)
    if (repeatDayWire(d) == wire) return d;
  return std::nullopt;
}

// Only the local hour and minute are kept; the date of the slot is dropped.
TimeOfDay timeOr(const std::optional<DateTime>& t, TimeOfDay fallback) {
  if (!t) return fallback;
  const DateTime local = t->toLocal();
  return {local.hour(), local.minute()};
}

}  // namespace

// Groups the slots by week through their type. A slot whose type matches no week is not copied, so
// it is also missing from the list that the first change sends.
void WeekRotationSectionState::initState() {
  const WeekRotationSection& w = widget();
  for (const auto& week : w.weeks) {
    Week state;
    for (const RotationalDate& slot : w.slots) {
      if (slot.type != week.value) continue;
      // Ids count from 1 in slot order: the first range of a week gets 0 + 1 = 1, the second 2.
      Range range{.id = static_cast<int>(state.ranges.size()) + 1,
                  .start = timeOr(slot.startTime, w.startTime),
                  .end = timeOr(slot.endTime, w.endTime)};
      for (const std::string& day : slot.days)
        if (auto d = dayOfWire(day)) range.days.insert(*d);
      state.ranges.push_back(std::move(range));
    }
    state.on = !state.ranges.empty();
    // An off week still gets one range, so its card has something to edit once switched on. It has
    // no day, so changed() leaves it out until one is chosen.
    if (state.ranges.empty()) state.ranges.push_back(Range{.id = 1, .start = w.startTime, .end = w.endTime});
    weeks_.push_back(std::move(state));
  }
}

void WeekRotationSectionState::didUpdateWidget(const WeekRotationSection& old) {
  const WeekRotationSection& w = widget();
  // Rebuilds of the parent that leave the form's times alone must not touch the ranges here.
  if (old.startTime == w.startTime && old.endTime == w.endTime) return;
  // Only weeks still off change, and they send nothing: the form's slots stay as they are.
  for (Week& week : weeks_) {
    if (week.on) continue;
    // A range with days keeps its times, so a week that was filled in and then switched off comes
    // back as it was.
    for (Range& range : week.ranges)
      if (range.days.empty()) range.start = w.startTime, range.end = w.endTime;
  }
}

// Builds the complete list anew each time rather than a difference, so switching a week off simply
// makes its slots disappear from the result while its ranges stay in weeks_.
void WeekRotationSectionState::changed() {
  std::vector<RotationalDate> out;
  // One date is taken for the whole list, so its slots cannot straddle midnight. When slots are
  // read back, initState looks only at the time of day.
  const DateTime today = DateTime::now();
  // Both lengths are checked because weeks_ was sized from an earlier widget and the type is read
  // from the current one.
  for (std::size_t i = 0; i < weeks_.size() && i < widget().weeks.size(); ++i) {
    if (!weeks_[i].on) continue;
    for (const Range& range : weeks_[i].ranges) {
      if (range.days.empty()) continue;
      out.push_back(RotationalDate{.type = widget().weeks[i].value,
                                   .days = repeatDayWires({range.days.begin(), range.days.end()}),
                                   .startTime = atTime(today, range.start),
                                   .endTime = atTime(today, range.end)});
    }
  }
  if (widget().onChanged) widget().onChanged(std::move(out));
  // The form's callback has run by now and may have taken this section off the page, so mounted()
  // is asked after it.
  if (mounted()) setState();
}

// Launched by this state, which cancels it on dispose: `this` is alive whenever it resumes.
Task<void> WeekRotationSectionState::pickTime(BuildContext* context, std::size_t week, int range, bool start) {
  TimeOfDay current;
  for (const Range& r : weeks_[week].ranges)
    if (r.id == range) current = start ? r.start : r.end;
  auto picking = CreateFormHelpers::pickTime(*context, current);
  const std::optional<TimeOfDay> picked = co_await std::move(picking);
  // Closing the picker without a time changes nothing and does not notify the form.
  if (!picked) co_return;
  // The range is searched again by id, because taps during the wait may have removed it or moved
  // the others. If it is gone, no time is written.
  for (Range& r : weeks_[week].ranges)
    if (r.id == range) (start ? r.start : r.end) = *picked;
  changed();
}

// Reads weeks_ and widget().weeks at the same index without a check, so both must have the same
// length while this state lives.
Widget WeekRotationSectionState::weekCard(BuildContext& context, std::size_t index) {
  const ParentPortalColors& c = parentPortalColors(context);
  Week& week = weeks_[index];
  const std::string label = widget().weeks[index].label;
  std::vector<Widget> children{Row{.children = {Expanded{.child = Text{.data = label, .style = poppinsSemiBold15(context).merge({.color = c.ink})}},
                                                Semantics{.label = label,
                                                          .child = Switch{.value = week.on,
                                                                          .onChanged = [this, index](bool on) {
                                                                            weeks_[index].on = on;
                                                                            changed();
                                                                          },
                                                                          .activeColor = c.accent}}}}};
  if (week.on) {
    BuildContext* section = &context;
    int number = 0;
    for (const Range& range : week.ranges) {
      // The callbacks capture the id by value: a reference to the range would dangle once the
      // vector grows or shrinks.
      const int id = range.id;
      // The flags follow the order of kRepeatDays, so the chip index handed to onToggle finds its
      // day in the same array.
      std::vector<bool> on;
      for (RepeatDay d : kRepeatDays) on.push_back(range.days.contains(d));
      children.push_back(ClassSlotCard{
          .number = ++number,
          .daysHeading = "Select day",
          .dayChips = RepeatDayChips{.selected = std::move(on),
                                     .onToggle = [this, index, id](int day) {
                                       // erase returns how many days it removed. With 1 the day
                                       // was set and is now cleared; with 0 it was not set and is
                                       // inserted.
                                       for (Range& r : weeks_[index].ranges)
                                         if (r.id == id && !r.days.erase(kRepeatDays[day])) r.days.insert(kRepeatDays[day]);
                                       changed();
                                     }},
          .startTime = range.start,
          .endTime = range.end,
          .onPickStart = [this, section, index, id] { launch("week rotation: start", pickTime(section, index, id, true)); },
          .onPickEnd = [this, section, index, id] { launch("week rotation: end", pickTime(section, index, id, false)); },
          .onRemove = [this, index, id] {
            auto& ranges = weeks_[index].ranges;
            // The last range of a week stays, so a card that is switched on has at least one to
            // edit.
            if (ranges.size() > 1) std::erase_if(ranges, [id](const Range& r) { return r.id == id; });
            changed();
          }});
    }
    children.push_back(ClassAddSlotButton{.onTap = [this, index] {
      auto& ranges = weeks_[index].ranges;
      // One more than the last id is unique within the week, since ranges are only appended and
      // ids therefore ascend: after removing 2 from 1, 2, 3 the next is 4. The new range has no
      // day yet, so it is not sent.
      ranges.push_back(Range{.id = ranges.empty() ? 1 : ranges.back().id + 1, .start = {11, 0}, .end = {12, 5}});
      changed();
    }});
  }
  return Container{.padding = EdgeInsets::all(14),
                   .decoration = BoxDecoration{.color = c.surfaceTint, .borderRadius = BorderRadius::circular(16)},
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 10, .children = std::move(children)}};
}

Widget WeekRotationSectionState::build(BuildContext& context) {
  std::vector<Widget> cards;
  for (std::size_t i = 0; i < weeks_.size(); ++i) cards.push_back(weekCard(context, i));
  return Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 12, .children = std::move(cards)};
}

}  // namespace plannora
