#pragma once
// ApiRequest: one request of the app's HTTP client, described relative to the base URL, and
// the extras the interceptors read and write while it travels.
//
// What: the method, the path below the base URL, query parameters, headers, one body kind, the
// cancel token, whether the answer is raw bytes (a download), the cache options that apply
// (absent: the response cache is not used) and boolean extras such as "bgRetriedOnRefresh".
// A request is a plain value: a retry copies it and sends the copy (a multipart form is only a
// description of its parts, so the copy re-reads the files when it is sent).
//
// Lifetime: a plain value. Threading: the loop.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/cancel_token.h"
#include "platform/device/http_types.h"

namespace plannora {

struct CacheOptions;

struct ApiRequest {
  std::string method = "GET";
  std::string path;
  std::vector<QueryParameter> query;
  HttpHeaders headers;
  HttpBody body;
  CancelToken cancelToken;
  // Download: the body goes to this file instead of memory.
  std::optional<std::filesystem::path> downloadPath;
  std::shared_ptr<const CacheOptions> cacheOptions;
  std::map<std::string, bool, std::less<>> extras;

  bool extra(std::string_view key) const {
    auto it = extras.find(key);
    return it != extras.end() && it->second;
  }
};

}  // namespace plannora
