// plannora-backend: the stand-in REST backend.
//   plannora-backend --port N --db FILE [--seed demo] [--test-hooks] [--access-ttl SECONDS]
// Prints "listening on 127.0.0.1:N" once it accepts connections (--port 0 picks a free port).
#include "backend/backend_server.h"
#include "backend/demo_seed.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {
plannora::BackendServer* g_server = nullptr;
void onSignal(int) {
  if (g_server) g_server->stop();
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = plannora::ServerOptions::parse(args, error);
  if (!options) {
    std::fprintf(stderr, "plannora-backend: %s\nusage: plannora-backend --port N --db FILE [--seed demo] "
                         "[--test-hooks] [--access-ttl SECONDS]\n", error.c_str());
    return 2;
  }
  try {
    plannora::BackendServer server(*options);
    const int port = server.bind();
    if (port < 0) {
      std::fprintf(stderr, "plannora-backend: cannot listen on 127.0.0.1:%d\n", options->port);
      return 1;
    }
    if (options->seed == "demo") {
      auto credentials = plannora::seedDemo(server.services());
      std::printf("demo account: %s / %s\n", credentials.email.c_str(), credentials.password.c_str());
    }
    g_server = &server;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("listening on 127.0.0.1:%d\n", port);
    std::fflush(stdout);
    server.run();
    g_server = nullptr;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "plannora-backend: %s\n", e.what());
    return 1;
  }
  return 0;
}
