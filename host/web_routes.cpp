/*
 * Turns each request into either a finished response or a small marker that tells the connection
 * what to take over. answer() checks the Host, then the path, picks out the requests that leave
 * the normal exchange, and passes the others to route(). From there GETs read files or live state,
 * and POSTs go to input() or panelPost(), which check where the request came from before they look
 * at the body. User input ends in onInput_, and panel actions in the handlers of panel_, which may
 * be unset. The Host and Origin checks both compare with port_, so it must be set before requests
 * arrive.
 */
#include "host/web_routes.h"

#include <boost/json/array.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <boost/url/parse.hpp>
#include <boost/json/value.hpp>

#include "host/page_input.h"
#include "host/request_path.h"
#include "host/served_files.h"
#include "platform/ui/html_renderer.h"

namespace plannora::host {

namespace fs = std::filesystem;
namespace http = boost::beast::http;

namespace {

// The page loads only its own scripts; inline styles are how the screen is drawn. Embedded
// documents come only from this host: the document viewer shows a saved file (a PDF) in place.
constexpr const char* kPagePolicy =
    "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data: http: https:; "
    "connect-src 'self'; object-src 'self'; base-uri 'none'; frame-ancestors 'none'";
// A handed-over file opened on its own (an SVG, a PDF) runs nothing in the page's origin.
constexpr const char* kHandedOverPolicy = "default-src 'none'; style-src 'unsafe-inline'; sandbox";

// 11 is Beast's way of writing HTTP/1.1. Length and keep-alive are left out here because answer()
// sets them.
HttpResponse text(http::status status, std::string body, const char* type = "text/plain") {
  HttpResponse res{status, 11};
  res.set(http::field::content_type, type);
  res.body() = std::move(body);
  return res;
}

// A frame without html gives an empty string, so the page finds the key in each message. The panel
// is parsed first so that it nests as JSON and is not escaped into a string.
std::string screenJson(const ScreenFeed::Frame& f) {
  boost::json::object o;
  o["version"] = f.version;
  o["html"] = f.html ? boost::json::string(*f.html) : boost::json::string();
  // The panel is the host's own JSON; a frame that carries none leaves the page's as it is.
  if (f.panel) o["panel"] = boost::json::parse(*f.panel);
  return boost::json::serialize(o);
}

}  // namespace

// Serialized JSON escapes line breaks inside strings, so it stays on one data line. The blank line
// at the end is what makes the browser deliver the event.
std::string screenEventMessage(const ScreenFeed::Frame& frame) {
  return "event: screen\ndata: " + screenJson(frame) + "\n\n";
}

// The feed is kept by reference and must outlive this object; folders, callback and panel are
// moved in.
WebRoutes::WebRoutes(Folders folders, ScreenFeed& feed, std::function<void(HostInput)> onInput, Panel panel)
    : folders_(std::move(folders)), feed_(feed), onInput_(std::move(onInput)), panel_(std::move(panel)) {}

// Matches the path with or without a query: "/upload?name=a.pdf" may carry 25 MiB, while
// "/uploads" gets the 64 KiB of other requests.
std::size_t WebRoutes::bodyLimitFor(std::string_view target) {
  return target == "/upload" || target.starts_with("/upload?") ? kMaxUploadBytes : kMaxInputBytes;
}

// The whole header must match, port included: on port 8080 "localhost:8080" passes and "localhost"
// does not. A missing Host reads as empty and is refused.
bool WebRoutes::allowedHost(const HttpRequest& req) const {
  std::string_view host = req[http::field::host];
  std::string port = std::to_string(port_);
  return host == "127.0.0.1:" + port || host == "localhost:" + port;
}

WebRoutes::Answer WebRoutes::answer(const HttpRequest& req) const {
  HttpResponse res;
  auto path = decodeRequestPath(req.target());
  // Comes before the other branches so that the event stream, the input socket and picture fetches
  // are covered as well as plain responses.
  if (!allowedHost(req)) {
    res = text(http::status::forbidden, "forbidden");
  } else if (!path) {
    res = text(http::status::bad_request, "bad request target");
  } else if (req.method() == http::verb::get && *path == "/events") {
    return OpenEventStream{};
  } else if (req.method() == http::verb::get && *path == "/input" && boost::beast::websocket::is_upgrade(req)) {
    // A browser sends the Origin of the page that opens a WebSocket; another site's page must
    // not tap on this one's screen.
    if (fromThisPage(req)) return OpenInputSocket{};
    // Reached by an upgrade with a foreign Origin. A GET of /input that asks for no upgrade goes
    // to route() instead and ends as 404.
    res = text(http::status::forbidden, "input must come from this page");
  } else if (req.method() == http::verb::get && *path == "/network-image") {
    // `path` has no query, so the raw target is parsed again. params() gives decoded values:
    // "a%20b" arrives as "a b".
    auto target = boost::urls::parse_origin_form(req.target());
    if (target)
      if (auto it = target->params().find("url"); it != target->params().end()) return FetchNetworkImage{(*it).value};
    // Also the answer when the target could not be parsed.
    res = text(http::status::bad_request, "\"url\" is missing");
  } else {
    res = route(req, *path);
  }
  // Done once here for the finished responses, as the helpers leave it out. prepare_payload()
  // takes the length from the body, so it has to follow the last change to the body.
  res.keep_alive(req.keep_alive());
  res.prepare_payload();
  return res;
}

// A refused path and an unreadable file both give 404, so the client can't tell one from the
// other.
HttpResponse WebRoutes::file(const std::optional<fs::path>& path) const {
  auto body = path ? readWholeFile(*path) : std::nullopt;
  if (!body) return text(http::status::not_found, "not found");
  HttpResponse res = text(http::status::ok, std::move(*body), contentTypeFor(*path).c_str());
  // Holds the browser to the declared type, so an unknown file sent as binary is not run as a
  // script.
  res.set("X-Content-Type-Options", "nosniff");
  // The browser may keep a copy but must ask again before using it, so a changed file shows on the
  // next load.
  res.set(http::field::cache_control, "no-cache");
  return res;
}

// The first matching path wins and what matches nothing ends in the 404 at the bottom. `path` is
// already decoded and carries no query.
HttpResponse WebRoutes::route(const HttpRequest& req, const std::string& path) const {
  if (req.method() == http::verb::post) {
    if (path == "/input") return input(req);
    return panelPost(req, path);
  }
  if (req.method() != http::verb::get && req.method() != http::verb::head) {
    HttpResponse res = text(http::status::method_not_allowed, "method not allowed");
    // HTTP requires a 405 to list the methods that are allowed.
    res.set(http::field::allow, "GET, HEAD, POST");
    return res;
  }

  if (path == "/") {
    HttpResponse res = file(resolveInside(folders_.web, "index.html"));
    res.set("Content-Security-Policy", kPagePolicy);
    return res;
  }
  // Web files are listed by name instead of opening the folder, so a new script gives 404 until it
  // is added here.
  if (path == "/app.js" || path == "/screen_patch.js" || path == "/frame_pacer.js" || path == "/panel.js" || path == "/style.css" || path == "/fonts.css" ||
      path == "/home_widgets.js" || path == "/celebrations.js" || path == "/privacy.js")
    return file(resolveInside(folders_.web, path.substr(1)));
  // The typefaces, from the web folder's npm packages: only their .woff2 files.
  if (path.starts_with("/fonts/") && path.ends_with(".woff2") && path.find('/', 7) == std::string::npos) {
    // 7 is the length of "/fonts/". The condition has ruled out further slashes, so the rest is a
    // single file name, and its prefix picks the package. A name with neither prefix falls through
    // to the final 404.
    const std::string name = path.substr(7);
    if (name.starts_with("poppins-"))
      return file(resolveInside(folders_.web, "node_modules/@fontsource/poppins/files/" + name));
    if (name.starts_with("bebas-neue-"))
      return file(resolveInside(folders_.web, "node_modules/@fontsource/bebas-neue/files/" + name));
  }
  // The celebration players: lottie-web's light build (no expressions, so no eval under the
  // page's script policy) and canvas-confetti, both as modules.
  if (path == "/vendor/lottie.esm.js")
    return file(resolveInside(folders_.web, "node_modules/lottie-web/build/player/esm/lottie_light.min.js"));
  if (path == "/vendor/confetti.esm.js") {
    HttpResponse res = file(resolveInside(folders_.web, "node_modules/canvas-confetti/dist/confetti.module.mjs"));
    // The type table has no row for .mjs, so file() would send the general binary type, which
    // browsers refuse for a module. A 404 keeps its plain text type.
    if (res.result() == http::status::ok) res.set(http::field::content_type, "text/javascript; charset=utf-8");
    return res;
  }
  if (path == "/screen.css")
    return text(http::status::ok, std::string(ui::HtmlRenderer::baseCss()), "text/css; charset=utf-8");
  if (path == "/host") {
    boost::json::array routes;
    for (const std::string& r : panel_.routes) routes.push_back(boost::json::string(r));
    // A flavour other than production is reported as development.
    boost::json::object o{{"flavour", panel_.flavour == HostFlavour::production ? "production" : "development"},
                          {"routes", std::move(routes)}};
    HttpResponse res = text(http::status::ok, boost::json::serialize(o), "application/json");
    res.set(http::field::cache_control, "no-store");
    return res;
  }
  if (path == "/widgets") {
    // Calling an empty std::function throws, so each optional handler is tested before its call.
    if (!panel_.homeWidgets) return text(http::status::not_found, "not found");
    HttpResponse res = text(http::status::ok, panel_.homeWidgets(), "application/json");
    // This is live state, so the browser must not keep a copy.
    res.set(http::field::cache_control, "no-store");
    return res;
  }
  if (path == "/privacy") {
    // Reads the settings; the same path with POST changes them in panelPost().
    if (!panel_.privacy) return text(http::status::not_found, "not found");
    HttpResponse res = text(http::status::ok, panel_.privacy(), "application/json");
    res.set(http::field::cache_control, "no-store");
    return res;
  }
  if (path == "/voice-reply") {
    if (!panel_.voiceReply) return text(http::status::not_found, "not found");
    HttpResponse res =
        text(http::status::ok, boost::json::serialize(boost::json::object{{"reply", panel_.voiceReply()}}), "application/json");
    res.set(http::field::cache_control, "no-store");
    return res;
  }
  if (path == "/screen") {
    // The same JSON that screenEventMessage() wraps, so a page can read both in one way.
    HttpResponse res = text(http::status::ok, screenJson(feed_.latest()), "application/json");
    res.set(http::field::cache_control, "no-store");
    return res;
  }
  // Before the App's own assets: the icon font comes from the system's font package.
  if (path == "/assets/fonts/MaterialIcons-Regular.woff2")
    return file(resolveInside(folders_.iconFonts, "MaterialIcons-Regular.woff2"));
  // "/assets/" is 8 characters long; the size check leaves the bare folder path to the final 404.
  if (path.starts_with("/assets/") && path.size() > 8) return file(resolveInside(folders_.assets, path.substr(8)));
  if (path.starts_with("/files/")) {
    // Hands over the path after "/files/": "/files/Pictures/cat.png" becomes "Pictures/cat.png".
    HttpResponse res = file(resolveHandedOverFile(folders_.files, std::string_view(path).substr(7)));
    // Set on the 404 as well as on a served file.
    res.set("Content-Security-Policy", kHandedOverPolicy);
    return res;
  }
  return text(http::status::not_found, "not found");
}

// A request without an Origin passes, as command-line clients send none; the text "null" that
// browsers send for an opaque origin does not. Both loopback names count, since the page may be
// opened under either.
bool WebRoutes::fromThisPage(const HttpRequest& req) const {
  std::string_view origin = req[http::field::origin];
  std::string self = std::to_string(port_);
  return origin.empty() || origin == "http://127.0.0.1:" + self || origin == "http://localhost:" + self;
}

HttpResponse WebRoutes::input(const HttpRequest& req) const {
  // Compares the start only, so "application/json; charset=utf-8" is accepted too.
  if (!fromThisPage(req) || !req[http::field::content_type].starts_with("application/json"))
    return text(http::status::forbidden, "input must be JSON from this page");
  if (std::optional<std::string> error = takeInput(req.body())) return text(http::status::bad_request, *error);
  return HttpResponse{http::status::no_content, 11};
}

// Returns the reason on failure and nullopt on success. onInput_ runs before the return, so the
// 204 from input() means that the callback has finished, and a slow callback delays the answer.
std::optional<std::string> WebRoutes::takeInput(std::string_view json) const {
  auto parsed = parsePageInput(json);
  if (auto* error = std::get_if<PageInputError>(&parsed)) return error->message;
  onInput_(std::get<HostInput>(std::move(parsed)));
  return std::nullopt;
}

}  // namespace plannora::host

