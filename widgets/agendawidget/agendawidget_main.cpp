// agendawidget: the next-task widget as a program. See widgets/common/widget_command_line.h.
#include <boost/json.hpp>

#include "widgets/agendawidget/up_next_widget.h"
#include "widgets/common/widget_command_line.h"

using namespace plannora;
using namespace plannora::widgets;

namespace {

// Builds the timeline once and returns either all its entries as JSON or a view of the first one,
// so both outputs rest on the same data.
WidgetOutput run(const WidgetCommandLine& commandLine) {
  auto dir = DataDir::at(commandLine.dataDir);
  // A data directory that cannot be opened does not stop the run; the reader is then made without
  // a store.
  const AppGroupReader store = dir ? AppGroupReader::open(*dir) : AppGroupReader(nullptr);
  const auto timeline = upNextTimeline(store, commandLine.now());
  if (commandLine.timeline) {
    boost::json::array entries;
    for (const auto& e : timeline.entries)
      entries.push_back(boost::json::object{
          {"date", e.date.toIso8601String()}, {"label", e.label}, {"title", e.title}, {"time", e.time}});
    return boost::json::serialize(boost::json::object{
        {"kind", kUpNextWidgetKind}, {"policy", reloadPolicyName(timeline.policy)}, {"entries", entries}});
  }
  // Relies on upNextTimeline returning at least one entry, since front() on an empty list is
  // undefined.
  return upNextWidgetView(timeline.entries.front());
}

}  // namespace

int main(int argc, char** argv) {
  return runWidgetProgram(argc, argv, "agendawidget --data-dir D [--at T] [--timeline] [--format html|text]", run);
}
