/*
 * Answers questions about a failure's class from the stored kind alone, so the answers stay right
 * after a subclass value has been converted to a plain Failure and its C++ type is gone.
 */
#include "lib/model/core/failure.h"

namespace plannora {

std::string_view Failure::className() const {
  // The names follow no single pattern (timeOut gives TimeOutError, dioContentNotFound gets no
  // suffix), so each is spelled out. The views point at literals and stay valid for the whole run.
  switch (kind_) {
    case FailureKind::server: return "ServerFailure";
    case FailureKind::cache: return "CacheFailure";
    case FailureKind::common: return "CommonFailure";
    case FailureKind::network: return "NetworkFailure";
    case FailureKind::timeOut: return "TimeOutError";
    case FailureKind::cancel: return "CancelError";
    case FailureKind::dioDefault: return "DioDefaultFailure";
    case FailureKind::dioInternal: return "DioInternalError";
    case FailureKind::dioNotFound: return "DioNotFoundError";
    case FailureKind::dioContentNotFound: return "DioContentNotFound";
    case FailureKind::dioUnAuthorized: return "DioUnAuthorized";
    case FailureKind::resourceAlreadyExists: return "ResourceAlreadyExists";
    case FailureKind::resultsNotFound: return "ResultsNotFound";
    case FailureKind::rateLimit: return "RateLimitFailure";
    case FailureKind::serviceUnavailable: return "ServiceUnavailableFailure";
    case FailureKind::parentConnect: return "ParentConnectFailure";
    case FailureKind::uploadFile: return "UploadFileFailure";
    case FailureKind::firebaseAuthFailure: return "FirebaseAuthFailure";
    case FailureKind::firebaseAuthError: return "FirebaseAuthError";
    case FailureKind::firebaseAuthCancelledByUser: return "FirebaseAuthCancelledByUser";
    case FailureKind::signInCancelledByUser: return "SignInCancelledByUserFailure";
  }
  // Reached only with a value outside the enumerators.
  return "Failure";
}

bool Failure::isA(FailureKind kind) const {
  if (kind_ == kind) return true;
  // Subclass relations are written by hand and work one way: asking a firebaseAuthError for
  // firebaseAuthCancelledByUser gives false.
  return kind == FailureKind::firebaseAuthError && kind_ == FailureKind::firebaseAuthCancelledByUser;
}

}  // namespace plannora
