#pragma once
// The current-class widget ("UpNextClassWidgetV2", small, medium and large): the class in
// progress or the next one with room, teacher, time left and a live progress bar, what comes
// next, the rest of the day and a hand-in reminder; the empty card for "none", "holiday" and
// "weekend"; and the links a tap opens.
//
// Clock times print with the entry's own time pattern. The colour scheme comes from the app's
// widget settings and theme (resolveWidgetColorScheme), never from the phone.
//
// Lifetime: plain functions. Threading: any.
//
//   View v = currentClassWidgetView(entry, WidgetFamily::medium, ColorScheme::light);
#include <optional>
#include <string>
#include <string_view>

#include "widgets/common/widget_color.h"
#include "widgets/common/widget_view.h"
#include "widgets/lessonwidgets/current_class_data.h"

namespace plannora::widgets {

inline constexpr std::string_view kCurrentClassWidgetKind = "UpNextClassWidgetV2";
inline constexpr std::string_view kCurrentClassDisplayName = "Current Class";
inline constexpr std::string_view kCurrentClassDescription = "See the class you're in, minutes left, and what's next.";

enum class V2TimeRemainingStyle { compactWithNext, endTimeSummary };

// "class_detail" with an item that has an id: the class detail; anything else: the day's
// schedule.
std::string widgetTapURL(std::string_view target, const std::optional<CurrentClassItem>& item);
std::string kindWord(CurrentClassPhase phase);
std::optional<std::string> headerDetailText(const CurrentClassEntry& entry, bool compact);
std::string headlineDetails(const CurrentClassEntry& entry, const CurrentClassItem& item, bool showTeacherInline);
std::string emptyPhaseMessage(const CurrentClassEntry& entry);
// The line under the headline; nothing when it has no text.
std::optional<std::string> timeRemainingText(const CurrentClassEntry& entry, V2TimeRemainingStyle style);

View currentClassWidgetView(const CurrentClassEntry& entry, WidgetFamily family, ColorScheme scheme);

}  // namespace plannora::widgets
