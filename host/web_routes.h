// WebRoutes: what the host answers to each request of its page, apart from the sockets.
//   GET  /  /app.js  /style.css       the page (web folder)
//   GET  /vendor/idiomorph.esm.js     idiomorph, from the web folder's npm packages
//   GET  /screen.css                  the screen's base style sheet
//   GET  /screen                      the latest screen, once ({"version", "html"})
//   GET  /events                      the screens as Server-Sent Events (served by EventStreams)
//   POST /input                       what the user did (JSON, see page_input.h)
//   GET  /assets/...                  the App's images and icons, and the icon font
//   GET  /files/...                   what the App hands to the page (served_files.h), never its stores
//
// Requests whose Host is not this loopback address (DNS rebinding) are refused, and input must
// be JSON from this origin, so another web site open in the same browser can neither read the
// screen nor tap on it.
//
// Lifetime: outlives the connections that use it; setPort() before the first request.
// Threading: answer() is const and may run on any thread; onInput is called on the caller's.
//
//   auto answer = routes.answer(request);
//   if (std::holds_alternative<WebRoutes::OpenEventStream>(answer)) streams.open(...);
#pragma once

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <filesystem>
#include <functional>
#include <variant>

#include "host/screen_feed.h"
#include "platform/ui/host_bridge.h"

namespace plannora::host {

using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;
using HttpResponse = boost::beast::http::response<boost::beast::http::string_body>;

class WebRoutes {
 public:
  struct Folders {
    std::filesystem::path web;     // index.html, app.js, style.css, node_modules/idiomorph
    std::filesystem::path assets;  // the App's images and icons
    std::filesystem::path files;   // the App's data folder; only its handed-over files are served
    // The Material icon font the screen's icons are drawn with (Debian's
    // fonts-material-design-icons-iconfont), served as /assets/fonts/MaterialIcons-Regular.woff2.
    std::filesystem::path iconFonts = "/usr/share/fonts/woff/material-design-icons-iconfont";
  };
  // The request asks for the event stream (its Host already checked): hand the connection over.
  struct OpenEventStream {};
  using Answer = std::variant<HttpResponse, OpenEventStream>;

  static constexpr std::size_t kMaxInputBytes = 64 * 1024;

  WebRoutes(Folders folders, ScreenFeed& feed, std::function<void(HostInput)> onInput);

  void setPort(int port) { port_ = port; }
  // The response (keep-alive and payload set from the request), or OpenEventStream.
  Answer answer(const HttpRequest& request) const;

 private:
  HttpResponse route(const HttpRequest& request, const std::string& path) const;
  HttpResponse file(const std::optional<std::filesystem::path>& path) const;
  HttpResponse input(const HttpRequest& request) const;
  bool allowedHost(const HttpRequest& request) const;

  Folders folders_;
  ScreenFeed& feed_;
  std::function<void(HostInput)> onInput_;
  int port_ = 0;
};

// "event: screen" with the frame's JSON, as the page's EventSource reads it.
std::string screenEventMessage(const ScreenFeed::Frame& frame);

}  // namespace plannora::host
