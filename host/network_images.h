// NetworkImages: the cached network-image loader behind the page's pictures. The screen names
// a network picture as /network-image?url=<address> on the host's own origin; the host fetches
// it with the App's HTTP client and the session's bearer token and serves the bytes, so the
// page never holds a token.
//
// Only addresses on the configured backend's origin (scheme, host and port, no user info) are
// fetched; anything else is refused without a request. An answer that is not an image (an
// error envelope, a login page) is not served either. Pictures are kept in memory, up to
// kMaxCachedBytes in all (least recently used go first), each under the token it was fetched
// with, so a picture of one account is never shown to the next one signed in.
//
// Lifetime: owned by the web server, on a loop that outlives it: a fetch still loading when it
// goes ends without an answer (the connection that asked is closing too). Threading: fetch()
// and the completion on the server's loop; `token` is called there too.
//
//   images.fetch("http://127.0.0.1:8081/uploads/u1.png", [](HttpResponse res) { ... });
#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/web_routes.h"
#include "platform/core/task.h"
#include "platform/device/http_client.h"

namespace plannora::host {

class NetworkImages {
 public:
  static constexpr std::size_t kMaxImageBytes = 10 * 1024 * 1024;
  static constexpr std::size_t kMaxCachedBytes = 32 * 1024 * 1024;

  // `token`: the session's access token ("" when signed out).
  NetworkImages(Executor loop, std::string backendUrl, std::function<std::string()> token);

  // Whether `url` is an address on the backend's origin.
  bool allowed(std::string_view url) const;
  void fetch(std::string url, std::function<void(HttpResponse)> done);
  std::size_t cachedBytes() const { return cachedBytes_; }

 private:
  struct Entry {
    std::string token;
    std::string contentType;
    std::string bytes;
  };
  Task<void> load(std::weak_ptr<const bool> alive, std::string url, std::function<void(HttpResponse)> done);
  std::optional<Entry> cached(const std::string& url, const std::string& token);
  void remember(const std::string& url, Entry entry);

  Executor loop_;
  std::string origin_;  // "http://127.0.0.1:8081"
  std::function<std::string()> token_;
  std::unique_ptr<HttpClient> client_;
  std::list<std::string> recent_;  // most recent first
  std::map<std::string, std::pair<Entry, std::list<std::string>::iterator>> cache_;
  std::size_t cachedBytes_ = 0;
  // The loads' weak handle on this object: they start a loop turn after fetch() and resume after
  // the backend answers, either of which may be after it went.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

// The origin ("scheme://host:port", lower case, default port written out) of an absolute http or
// https address without user info; nullopt for anything else.
std::optional<std::string> httpOrigin(std::string_view url);

}  // namespace plannora::host
