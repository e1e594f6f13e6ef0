/*
 * Runs errorKindFor() over a table of libcurl results and checks the kind each one gives.
 */
#include "platform/device/curl_error_kind.h"

#include <gtest/gtest.h>

namespace plannora {
namespace curl_error_kind_test {
namespace {

TEST(ErrorKindFor, MapsLibcurlResults) {
  struct Case {
    CURLcode code;
    bool connected;
    HttpErrorKind kind;
  };
  // The time-out has a row for each value of `connected` because its kind depends on it. The last
  // three codes have no case in the switch, so they pin the default branch.
  const Case cases[] = {
      {CURLE_OPERATION_TIMEDOUT, false, HttpErrorKind::connectionTimeout},
      {CURLE_OPERATION_TIMEDOUT, true, HttpErrorKind::receiveTimeout},
      {CURLE_COULDNT_CONNECT, false, HttpErrorKind::connectionError},
      {CURLE_COULDNT_RESOLVE_HOST, false, HttpErrorKind::connectionError},
      {CURLE_SSL_CONNECT_ERROR, false, HttpErrorKind::connectionError},
      {CURLE_PEER_FAILED_VERIFICATION, false, HttpErrorKind::connectionError},
      {CURLE_RECV_ERROR, true, HttpErrorKind::connectionError},
      {CURLE_GOT_NOTHING, true, HttpErrorKind::connectionError},
      {CURLE_ABORTED_BY_CALLBACK, true, HttpErrorKind::cancelled},
      {CURLE_URL_MALFORMAT, false, HttpErrorKind::unknown},
      {CURLE_UNSUPPORTED_PROTOCOL, false, HttpErrorKind::unknown},
      {CURLE_WRITE_ERROR, true, HttpErrorKind::unknown},
  };
  for (const auto& c : cases) {
    // The rows share one EXPECT_EQ, which lets the loop go on after a failure; the trace names the
    // row's code.
    SCOPED_TRACE(curl_easy_strerror(c.code));
    EXPECT_EQ(errorKindFor(c.code, c.connected), c.kind);
  }
}

}  // namespace
}  // namespace curl_error_kind_test
}  // namespace plannora
