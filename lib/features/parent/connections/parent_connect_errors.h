#pragma once
// How the parent's connection screens read a failure: the family-connect error fields (code,
// retry-after, whether it was the network), and the HTTP status its kind stands for in the
// "error_log" and "parent_invite_error" events.
//
// Lifetime: plain functions. Threading: any.
//
//   ParentConnectErrorFields e = readParentConnectError(failure);
//   if (e.code == ParentConnectErrorCode::rateLimited) ...
#include <optional>
#include <string>

#include <boost/json/object.hpp>

#include "lib/model/core/failure.h"

namespace plannora {

class IAnalyticsService;

struct ParentConnectErrorFields {
  ParentConnectErrorCode code = ParentConnectErrorCode::unknown;
  int retryAfterSeconds = 0;
  bool networkError = false;
  bool operator==(const ParentConnectErrorFields&) const = default;
};

// A ParentConnectFailure's code and retry-after, else "unknown" and 0; a network error when the
// failure is a NetworkFailure or its message names the internet, a connection, a time-out or
// the network.
ParentConnectErrorFields readParentConnectError(const Failure& failure);

// not found 404, internal error 500, unauthorised 401, already exists 409, results not found
// 422, rate limited 429, service unavailable 503; none for any other kind.
std::optional<int> httpStatusOf(const Failure& failure);

// Logs "error_log" with the failure's message, the feature and the status of its kind.
void logParentError(IAnalyticsService& analytics, const std::string& featureName, const Failure& failure);

// "Too many invites sent. Try again in {} min." for a rate limit or resend cool-down (minutes
// rounded up, at least 1); "No Internet connection" for a network error; else "Something went
// wrong".
std::string inviteErrorToast(const ParentConnectErrorFields& error);

// What the join-code card says when it has no code: why, where trying again cannot help (a
// student's or a guest's account never gets a code), else "Something went wrong".
std::string joinCodeFailureText(ParentConnectErrorCode code);

}  // namespace plannora
