/*
 * Runs a widget as a command-line program. Parsing yields either a WidgetCommandLine or an error
 * text; run then calls the widget's body once, or once per listed family, and printed turns each
 * result into text. Output is written only after all of it has been built. The exit code is 0 on
 * success, 2 for wrong usage and 1 for other standard exceptions.
 */
#include "widgets/common/widget_command_line.h"

#include <cstdio>
#include <exception>

#include <boost/json.hpp>

namespace plannora::widgets {

// Options are read left to right, so a repeated option replaces its earlier value. Checks
// involving the whole command line wait until after the loop, so the order of options does not
// matter to them.
std::variant<WidgetCommandLine, std::string> WidgetCommandLine::parse(const std::vector<std::string_view>& args) {
  WidgetCommandLine c;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Advances i past the value it returns, so the loop does not read that value as an option. The
    // next argument is taken even if it starts with dashes.
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (arg == "--timeline") {
      c.timeline = true;
    } else if (arg == "--stale") {
      c.stale = true;
    } else if (arg == "--families") {
      auto v = value();
      if (!v || v->empty()) return std::string("--families needs a value");
      c.families.clear();
      // Without a comma, substr(0, npos) takes the whole remainder, so the last name needs no
      // special case. A trailing comma leaves rest empty and simply ends the loop.
      for (std::string_view rest = *v; !rest.empty();) {
        const std::size_t comma = rest.find(',');
        const std::string_view name = rest.substr(0, comma);
        auto family = widgetFamilyFromName(name);
        if (!family) return "unknown family: " + std::string(name);
        c.families.push_back(*family);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      }
    } else if (arg == "--payload") {
      auto v = value();
      // An empty payload is accepted, unlike an empty value elsewhere; only a missing argument is
      // an error.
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
  if (c.timeline && !c.families.empty()) return std::string("--timeline prints one timeline; leave out --families");
  return c;
}

// Without a given time the clock is read on each call, so two calls can differ.
DateTime WidgetCommandLine::now() const { return at.value_or(DateTime::now()); }

namespace {

std::string printed(const WidgetCommandLine& commandLine, const WidgetOutput& output) {
  // A string result is printed as it is; the chosen format applies only to a View.
  if (const auto* text = std::get_if<std::string>(&output)) return *text + "\n";
  const View& view = std::get<View>(output);
  return commandLine.textFormat ? outline(view) : renderHtml(view) + "\n";
}

std::string run(const WidgetCommandLine& commandLine, WidgetOutput (*body)(const WidgetCommandLine&)) {
  if (commandLine.families.empty()) return printed(commandLine, body(commandLine));
  // Drawn in full before anything is printed: a family that fails leaves no half object.
  boost::json::object views;
  for (const WidgetFamily family : commandLine.families) {
    // Each family gets a copy that looks like a single-family request, so the body need not know
    // about the list.
    WidgetCommandLine one = commandLine;
    one.family = family;
    one.families.clear();
    views[widgetFamilyName(family)] = printed(one, body(one));
  }
  return boost::json::serialize(views) + "\n";
}

}  // namespace

int runWidgetProgram(int argc, char** argv, std::string_view usage, WidgetOutput (*body)(const WidgetCommandLine&)) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  auto parsed = WidgetCommandLine::parse(args);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "%s\nusage: %.*s\n", error->c_str(), static_cast<int>(usage.size()), usage.data());
    return 2;
  }
  try {
    const std::string out = run(std::get<WidgetCommandLine>(parsed), body);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
  } catch (const WidgetUsageError& e) {
    // Caught ahead of std::exception so that a body can report bad arguments with the same code as
    // a parse error.
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}

}  // namespace plannora::widgets
