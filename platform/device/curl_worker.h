#pragma once
// CurlWorker: one thread that drives every transfer of an HttpClient through a libcurl multi
// handle (curl_multi_poll), watches send/receive idleness and reports each end.
//
// Lifetime: the thread starts with the worker and stops in its destructor; transfers still
// running then end as cancelled (their onDone is called).
// Threading: start() and cancel() may be called from any thread. onDone runs on the worker
// thread; it must only hand the outcome on (HttpClient posts it to the loop) and not throw.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include <curl/curl.h>

#include "platform/device/curl_transfer.h"

namespace plannora {

class CurlWorker {
 public:
  using OnDone = std::function<void(TransferOutcome)>;

  CurlWorker();
  ~CurlWorker();
  CurlWorker(const CurlWorker&) = delete;
  CurlWorker& operator=(const CurlWorker&) = delete;

  // Starts the transfer; returns its id for cancel().
  std::uint64_t start(std::unique_ptr<CurlTransfer> transfer, OnDone onDone);
  // Stops the transfer, which then ends as cancelled. Unknown or finished ids are ignored.
  void cancel(std::uint64_t id);

 private:
  struct Entry {
    std::unique_ptr<CurlTransfer> transfer;
    OnDone onDone;
  };

  void run();
  void end(std::uint64_t id, CURLcode code, std::optional<HttpErrorKind> stoppedAs);

  CURLM* multi_ = nullptr;

  std::mutex mutex_;  // guards the three fields below
  std::vector<std::pair<std::uint64_t, Entry>> incoming_;
  std::vector<std::uint64_t> cancels_;
  bool stopping_ = false;
  std::uint64_t nextId_ = 1;

  std::unordered_map<std::uint64_t, Entry> active_;  // worker thread only
  std::thread thread_;
};

}  // namespace plannora
