#pragma once
// ApiResponse: what the HTTP wrapper answers — the status code and the decoded body as it came
// (the response envelope is not unwrapped; the response records read the keys they need).
// `data` is absent for an empty body; a body that is not JSON is kept as a JSON string.
#include <optional>

#include <boost/json/value.hpp>

#include "platform/device/http_headers.h"

namespace plannora {

struct ApiResponse {
  int statusCode = 0;
  std::optional<boost::json::value> data;
  HttpHeaders headers;
};

}  // namespace plannora
