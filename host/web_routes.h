// WebRoutes: what the host answers to each request of its page, apart from the sockets.
//   GET  /  /app.js  /screen_patch.js  /frame_pacer.js  /panel.js  /style.css   the page (web folder)
//   GET  /fonts.css  /fonts/*.woff2   the typefaces (Poppins, Bebas Neue) from the npm packages
//   GET  /screen.css                  the screen's base style sheet
//   GET  /screen                      the latest screen, once ({"version", "html"})
//   GET  /events                      the screens as Server-Sent Events (served by EventStreams)
//   POST /input                       what the user did (JSON, see page_input.h)
//   GET  /input (WebSocket upgrade)   the same, one input per message (input_socket.h); only
//                                     from this page's origin
//   GET  /host                        {"flavour", "routes"}: the page's frame and route menu
//   GET  /home_widgets.js             the home screen's widgets (web folder)
//   GET  /widgets                     the widget programs' views (home_widgets.h)
//   POST /prompt                      {"id", "answer"}: the person answered a prompt
//   POST /upload?name=N               a file chosen in a picker (raw bytes) -> {"file": stored}
//   POST /link                        {"uri"}: a link typed in the link field, to the App
//   POST /widget-intent               {"uri"}: a widget button's background intent (202, or 429
//                                     while too many still run)
//   POST /device                      {"online"}: the connectivity switch
//   GET  /voice-reply                 {"reply"}: the voice shortcut's last reply ("" while none)
//   GET  /privacy  /privacy.js        the panel's privacy corner: region, tracking, consent and
//                                     what the recorder, attribution and feedback tool received
//   POST /privacy                     {"region"} | {"tracking": "notDetermined"} |
//                                     {"action": "privacy-options"} (page_consent.h)
//   POST /__test/advance-clock        {"seconds"}: moves the App's clock ahead (host started with
//                                     --test-hooks; 404 otherwise)
//   GET  /assets/...                  the App's images and icons, and the icon font
//   GET  /files/...                   what the App hands to the page (served_files.h), never its stores
//   GET  /network-image?url=U         a picture of the backend, loaded by the host (network_images.h)
//
// Requests whose Host is not this loopback address (DNS rebinding) are refused, and every POST
// must come from this origin with a type a form cannot send (JSON, or raw bytes for uploads), so another web site open in the same browser can neither read the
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
#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <filesystem>
#include <functional>
#include <variant>

#include "host/screen_feed.h"
#include "platform/ui/host_bridge.h"

namespace plannora::host {

using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;
using HttpResponse = boost::beast::http::response<boost::beast::http::string_body>;

// What the panel beside the phone does; a missing handler answers 404.
struct PagePanel {
  HostFlavour flavour = HostFlavour::development;
  std::vector<std::string> routes;  // the route menu's locations
  std::function<void(std::uint64_t id, boost::json::object answer)> answerPrompt;
  std::function<std::optional<std::string>(std::string_view name, std::string_view bytes)> storeUpload;
  std::function<void(std::string uri)> openLink;
  // Runs a widget button's intent in the background; false when it cannot start now.
  std::function<bool(std::string uri)> runWidgetIntent;
  std::function<void(bool online)> setOnline;
  // The home screen's widgets as JSON (HomeWidgets::json).
  std::function<std::string()> homeWidgets;
  // The reply the App left for the voice shortcut ("" while none).
  std::function<std::string()> voiceReply;
  // Moves the App's clock ahead by this many seconds (test hooks only).
  std::function<void(std::int64_t seconds)> advanceClock;
  // The privacy corner of the panel (page_consent.h): its JSON, and a change; false refuses it.
  std::function<std::string()> privacy;
  std::function<bool(const boost::json::object& change)> setPrivacy;
};

class WebRoutes {
 public:
  struct Folders {
    std::filesystem::path web;     // index.html, app.js, style.css, node_modules
    std::filesystem::path assets;  // the App's images and icons
    std::filesystem::path files;   // the App's data folder; only its handed-over files are served
    // The Material icon font the screen's icons are drawn with (Debian's
    // fonts-material-design-icons-iconfont), served as /assets/fonts/MaterialIcons-Regular.woff2.
    std::filesystem::path iconFonts = "/usr/share/fonts/woff/material-design-icons-iconfont";
  };
  // The request asks for the event stream (its Host already checked): hand the connection over.
  struct OpenEventStream {};
  // The request asks for a network picture: the connection fetches it (NetworkImages).
  struct FetchNetworkImage {
    std::string url;
  };
  // The page opens its input socket (Host and Origin already checked): hand the connection over.
  struct OpenInputSocket {};
  using Answer = std::variant<HttpResponse, OpenEventStream, FetchNetworkImage, OpenInputSocket>;

  using Panel = PagePanel;

  static constexpr std::size_t kMaxInputBytes = 64 * 1024;
  static constexpr std::size_t kMaxUploadBytes = 25 * 1024 * 1024;
  static constexpr std::size_t kMaxLinkLength = 4096;
  static constexpr std::int64_t kMaxClockAdvanceSeconds = 366LL * 24 * 3600;

  WebRoutes(Folders folders, ScreenFeed& feed, std::function<void(HostInput)> onInput, Panel panel = {});

  // The largest body a request to `target` may carry.
  static std::size_t bodyLimitFor(std::string_view target);

  void setPort(int port) { port_ = port; }
  // The response (keep-alive and payload set from the request), or what to hand it over to.
  Answer answer(const HttpRequest& request) const;
  // Hands one input (the JSON POST /input takes) to the App; the reason when it is none.
  std::optional<std::string> takeInput(std::string_view json) const;

 private:
  HttpResponse route(const HttpRequest& request, const std::string& path) const;
  HttpResponse file(const std::optional<std::filesystem::path>& path) const;
  HttpResponse input(const HttpRequest& request) const;
  HttpResponse panelPost(const HttpRequest& request, const std::string& path) const;
  bool fromThisPage(const HttpRequest& request) const;
  bool allowedHost(const HttpRequest& request) const;

  Folders folders_;
  ScreenFeed& feed_;
  std::function<void(HostInput)> onInput_;
  Panel panel_;
  int port_ = 0;
};

// "event: screen" with the frame's JSON, as the page's EventSource reads it.
std::string screenEventMessage(const ScreenFeed::Frame& frame);

}  // namespace plannora::host
