#pragma once
// HolidayDatePicker: the date-range field of the holiday forms — preset chips "1 day",
// "1 week", "2 weeks", "Custom", then START and END date fields ("E, d MMM"), the end editable
// only in "Custom", and the length text below. The rules are HolidayDateRange's.
//
// It starts from the given dates (both or none: today as "1 day") and reports (start, end)
// after its first frame and after every change.
//
//   HolidayDatePicker{.initialStart = start, .initialEnd = end,
//                     .onChanged = [form](const DateTime& s, const DateTime& e) { ... }}
//
// Lifetime: keeps its mode and dates in its own state. Threading: UI loop only.
#include <functional>
#include <optional>

#include "lib/features/editors/holiday_date_range.h"
#include "platform/ui/state.h"

namespace plannora {

class HolidayDatePickerState;
struct HolidayDatePicker {
  ui::Key key;
  std::optional<DateTime> initialStart;
  std::optional<DateTime> initialEnd;
  std::function<void(const DateTime& start, const DateTime& end)> onChanged;
  using State = HolidayDatePickerState;
};

class HolidayDatePickerState : public ui::State<HolidayDatePicker> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;
  const HolidayDateRange& range() const { return range_; }

 private:
  void apply(HolidayDateRange next);
  void report();

  HolidayDateRange range_;
  int generation_ = 0;  // re-creates the date fields when a preset moves their values
};

}  // namespace plannora
