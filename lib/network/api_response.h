#pragma once
// ApiResponse: what the HTTP wrapper answers — the status code and the decoded body as it came
// (the response envelope is not unwrapped; the response records read the keys they need).
// `data` is absent for an empty body; a body that is not JSON is kept as a JSON string.
#include <optional>
#include <string>

#include <boost/json/value.hpp>

#include "platform/device/http_headers.h"

namespace plannora {

struct ApiResponse {
  int statusCode = 0;
  std::optional<boost::json::value> data;
  HttpHeaders headers;
};

// The same answer with its body as the text it came as, for a reader that streams the text
// into records without a document tree (empty for an empty body).
struct ApiTextResponse {
  int statusCode = 0;
  std::string body;
  HttpHeaders headers;
};

}  // namespace plannora
