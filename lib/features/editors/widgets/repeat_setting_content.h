#pragma once
// RepeatSettingContent: the repeat panel that sits inside a task or extra-activity form while
// its occurrence is "Repeating". FREQUENCY chips (Daily, Weekly, Monthly), then the chosen
// type's view: weekly adds REPEAT ON weekday chips (ordered from the user's first day of the
// week), monthly adds REPEATS ON, a collapsible grid of the days 1..31 under "The 22nd of every
// month"; each type has its own TIME (unless the host takes times from its own fields), START
// DATE and END DATE. The fields validate with the host form.
//
//   RepeatSettingContent{.cubit = panel, .timeFormat = state.timeFormat,
//                        .firstDayOfWeek = settings.firstDay.value}
//
// Lifetime: the host view owns the panel's state holder (creates it when it starts, closes it
// when disposed) and listens to it. Threading: UI loop only.
#include <functional>
#include <memory>

#include "lib/features/editors/repeat_setting_bottom_sheet_cubit.h"
#include "lib/model/enums/date_format_enum.h"
#include "platform/ui/key.h"
#include "platform/ui/state.h"
#include "platform/ui/widget.h"

namespace plannora {

struct RepeatSettingContent {
  ui::Key key;
  std::shared_ptr<RepeatSettingBottomSheetCubit> cubit;
  TimeFormatEnum timeFormat = TimeFormatEnum::jm;
  DayOfWeekEnum firstDayOfWeek = DayOfWeekEnum::mon;
  bool showTime = true;  // false when the host has time fields of its own
  ui::Widget build(ui::BuildContext& context) const;
};

// The REPEATS ON block of a monthly repeat: a header with the chosen day that opens and closes
// (300 ms, ease in and out) a seven-column grid of the day numbers. It starts closed.
class RepeatMonthDaySectionState;
struct RepeatMonthDaySection {
  ui::Key key;
  int selectedDay = 1;
  std::function<void(int)> onSelect;
  using State = RepeatMonthDaySectionState;
};

class RepeatMonthDaySectionState : public ui::State<RepeatMonthDaySection> {
 public:
  ui::Widget build(ui::BuildContext& context) override;
  bool isOpen() const { return open_; }

 private:
  bool open_ = false;
};

}  // namespace plannora
