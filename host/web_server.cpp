#include "host/web_server.h"

#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/page_input.h"
#include "platform/core/log.h"
#include "platform/ui/html_renderer.h"

namespace plannora::host {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxInputBytes = 64 * 1024;
constexpr auto kKeepAliveInterval = std::chrono::seconds(15);

// The page loads only its own scripts; inline styles are how the screen is drawn.
constexpr const char* kContentSecurityPolicy =
    "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data: http: https:; "
    "connect-src 'self'; object-src 'none'; base-uri 'none'; frame-ancestors 'none'";

std::string contentType(const fs::path& p) {
  static const std::pair<const char*, const char*> kTypes[] = {
      {".html", "text/html; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},   {".svg", "image/svg+xml"},
      {".png", "image/png"},                 {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},               {".gif", "image/gif"},
      {".webp", "image/webp"},               {".json", "application/json"},
      {".ttf", "font/ttf"},                  {".otf", "font/otf"},
      {".woff2", "font/woff2"},
  };
  std::string ext = p.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [e, t] : kTypes)
    if (ext == e) return t;
  return "application/octet-stream";
}

std::optional<std::string> readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string screenJson(const ScreenFeed::Frame& f) {
  boost::json::object o;
  o["version"] = f.version;
  o["html"] = f.html ? boost::json::string(*f.html) : boost::json::string();
  return boost::json::serialize(o);
}

}  // namespace

std::optional<fs::path> resolveInside(const fs::path& root, const std::string& relative) {
  if (root.empty() || relative.find('\0') != std::string::npos) return std::nullopt;
  std::error_code ec;
  fs::path base = fs::weakly_canonical(root, ec);
  if (ec) return std::nullopt;
  fs::path p = fs::weakly_canonical(base / fs::path(relative), ec);
  if (ec) return std::nullopt;
  auto [rootEnd, pathAt] = std::mismatch(base.begin(), base.end(), p.begin(), p.end());
  if (rootEnd != base.end()) return std::nullopt;
  if (!fs::is_regular_file(p, ec)) return std::nullopt;
  return p;
}

WebServer::WebServer(Folders folders, ScreenFeed& feed, std::function<void(HostInput)> onInput)
    : folders_(std::move(folders)), feed_(feed), onInput_(std::move(onInput)) {
  server_.set_payload_max_length(kMaxInputBytes);
  routes();
}

WebServer::~WebServer() { stop(); }

bool WebServer::allowedHost(const httplib::Request& req) const {
  std::string host = req.get_header_value("Host");
  std::string port = std::to_string(port_);
  return host == "127.0.0.1:" + port || host == "localhost:" + port;
}

void WebServer::serveFile(const fs::path& root, const std::string& relative, httplib::Response& res) const {
  auto path = resolveInside(root, relative);
  auto body = path ? readFile(*path) : std::nullopt;
  if (!body) {
    res.status = 404;
    res.set_content("not found", "text/plain");
    return;
  }
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_header("Cache-Control", "no-cache");
  res.set_content(std::move(*body), contentType(*path).c_str());
}

void WebServer::routes() {
  server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (allowedHost(req)) return httplib::Server::HandlerResponse::Unhandled;
    res.status = 403;
    res.set_content("forbidden", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
  });

  server_.Get("/", [this](const httplib::Request&, httplib::Response& res) {
    serveFile(folders_.web, "index.html", res);
    res.set_header("Content-Security-Policy", kContentSecurityPolicy);
  });
  for (const char* name : {"app.js", "style.css"}) {
    server_.Get(std::string("/") + name,
                [this, name](const httplib::Request&, httplib::Response& res) { serveFile(folders_.web, name, res); });
  }
  server_.Get("/vendor/idiomorph.esm.js", [this](const httplib::Request&, httplib::Response& res) {
    serveFile(folders_.web, "node_modules/idiomorph/dist/idiomorph.esm.js", res);
  });
  server_.Get("/screen.css", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(ui::HtmlRenderer::baseCss()), "text/css; charset=utf-8");
  });
  // Before the App's own assets: the icon font comes from the system's font package.
  server_.Get("/assets/fonts/MaterialIcons-Regular.woff2", [this](const httplib::Request&, httplib::Response& res) {
    serveFile(folders_.iconFonts, "MaterialIcons-Regular.woff2", res);
  });
  server_.Get(R"(/assets/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
    serveFile(folders_.assets, req.matches[1].str(), res);
  });
  server_.Get(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
    serveFile(folders_.files, req.matches[1].str(), res);
  });

  server_.Get("/screen", [this](const httplib::Request&, httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    res.set_content(screenJson(feed_.latest()), "application/json");
  });
  server_.Get("/events", [this](const httplib::Request&, httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    auto seen = std::make_shared<std::uint64_t>(0);
    res.set_chunked_content_provider("text/event-stream", [this, seen](std::size_t, httplib::DataSink& sink) {
      auto frame = feed_.waitNewer(*seen, kKeepAliveInterval);
      if (feed_.isClosed()) {
        sink.done();
        return true;
      }
      std::string message;
      if (frame) {
        *seen = frame->version;
        message = "event: screen\ndata: " + screenJson(*frame) + "\n\n";
      } else {
        message = ": keep-alive\n\n";
      }
      return sink.write(message.data(), message.size());
    });
  });

  server_.Post("/input", [this](const httplib::Request& req, httplib::Response& res) {
    std::string origin = req.get_header_value("Origin");
    std::string self = std::to_string(port_);
    bool sameOrigin = origin.empty() || origin == "http://127.0.0.1:" + self || origin == "http://localhost:" + self;
    if (!sameOrigin || !req.get_header_value("Content-Type").starts_with("application/json")) {
      res.status = 403;
      res.set_content("input must be JSON from this page", "text/plain");
      return;
    }
    auto parsed = parsePageInput(req.body);
    if (auto* error = std::get_if<PageInputError>(&parsed)) {
      res.status = 400;
      res.set_content(error->message, "text/plain");
      return;
    }
    onInput_(std::get<HostInput>(std::move(parsed)));
    res.status = 204;
  });
}

int WebServer::start(int port) {
  if (port == 0) {
    port_ = server_.bind_to_any_port("127.0.0.1");
  } else {
    port_ = server_.bind_to_port("127.0.0.1", port) ? port : -1;
  }
  if (port_ <= 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  return port_;
}

void WebServer::stop() {
  feed_.close();
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace plannora::host
