#pragma once
// Failure: an error carried as a value across repository boundaries. A data source throws or
// returns one, a repository hands it on as the failed side of a Result, a state holder shows
// its message. Each failure class of the system is a small subclass that only fixes the kind
// (and a fixed message where there is one); all data lives in the base, so a subclass value
// converts to a plain Failure without losing anything.
//
// Equality: the same class and the same message (extra fields do not take part).
//
// Lifetime: a plain value. Threading: any.
//
//   Result<UserModel> r = std::unexpected(NetworkFailure());
//   if (!r) showError(handleFailure(std::unexpected(r.error())).message);
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "lib/model/enums/user_types.h"

namespace plannora {

// What a screen or a failure says when nothing better is known (the answer had no message, or
// no body): written once here, so every screen says it the same way.
inline constexpr const char* kSomethingWentWrong = "Something went wrong";
inline constexpr const char* kSomethingWentWrongTryAgain = "Something went wrong, try again!";
inline constexpr const char* kSomethingWentWrongPleaseTryAgain = "Something went wrong. Please try again.";
inline constexpr const char* kSomethingWentWrongOnOurEnd =
    "Something went wrong on our end. Check your connection and try again.";

enum class FailureKind {
  server, cache, common, network, timeOut, cancel, dioDefault, dioInternal, dioNotFound,
  dioContentNotFound, dioUnAuthorized, resourceAlreadyExists, resultsNotFound, rateLimit,
  serviceUnavailable, parentConnect, uploadFile, firebaseAuthFailure, firebaseAuthError,
  firebaseAuthCancelledByUser, signInCancelledByUser
};

class Failure {
 public:
  FailureKind kind() const { return kind_; }
  // The failure's class name as the logs print it ("ServerFailure", "DioUnAuthorized", ...).
  std::string_view className() const;
  const std::string& message() const { return message_; }

  // ParentConnectFailure only (none and 0 for every other class).
  ParentConnectErrorCode code() const { return code_; }
  int retryAfterSeconds() const { return retryAfterSeconds_; }
  // FirebaseAuthFailure's second text (empty unless set).
  const std::string& secondText() const { return secondText_; }
  // FirebaseAuthError's optional second value (absent unless set).
  const std::optional<std::string>& secondValue() const { return secondValue_; }

  // True for this class and its subclasses: a FirebaseAuthCancelledByUser is a FirebaseAuthError.
  bool isA(FailureKind kind) const;

  bool operator==(const Failure& other) const { return kind_ == other.kind_ && message_ == other.message_; }

