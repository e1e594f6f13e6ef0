/*
 * Answers requests from a response cache and fills it from successful replies. onRequest replies
 * itself only under the cacheOnly policy, onResponse stores what may be stored, and onError can
 * replace a failure with a stored answer. All three first ask applies, which also guarantees the
 * options and store that lookup and put dereference. Entries are found by identity plus a key made
 * of method and full URL.
 */
#include "lib/network/cache_interceptor.h"

#include <algorithm>

#include "lib/network/cache_options.h"
#include "platform/core/log.h"
#include "platform/device/url_query.h"

namespace plannora {

namespace {

// Deleting an assistant conversation is a GET ("?op=delete"): a stored answer would report a
// deletion that never reached the server.
bool deletesConversation(const ApiRequest& request) {
  if (request.path.find("/chat/conversation") == std::string::npos) return false;
  // A parameter can carry several values, and one exact "delete" among them is enough.
  return std::ranges::any_of(request.query, [](const QueryParameter& q) {
    return q.key == "op" && std::ranges::find(q.values, "delete") != q.values.end();
  });
}

// The null check on cacheOptions must stay first, since the next operand dereferences it.
// Downloads are left out because their body goes to a file.
bool applies(const ApiRequest& request) {
  return request.cacheOptions && request.cacheOptions->store && request.method == "GET" &&
         !request.downloadPath && isCacheablePath(request.path) && !deletesConversation(request);
}

std::string identityOf(const CacheOptions& options) {
  return options.identity ? options.identity() : std::string();
}

bool mayStore(const HttpResponse& response) {
  // Accepts 200 to 299 except 204, which has no body to replay.
  if (response.status < 200 || response.status >= 300 || response.status == 204) return false;
  auto cacheControl = response.headers.get("Cache-Control").value_or("");
  // Lower-cases a copy, so "No-Store" is recognised too. The unsigned char parameter matters
  // because std::tolower is undefined for negative values.
  std::ranges::transform(cacheControl, cacheControl.begin(), [](unsigned char c) { return std::tolower(c); });
  return cacheControl.find("no-store") == std::string::npos;
}

}  // namespace

bool isCacheablePath(std::string_view path) {
  // Matches anywhere in the path, so "/user-calendar/task-completed/42" is refused while
  // "/user-calendar/activities" passes.
  for (std::string_view never : {"/user-calendar/task-completed/", "/user-calendar/task-incompleted/",
                                 "/auth/"}) {
    if (path.find(never) != std::string_view::npos) return false;
  }
  return true;
}

std::string cacheKeyFor(std::string_view method, std::string_view fullUrlWithQuery) {
  return std::string(method) + " " + std::string(fullUrlWithQuery);
}

CacheInterceptor::CacheInterceptor(std::function<std::string(std::string_view)> urlFor)
    : urlFor_(std::move(urlFor)) {}

// Headers and body take no part in the key: two GETs that differ only in a header share an entry
// within one identity.
std::string CacheInterceptor::keyOf(const ApiRequest& request) const {
  return cacheKeyFor(request.method, urlWithQuery(urlFor_(request.path), request.query));
}

std::optional<HttpResponse> CacheInterceptor::lookup(const ApiRequest& request,
                                                     const CacheOptions& options) const {
  // The store takes the age limit as a count of microseconds, so a maxStale of 2 seconds is passed
  // as 2000000.
  const auto maxAge = std::chrono::duration_cast<std::chrono::microseconds>(options.maxStale).count();
  auto entry = options.store->get(identityOf(options), keyOf(request), maxAge);
  if (!entry) return std::nullopt;
  HttpResponse response{.status = entry->status, .body = std::move(entry->body)};
  // Only status, content type and body are kept, so a replayed answer lacks the other original
  // headers.
  if (!entry->contentType.empty()) response.headers.set("Content-Type", entry->contentType);
  return response;
}

// The client's request, awaited at once (interceptor.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<std::optional<HttpResult>> CacheInterceptor::onRequest(ApiRequest& request) {
  // Under any other policy nullopt means there is no answer from here, even if an entry exists.
  if (!request.cacheOptions || request.cacheOptions->policy != CachePolicy::cacheOnly) co_return std::nullopt;
  if (applies(request)) {
    if (auto hit = lookup(request, *request.cacheOptions)) co_return HttpResult(std::move(*hit));
  }
  // Reached on a miss and also when applies refuses, so a cacheOnly POST fails here too.
  co_return HttpResult(std::unexpected(HttpError{.kind = HttpErrorKind::unknown,
                                                 .message = "No cached answer",
                                                 .requestUrl = urlFor_(request.path)}));
}

// The client's request, awaited at once (interceptor.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<HttpResponse> CacheInterceptor::onResponse(const ApiRequest& request, HttpResponse response) {
  if (applies(request) && mayStore(response)) {
    const CacheOptions& options = *request.cacheOptions;
    // The body is copied into the entry because the response itself is still returned below.
    auto stored = options.store->put(
        identityOf(options), keyOf(request),
        {.status = response.status,
         .contentType = response.headers.get("Content-Type").value_or(""),
         .body = response.body});
    // A failed write is only logged; the caller still gets its answer.
    if (!stored) log::warn("Response cache write failed: {}", stored.error().message);
  }
  co_return response;
}

// The client's request, awaited at once (interceptor.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<HttpResult> CacheInterceptor::onError(const ApiRequest& request, HttpError error) {
  if (applies(request)) {
    const CacheOptions& options = *request.cacheOptions;
    // With codes {500, 503}, a 503 reply qualifies and a 404 does not. The test of error.response
    // guards the dereference that follows.
    const bool statusHit = error.kind == HttpErrorKind::badResponse && error.response &&
                           std::ranges::find(options.hitCacheOnErrorCodes, error.response->status) != options.hitCacheOnErrorCodes.end();
    const bool networkHit = options.hitCacheOnNetworkFailure &&
                            (error.kind == HttpErrorKind::connectionError ||
                             error.kind == HttpErrorKind::connectionTimeout);
    if (statusHit || networkHit) {
      if (auto hit = lookup(request, options)) co_return HttpResult(std::move(*hit));
    }
  }
  // Without a qualifying error or a stored entry, the original error goes on unchanged.
  co_return HttpResult(std::unexpected(std::move(error)));
}

}  // namespace plannora
