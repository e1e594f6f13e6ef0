/*
 * Maps a libcurl result to an HttpErrorKind through one switch, where `connected` matters for the
 * time-out alone.
 */
#include "platform/device/curl_error_kind.h"

namespace plannora {

HttpErrorKind errorKindFor(CURLcode code, bool connected) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return connected ? HttpErrorKind::receiveTimeout : HttpErrorKind::connectionTimeout;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      return HttpErrorKind::connectionError;
    case CURLE_ABORTED_BY_CALLBACK:
      return HttpErrorKind::cancelled;
    // Codes not listed above end here, CURLE_OK and CURLE_WRITE_ERROR among them, so success has
    // to be told apart before calling.
    default:
      return HttpErrorKind::unknown;
  }
}

}  // namespace plannora
