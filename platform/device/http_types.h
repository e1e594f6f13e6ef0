#pragma once
// The values HttpClient takes and gives: HttpRequest, HttpResponse, HttpError, HttpResult.
//
// What: plain aggregates. A request says what to send (method, URL, query, headers, one body
// kind, an optional file to download into, time-outs, a cancel token); a response says what came
// back; an error says which way the exchange failed.
//
// Status codes: a response whose status `validateStatus` rejects (by default anything outside
// 200..299) comes back as an HttpError of kind badResponse that carries the whole response
// (status, headers, body), so callers map statuses to failures in one place. A caller that
// wants every status as a response passes `acceptAnyStatus`.
//
// Lifetime: plain values. Threading: no shared state (the CancelToken inside is thread-safe).
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/cancel_token.h"
#include "platform/core/duration.h"
#include "platform/device/http_headers.h"
#include "platform/device/multipart_form.h"

namespace plannora {

// One query key with its values; a list value is sent as the key repeated once per value
// ("ids=1&ids=2"). A key with no values is left out.
struct QueryParameter {
  std::string key;
  std::vector<std::string> values;
  bool operator==(const QueryParameter&) const = default;
};

// A JSON text body; sent with "Content-Type: application/json" unless the request sets one.
struct JsonBody {
  std::string text;
};

// A raw body; sent with its content type unless the request sets one.
struct BytesBody {
  std::string bytes;
  std::string contentType = "application/octet-stream";
};

// No body, a JSON text, raw bytes, or a multipart form.
using HttpBody = std::variant<std::monostate, JsonBody, BytesBody, MultipartForm>;

// True for 200..299, the default rule for a successful status.
bool isSuccessStatus(int status);
// Accepts every status: the caller reads the status from the response itself.
bool acceptAnyStatus(int status);

struct HttpRequest {
  std::string method = "GET";
  // Absolute http or https URL; it may carry a query of its own, `query` is appended to it.
  std::string url;
  std::vector<QueryParameter> query;
  HttpHeaders headers;
  HttpBody body;
  // When set, the response body is written to this file (created or replaced only when the
  // status is accepted; a failed transfer leaves no partial file behind).
  std::optional<std::filesystem::path> downloadPath;
  // Time to establish the connection; time the body may go without progress while sending;
  // time the response may go without progress (from the request being sent to its first bytes,
  // and between chunks). Absent: no limit of our own.
  std::optional<Duration> connectTimeout;
  std::optional<Duration> sendTimeout;
  std::optional<Duration> receiveTimeout;
  // Decides which statuses are successes; empty means isSuccessStatus. Called on the loop.
  std::function<bool(int status)> validateStatus;
  CancelToken cancelToken;
};

struct HttpResponse {
  int status = 0;
  HttpHeaders headers;
  // The body bytes; empty when the body went to `file`.
  std::string body;
  // The file written for a download request.
  std::optional<std::filesystem::path> file;
};

enum class HttpErrorKind {
  connectionTimeout,
  sendTimeout,
  receiveTimeout,
  badResponse,
  cancelled,
  connectionError,
  unknown,
};

std::string_view toString(HttpErrorKind kind);

struct HttpError {
  HttpErrorKind kind = HttpErrorKind::unknown;
  std::string message;
  // The response, for badResponse.
  std::optional<HttpResponse> response;
  // The request's URL as given (without the appended query), so the error can be mapped by path.
  std::string requestUrl;
};

using HttpResult = std::expected<HttpResponse, HttpError>;

}  // namespace plannora
