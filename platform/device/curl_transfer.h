#pragma once
// CurlTransfer: one request as a libcurl easy handle, plus what it has received so far.
//
// What: built from an HttpRequest on the loop (create() checks the request and sets every
// option), then handed to CurlWorker, whose thread drives it. It collects the response headers
// and body (or writes the body to an open file) and watches for send and receive idleness.
// Lifetime: owned by the worker once started; destroying it frees the handle, its header list
// and form, and closes the download file.
// Threading: one thread at a time — the loop until start, the worker thread afterwards.
#include <chrono>
#include <cstdio>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <curl/curl.h>

#include "platform/device/http_types.h"

namespace plannora {

// What a finished (or stopped) transfer hands back to the loop.
struct TransferOutcome {
  CURLcode code = CURLE_OK;
  // Set when the transfer was stopped by us: cancelled, or an idle time-out.
  std::optional<HttpErrorKind> stoppedAs;
  bool connected = false;
  std::string curlMessage;
  int status = 0;
  HttpHeaders headers;
  std::string body;
};

class CurlTransfer {
 public:
  using SteadyTime = std::chrono::steady_clock::time_point;

  // `downloadFile`, when given, is created (truncated) and receives the body.
  static std::expected<std::unique_ptr<CurlTransfer>, HttpError> create(
      const HttpRequest& request, const std::optional<std::filesystem::path>& downloadFile);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  CURL* handle() const { return easy_; }

  // The idle time-out that has run out at `now`, if any. Call after each round of transfer.
  std::optional<HttpErrorKind> idleTimeout(SteadyTime now);
  // When idleTimeout() next needs a look, if ever.
  std::optional<SteadyTime> nextDeadline() const;

  // Ends the transfer (libcurl finished with `code`, or we stopped it as `stoppedAs`).
  TransferOutcome finish(CURLcode code, std::optional<HttpErrorKind> stoppedAs = std::nullopt);

 private:
  CurlTransfer() = default;
  std::optional<HttpError> configure(const HttpRequest& request);
  bool sending() const;

  static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
  static int onConnected(void* self, char*, char*, int, int);

  CURL* easy_ = nullptr;
  curl_slist* headerList_ = nullptr;
  curl_mime* mime_ = nullptr;
  std::string requestBody_;
  bool hasBody_ = false;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
  std::FILE* file_ = nullptr;

  std::optional<Duration> sendTimeout_;
  std::optional<Duration> receiveTimeout_;
  bool connected_ = false;
  SteadyTime lastActivity_{};
  curl_off_t lastUploaded_ = 0;
  curl_off_t lastDownloaded_ = 0;
  std::size_t headerBytes_ = 0;
  std::size_t lastHeaderBytes_ = 0;

  HttpHeaders responseHeaders_;
  std::string responseBody_;
};

}  // namespace plannora
