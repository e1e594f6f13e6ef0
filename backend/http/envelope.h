#pragma once
// The response envelope every JSON answer wears:
// {"success", "path", "statusCode", "message", "data"} with a JSON content type.
// Successes always carry a body; errors carry "data": null.
#include <boost/json.hpp>
#include <httplib.h>

#include <string>

namespace plannora {

// The envelope's text, as sendEnvelope writes it.
std::string envelopeText(const std::string& path, int status, const std::string& message, boost::json::value data);
inline constexpr const char* kJsonContentType = "application/json; charset=utf-8";

void sendEnvelope(httplib::Response& res, const std::string& path, int status,
                  const std::string& message, boost::json::value data);
void sendErrorEnvelope(httplib::Response& res, const std::string& path, int status,
                       const std::string& message);
// The parent-connect error shape: {"error_code", "message", "retry_after_seconds"}.
void sendParentConnectError(httplib::Response& res, int status, const std::string& code,
                            const std::string& message, int retryAfterSeconds);

}  // namespace plannora
