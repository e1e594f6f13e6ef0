/*
 * Holds the ready-made status rules and the printable names of the error kinds, as pure functions
 * without state.
 */
#include "platform/device/http_types.h"

namespace plannora {

bool isSuccessStatus(int status) { return status >= 200 && status <= 299; }

bool acceptAnyStatus(int /*status*/) { return true; }

std::string_view toString(HttpErrorKind kind) {
  switch (kind) {
    case HttpErrorKind::connectionTimeout: return "connectionTimeout";
    case HttpErrorKind::sendTimeout: return "sendTimeout";
    case HttpErrorKind::receiveTimeout: return "receiveTimeout";
    case HttpErrorKind::badResponse: return "badResponse";
    case HttpErrorKind::cancelled: return "cancelled";
    case HttpErrorKind::connectionError: return "connectionError";
    case HttpErrorKind::unknown: return "unknown";
  }
  // Reached only when kind holds no listed enumerator, as after a cast from an integer.
  return "unknown";
}

}  // namespace plannora
