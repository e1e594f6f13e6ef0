// lessonwidgets: the current-class widget (the default kind, "UpNextClassWidgetV2") and the
// today-at-a-glance widget (--kind glance, "GlanceWidget") as a program. See
// widgets/common/widget_command_line.h; --kind preview draws the current-class gallery sample, and
// --kind live-activity --payload JSON [--stale] the class Live Activity for the channel's "sync"
// payload.
#include <boost/json.hpp>

#include "widgets/common/strict_json.h"
#include "widgets/common/widget_command_line.h"
#include "widgets/lessonwidgets/class_live_activity.h"
#include "widgets/lessonwidgets/current_class_timeline.h"
#include "widgets/lessonwidgets/current_class_views.h"
#include "widgets/lessonwidgets/glance_views.h"

using namespace plannora;
using namespace plannora::widgets;

namespace {

// Gives both widgets' timelines the same outer shape: kind, reload policy and entries. Only the
// entries differ in form, and each caller builds its own.
std::string timelineJson(std::string_view kind, ReloadPolicy policy, boost::json::array entries) {
  return boost::json::serialize(boost::json::object{
      {"kind", kind}, {"policy", reloadPolicyName(policy)}, {"entries", std::move(entries)}});
}

// The timeline is built the same way in both modes. With the timeline flag every entry is written
// as JSON, its date in local time; otherwise one entry is drawn.
WidgetOutput runGlance(const WidgetCommandLine& commandLine, const AppGroupReader& store) {
  const auto timeline = glanceTimeline(store, commandLine.now());
  if (commandLine.timeline) {
    boost::json::array entries;
    for (const auto& e : timeline.entries)
      entries.push_back(boost::json::object{{"date", e.date.toLocal().toIso8601String()},
                                            {"snapshot", e.snapshot.toJson()},
                                            {"appearance", e.settings.appearance},
                                            {"appTheme", e.settings.appTheme}});
    return timelineJson(kGlanceWidgetKind, timeline.policy, std::move(entries));
  }
  // The first entry is the one dated now or relabelled up to now, so it is what the widget shows
  // at that moment. front() needs a non-empty timeline.
  return glanceWidgetView(timeline.entries.front(), commandLine.family);
}

// Preview and normal runs differ only in the flag passed to currentClassTimeline; output mode,
// family and colour scheme are handled alike.
WidgetOutput runCurrentClass(const WidgetCommandLine& commandLine, const AppGroupReader& store, bool preview) {
  const auto timeline = currentClassTimeline(store, commandLine.now(), preview);
  if (commandLine.timeline) {
    boost::json::array entries;
    for (const auto& e : timeline.entries) entries.push_back(e.toJson());
    return timelineJson(kCurrentClassWidgetKind, timeline.policy, std::move(entries));
  }
  // The colour scheme is read on every drawing, from the same settings the glance widget uses.
  const ColorScheme scheme = resolveWidgetColorScheme(loadGlanceDisplaySettings(store));
  return currentClassWidgetView(timeline.entries.front(), commandLine.family, scheme);
}

// Turns one command line into one output. Both widgets answer to a short name and to their own
// widget kind, and an empty kind means the current class. Each call draws the single family in
// commandLine.family.
WidgetOutput run(const WidgetCommandLine& commandLine) {
  auto dir = DataDir::at(commandLine.dataDir);
  // Without a usable data directory the run goes on with a reader that has no store behind it,
  // instead of ending here.
  const AppGroupReader store = dir ? AppGroupReader::open(*dir) : AppGroupReader(nullptr);
  if (commandLine.kind == "glance" || commandLine.kind == kGlanceWidgetKind) return runGlance(commandLine, store);
  if (commandLine.kind.empty() || commandLine.kind == "current" || commandLine.kind == kCurrentClassWidgetKind)
    return runCurrentClass(commandLine, store, false);
  if (commandLine.kind == "preview") return runCurrentClass(commandLine, store, true);
  // Works from the payload alone: the store, the family and the timeline flag play no part in this
  // branch.
  if (commandLine.kind == "live-activity") {
    const auto [attributes, state] = classActivityFromSyncPayload(parseDocument(commandLine.payload));
    return classLiveActivityView(attributes, state, commandLine.stale, commandLine.now());
  }
  // Reached only when no kind above matched, so a new kind needs its branch before this line.
  throw WidgetUsageError("unknown kind: " + commandLine.kind + " (current, glance or preview)");
}

}  // namespace

// Hands over run as the callback and does nothing else itself. The usage text is written by hand,
// so a new option or kind has to be added here as well as in run.
int main(int argc, char** argv) {
  return runWidgetProgram(argc, argv,
                          "lessonwidgets --data-dir D [--family small|medium|large | --families F,F] "
                          "[--at 2025-03-10T09:30] "
                          "[--kind current|glance|preview|live-activity] [--timeline] [--format html|text] "
                          "[--payload JSON] [--stale]",
                          run);
}