 protected:
  Failure(FailureKind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

  FailureKind kind_;
  std::string message_;
  ParentConnectErrorCode code_ = ParentConnectErrorCode::none;
  int retryAfterSeconds_ = 0;
  std::string secondText_;
  std::optional<std::string> secondValue_;
};

template <class T>
using Result = std::expected<T, Failure>;

// A backend call failed or answered with an unusable body.
struct ServerFailure : Failure {
  explicit ServerFailure(std::string message) : Failure(FailureKind::server, std::move(message)) {}
};
// Reading or writing local storage failed.
struct CacheFailure : Failure {
  explicit CacheFailure(std::string message) : Failure(FailureKind::cache, std::move(message)) {}
};
// A general failure of a service outside the request layer.
struct CommonFailure : Failure {
  explicit CommonFailure(std::string message) : Failure(FailureKind::common, std::move(message)) {}
};
struct NetworkFailure : Failure {
  NetworkFailure() : Failure(FailureKind::network, "No Internet Connection") {}
};
struct TimeOutError : Failure {
  TimeOutError() : Failure(FailureKind::timeOut, "CONNECTION TIMEOUT") {}
};
// A cancelled request ("CANCEL ERROR"), or a request dropped because the user logs out
// ("Logging out").
struct CancelError : Failure {
  explicit CancelError(std::string message = "CANCEL ERROR") : Failure(FailureKind::cancel, std::move(message)) {}
};
struct DioDefaultFailure : Failure {
  explicit DioDefaultFailure(std::string message = kSomethingWentWrong)
      : Failure(FailureKind::dioDefault, std::move(message)) {}
};
struct DioInternalError : Failure {
  explicit DioInternalError(std::string message = "Internal error")
      : Failure(FailureKind::dioInternal, std::move(message)) {}
};
struct DioNotFoundError : Failure {
  explicit DioNotFoundError(std::string message = "Not found")
      : Failure(FailureKind::dioNotFound, std::move(message)) {}
};
struct DioContentNotFound : Failure {
  explicit DioContentNotFound(std::string message = "Content not found")
      : Failure(FailureKind::dioContentNotFound, std::move(message)) {}
};
struct DioUnAuthorized : Failure {
  explicit DioUnAuthorized(std::string message = "Un-Authorized Request")
      : Failure(FailureKind::dioUnAuthorized, std::move(message)) {}
};
struct ResourceAlreadyExists : Failure {
  explicit ResourceAlreadyExists(std::string message = "Already Exists")
      : Failure(FailureKind::resourceAlreadyExists, std::move(message)) {}
};
struct ResultsNotFound : Failure {
  explicit ResultsNotFound(std::string message = "Result Not Found")
      : Failure(FailureKind::resultsNotFound, std::move(message)) {}
};
struct RateLimitFailure : Failure {
  explicit RateLimitFailure(std::string message = "Too many requests")
      : Failure(FailureKind::rateLimit, std::move(message)) {}
};
struct ServiceUnavailableFailure : Failure {
  explicit ServiceUnavailableFailure(std::string message)
      : Failure(FailureKind::serviceUnavailable, std::move(message)) {}
};
// A parent-connection call answered with a machine-readable "error_code".
struct ParentConnectFailure : Failure {
  explicit ParentConnectFailure(std::string message = kSomethingWentWrong,
                                ParentConnectErrorCode code = ParentConnectErrorCode::unknown,
                                int retryAfterSeconds = 0)
      : Failure(FailureKind::parentConnect, std::move(message)) {
    code_ = code;
    retryAfterSeconds_ = retryAfterSeconds;
  }
};
struct UploadFileFailure : Failure {
  explicit UploadFileFailure(
      std::string message = "Invalid image extension. Supported extensions [jpg, jpeg, png, gif, webp]")
      : Failure(FailureKind::uploadFile, std::move(message)) {}
};
// A social sign-in through the authentication SDK failed.
struct FirebaseAuthFailure : Failure {
  explicit FirebaseAuthFailure(std::string message, std::string secondText = {})
      : Failure(FailureKind::firebaseAuthFailure, std::move(message)) {
    secondText_ = std::move(secondText);
  }
};
// An error reported by the authentication SDK.
struct FirebaseAuthError : Failure {
  explicit FirebaseAuthError(std::string_view errorText, std::optional<std::string> secondValue = std::nullopt)
      : Failure(FailureKind::firebaseAuthError, "Oops! Something went wrong. " + std::string(errorText)) {
    secondValue_ = std::move(secondValue);
  }

 protected:
  FirebaseAuthError(FailureKind kind, std::string message) : Failure(kind, std::move(message)) {}
};
// The user closed the provider's sign-in sheet.
struct FirebaseAuthCancelledByUser : FirebaseAuthError {
  FirebaseAuthCancelledByUser() : FirebaseAuthError(FailureKind::firebaseAuthCancelledByUser, "") {}
};
struct SignInCancelledByUserFailure : Failure {
  SignInCancelledByUserFailure() : Failure(FailureKind::signInCancelledByUser, "") {}
};

// Takes the failure out of a failed result. It accepts only the failed side, so it cannot be
// reached with a success:
//   if (!result) state.errorMessage = handleFailure(std::unexpected(result.error())).message();
inline Failure handleFailure(const std::unexpected<Failure>& failed) { return failed.error(); }
template <class T>
Failure handleFailure(const Result<T>&) = delete;  // branch on the result first

}  // namespace plannora
