/*
 * Fetches pictures for the page from the backend's origin only, adding the backend's token, and
 * keeps recent ones in memory. A request passes the origin check, then the cache, then the HTTP
 * client, and a picture that arrives is remembered before it is handed on. The cache is a map by
 * URL plus a list in order of use, and the two must always change together.
 */
#include "host/network_images.h"

#include <boost/url/parse.hpp>
#include <cctype>

namespace plannora::host {

namespace http = boost::beast::http;

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values, which a plain char above 127 can have, hence
  // the cast to unsigned.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

HttpResponse plain(http::status status, std::string body) {
  HttpResponse res{status, 11};
  res.set(http::field::content_type, "text/plain");
  res.body() = std::move(body);
  return res;
}

HttpResponse image(const std::string& contentType, std::string bytes) {
  HttpResponse res{http::status::ok, 11};
  res.set(http::field::content_type, contentType);
  // Keeps the browser from guessing a type other than the one declared.
  res.set("X-Content-Type-Options", "nosniff");
  // An SVG opened on its own runs nothing in the page's origin.
  res.set("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; sandbox");
  res.set(http::field::cache_control, "private, max-age=300");
  res.body() = std::move(bytes);
  return res;
}

}  // namespace

// Gives scheme, host and port in one comparable form: case is folded and a missing port filled in,
// so an https URL without a port equals one that spells out 443. Anything else than http or https,
// or a URL with user info, has no origin.
std::optional<std::string> httpOrigin(std::string_view url) {
  auto parsed = boost::urls::parse_absolute_uri(url);
  if (!parsed || parsed->has_userinfo() || !parsed->has_authority() || parsed->host().empty()) return std::nullopt;
  std::string scheme = lower(parsed->scheme());
  if (scheme != "http" && scheme != "https") return std::nullopt;
  std::string port = parsed->has_port() ? std::string(parsed->port()) : (scheme == "https" ? "443" : "80");
  return scheme + "://" + lower(parsed->encoded_host()) + ":" + port;
}

NetworkImages::NetworkImages(Executor loop, std::string backendUrl, std::function<std::string()> token)
    : loop_(std::move(loop)),
      origin_(httpOrigin(backendUrl).value_or("")),
      token_(std::move(token)),
      client_(std::make_unique<HttpClient>(loop_)) {}

// A backend URL without a valid origin leaves origin_ empty, and then no picture is allowed.
bool NetworkImages::allowed(std::string_view url) const {
  auto origin = httpOrigin(url);
  return origin && !origin_.empty() && *origin == origin_;
}

// A refused URL is answered through done before fetch returns, so the caller must be ready for
// that.
void NetworkImages::fetch(std::string url, std::function<void(HttpResponse)> done) {
  if (!allowed(url)) return done(plain(http::status::forbidden, "only pictures of the app's backend are loaded"));
  // The task holds a weak handle on this object, and reads it only while that handle holds.
  spawn(loop_, load(alive_, std::move(url), std::move(done)), "network image");
}

Task<void> NetworkImages::load(std::weak_ptr<const bool> alive, std::string url,
                               std::function<void(HttpResponse)> done) {
  // When the object is gone, done is never called.
  if (alive.expired()) co_return;
  std::string token = token_ ? token_() : std::string();
  if (auto hit = cached(url, token)) {
    done(image(hit->contentType, hit->bytes));
    co_return;
  }
  plannora::HttpRequest request{.url = url, .connectTimeout = std::chrono::seconds(10), .receiveTimeout = std::chrono::seconds(30)};
  if (!token.empty()) request.headers.set("Authorization", "Bearer " + token);
  HttpResult result = co_await client_->send(std::move(request));
  // The object may have been destroyed while the request was under way, so this must come before
  // any further use of a member.
  if (alive.expired()) co_return;
  if (!result) {
    // 0 stands for no response at all. A backend's 404 reaches the page as a 502 whose text names
    // the 404.
    int status = result.error().response ? result.error().response->status : 0;
    done(plain(http::status::bad_gateway, status ? "the backend answered " + std::to_string(status)
                                                 : "the picture could not be loaded"));
    co_return;
  }
  std::string type = lower(result->headers.get("Content-Type").value_or(""));
  if (!type.starts_with("image/")) {
    done(plain(http::status::bad_gateway, "the backend's answer is not a picture"));
    co_return;
  }
  if (result->body.size() > kMaxImageBytes) {
    done(plain(http::status::bad_gateway, "the picture is too large"));
    co_return;
  }
  // The cache takes its copy first, because the next line moves the body away.
  remember(url, Entry{token, type, result->body});
  done(image(type, std::move(result->body)));
}

// An entry counts only for the token it was loaded with, so a picture fetched under one login is
// not served under another. A hit moves its URL to the front of the list; splice keeps the stored
// iterator valid.
std::optional<NetworkImages::Entry> NetworkImages::cached(const std::string& url, const std::string& token) {
  auto it = cache_.find(url);
  if (it == cache_.end() || it->second.first.token != token) return std::nullopt;
  recent_.splice(recent_.begin(), recent_, it->second.second);
  return it->second.first;
}

void NetworkImages::remember(const std::string& url, Entry entry) {
  // The old entry must go first: emplace would not replace it, and its bytes would be counted
  // twice.
  if (auto old = cache_.find(url); old != cache_.end()) {
    cachedBytes_ -= old->second.first.bytes.size();
    recent_.erase(old->second.second);
    cache_.erase(old);
  }
  // Counted before the entry is moved into the map, which would leave its size unknown.
  cachedBytes_ += entry.bytes.size();
  recent_.push_front(url);
  cache_.emplace(url, std::make_pair(std::move(entry), recent_.begin()));
  // Drops the least recently used until the total fits, but keeps the newest even if it is too
  // large alone. With a limit of 10, a 5-byte picture after a 6-byte one makes 11, so the older
  // goes and 5 remain.
  while (cachedBytes_ > kMaxCachedBytes && recent_.size() > 1) {
    auto oldest = cache_.find(recent_.back());
    cachedBytes_ -= oldest->second.first.bytes.size();
    cache_.erase(oldest);
    recent_.pop_back();
  }
}

}  // namespace plannora::host
