#pragma once
// The today-at-a-glance widget ("GlanceWidget", small, medium and large): the next rows of the
// day with a footer of counts (small), the status columns (medium), up to five rows with a
// "more" line and a footer note (large), or the empty card.
//
// A tap opens the app's day schedule (the link type "current_class_today_schedule"): the link
// type "today_schedule" would open the app without going anywhere, as the app knows no such
// type.
//
// Lifetime: plain functions. Threading: any.
//
//   View v = glanceWidgetView(entry, WidgetFamily::medium);
#include <string_view>

#include "widgets/common/widget_view.h"
#include "widgets/lessonwidgets/glance_data.h"

namespace plannora::widgets {

inline constexpr std::string_view kGlanceWidgetKind = "GlanceWidget";
inline constexpr std::string_view kGlanceDisplayName = "Today at a Glance";
inline constexpr std::string_view kGlanceDescription = "Today's classes, exams and tasks in one view.";

std::string glanceTapURL();
View glanceWidgetView(const GlanceTimelineEntry& entry, WidgetFamily family);

}  // namespace plannora::widgets
