/*
 * Turns an HttpError into the Failure the app shows or acts on. The body is decoded first; the
 * error kind then picks the branch, and a bad response is tried as a parent-connect failure before
 * its status decides. Where no specific failure fits, the text may carry a short one-line preview
 * of the body. A body that is missing, not JSON or of another shape never stops the mapping; it
 * only leaves the fallback texts.
 */
#include "lib/network/dio_error_handler.h"

#include <algorithm>

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>

#include "platform/core/json.h"
#include "platform/core/log.h"

namespace plannora {

namespace {

constexpr std::size_t kPreviewLength = 160;

// Yields a value only for an object whose "message" is a string; otherwise each caller supplies
// its own fallback.
std::optional<std::string> serverMessage(const std::optional<boost::json::value>& body) {
  if (!body || !body->is_object()) return std::nullopt;
  const auto* message = body->as_object().if_contains("message");
  if (!message || !message->is_string()) return std::nullopt;
  return std::string(message->as_string());
}

std::string trimmed(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// Without a preview the joined text ends in a space, which the trim removes: "HTTP 418 " becomes
// "HTTP 418".
std::string withPreview(std::string head, const std::optional<boost::json::value>& body) {
  auto preview = bodyPreview(body);
  return trimmed(head + " " + preview.value_or(""));
}

// Counts UTF-8 characters so the preview never cuts a character in half.
std::string firstCharacters(const std::string& text, std::size_t count, bool& cut) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so only the first byte of a character
    // passes this test and is counted.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // The cut falls where character count + 1 begins: with 160, a text of exactly 160 characters
      // comes back whole, and one of 161 loses its last.
      if (seen == count) {
        cut = true;
        return text.substr(0, i);
      }
      ++seen;
    }
  }
  cut = false;
  return text;
}

// Applies only to a parent-connect URL whose body has a string "error_code"; anything else returns
// nullopt and leaves the error to byStatus().
std::optional<Failure> parentConnectFailure(const HttpError& error,
                                            const std::optional<boost::json::value>& body) {
  if (error.requestUrl.find("/parent-connect/") == std::string::npos) return std::nullopt;
  if (!body || !body->is_object()) return std::nullopt;
  const auto& object = body->as_object();
  const auto* code = object.if_contains("error_code");
  if (!code || !code->is_string()) return std::nullopt;
  int retryAfter = 0;
  // The wait is optional: 30 is taken as 30, while a missing value, a string or a fraction such as
  // 2.5 leaves 0.
  if (const auto* retry = object.if_contains("retry_after_seconds"); retry && retry->is_int64()) {
    retryAfter = static_cast<int>(retry->as_int64());
  }
  return ParentConnectFailure(serverMessage(body).value_or(kSomethingWentWrong),
                              getParentConnectErrorCodeFromString(code->as_string()), retryAfter);
}

// The server's message is preferred for most 4xx answers, but the 5xx cases and the default use
// fixed texts, so a message sent with those is not shown.
Failure byStatus(int status, const std::optional<boost::json::value>& body) {
  auto message = serverMessage(body);
  switch (status) {
    case 204: return DioContentNotFound(message.value_or("Content not found"));
    case 400:
      log::debug("ERROR MESSAGE::{}", message.value_or("null"));
      return DioUnAuthorized(message.value_or(kSomethingWentWrong));
    case 401: return DioUnAuthorized(message.value_or("Un-Authorized Request"));
    case 404: return DioNotFoundError(message.value_or("Not found"));
    case 409: return ResourceAlreadyExists(message.value_or("Already Exists"));
    case 422: return ResultsNotFound(message.value_or("Result Not Found"));
    case 429: return RateLimitFailure(message.value_or("Too many requests"));
    case 500:
    case 501: return DioInternalError("Internal error");
    case 502:
      return ServiceUnavailableFailure(
          "Upstream unreachable (502) \xE2\x80\x94 backend service is down or restarting");
    case 503: return ServiceUnavailableFailure("Server not available (503)");
    case 504: return ServiceUnavailableFailure("Upstream timed out (504)");
    default: return DioDefaultFailure("HTTP " + std::to_string(status));
  }
}

}  // namespace

std::optional<boost::json::value> decodeBody(const std::string& body) {
  if (body.empty()) return std::nullopt;
  // The answer's nodes come from one arena the value owns (as json::decode does): no allocation
  // per string, array and object, and one release when the answer is dropped.
  boost::json::storage_ptr arena =
      boost::json::make_shared_resource<boost::json::monotonic_resource>(std::max<std::size_t>(body.size(), 256));
  boost::system::error_code ec;
  boost::json::value value = boost::json::parse(body, ec, std::move(arena));
  // Text that is not JSON, such as a proxy's HTML page, is kept as a JSON string: bodyPreview()
  // can still show it, and the object checks skip it.
  if (ec) return boost::json::value(body);
  return value;
}

// Collapses each run of whitespace to one space before measuring, so the length limit is spent on
// visible text. Returns nullopt rather than an empty string when nothing is left.
std::optional<std::string> bodyPreview(const std::optional<boost::json::value>& body) {
  if (!body) return std::nullopt;
  const std::string text = json::textForm(*body);
  std::string collapsed;
  bool inSpace = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      inSpace = true;
      continue;
    }
    // The space is written only when a further character follows, which drops leading and trailing
    // whitespace: "  a \n b " becomes "a b".
    if (inSpace && !collapsed.empty()) collapsed.push_back(' ');
    inSpace = false;
    collapsed.push_back(c);
  }
  if (collapsed.empty()) return std::nullopt;
  bool cut = false;
  std::string preview = firstCharacters(collapsed, kPreviewLength, cut);
  // The mark comes on top of the limit, so a cut preview has 161 characters.
  if (cut) preview += "\xE2\x80\xA6";
  return preview;
}

Failure DioErrorHandlerImpl::resolveErrors(const HttpError& error) const {
  std::optional<int> status;
  std::optional<boost::json::value> body;
  if (error.response) {
    // A status of 0 or less counts as none, which leads to the texts without a status below.
    if (error.response->status > 0) status = error.response->status;
    body = decodeBody(error.response->body);
  }
  const std::string ownMessage = error.message.empty() ? "unknown" : error.message;
  switch (error.kind) {
    case HttpErrorKind::connectionTimeout:
    case HttpErrorKind::sendTimeout:
    case HttpErrorKind::receiveTimeout: return TimeOutError();
    case HttpErrorKind::cancelled: return CancelError("CANCEL ERROR");
    case HttpErrorKind::connectionError: return DioDefaultFailure("Connection error: " + ownMessage);
    case HttpErrorKind::badResponse:
      if (!status) return DioDefaultFailure(withPreview("Bad response (no status)", body));
      // Tried before the status so that the error code and the wait survive; byStatus() would
      // reduce the answer to a general failure.
      if (auto failure = parentConnectFailure(error, body)) return *failure;
      return byStatus(*status, body);
    case HttpErrorKind::unknown:
      if (!status) return DioDefaultFailure("Network error: " + ownMessage);
      return DioDefaultFailure(withPreview("HTTP " + std::to_string(*status), body));
  }
  // Reached only if the kind holds a value outside the cases above.
  return DioDefaultFailure();
}

}  // namespace plannora
