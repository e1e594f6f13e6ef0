/*
 * Drives transfers on one thread through a libcurl multi handle. start() and cancel() queue work
 * under the mutex and wake that thread; run() takes the queues, moves data, checks idle limits and
 * sleeps until something is due. active_ is touched by the worker thread alone, so it needs no
 * lock. A transfer leaves through end(), which calls onDone on the worker thread with no lock
 * held, so onDone may call start() or cancel().
 */
#include "platform/device/curl_worker.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <utility>

namespace plannora {

namespace {

void initCurlOnce() {
  static const bool done = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return true;
  }();
  (void)done;
}

// How long to sleep between looks when libcurl and the idle watch ask for nothing sooner.
constexpr int kMaxWaitMs = 1000;
constexpr int kIdleWaitMs = 60'000;  // no transfers: only a wakeup has something to do

}  // namespace

CurlWorker::CurlWorker() {
  initCurlOnce();
  multi_ = curl_multi_init();
  thread_ = std::thread([this] { run(); });
}

// Must not run on the worker thread, for instance inside onDone, since a thread cannot join
// itself.
CurlWorker::~CurlWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  curl_multi_wakeup(multi_);
  thread_.join();
  curl_multi_cleanup(multi_);
}

std::uint64_t CurlWorker::start(std::unique_ptr<CurlTransfer> transfer, OnDone onDone) {
  std::uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    id = nextId_++;
    incoming_.emplace_back(id, Entry{std::move(transfer), std::move(onDone)});
  }
  curl_multi_wakeup(multi_);
  return id;
}

void CurlWorker::cancel(std::uint64_t id) {
  {
    std::lock_guard lock(mutex_);
    cancels_.push_back(id);
  }
  curl_multi_wakeup(multi_);
}

// An id that is no longer active is ignored, so a cancel arriving after completion does nothing
// and onDone runs once. The handle leaves the multi before the transfer is destroyed, as libcurl
// requires.
void CurlWorker::end(std::uint64_t id, CURLcode code, std::optional<HttpErrorKind> stoppedAs) {
  auto it = active_.find(id);
  if (it == active_.end()) return;
  Entry entry = std::move(it->second);
  active_.erase(it);
  curl_multi_remove_handle(multi_, entry.transfer->handle());
  TransferOutcome outcome = entry.transfer->finish(code, stoppedAs);
  entry.transfer.reset();
  entry.onDone(std::move(outcome));
}

void CurlWorker::run() {
  for (;;) {
    std::vector<std::pair<std::uint64_t, Entry>> incoming;
    std::vector<std::uint64_t> cancels;
    bool stopping = false;
    {
      std::lock_guard lock(mutex_);
      incoming.swap(incoming_);
      cancels.swap(cancels_);
      stopping = stopping_;
    }
    for (auto& [id, entry] : incoming) {
      CURL* handle = entry.transfer->handle();
      // Stores the id itself, not an address, so a completion message can be traced to its entry.
      curl_easy_setopt(handle, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
      active_.emplace(id, std::move(entry));
      curl_multi_add_handle(multi_, handle);
    }
    // Runs after the new transfers are added, so a start and cancel queued together still end as
    // cancelled.
    for (std::uint64_t id : cancels) end(id, CURLE_OK, HttpErrorKind::cancelled);
    if (stopping) {
      // end() erases from active_, so the ids are copied first; `idle` below serves the same
      // purpose.
      std::vector<std::uint64_t> ids;
      for (const auto& [id, entry] : active_) ids.push_back(id);
      for (std::uint64_t id : ids) end(id, CURLE_OK, HttpErrorKind::cancelled);
      return;
    }

    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      void* privateData = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
      // Removing the handle invalidates `message`, so id and result are read before end() runs.
      end(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(privateData)), message->data.result, std::nullopt);
    }

    const auto now = std::chrono::steady_clock::now();
    std::vector<std::pair<std::uint64_t, HttpErrorKind>> idle;
    auto wakeAt = now + std::chrono::milliseconds(kMaxWaitMs);
    for (auto& [id, entry] : active_) {
      if (auto kind = entry.transfer->idleTimeout(now)) {
        idle.emplace_back(id, *kind);
      } else if (auto deadline = entry.transfer->nextDeadline()) {
        wakeAt = std::min(wakeAt, *deadline);
      }
    }
    for (const auto& [id, kind] : idle) end(id, CURLE_OK, kind);

    long curlWaitMs = -1;
    curl_multi_timeout(multi_, &curlWaitMs);
    // Rounded up so the thread does not wake just short of the deadline: 250.3 ms gives 251, and a
    // libcurl timer of 40 ms then lowers it to 40.
    auto waitMs = std::chrono::ceil<std::chrono::milliseconds>(wakeAt - now).count();
    if (curlWaitMs >= 0) waitMs = std::min<decltype(waitMs)>(waitMs, curlWaitMs);
    if (!idle.empty()) waitMs = 0;
    // A wakeup sent before the poll makes it return at once, so a start() during this round does
    // not wait out the minute.
    if (active_.empty()) waitMs = kIdleWaitMs;
    curl_multi_poll(multi_, nullptr, 0, static_cast<int>(std::max<decltype(waitMs)>(waitMs, 0)), nullptr);
  }
}

}  // namespace plannora
