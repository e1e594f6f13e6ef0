// agendawidget: the next-task widget as a program. See widgets/common/widget_command_line.h.
#include <cstdio>

#include <boost/json.hpp>

#include "widgets/agendawidget/up_next_widget.h"
#include "widgets/common/widget_command_line.h"

using namespace plannora;
using namespace plannora::widgets;

namespace {

int run(const WidgetCommandLine& commandLine) {
  auto dir = DataDir::at(commandLine.dataDir);
  const AppGroupReader store = dir ? AppGroupReader::open(*dir) : AppGroupReader(nullptr);
  const auto timeline = upNextTimeline(store, commandLine.now());
  if (commandLine.timeline) {
    boost::json::array entries;
    for (const auto& e : timeline.entries)
      entries.push_back(boost::json::object{
          {"date", e.date.toIso8601String()}, {"label", e.label}, {"title", e.title}, {"time", e.time}});
    std::puts(boost::json::serialize(boost::json::object{
        {"kind", kUpNextWidgetKind}, {"policy", reloadPolicyName(timeline.policy)}, {"entries", entries}}).c_str());
    return 0;
  }
  const View view = upNextWidgetView(timeline.entries.front());
  std::fputs((commandLine.textFormat ? outline(view) : renderHtml(view) + "\n").c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return runWidgetProgram(argc, argv, "agendawidget --data-dir D [--at T] [--timeline] [--format html|text]", run);
}
