#include "host/web_routes.h"

#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include "host/page_input.h"
#include "host/request_path.h"
#include "host/served_files.h"
#include "platform/ui/html_renderer.h"

namespace plannora::host {

namespace fs = std::filesystem;
namespace http = boost::beast::http;

namespace {

// The page loads only its own scripts; inline styles are how the screen is drawn.
constexpr const char* kPagePolicy =
    "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data: http: https:; "
    "connect-src 'self'; object-src 'none'; base-uri 'none'; frame-ancestors 'none'";
// A handed-over file opened on its own (an SVG, a PDF) runs nothing in the page's origin.
constexpr const char* kHandedOverPolicy = "default-src 'none'; style-src 'unsafe-inline'; sandbox";

HttpResponse text(http::status status, std::string body, const char* type = "text/plain") {
  HttpResponse res{status, 11};
  res.set(http::field::content_type, type);
  res.body() = std::move(body);
  return res;
}

std::string screenJson(const ScreenFeed::Frame& f) {
  boost::json::object o;
  o["version"] = f.version;
  o["html"] = f.html ? boost::json::string(*f.html) : boost::json::string();
  return boost::json::serialize(o);
}

}  // namespace

std::string screenEventMessage(const ScreenFeed::Frame& frame) {
  return "event: screen\ndata: " + screenJson(frame) + "\n\n";
}

WebRoutes::WebRoutes(Folders folders, ScreenFeed& feed, std::function<void(HostInput)> onInput)
    : folders_(std::move(folders)), feed_(feed), onInput_(std::move(onInput)) {}

bool WebRoutes::allowedHost(const HttpRequest& req) const {
  std::string_view host = req[http::field::host];
  std::string port = std::to_string(port_);
  return host == "127.0.0.1:" + port || host == "localhost:" + port;
}

WebRoutes::Answer WebRoutes::answer(const HttpRequest& req) const {
  HttpResponse res;
  auto path = decodeRequestPath(req.target());
  if (!allowedHost(req)) {
    res = text(http::status::forbidden, "forbidden");
  } else if (!path) {
    res = text(http::status::bad_request, "bad request target");
  } else if (req.method() == http::verb::get && *path == "/events") {
    return OpenEventStream{};
  } else {
    res = route(req, *path);
  }
  res.keep_alive(req.keep_alive());
  res.prepare_payload();
  return res;
}

HttpResponse WebRoutes::file(const std::optional<fs::path>& path) const {
  auto body = path ? readWholeFile(*path) : std::nullopt;
  if (!body) return text(http::status::not_found, "not found");
  HttpResponse res = text(http::status::ok, std::move(*body), contentTypeFor(*path).c_str());
  res.set("X-Content-Type-Options", "nosniff");
  res.set(http::field::cache_control, "no-cache");
  return res;
}

HttpResponse WebRoutes::route(const HttpRequest& req, const std::string& path) const {
  if (req.method() == http::verb::post) {
    if (path == "/input") return input(req);
    return text(http::status::not_found, "not found");
  }
  if (req.method() != http::verb::get && req.method() != http::verb::head) {
    HttpResponse res = text(http::status::method_not_allowed, "method not allowed");
    res.set(http::field::allow, "GET, HEAD, POST");
    return res;
  }

  if (path == "/") {
    HttpResponse res = file(resolveInside(folders_.web, "index.html"));
    res.set("Content-Security-Policy", kPagePolicy);
    return res;
  }
  if (path == "/app.js" || path == "/style.css") return file(resolveInside(folders_.web, path.substr(1)));
  if (path == "/vendor/idiomorph.esm.js")
    return file(resolveInside(folders_.web, "node_modules/idiomorph/dist/idiomorph.esm.js"));
  if (path == "/screen.css")
    return text(http::status::ok, std::string(ui::HtmlRenderer::baseCss()), "text/css; charset=utf-8");
  if (path == "/screen") {
    HttpResponse res = text(http::status::ok, screenJson(feed_.latest()), "application/json");
    res.set(http::field::cache_control, "no-store");
    return res;
  }
  // Before the App's own assets: the icon font comes from the system's font package.
  if (path == "/assets/fonts/MaterialIcons-Regular.woff2")
    return file(resolveInside(folders_.iconFonts, "MaterialIcons-Regular.woff2"));
  if (path.starts_with("/assets/") && path.size() > 8) return file(resolveInside(folders_.assets, path.substr(8)));
  if (path.starts_with("/files/")) {
    HttpResponse res = file(resolveHandedOverFile(folders_.files, std::string_view(path).substr(7)));
    res.set("Content-Security-Policy", kHandedOverPolicy);
    return res;
  }
  return text(http::status::not_found, "not found");
}

HttpResponse WebRoutes::input(const HttpRequest& req) const {
  std::string_view origin = req[http::field::origin];
  std::string self = std::to_string(port_);
  bool sameOrigin = origin.empty() || origin == "http://127.0.0.1:" + self || origin == "http://localhost:" + self;
  if (!sameOrigin || !req[http::field::content_type].starts_with("application/json"))
    return text(http::status::forbidden, "input must be JSON from this page");
  auto parsed = parsePageInput(req.body());
  if (auto* error = std::get_if<PageInputError>(&parsed)) return text(http::status::bad_request, error->message);
  onInput_(std::get<HostInput>(std::move(parsed)));
  return HttpResponse{http::status::no_content, 11};
}

}  // namespace plannora::host
