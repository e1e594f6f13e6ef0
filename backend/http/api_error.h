#pragma once
// ApiError: the one way a handler refuses a request. The router turns it into an envelope
// with the status and message (and, for parent-connect calls, an error code).
#include <stdexcept>
#include <string>

namespace plannora {

struct ApiError : std::runtime_error {
  ApiError(int status, std::string message, std::string errorCode = {}, int retryAfterSeconds = 0)
      : std::runtime_error(message), status(status), errorCode(std::move(errorCode)),
        retryAfterSeconds(retryAfterSeconds) {}
  int status;
  std::string errorCode;  // set only on parent-connect errors
  int retryAfterSeconds;
};

inline ApiError badRequest(std::string message) { return {400, std::move(message)}; }
inline ApiError unauthorized(std::string message = "Un-Authorized Request") { return {401, std::move(message)}; }
inline ApiError forbidden(std::string message) { return {403, std::move(message)}; }
inline ApiError notFound(std::string message = "Not found") { return {404, std::move(message)}; }
inline ApiError conflict(std::string message) { return {409, std::move(message)}; }

}  // namespace plannora
