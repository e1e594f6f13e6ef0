#pragma once
// ServerOptions: the command line of plannora-backend.
//   --port N --db FILE [--seed demo] [--test-hooks] [--access-ttl SECONDS]
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plannora {

struct ServerOptions {
  int port = 8081;
  std::string dbPath = "plannora-backend.db";
  std::string seed;            // "" or "demo"
  bool testHooks = false;
  std::int64_t accessTtlSeconds = 3600;
  std::string uploadBaseUrl;   // defaults to http://127.0.0.1:<port>

  // Parses argv; returns an error text on bad input.
  static std::optional<ServerOptions> parse(const std::vector<std::string>& args, std::string& error);
};

}  // namespace plannora
