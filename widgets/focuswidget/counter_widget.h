#pragma once
// The focus-timer widget ("PomodoroTimerWidgetView", small and large): a ring of the interval
// still remaining, the remaining time, the interval's name and a start/pause button that hands
// the tap to the app through the background intent. The timer runs in the app, which writes a
// few plain values into the app-group store; while an interval runs the widget computes the
// time and ring from the interval's end, one entry a minute, and the page runs the seconds.
//
// Lifetime: plain values and functions. Threading: any.
//
//   auto timeline = makeCounterTimeline(loadCounterEntry(store, now));
//   View v = counterWidgetView(timeline.entries.front(), WidgetFamily::small);
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date_time.h"
#include "widgets/common/app_group_reader.h"
#include "widgets/common/widget_timeline.h"
#include "widgets/common/widget_view.h"

namespace plannora::widgets {

inline constexpr std::string_view kCounterWidgetKind = "PomodoroTimerWidgetView";
inline constexpr std::string_view kTimerClickedUrl = "PomodoroTimerWidgetView://timerClicked";

struct CounterEntry {
  double progress = 1.0;
  std::string timerText = "25:00";
  std::string theme = "light";
  std::string timerState = "focus";
  std::string pomodoroMode = "focus";
  DateTime date;
  std::optional<DateTime> endAt;
  std::int64_t totalSeconds = 0;

  // endAt is present and later than the entry's date.
  bool isRunning() const { return endAt && *endAt > date; }
  bool operator==(const CounterEntry&) const = default;
};

CounterEntry counterPlaceholderEntry(const DateTime& now);
// The stored values as an entry re-timed to `now`.
CounterEntry loadCounterEntry(const AppGroupReader& store, const DateTime& now);
// A running entry re-timed to `t`: remaining seconds rounded up, the text "m:ss" (minutes may
// pass 59), the ring remaining / total (0 when total < 1); otherwise `base` unchanged.
CounterEntry counterEntryAt(const DateTime& t, const CounterEntry& base);
// Running: one entry a minute from the entry's date while before the end, at most 60, reload
// at end; otherwise the single entry, reload never.
Timeline<CounterEntry> makeCounterTimeline(const CounterEntry& entry);
// Appearance "light"/"dark" of the settings document wins; else "_theme", else
// "_currentTheme", else "light".
std::string loadTimerTheme(const AppGroupReader& store);

Color focusModeColor(std::string_view theme);
Color breakModeColor(std::string_view theme);
Color timerModeColor(std::string_view mode, std::string_view theme);
std::vector<Color> focusRingColors(std::string_view theme);
std::vector<Color> breakRingColors(std::string_view theme);
Color timerBackgroundColor(std::string_view theme);

BackgroundIntent timerButtonIntent();
View counterWidgetView(const CounterEntry& entry, WidgetFamily family);

}  // namespace plannora::widgets
