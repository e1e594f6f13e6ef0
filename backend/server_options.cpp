/*
 * Turns the command line into a ServerOptions, starting from the defaults and letting a later
 * option override an earlier one. The first bad argument ends parsing with an error text and no
 * options.
 */
#include "backend/server_options.h"

#include <charconv>

namespace plannora {

namespace {
// The whole text must be a number: "80x" leaves a rest and fails, and so does an empty text.
bool toInt(const std::string& s, std::int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size();
}
}  // namespace

std::optional<ServerOptions> ServerOptions::parse(const std::vector<std::string>& args, std::string& error) {
  ServerOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves the loop index on, so the value is not read again as an option. It takes whatever
    // comes next, even a text starting with "--".
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    std::int64_t n = 0;
    if (a == "--port") {
      auto* v = value();
      if (!v) return std::nullopt;
      if (!toInt(*v, n) || n < 0 || n > 65535) return error = "bad --port", std::nullopt;
      o.port = static_cast<int>(n);
    } else if (a == "--db") {
      auto* v = value();
      if (!v) return std::nullopt;
      o.dbPath = *v;
    } else if (a == "--seed") {
      auto* v = value();
      if (!v) return std::nullopt;
      if (*v != "demo") return error = "unknown seed " + *v, std::nullopt;
      o.seed = *v;
    } else if (a == "--test-hooks") {
      o.testHooks = true;
    } else if (a == "--access-ttl") {
      auto* v = value();
      if (!v) return std::nullopt;
      if (!toInt(*v, n) || n <= 0) return error = "bad --access-ttl", std::nullopt;
      o.accessTtlSeconds = n;
    } else {
      error = "unknown argument " + a;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace plannora
