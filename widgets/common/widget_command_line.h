#pragma once
// The command line every widget program shares:
//
//   <program> --data-dir D [--family small|medium|large] [--at 2025-03-10T09:30] [--kind K]
//             [--timeline] [--format html|text] [--payload JSON] [--stale]
//             [--families small,medium,large]
//
// It reads the app-group store of D, builds the widget's timeline as of --at (local time; now
// when absent) and prints either the view of the entry current at that moment (HTML, or with
// --format text one line per text, link and button) or, with --timeline, the entries with
// their dates as JSON.
// --families draws the view in each of the families listed, in one run, and prints them as one
// JSON object keyed by family name: starting a program costs far more than drawing, and the
// phone's home screen asks for every size of a widget at once.
//
// Lifetime: a plain value. Threading: any.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/date_time.h"
#include "widgets/common/widget_timeline.h"
#include "widgets/common/widget_view.h"

namespace plannora::widgets {

struct WidgetCommandLine {
  std::string dataDir;
  WidgetFamily family = WidgetFamily::small;
  std::optional<DateTime> at;
  std::string kind;
  bool timeline = false;
  bool textFormat = false;
  std::string payload;  // a channel payload for the programs that draw one (the Live Activity)
  bool stale = false;
  std::vector<WidgetFamily> families;  // --families: one view for each (then `family` is unused)

  // Parses the arguments; an unknown option or a bad value gives an error message.
  static std::variant<WidgetCommandLine, std::string> parse(const std::vector<std::string_view>& args);
  DateTime now() const;
};

// What a program's body gives for one family: the view to draw, or a text printed as it is (a
// timeline's JSON).
using WidgetOutput = std::variant<View, std::string>;

// A request the program cannot answer (a family or kind it does not draw): exit code 2.
struct WidgetUsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Runs `body` (once per family with --families) and prints what it gives; every exception
// becomes a message on stderr and exit code 1 (2 for a WidgetUsageError); a usage error of the
// command line prints `usage` and exits with 2.
int runWidgetProgram(int argc, char** argv, std::string_view usage,
                     WidgetOutput (*body)(const WidgetCommandLine& commandLine));

}  // namespace plannora::widgets
