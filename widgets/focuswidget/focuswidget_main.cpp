// focuswidget: the focus-timer widget as a program. See widgets/common/widget_command_line.h.
#include <boost/json.hpp>

#include "widgets/common/widget_command_line.h"
#include "widgets/focuswidget/counter_widget.h"

using namespace plannora;
using namespace plannora::widgets;

namespace {

// Medium is refused before the data directory is touched. Both output forms then come from one
// timeline, so for the same data and time the JSON and the drawn view describe the same entries;
// the view shows the first of them.
WidgetOutput run(const WidgetCommandLine& commandLine) {
  if (commandLine.family == WidgetFamily::medium)
    throw WidgetUsageError("the focus-timer widget comes in small and large only");
  auto dir = DataDir::at(commandLine.dataDir);
  // When DataDir::at gives no directory the run goes on with a reader over nullptr instead of
  // stopping with an error.
  const AppGroupReader store = dir ? AppGroupReader::open(*dir) : AppGroupReader(nullptr);
  const auto timeline = makeCounterTimeline(loadCounterEntry(store, commandLine.now()));
  if (commandLine.timeline) {
    boost::json::array entries;
    for (const auto& e : timeline.entries) {
      boost::json::object o{{"date", e.date.toIso8601String()}, {"progress", e.progress},
                            {"timerText", e.timerText},         {"theme", e.theme},
                            {"timerState", e.timerState},       {"pomodoroMode", e.pomodoroMode},
                            {"totalSeconds", e.totalSeconds},   {"running", e.isRunning()}};
      // The key is written even without an end time, as null, so the entries have the same set of
      // keys.
      o["endAt"] = e.endAt ? boost::json::value(e.endAt->toIso8601String()) : boost::json::value(nullptr);
      entries.push_back(std::move(o));
    }
    return boost::json::serialize(boost::json::object{
        {"kind", kCounterWidgetKind}, {"policy", reloadPolicyName(timeline.policy)}, {"entries", entries}});
  }
  // front() needs a non-empty list, so this relies on makeCounterTimeline returning at least one
  // entry.
  return counterWidgetView(timeline.entries.front(), commandLine.family);
}

}  // namespace

int main(int argc, char** argv) {
  return runWidgetProgram(
      argc, argv,
      "focuswidget --data-dir D [--family small|large | --families F,F] [--at T] [--timeline] [--format html|text]",
      run);
}
