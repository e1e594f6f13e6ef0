/*
 * Turns a failure into what the connection screens and analytics need: structured fields, an HTTP
 * status or a text for the user. readParentConnectError produces the fields that inviteErrorToast
 * then words, while httpStatusOf feeds the logged events. The functions keep no state of their
 * own.
 */
#include "lib/features/parent/connections/parent_connect_errors.h"

#include <algorithm>
#include <cctype>

#include "lib/managers/analytics_service.h"

namespace plannora {

ParentConnectErrorFields readParentConnectError(const Failure& failure) {
  ParentConnectErrorFields fields;
  // Only this kind supplies a code and a wait; for others the defaults, unknown and 0, stay.
  if (failure.isA(FailureKind::parentConnect)) {
    fields.code = failure.code();
    fields.retryAfterSeconds = failure.retryAfterSeconds();
  }
  std::string message = failure.message();
  std::ranges::transform(message, message.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  fields.networkError = failure.isA(FailureKind::network);
  // The text can only add a network error, never clear one found from the kind.
  for (const char* word : {"internet", "connection", "timeout", "network"})
    if (message.find(word) != std::string::npos) fields.networkError = true;
  return fields;
}

std::optional<int> httpStatusOf(const Failure& failure) {
  switch (failure.kind()) {
    case FailureKind::dioNotFound: return 404;
    case FailureKind::dioInternal: return 500;
    case FailureKind::dioUnAuthorized: return 401;
    case FailureKind::resourceAlreadyExists: return 409;
    case FailureKind::resultsNotFound: return 422;
    case FailureKind::rateLimit: return 429;
    case FailureKind::serviceUnavailable: return 503;
    default: return std::nullopt;
  }
}

void logParentError(IAnalyticsService& analytics, const std::string& featureName, const Failure& failure) {
  const std::optional<int> status = httpStatusOf(failure);
  analytics.logAppEvent("error_log", {{"screen_name", ""},
                                      {"error_message", failure.message()},
                                      {"http_status", status ? std::to_string(*status) : "unknown"},
                                      {"feature_name", featureName}});
}

std::string inviteErrorToast(const ParentConnectErrorFields& error) {
  // Tested before networkError, so a rate limit whose message mentions a connection still tells
  // the user to wait.
  if (error.code == ParentConnectErrorCode::rateLimited || error.code == ParentConnectErrorCode::resendCooldown) {
    // Adding 59 rounds up: 60 seconds give 1 minute and 61 give 2. A missing wait of 0 gives 0,
    // which max() raises to 1.
    const int minutes = std::max(1, (error.retryAfterSeconds + 59) / 60);
    return "Too many invites sent. Try again in " + std::to_string(minutes) + " min.";
  }
  if (error.networkError) return "No Internet connection";
  return kSomethingWentWrong;
}

std::string joinCodeFailureText(ParentConnectErrorCode code) {
  switch (code) {
    case ParentConnectErrorCode::roleNotAllowed: return "Only a parent account can show a join code";
    case ParentConnectErrorCode::accountRequired: return "Create an account to connect with family";
    default: return kSomethingWentWrong;
  }
}

}  // namespace plannora
