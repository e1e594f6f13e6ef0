// WebServer: the host's HTTP side, on 127.0.0.1 only. It serves the page (index.html, app.js,
// style.css from the web folder, idiomorph from its npm package, the screen's base style
// sheet), the App's screen (GET /screen once, GET /events as Server-Sent Events), takes the
// page's input (POST /input, JSON) and serves images: /assets/... from the assets folder and
// /files/... from the App's data folder, never outside them.
//
// Requests whose Host is not this loopback address (DNS rebinding) are refused, and input must
// be JSON from this origin, so another web site open in the same browser can neither read the
// screen nor tap on it.
//
// Lifetime: start() once; stop() (or the destructor) ends the listening thread after closing
// the event streams. Threading: cpp-httplib's own threads; onInput is called on them.
#pragma once

#include <httplib.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "host/screen_feed.h"
#include "platform/ui/host_bridge.h"

namespace plannora::host {

class WebServer {
 public:
  struct Folders {
    std::filesystem::path web;     // index.html, app.js, style.css, node_modules/idiomorph
    std::filesystem::path assets;  // the App's images and icons
    std::filesystem::path files;   // the App's data folder (pictures the user picked)
    // The Material icon font the screen's icons are drawn with (Debian's
    // fonts-material-design-icons-iconfont), served as /assets/fonts/MaterialIcons-Regular.woff2.
    std::filesystem::path iconFonts = "/usr/share/fonts/woff/material-design-icons-iconfont";
  };

  WebServer(Folders folders, ScreenFeed& feed, std::function<void(HostInput)> onInput);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // Listens on 127.0.0.1:port (0: a free port) and returns the port; throws std::runtime_error
  // when it cannot.
  int start(int port);
  void stop();
  int port() const { return port_; }

 private:
  void routes();
  bool allowedHost(const httplib::Request& req) const;
  void serveFile(const std::filesystem::path& root, const std::string& relative, httplib::Response& res) const;

  Folders folders_;
  ScreenFeed& feed_;
  std::function<void(HostInput)> onInput_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// `relative` inside `root` (no "..", symlink or absolute path leading out), or nullopt when it
// is outside or not a regular file.
std::optional<std::filesystem::path> resolveInside(const std::filesystem::path& root, const std::string& relative);

}  // namespace plannora::host
