/*
 * Builds the JSON answers: envelopeText makes the common envelope, sendEnvelope puts it in a
 * response, and sendErrorEnvelope does so with null data. Parent-connect errors bypass the
 * envelope and have their own flat shape.
 */
#include "backend/http/envelope.h"

namespace plannora {

std::string envelopeText(const std::string& path, int status, const std::string& message, boost::json::value data) {
  boost::json::object body;
  // Derived from the status, so the two cannot disagree: 302 gives true, 404 gives false.
  body["success"] = status < 400;
  body["path"] = path;
  body["statusCode"] = status;
  body["message"] = message;
  body["data"] = std::move(data);
  return boost::json::serialize(body);
}

void sendEnvelope(httplib::Response& res, const std::string& path, int status,
                  const std::string& message, boost::json::value data) {
  res.status = status;
  res.set_content(envelopeText(path, status, message, std::move(data)), kJsonContentType);
}

void sendErrorEnvelope(httplib::Response& res, const std::string& path, int status,
                       const std::string& message) {
  sendEnvelope(res, path, status, message, nullptr);
}

void sendParentConnectError(httplib::Response& res, int status, const std::string& code,
                            const std::string& message, int retryAfterSeconds) {
  boost::json::object body;
  body["error_code"] = code;
  body["message"] = message;
  // Written even when it is 0, so the field is present in each such error.
  body["retry_after_seconds"] = retryAfterSeconds;
  res.status = status;
  res.set_content(boost::json::serialize(body), "application/json; charset=utf-8");
}

}  // namespace plannora
