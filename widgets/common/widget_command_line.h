#pragma once
// The command line every widget program shares:
//
//   <program> --data-dir D [--family small|medium|large] [--at 2025-03-10T09:30] [--kind K]
//             [--timeline] [--format html|text] [--payload JSON] [--stale]
//
// It reads the app-group store of D, builds the widget's timeline as of --at (local time; now
// when absent) and prints either the view of the entry current at that moment (HTML, or with
// --format text one line per text, link and button) or, with --timeline, the entries with
// their dates as JSON.
//
// Lifetime: a plain value. Threading: any.
#include <optional>
#include <variant>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date_time.h"
#include "widgets/common/widget_timeline.h"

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

  // Parses the arguments; an unknown option or a bad value gives an error message.
  static std::variant<WidgetCommandLine, std::string> parse(const std::vector<std::string_view>& args);
  DateTime now() const;
};

// Runs `body` and turns every exception into a message on stderr and exit code 1; a usage
// error prints `usage` and exits with 2.
int runWidgetProgram(int argc, char** argv, std::string_view usage,
                     int (*body)(const WidgetCommandLine& commandLine));

}  // namespace plannora::widgets
