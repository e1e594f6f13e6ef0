// lessonwidgets: the current-class widget (the default kind, "UpNextClassWidgetV2") and the
// today-at-a-glance widget (--kind glance, "GlanceWidget") as a program. See
// widgets/common/widget_command_line.h; --kind preview draws the current-class gallery sample, and
// --kind live-activity --payload JSON [--stale] the class Live Activity for the channel's "sync"
// payload.
#include <cstdio>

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

void print(const WidgetCommandLine& commandLine, const View& view) {
  std::fputs((commandLine.textFormat ? outline(view) : renderHtml(view) + "\n").c_str(), stdout);
}

void printTimeline(std::string_view kind, ReloadPolicy policy, boost::json::array entries) {
  std::puts(boost::json::serialize(boost::json::object{
      {"kind", kind}, {"policy", reloadPolicyName(policy)}, {"entries", std::move(entries)}}).c_str());
}

int runGlance(const WidgetCommandLine& commandLine, const AppGroupReader& store) {
  const auto timeline = glanceTimeline(store, commandLine.now());
  if (commandLine.timeline) {
    boost::json::array entries;
    for (const auto& e : timeline.entries)
      entries.push_back(boost::json::object{{"date", e.date.toLocal().toIso8601String()},
                                            {"snapshot", e.snapshot.toJson()},
                                            {"appearance", e.settings.appearance},
                                            {"appTheme", e.settings.appTheme}});
    printTimeline(kGlanceWidgetKind, timeline.policy, std::move(entries));
    return 0;
  }
  print(commandLine, glanceWidgetView(timeline.entries.front(), commandLine.family));
  return 0;
}

int runCurrentClass(const WidgetCommandLine& commandLine, const AppGroupReader& store, bool preview) {
  const auto timeline = currentClassTimeline(store, commandLine.now(), preview);
  if (commandLine.timeline) {
    boost::json::array entries;
    for (const auto& e : timeline.entries) entries.push_back(e.toJson());
    printTimeline(kCurrentClassWidgetKind, timeline.policy, std::move(entries));
    return 0;
  }
  // The colour scheme is read on every drawing, from the same settings the glance widget uses.
  const ColorScheme scheme = resolveWidgetColorScheme(loadGlanceDisplaySettings(store));
  print(commandLine, currentClassWidgetView(timeline.entries.front(), commandLine.family, scheme));
  return 0;
}

int run(const WidgetCommandLine& commandLine) {
  auto dir = DataDir::at(commandLine.dataDir);
  const AppGroupReader store = dir ? AppGroupReader::open(*dir) : AppGroupReader(nullptr);
  if (commandLine.kind == "glance" || commandLine.kind == kGlanceWidgetKind) return runGlance(commandLine, store);
  if (commandLine.kind.empty() || commandLine.kind == "current" || commandLine.kind == kCurrentClassWidgetKind)
    return runCurrentClass(commandLine, store, false);
  if (commandLine.kind == "preview") return runCurrentClass(commandLine, store, true);
  if (commandLine.kind == "live-activity") {
    const auto [attributes, state] = classActivityFromSyncPayload(parseDocument(commandLine.payload));
    print(commandLine, classLiveActivityView(attributes, state, commandLine.stale, commandLine.now()));
    return 0;
  }
  std::fprintf(stderr, "unknown kind: %s (current, glance or preview)\n", commandLine.kind.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  return runWidgetProgram(argc, argv,
                          "lessonwidgets --data-dir D [--family small|medium|large] [--at 2025-03-10T09:30] "
                          "[--kind current|glance|preview|live-activity] [--timeline] [--format html|text] "
                          "[--payload JSON] [--stale]",
                          run);
}
