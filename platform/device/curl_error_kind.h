#pragma once
// Which HttpErrorKind a libcurl result code stands for.
//
// `connected` says whether the connection had been established (or reused) when the transfer
// ended, which tells a connect time-out from one later in the exchange. Send and receive
// time-outs are detected by HttpClient's own idle watch, not by libcurl.
#include <curl/curl.h>

#include "platform/device/http_types.h"

namespace plannora {

HttpErrorKind errorKindFor(CURLcode code, bool connected);

}  // namespace plannora
