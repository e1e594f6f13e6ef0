#pragma once
// The current-class widget's timeline: from the day documents and settings, every entry the
// widget will show from "now" on, one at each moment what it shows changes (now, each class
// start and end, the end of the day, and the next day's start when the app left a next-day
// document). The system switches entries at their dates and asks again after the last one.
//
// Gaps between classes: "before" when no class of the day has ended yet, otherwise "free" when
// the gap from the last ended class to the next start is longer than 30 minutes, else
// "between". The class that ended before "now" counts too, so a gap after a morning of classes
// is a free period or a short break, never "before"; and the rest of the day then lists only
// the classes still to come.
//
// Lifetime: plain values and functions. Threading: any.
//
//   auto timeline = currentClassTimeline(store, now);   // reload policy at-end
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/date_time.h"
#include "widgets/common/app_group_reader.h"
#include "widgets/common/widget_timeline.h"
#include "widgets/lessonwidgets/current_class_data.h"

namespace plannora::widgets {

inline constexpr long long kGapThresholdSeconds = 1800;

bool hasClassTimes(const CurrentClassItem& item);
// The timed items whose start lies strictly after `item`'s end; all of them without an item or
// with one whose end cannot be read.
std::vector<CurrentClassItem> restOfTodayAfter(const std::optional<CurrentClassItem>& item,
                                               const std::vector<CurrentClassItem>& timed);

std::vector<CurrentClassEntry> currentClassEntriesForDay(const CurrentClassSnapshot& snapshot,
                                                         const CurrentClassSettings& settings, const DateTime& start,
                                                         const std::string& timePattern);
std::vector<CurrentClassEntry> currentClassEntries(const CurrentClassSnapshot& today,
                                                   const std::optional<std::pair<CurrentClassSnapshot, DateTime>>& nextDay,
                                                   const CurrentClassSettings& settings, const DateTime& now);

// The sample of the widget gallery and previews, around `now`.
CurrentClassEntry currentClassPlaceholderEntry(const DateTime& now);

// Reads the store (today, settings, next day, in that order) and builds the entries; a preview
// gets the placeholder alone.
Timeline<CurrentClassEntry> currentClassTimeline(const AppGroupReader& store, const DateTime& now,
                                                 bool preview = false);

}  // namespace plannora::widgets
