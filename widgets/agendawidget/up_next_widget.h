#pragma once
// The next-task widget ("UpNextWidget", small only): a fixed label, the title of the student's
// next task in title case and a time text, both prepared by the app's dashboard as two plain
// strings in the app-group store. No date arithmetic, no button, no tap link (a tap opens the
// app in the default way).
//
// Lifetime: plain values and functions. Threading: any.
//
//   auto entry = loadUpNextEntry(AppGroupReader::open(dir), now);
//   View v = upNextWidgetView(entry);
#include <string>
#include <string_view>

#include "platform/core/date_time.h"
#include "widgets/common/app_group_reader.h"
#include "widgets/common/widget_timeline.h"
#include "widgets/common/widget_view.h"

namespace plannora::widgets {

inline constexpr std::string_view kUpNextWidgetKind = "UpNextWidget";
inline constexpr std::string_view kNoUpcomingTask = "No upcoming task.";

struct UpNextTaskEntry {
  std::string title;
  std::string time;
  std::string label = "UP NEXT";
  DateTime date;
  bool operator==(const UpNextTaskEntry&) const = default;
};

UpNextTaskEntry upNextPlaceholderEntry(const DateTime& now);
// "_upnextTitle" and "_upnextTime" (missing: empty); an empty title reads "No upcoming task.".
UpNextTaskEntry loadUpNextEntry(const AppGroupReader& store, const DateTime& now);
// One entry, reload policy at-end.
Timeline<UpNextTaskEntry> upNextTimeline(const AppGroupReader& store, const DateTime& now);

// The first letter of every blank-separated word upper-cased, the rest lower-cased
// ("finish LAB report" -> "Finish Lab Report").
std::string titleCased(std::string_view text);

// The title in title case, except the "No upcoming task." sentence, which stays as written.
View upNextWidgetView(const UpNextTaskEntry& entry);

}  // namespace plannora::widgets
