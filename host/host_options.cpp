/*
 * Turns the argument list into HostOptions, or into a request for the usage, or into the first
 * error met. A first pass looks for help alone; the second walks left to right, taking each
 * option's value from the argument after it. Rules that span several options are checked after the
 * walk, once everything has been read. Nothing is printed here: the caller acts on which
 * alternative of the variant it gets.
 */
#include "host/host_options.h"

#include <charconv>

namespace plannora::host {

// The text has no final newline; main adds it in both places where it prints this.
std::string hostUsage() {
  return "usage: plannora-host --port N --data-dir DIR --backend URL [--flavour development|production]\n"
         "                     [--build-dir DIR] [--web-dir DIR] [--test-hooks] [--identity-key-file FILE]\n"
         "       plannora-host --background TASK --data-dir DIR --backend URL [--input JSON]\n"
         "       plannora-host --help\n"
         "Runs the App and serves its screen on http://127.0.0.1:N/ (--port 0: a free port);\n"
         "--background runs one of the App's background tasks over the same data folder and exits;\n"
         "--test-hooks lets the page move the App's clock ahead (POST /__test/advance-clock), for tests;\n"
         "--identity-key-file: the key the account chooser signs Google and Apple sign-ins with.";
}

// Expects the arguments without the program name. An option given twice keeps its last value.
std::variant<HostOptions, HostHelpRequested, HostOptionsError> parseHostOptions(const std::vector<std::string>& args) {
  for (const std::string& arg : args)
    if (arg == "--help" || arg == "-h") return HostHelpRequested{};
  HostOptions o;
  bool sawDataDir = false, sawBackend = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    // Handled before the value check because it takes no value; otherwise it would swallow the
    // next option or fail as the last argument.
    if (name == "--test-hooks") {
      o.testHooks = true;
      continue;
    }
    // Runs before the name is looked up, so an unknown option in last place is also told that it
    // needs a value.
    if (i + 1 >= args.size()) return HostOptionsError{name + " needs a value"};
    const std::string& value = args[++i];
    if (name == "--port") {
      int port = -1;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
      // from_chars stops without an error at the first character that is no digit: "80a" gives 80
      // with end at the "a", so end must be checked too. "70000" is read whole and fails on the
      // range.
      if (ec != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535)
        return HostOptionsError{"--port must be a number from 0 to 65535, not \"" + value + "\""};
      o.port = port;
    } else if (name == "--data-dir") {
      o.dataDir = value;
      // An empty folder name counts as not given and ends in the "required" error below.
      sawDataDir = !value.empty();
    } else if (name == "--backend") {
      if (!value.starts_with("http://") && !value.starts_with("https://"))
        return HostOptionsError{"--backend must be an http:// or https:// URL, not \"" + value + "\""};
      o.backendUrl = value;
      sawBackend = true;
    } else if (name == "--build-dir") {
      o.buildDir = value;
    } else if (name == "--web-dir") {
      o.webDir = value;
    } else if (name == "--flavour") {
      if (value == "development") o.flavour = HostFlavour::development;
      else if (value == "production") o.flavour = HostFlavour::production;
      else return HostOptionsError{"--flavour must be development or production, not \"" + value + "\""};
    } else if (name == "--background") {
      // An empty task name means "serve the page" to main, so it cannot stand for a background
      // run.
      if (value.empty()) return HostOptionsError{"--background needs a task name"};
      o.backgroundTask = value;
    } else if (name == "--identity-key-file") {
      o.identityKeyFile = value;
    } else if (name == "--input") {
      o.backgroundInput = value;
    } else {
      return HostOptionsError{"unknown option " + name};
    }
  }
  if (!sawDataDir) return HostOptionsError{"--data-dir is required"};
  if (!sawBackend) return HostOptionsError{"--backend is required"};
  // An empty --input passes without --background, since "" means no input.
  if (!o.backgroundInput.empty() && o.backgroundTask.empty())
    return HostOptionsError{"--input goes with --background"};
  return o;
}

}  // namespace plannora::host
