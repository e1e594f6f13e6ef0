#pragma once
// DioErrorHandler: turns every error of the HTTP client into the one Failure the screens show.
//
// A status selects the failure class; the server's "message" wins over the built-in text for
// the 4xx statuses; the 5xx statuses carry fixed texts; errors of the parent-connection
// endpoints that carry an "error_code" become ParentConnectFailure. The mapping is pure and
// never fails: every input gives a failure.
//
// Threading: stateless; any thread.
#include <optional>
#include <string>

#include <boost/json/value.hpp>

#include "lib/model/core/failure.h"
#include "platform/device/http_types.h"

namespace plannora {

class DioErrorHandler {
 public:
  virtual ~DioErrorHandler() = default;
  virtual Failure resolveErrors(const HttpError& error) const = 0;
};

class DioErrorHandlerImpl final : public DioErrorHandler {
 public:
  Failure resolveErrors(const HttpError& error) const override;
};

// The decoded response body: JSON when the text parses as JSON, otherwise the text as a JSON
// string; absent for an empty body.
std::optional<boost::json::value> decodeBody(const std::string& body);

// The body as one short line for generic error texts: white space collapsed, at most 160
// characters followed by "…"; absent when nothing is left.
std::optional<std::string> bodyPreview(const std::optional<boost::json::value>& body);

}  // namespace plannora
