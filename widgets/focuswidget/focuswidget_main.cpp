// focuswidget: the focus-timer widget as a program. See widgets/common/widget_command_line.h.
#include <cstdio>

#include <boost/json.hpp>

#include "widgets/common/widget_command_line.h"
#include "widgets/focuswidget/counter_widget.h"

using namespace plannora;
using namespace plannora::widgets;

namespace {

int run(const WidgetCommandLine& commandLine) {
  if (commandLine.family == WidgetFamily::medium) {
    std::fputs("the focus-timer widget comes in small and large only\n", stderr);
    return 2;
  }
  auto dir = DataDir::at(commandLine.dataDir);
  const AppGroupReader store = dir ? AppGroupReader::open(*dir) : AppGroupReader(nullptr);
  const auto timeline = makeCounterTimeline(loadCounterEntry(store, commandLine.now()));
  if (commandLine.timeline) {
    boost::json::array entries;
    for (const auto& e : timeline.entries) {
      boost::json::object o{{"date", e.date.toIso8601String()}, {"progress", e.progress},
                            {"timerText", e.timerText},         {"theme", e.theme},
                            {"timerState", e.timerState},       {"pomodoroMode", e.pomodoroMode},
                            {"totalSeconds", e.totalSeconds},   {"running", e.isRunning()}};
      o["endAt"] = e.endAt ? boost::json::value(e.endAt->toIso8601String()) : boost::json::value(nullptr);
      entries.push_back(std::move(o));
    }
    std::puts(boost::json::serialize(boost::json::object{
        {"kind", kCounterWidgetKind}, {"policy", reloadPolicyName(timeline.policy)}, {"entries", entries}}).c_str());
    return 0;
  }
  const View view = counterWidgetView(timeline.entries.front(), commandLine.family);
  std::fputs((commandLine.textFormat ? outline(view) : renderHtml(view) + "\n").c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return runWidgetProgram(
      argc, argv, "focuswidget --data-dir D [--family small|large] [--at T] [--timeline] [--format html|text]", run);
}
