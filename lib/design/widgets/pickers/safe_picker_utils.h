#pragma once
// SafePickerUtils: opens the platform's date and time dialogs for the picker fields and hands
// the picked value back. Each operation completes with the picked date-time, or nothing when
// the dialog was dismissed or the context is no longer mounted; after a pick, while the
// context is mounted, onChanged and then onConfirm receive the value.
//
// A time pick keeps the calendar day of the current value (or today) and replaces hour and
// minute (seconds and below zero). The time dialog's clock is forced: 24-hour for
// showSafeTimePicker, 12-hour for showSafeTime12hPicker, whatever the device uses.
//
//   std::optional<DateTime> day = co_await SafePickerUtils::showSafeDatePicker(
//       context(), value, today, SafePickerUtils::defaultLastDate(today));
//
// Threading: UI loop only. Await from a task owned by the context's state (State::launch), so
// the context is alive whenever the task resumes.
#include <functional>
#include <optional>

#include "platform/core/date_time.h"
#include "platform/core/task.h"
#include "platform/ui/build_context.h"

namespace plannora {

class SafePickerUtils {
 public:
  using Callback = std::function<void(const DateTime&)>;

  static Task<std::optional<DateTime>> showSafeDatePicker(ui::BuildContext& context, std::optional<DateTime> current,
                                                          DateTime firstDate, DateTime lastDate, Callback onChanged = {},
                                                          Callback onConfirm = {});
  static Task<std::optional<DateTime>> showSafeTime12hPicker(ui::BuildContext& context, std::optional<DateTime> current,
                                                             Callback onChanged = {}, Callback onConfirm = {});
  static Task<std::optional<DateTime>> showSafeTimePicker(ui::BuildContext& context, std::optional<DateTime> current,
                                                          Callback onChanged, Callback onConfirm);

  // The last selectable day by default: the same day of the month 18 months after `today`,
  // or the last day of that month when it is shorter (31 August gives the end of February).
  static DateTime defaultLastDate(const DateTime& today);
  // `base`'s calendar day at hour:minute.
  static DateTime onDayOf(const DateTime& base, int hour, int minute);

 private:
  static Task<std::optional<DateTime>> showNativeTimePicker(ui::BuildContext& context, std::optional<DateTime> current,
                                                            bool use24HourFormat, Callback onChanged, Callback onConfirm);
};

}  // namespace plannora
