#pragma once
// ServerOptions: the command line of plannora-backend (usage() lists it).
#include "platform/identity/identity_assertion.h"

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
  std::string publicUrl;       // where clients reach the server; http://127.0.0.1:<port> when empty
  // Connection limits (see GuardedHttpServer).
  int workers = 48;
  int maxPending = 64;
  std::int64_t headerTimeoutMs = 5000;
  std::int64_t requestTimeoutMs = 60'000;
  // Calendar feeds (see ical_feed_source.h): file:// feeds from this folder only ("" none),
  // and whether feeds served on 127.0.0.1 may be added.
  std::string icalFolder;
  bool icalLoopback = false;
  // The key shared with the stand-in identity provider (the host's account chooser): Google
  // and Apple sign-in take only identities signed with it; without one they take none.
  std::optional<IdentityKey> identityKey;
  bool help = false;           // --help: print usage() and exit 0

  // Parses argv; returns an error text on bad input.
  static std::optional<ServerOptions> parse(const std::vector<std::string>& args, std::string& error);
  static const char* usage();
};

}  // namespace plannora
