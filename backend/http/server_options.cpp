/*
 * Turns the command line into a ServerOptions in one pass from left to right. Each option that
 * takes a value pulls it through the value or number helper, which moves the loop index past it.
 * The first bad argument ends parsing with nullopt and a text in error. Options not given keep the
 * defaults of the struct, and a repeated option takes its last value.
 */
#include "backend/http/server_options.h"

#include <charconv>

namespace plannora {

namespace {
// The whole text must be a number: from_chars stops at the first foreign character, so "80x" fails
// the end check, and "" and "+5" fail outright. A value beyond 64 bits fails as well.
bool toInt(const std::string& s, std::int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size();
}
}  // namespace

// The defaults in this text are written by hand and must be changed together with the initializers
// in ServerOptions.
const char* ServerOptions::usage() {
  return "usage: plannora-backend [--port N] [--db FILE] [--seed demo] [--test-hooks] [--access-ttl SECONDS]\n"
         "                        [--public-url URL] [--workers N] [--max-pending N]\n"
         "                        [--header-timeout-ms MS] [--request-timeout-ms MS]\n"
         "                        [--ical-folder DIR] [--ical-loopback] [--identity-key-file FILE]\n"
         "  --port N                 port on 127.0.0.1 (default 8081; 0 picks a free one)\n"
         "  --db FILE                SQLite database (default plannora-backend.db)\n"
         "  --seed demo              add the demo account and its week\n"
         "  --test-hooks             serve /__test/* (outbox, faults, clock) and echo mails\n"
         "  --access-ttl SECONDS     access token lifetime (default 3600)\n"
         "  --public-url URL         address clients reach this server at, for the links it\n"
         "                           answers (default http://127.0.0.1:<port>)\n"
         "  --workers N              connections served at once (default 48)\n"
         "  --max-pending N          connections waiting for a worker before more are refused (default 64)\n"
         "  --header-timeout-ms MS   a request's headers must arrive within this (default 5000)\n"
         "  --request-timeout-ms MS  its body and answer within this (default 60000)\n"
         "  --ical-folder DIR        calendar feeds may be .ics files in this folder (file:///DIR/x.ics);\n"
         "                           none by default\n"
         "  --ical-loopback          calendar feeds may be served on this machine (http://127.0.0.1:PORT/...);\n"
         "                           off by default: such an address reaches any local port\n"
         "  --identity-key-file FILE the key (64 hexadecimal characters) that Google and Apple sign-in\n"
         "                           assertions must be signed with; without it they are refused\n"
         "  --help                   print this and exit\n"
         "       plannora-backend push --email EMAIL [--title T] [--body B] [--data K=V]... [--backend URL]\n"
         "                           send a push message through a running backend (push --help)\n";
}

// The arguments come without the program name, since args[0] is already read as an option.
std::optional<ServerOptions> ServerOptions::parse(const std::vector<std::string>& args, std::string& error) {
  ServerOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like: "--db --seed" sets the database path to
    // "--seed". Advancing i keeps the loop from reading the value as an option.
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    // A whole number within [lo, hi] for the option.
    auto number = [&](std::int64_t lo, std::int64_t hi) -> std::optional<std::int64_t> {
      auto* v = value();
      if (!v) return std::nullopt;
      std::int64_t n = 0;
      // A missing value keeps the message from value(); text that is no number and a number out of
      // range both give "bad" and the option's name.
      if (!toInt(*v, n) || n < lo || n > hi) {
        error = "bad " + a;
        return std::nullopt;
      }
      return n;
    };
    if (a == "--help" || a == "-h") {
      // Parsing goes on after --help, so a bad argument behind it still fails the whole call.
      o.help = true;
    } else if (a == "--port") {
      auto n = number(0, 65535);
      if (!n) return std::nullopt;
      o.port = static_cast<int>(*n);
    } else if (a == "--db") {
      auto* v = value();
      if (!v) return std::nullopt;
      o.dbPath = *v;
    } else if (a == "--seed") {
      auto* v = value();
      if (!v) return std::nullopt;
      // The comma expression sets error first and then returns nullopt.
      if (*v != "demo") return error = "unknown seed " + *v, std::nullopt;
      o.seed = *v;
    } else if (a == "--test-hooks") {
      o.testHooks = true;
    } else if (a == "--access-ttl") {
      // The upper bound keeps the lifetime multiplied by 1,000,000 within 64 bits; it comes to
      // 9,223,372,036,854 seconds.
      auto n = number(1, INT64_MAX / 1'000'000);
      if (!n) return std::nullopt;
      o.accessTtlSeconds = *n;
    } else if (a == "--public-url") {
      auto* v = value();
      if (!v) return std::nullopt;
      // The scheme must be in lower case. Whitespace, quotes and angle brackets are refused
      // because the address becomes part of links.
      if (!(v->starts_with("http://") || v->starts_with("https://")) || v->size() > 200 ||
          v->find_first_of(" \t\r\n\"<>") != std::string::npos)
        return error = "bad --public-url (an http:// or https:// address)", std::nullopt;
      // Drops one trailing slash, so a path that starts with a slash can follow. The scheme check
      // has already ruled out an empty string, which back() needs.
      o.publicUrl = v->back() == '/' ? v->substr(0, v->size() - 1) : *v;
    } else if (a == "--workers") {
      auto n = number(1, 1024);
      if (!n) return std::nullopt;
      o.workers = static_cast<int>(*n);
    } else if (a == "--max-pending") {
      auto n = number(1, 65536);
      if (!n) return std::nullopt;
      o.maxPending = static_cast<int>(*n);
    } else if (a == "--header-timeout-ms") {
      auto n = number(10, 3'600'000);
      // From 10 milliseconds to one hour, as for the request timeout below.
      if (!n) return std::nullopt;
      o.headerTimeoutMs = *n;
    } else if (a == "--request-timeout-ms") {
      auto n = number(10, 3'600'000);
      if (!n) return std::nullopt;
      o.requestTimeoutMs = *n;
    } else if (a == "--ical-folder") {
      auto* v = value();
      if (!v) return std::nullopt;
      // The empty test must come first because front() needs a character. An empty path would also
      // mean "no folder" in ServerOptions, so it is not accepted as a value.
      if (v->empty() || v->front() != '/') return error = "bad --ical-folder (an absolute folder path)", std::nullopt;
      o.icalFolder = *v;
    } else if (a == "--ical-loopback") {
      o.icalLoopback = true;
    } else if (a == "--identity-key-file") {
      auto* v = value();
      if (!v) return std::nullopt;
      // The file is read during parsing, and the reader receives error directly; parse adds no
      // text of its own when no key comes back.
      o.identityKey = readIdentityKeyFile(*v, error);
      if (!o.identityKey) return std::nullopt;
    } else {
      // The push form named in usage() has no branch here, so "push" would end up as an unknown
      // argument.
      error = "unknown argument " + a;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace plannora
