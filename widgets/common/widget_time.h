#pragma once
// Times as the widget documents write them and as the widgets print them.
//
// parseWidgetDateTime reads, in this order: an internet date-time with fractional seconds and
// an offset or "Z"; the same without fractional seconds; a local "yyyy-MM-ddTHH:mm:ss.SSS"
// (exactly three digits); a local "yyyy-MM-ddTHH:mm:ss". Anything else (a blank instead of
// "T", no seconds, other fraction lengths without an offset) gives nothing.
//
// Clock times are printed with an explicit pattern that travels with the entry it belongs to
// (see TimePattern): nothing is shared or remembered between documents, so one document's
// pattern can never leak into another's texts.
//
// Threading: any (DateFormat serialises its own calls).
//
//   parseWidgetDateTime("2025-03-10T09:00:00");           // 09:00 local
//   formatClockTime(*t, "h.mm a");                        // "9.00 AM"
//   countdownText(start, end, now);                       // "75:00" for a 75-minute class
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/date_time.h"

namespace plannora::widgets {

// The pattern clock times are printed with when a document names none.
inline constexpr std::string_view kDefaultTimePattern = "h.mm a";

std::optional<DateTime> parseWidgetDateTime(std::string_view text);

// "yyyy-MM-dd" (strictly: four, two and two digits of a real date) to local midnight of that
// day (the first moment of the day when midnight falls in a daylight-saving gap); absent,
// empty or unreadable text gives nothing.
std::optional<DateTime> snapshotDayStart(const std::optional<std::string>& day);

// The time in the local zone with an ICU pattern; an empty pattern uses the default.
std::string formatClockTime(const DateTime& time, std::string_view pattern);
// A date in the local zone with an ICU pattern ("EEE d MMM").
std::string formatDate(const DateTime& date, std::string_view pattern);

// The remaining time of [start, end] at `now` as minutes and two-digit seconds, with no hours
// field (minutes run past 59): the whole interval before it starts, "0:00" after it ends.
std::string countdownText(const DateTime& start, const DateTime& end, const DateTime& now);
// The part of [start, end] that has passed at `now`, 0..1; an empty or reversed interval
// counts as over.
double elapsedFraction(const DateTime& start, const DateTime& end, const DateTime& now);

// Whole minutes from `from` to `to`, truncated toward zero, 0 when negative.
long long wholeMinutesBetween(const DateTime& from, const DateTime& to);

}  // namespace plannora::widgets
