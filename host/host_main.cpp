// plannora-host: runs the App on this thread's loop and shows its screen in a browser.
#include <boost/asio/io_context.hpp>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "host/browser_host_bridge.h"
#include "host/host_options.h"
#include "host/screen_feed.h"
#include "host/web_server.h"
#include "lib/app/run_app.h"
#include "platform/core/clock.h"

namespace fs = std::filesystem;
using namespace plannora;

int main(int argc, char** argv) {
  auto parsed = host::parseHostOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (std::holds_alternative<host::HostHelpRequested>(parsed)) {
    std::printf("%s\n", host::hostUsage().c_str());
    return 0;
  }
  if (auto* error = std::get_if<host::HostOptionsError>(&parsed)) {
    std::fprintf(stderr, "plannora-host: %s\n%s\n", error->message.c_str(), host::hostUsage().c_str());
    return 2;
  }
  const host::HostOptions& options = std::get<host::HostOptions>(parsed);
  std::signal(SIGPIPE, SIG_IGN);  // a page closed mid-write is an error code, not a crash

  std::error_code ec;
  fs::create_directories(options.dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "plannora-host: cannot create %s: %s\n", options.dataDir.c_str(), ec.message().c_str());
    return 1;
  }

  boost::asio::io_context io;
  setClock(std::make_shared<SystemClock>(io.get_executor()));
  int code = 0;
  {
    host::ScreenFeed feed;
    host::BrowserHostBridge bridge(io, feed, HostSettings{.dataDir = options.dataDir, .backendUrl = options.backendUrl});
    host::WebServer server({.web = options.webDir.empty() ? fs::path(PLANNORA_HOST_WEB_DIR) : fs::path(options.webDir),
                            .assets = PLANNORA_ASSETS_DIR,
                            .files = options.dataDir},
                           feed, [&bridge](HostInput input) { bridge.deliver(std::move(input)); });
    int port = 0;
    try {
      port = server.start(options.port);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "plannora-host: %s\n", e.what());
      return 1;
    }
    std::printf("listening on 127.0.0.1:%d\n", port);
    std::fflush(stdout);
    code = runApp(bridge);
    server.stop();
  }
  setClock(nullptr);
  return code;
}
