// dueswidget: the to-do list widget as a program. See widgets/common/widget_command_line.h.
#include <boost/json.hpp>

#include "widgets/common/widget_command_line.h"
#include "widgets/dueswidget/todo_views.h"

using namespace plannora;
using namespace plannora::widgets;

namespace {

// Builds the timeline once and answers in one of two forms: a JSON text listing the entries for
// --timeline, or the view of a single entry. The caller tells them apart by what WidgetOutput was
// made from.
WidgetOutput run(const WidgetCommandLine& commandLine) {
  auto dir = DataDir::at(commandLine.dataDir);
  // A data directory that can't be opened is no error here: the reader is then made without a
  // store.
  const AppGroupReader store = dir ? AppGroupReader::open(*dir) : AppGroupReader(nullptr);
  const auto timeline = todoTimeline(store, commandLine.now());
  if (commandLine.timeline) {
    boost::json::array entries;
    for (const auto& e : timeline.entries)
      entries.push_back(boost::json::object{{"date", e.date.toLocal().toIso8601String()},
                                            {"snapshot", e.snapshot.toJson()},
                                            {"appearance", e.settings.appearance},
                                            {"showDueCount", e.settings.showDueCount},
                                            {"completeFromWidget", e.settings.completeFromWidget},
                                            {"appTheme", e.settings.appTheme}});
    return boost::json::serialize(boost::json::object{
        {"kind", kTodoWidgetKind}, {"policy", reloadPolicyName(timeline.policy)}, {"entries", entries}});
  }
  // front() needs a non-empty list, which makeTodoEntries guarantees with its one or two entries.
  // The first is the one dated now, so a second shows up only in the timeline output.
  return todoWidgetView(timeline.entries.front(), commandLine.family);
}

}  // namespace

int main(int argc, char** argv) {
  return runWidgetProgram(
      argc, argv, "dueswidget --data-dir D [--family small|medium|large | --families F,F] [--at T] [--timeline] "
      "[--format html|text]",
      run);
}
