#include "widgets/common/widget_command_line.h"

#include <cstdio>
#include <exception>

namespace plannora::widgets {

std::variant<WidgetCommandLine, std::string> WidgetCommandLine::parse(const std::vector<std::string_view>& args) {
  WidgetCommandLine c;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (arg == "--timeline") {
      c.timeline = true;
    } else if (arg == "--stale") {
      c.stale = true;
    } else if (arg == "--payload") {
      auto v = value();
      if (!v) return std::string("--payload needs a value");
      c.payload = *v;
    } else if (arg == "--data-dir" || arg == "--family" || arg == "--at" || arg == "--kind" || arg == "--format") {
      auto v = value();
      if (!v || v->empty()) return std::string(arg) + " needs a value";
      if (arg == "--data-dir") {
        c.dataDir = *v;
      } else if (arg == "--family") {
        auto family = widgetFamilyFromName(*v);
        if (!family) return "unknown family: " + std::string(*v);
        c.family = *family;
      } else if (arg == "--at") {
        auto at = DateTime::tryParse(*v);
        if (!at) return "unreadable time: " + std::string(*v);
        c.at = at->toLocal();
      } else if (arg == "--kind") {
        c.kind = *v;
      } else if (*v == "text" || *v == "html") {
        c.textFormat = *v == "text";
      } else {
        return "unknown format: " + std::string(*v);
      }
    } else {
      return "unknown option: " + std::string(arg);
    }
  }
  if (c.dataDir.empty()) return std::string("--data-dir is required");
  return c;
}

DateTime WidgetCommandLine::now() const { return at.value_or(DateTime::now()); }

int runWidgetProgram(int argc, char** argv, std::string_view usage, int (*body)(const WidgetCommandLine&)) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  auto parsed = WidgetCommandLine::parse(args);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "%s\nusage: %.*s\n", error->c_str(), static_cast<int>(usage.size()), usage.data());
    return 2;
  }
  try {
    return body(std::get<WidgetCommandLine>(parsed));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}

}  // namespace plannora::widgets
