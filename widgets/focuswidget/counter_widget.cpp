/*
 * Turns stored timer values into timeline entries and draws them. loadCounterEntry reads the raw
 * values and passes them through counterEntryAt, which recomputes text and ring while the end is
 * still ahead and otherwise hands the stored values on. makeCounterTimeline repeats that step for
 * each minute, and counterWidgetView renders one entry with colours chosen by mode and theme. No
 * state is kept between calls, so a change in the store shows only after a new load.
 */
#include "widgets/focuswidget/counter_widget.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "widgets/common/strict_json.h"
#include "widgets/common/widget_url.h"

namespace plannora::widgets {
namespace {

// Splits 0xRRGGBB into its bytes: 0x30EAFD becomes 48, 234, 253.
Color hex(int v) { return Color::rgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }
const Color kWhite = hex(0xFFFFFF);
const Color kBlack = hex(0x000000);

// The match is exact and case-sensitive; any other mode, the empty one included, counts as focus.
bool isBreak(std::string_view mode) { return mode == "Short_break" || mode == "long_break"; }

}  // namespace

CounterEntry counterPlaceholderEntry(const DateTime& now) { return {.date = now}; }

std::string loadTimerTheme(const AppGroupReader& store) {
  if (!store.isOpen()) return "light";
  if (auto settings = store.string("_widgetSettingsJson")) {
    try {
      const auto document = parseDocument(*settings);
      auto shared = document.find("shared");
      if (shared != document.end() && shared->value().is_object()) {
        auto appearance = shared->value().get_object().find("appearance");
        if (appearance != shared->value().get_object().end() && appearance->value().is_string()) {
          const std::string_view a = appearance->value().get_string();
          // Any other value, such as "system", falls through to the theme keys. The result is
          // copied because the view points into document, which ends with this block.
          if (a == "light" || a == "dark") return std::string(a);
        }
      }
    } catch (const DocumentError&) {
      // An unreadable settings document leaves the choice to the theme keys.
    }
  }
  // Returned unchecked: the colour functions give names they don't know a default.
  if (auto theme = store.string("_theme")) return *theme;
  if (auto theme = store.string("_currentTheme")) return *theme;
  return "light";
}

CounterEntry loadCounterEntry(const AppGroupReader& store, const DateTime& now) {
  CounterEntry base = counterPlaceholderEntry(now);
  if (store.isOpen()) {
    base.timerText = store.string("_timerValue").value_or("25:00");
    // An open store without this key gives an empty ring, while a closed store keeps the
    // placeholder's full one.
    base.progress = store.number("_timerPercentageIOS").value_or(0);
    base.timerState = store.string("_timerStatus").value_or("focus");
    base.pomodoroMode = store.string("_pomodoroMode").value_or("focus");
    const double endMs = store.number("_sessionEndAtMs").value_or(0);
    // A missing or zero end means no running interval. The upper bound keeps endMs * 1000 below
    // 1e18, which fits in int64; casting a larger or non-finite double could be undefined.
    if (endMs > 0 && std::isfinite(endMs) && endMs < 1e15)
      base.endAt = DateTime::fromMicrosecondsSinceEpoch(static_cast<std::int64_t>(endMs * 1000));
    base.totalSeconds = store.integer("_sessionTotalSeconds").value_or(0);
    base.theme = loadTimerTheme(store);
  }
  return counterEntryAt(now, base);
}

CounterEntry counterEntryAt(const DateTime& t, const CounterEntry& base) {
  // The unchanged entry keeps its own date too, not t.
  if (!base.endAt || !(*base.endAt > t)) return base;
  const auto micros = base.endAt->difference(t).count();
  // The difference is positive here, so this rounds up: 1,500,000 microseconds give 2 seconds and
  // 1 gives 1. A running entry therefore never reads "0:00".
  const std::int64_t remaining = (micros + 999'999) / 1'000'000;
  CounterEntry e = base;
  e.date = t;
  // Avoids dividing by zero when no total is stored. With 630 of 1500 seconds left the ring is
  // 0.42; the clamp covers an end further away than the total.
  e.progress = base.totalSeconds < 1 ? 0
                                     : std::clamp(static_cast<double>(remaining) / static_cast<double>(base.totalSeconds),
                                                  0.0, 1.0);
  e.timerText = fmt::format("{}:{:02}", remaining / 60, remaining % 60);
  return e;
}

Timeline<CounterEntry> makeCounterTimeline(const CounterEntry& entry) {
  if (!entry.isRunning()) return {.entries = {entry}, .policy = ReloadPolicy::never};
  Timeline<CounterEntry> timeline{.policy = ReloadPolicy::atEnd};
  DateTime t = entry.date;
  // The end is tested after t moves on, so the first entry is always added and none falls on or
  // after the end. With 10:30 left, minutes 0 to 10 give 11 entries; a 90-minute interval stops at
  // minute 59 and relies on the reload at the end.
  while (timeline.entries.size() < 60) {
    timeline.entries.push_back(counterEntryAt(t, entry));
    t = t.add(std::chrono::seconds(60));
    if (!(t < *entry.endAt)) break;
  }
  return timeline;
}

Color focusModeColor(std::string_view theme) {
  if (theme == "light") return hex(0x30EAFD);
  if (theme == "dark") return hex(0x94FEFF);
  if (theme == "splash" || theme == "aura" || theme == "fire") return kWhite;
  if (theme == "wave") return kBlack;
  return hex(0x30EAFD);
}

Color breakModeColor(std::string_view theme) {
  if (theme == "light") return hex(0x37FD54);
  if (theme == "dark") return hex(0x36FD54);
  if (theme == "splash" || theme == "aura" || theme == "fire") return kWhite;
  if (theme == "wave") return kBlack;
  // An unknown theme gets the same colour here as in focus mode, not the light theme's break
  // green.
  return hex(0x30EAFD);
}

Color timerModeColor(std::string_view mode, std::string_view theme) {
  return isBreak(mode) ? breakModeColor(theme) : focusModeColor(theme);
}

// Both ring functions must return at least two colours in every branch, since counterWidgetView
// reads [0] and [1] unchecked.
std::vector<Color> focusRingColors(std::string_view theme) {
  if (theme == "dark") return {hex(0x26C4C4), hex(0x1279B9)};
  if (theme == "splash") return {hex(0x125820), hex(0x42E064)};
  if (theme == "aura") return {hex(0xA0C4FE), hex(0x8AF2FB)};
  if (theme == "fire") return {hex(0xFCF7F9), hex(0xFD94B7)};
  if (theme == "wave") return {hex(0x333434), hex(0x040909)};
  return {hex(0x31EEFF), hex(0x137EBA)};
}

std::vector<Color> breakRingColors(std::string_view theme) {
  if (theme == "dark") return {hex(0xC7D1CA), hex(0x2D9107)};
  if (theme == "splash") return {hex(0xD1E5E3), hex(0x69D4E5)};
  if (theme == "aura") return {hex(0x1C1E62), hex(0x3131B5)};
  if (theme == "fire") return {hex(0xE8F3F8), hex(0x98D8E9)};
  if (theme == "wave") return {hex(0x093F06), hex(0x00FE59)};
  return {hex(0xD4FAD8), hex(0x3DE055)};
}

Color timerBackgroundColor(std::string_view theme) {
  if (theme == "dark" || theme == "splash" || theme == "aura" || theme == "fire" || theme == "wave")
    return hex(0x1E2439);
  return kWhite;
}

BackgroundIntent timerButtonIntent() { return BackgroundIntent(std::string(kTimerClickedUrl), std::string(kAppGroupId)); }

View counterWidgetView(const CounterEntry& entry, WidgetFamily family) {
  const bool large = family == WidgetFamily::large;
  const double diameter = large ? 300 : 130, lineWidth = large ? 16 : 10;
  const Color mode = timerModeColor(entry.pomodoroMode, entry.theme);
  const auto ringColors = isBreak(entry.pomodoroMode) ? breakRingColors(entry.theme) : focusRingColors(entry.theme);
  // Stored progress reaches this point unclamped when no interval is running.
  const double progress = std::clamp(entry.progress, 0.0, 1.0);

  View track = ring(Color{201 / 255.0, 201 / 255.0, 201 / 255.0, 0.3}, lineWidth, diameter);
  View arc;
  arc.role = "progress-ring";
  arc.attributes = {{"data-value", fmt::format("{:.3f}", progress)}};
  // The gradient runs to the progress angle, 42.0% for 0.42, and "transparent 0" then cuts it off
  // sharply. The mask hides the middle to leave a ring: its inner radius is 130 / 2 - 10 = 55 px
  // when small and 300 / 2 - 16 = 134 px when large.
  arc.style = {{"border-radius", "50%"},
               {"background", fmt::format("conic-gradient(from 0deg, {} 0%, {} {:.1f}%, transparent 0)",
                                          ringColors[0].css(), ringColors[1].css(), progress * 100)},
               {"-webkit-mask", fmt::format("radial-gradient(circle, transparent {}px, #000 {}px)",
                                            diameter / 2 - lineWidth, diameter / 2 - lineWidth)}};
  std::move(arc).frame(diameter, diameter);  // in place

  const TextRun timeStyle{.face = Face::systemHeavy, .size = large ? 56.0 : 28.0, .color = mode, .lineLimit = 1,
                          .monospacedDigits = true};
  View time = entry.isRunning() ? countdown(entry.date, *entry.endAt, entry.date, timeStyle, large ? 180 : 90)
                                        .css("text-align", "center")
                                : text({.text = entry.timerText, .face = timeStyle.face, .size = timeStyle.size,
                                        .color = mode, .lineLimit = 1, .monospacedDigits = true});
  Color buttonFill = mode;
  buttonFill.alpha = 0.15;
  // The intent is the same for pause and play; only the symbol depends on the entry.
  View button = intentButton(
      timerButtonIntent(),
      overlay({circle(buttonFill.css(), large ? 44 : 28),
               symbol(entry.isRunning() ? "pause.fill" : "play.fill", large ? 18 : 11, Face::systemBold, mode)}));
  View labels = vstack(HAlign::center, large ? 6 : 2,
                       {std::move(time),
                        text({.text = entry.timerState, .face = Face::systemMedium, .size = large ? 20.0 : 13.0,
                              .color = mode}),
                        std::move(button).padding(large ? 6 : 4, 0, 0, 0)});
  View content = overlay({std::move(track), std::move(arc), std::move(labels)}).padding(large ? 12 : 4);
  // The scheme follows from the background, so any background other than kWhite is treated as
  // dark.
  return widgetRoot({.kind = std::string(kCounterWidgetKind), .family = family,
                     .scheme = timerBackgroundColor(entry.theme) == kWhite ? ColorScheme::light : ColorScheme::dark,
                     .background = timerBackgroundColor(entry.theme).css(), .url = webAppLink("pomodoro_timer")},
                    std::move(content).css("justify-content", "center"));
}

}  // namespace plannora::widgets