namespace plannora::host {

// Checks go from cheap to costly: unknown path 404, wrong origin or type 403, and only then the
// body. An upload is answered in its own block because its body is raw bytes; the other paths
// share one JSON parse.
HttpResponse WebRoutes::panelPost(const HttpRequest& req, const std::string& path) const {
  bool upload = path == "/upload";
  if (!upload && path != "/prompt" && path != "/link" && path != "/widget-intent" && path != "/device" &&
      path != "/privacy" && path != "/__test/advance-clock")
    return text(http::status::not_found, "not found");
  std::string_view type = req[http::field::content_type];
  if (!fromThisPage(req) || !type.starts_with(upload ? "application/octet-stream" : "application/json"))
    return text(http::status::forbidden, upload ? "uploads must be raw bytes from this page" : "must be JSON from this page");

  if (upload) {
    if (!panel_.storeUpload) return text(http::status::not_found, "not found");
    auto target = boost::urls::parse_origin_form(req.target());
    // Stays empty when the query has no name, and is then passed to storeUpload as it is.
    std::string name;
    if (target) {
      auto params = target->params();
      if (auto it = params.find("name"); it != params.end()) name = (*it).value;
    }
    std::optional<std::string> stored = panel_.storeUpload(name, req.body());
    if (!stored) return text(http::status::insufficient_storage, "the file could not be stored");
    // Reports the name that storeUpload returned, which need not be the one in the request.
    return text(http::status::ok, boost::json::serialize(boost::json::object{{"file", *stored}}), "application/json");
  }

  boost::system::error_code ec;
  // The overload with an error code turns bad JSON into a 400 instead of an exception. The object
  // check has to follow, as as_object() throws on other kinds.
  boost::json::value body = boost::json::parse(req.body(), ec);
  if (ec || !body.is_object()) return text(http::status::bad_request, "must be a JSON object");
  const boost::json::object& o = body.as_object();
  if (path == "/prompt") {
    // if_contains() gives null for a missing key, so each pointer is tested before its type. An id
    // of 7 passes; 0, 1.5 and "7" are refused. A number too big for int64 parses as unsigned and
    // is refused too, so the later cast can't wrap.
    const boost::json::value* id = o.if_contains("id");
    const boost::json::value* answer = o.if_contains("answer");
    if (!id || !id->is_int64() || id->as_int64() <= 0 || !answer || !answer->is_object())
      return text(http::status::bad_request, "a prompt answer needs \"id\" and an \"answer\" object");
    if (!panel_.answerPrompt) return text(http::status::not_found, "not found");
    panel_.answerPrompt(static_cast<std::uint64_t>(id->as_int64()), answer->as_object());
  } else if (path == "/link" || path == "/widget-intent") {
    const boost::json::value* uri = o.if_contains("uri");
    bool valid = uri && uri->is_string() && !uri->as_string().empty() && uri->as_string().size() <= kMaxLinkLength;
    // Refuses control characters, line breaks among them. Without the cast, a UTF-8 byte such as
    // 0xC3 would be negative where char is signed and would count as below 0x20.
    if (valid)
      for (char c : uri->as_string())
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) valid = false;
    if (!valid) return text(http::status::bad_request, "\"uri\" must be a link of one line");
    if (path == "/widget-intent") {
      if (!panel_.runWidgetIntent) return text(http::status::not_found, "not found");
      if (!panel_.runWidgetIntent(std::string(uri->as_string())))
        return text(http::status::too_many_requests, "the widget's earlier taps are still running");
      // 202 and not 204, because the intent has only been started and may still be running.
      return HttpResponse{http::status::accepted, 11};
    }
    if (!panel_.openLink) return text(http::status::not_found, "not found");
    panel_.openLink(std::string(uri->as_string()));
  } else if (path == "/privacy") {
    if (!panel_.setPrivacy) return text(http::status::not_found, "not found");
    // The object goes to the handler unchecked; its false is what becomes the 400.
    if (!panel_.setPrivacy(o)) return text(http::status::bad_request, "not a privacy setting of the panel");
  } else if (path == "/__test/advance-clock") {
    if (!panel_.advanceClock) return text(http::status::not_found, "not found");
    // Up to a year at a time: enough for any timer of the App, and no overflow of the clock.
    const boost::json::value* seconds = o.if_contains("seconds");
    if (!seconds || !seconds->is_int64() || seconds->as_int64() <= 0 || seconds->as_int64() > kMaxClockAdvanceSeconds)
      return text(http::status::bad_request, "\"seconds\" must be a whole number from 1 to 31622400");
    // The limit is 366 * 24 * 3600 = 31,622,400 seconds. The message above spells that number out,
    // so it has to change along with kMaxClockAdvanceSeconds.
    panel_.advanceClock(seconds->as_int64());
  } else {
    // Only /device is left here, given the list at the top. A path added to that list without a
    // branch of its own would be treated as the connectivity switch.
    const boost::json::value* online = o.if_contains("online");
    if (!online || !online->is_bool()) return text(http::status::bad_request, "\"online\" must be true or false");
    if (!panel_.setOnline) return text(http::status::not_found, "not found");
    panel_.setOnline(online->as_bool());
  }
  // Shared by the branches that have nothing to send back; uploads and widget intents have
  // returned before this.
  return HttpResponse{http::status::no_content, 11};
}

}  // namespace plannora::host
