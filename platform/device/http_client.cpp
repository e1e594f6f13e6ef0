/*
 * Turns a request into an awaited libcurl transfer, and its outcome into a response or an error
 * value. send() creates the worker on first use and builds the transfer, runTransfer hands it to
 * the worker and brings the completion back to the coroutine's executor, and toResult maps the
 * outcome. A download goes to a temporary path that send() picks and passes on; toResult renames
 * it to the target when the status is accepted and removes it otherwise.
 */
#include "platform/device/http_client.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

#include <boost/asio/any_completion_handler.hpp>
#include <boost/asio/associated_cancellation_slot.hpp>
#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/execution/outstanding_work.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/prefer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "platform/device/curl_error_kind.h"
#include "platform/device/curl_transfer.h"
#include "platform/device/curl_worker.h"

namespace plannora {

namespace {

using Completion = boost::asio::any_completion_handler<void(TransferOutcome)>;

// Starts the transfer on the worker and completes on the awaiting coroutine's executor. The
// CancelToken registration is stored in the caller's frame, which outlives the operation.
// Only weak references to the worker are kept, so destroying the client ends the transfer.
auto runTransfer(Executor loop, std::weak_ptr<CurlWorker> worker, std::unique_ptr<CurlTransfer> transfer,
                 const CancelToken& token, std::optional<CancelToken::Registration>& registration) {
  return boost::asio::async_initiate<const boost::asio::use_awaitable_t<>, void(TransferOutcome)>(
      [loop, worker, &token, &registration](auto handler, std::unique_ptr<CurlTransfer> transfer) {
        // The handler is move-only while `complete` gets copied, so the copies share one handler
        // through a shared_ptr.
        struct Pending {
          Completion handler;
          Executor work;  // keeps the loop running while the transfer is out
          boost::asio::cancellation_slot slot;
        };
        // Slot and executor are read before the handler is moved from. A handler without an
        // executor of its own falls back to the loop.
        auto slot = boost::asio::get_associated_cancellation_slot(handler);
        auto executor = boost::asio::get_associated_executor(handler, loop);
        auto pending = std::make_shared<Pending>(Pending{
            Completion(std::move(handler)),
            boost::asio::prefer(executor, boost::asio::execution::outstanding_work.tracked), slot});
        auto complete = [pending](TransferOutcome outcome) {
          // The posted lambda resets pending->work, possibly while post() is still running on this
          // thread, so post() works on a copy.
          Executor work = pending->work;
          boost::asio::post(work, [pending, outcome = std::move(outcome)]() mutable {
            // The resumed coroutine may install a new cancellation handler in the same slot, so
            // this one is cleared before it resumes.
            if (pending->slot.is_connected()) pending->slot.clear();
            // Copies of `complete` can outlive this call. Taking the handler out and dropping the
            // tracked work keeps them from holding on to the coroutine or the loop.
            Completion done = std::move(pending->handler);
            pending->work = Executor();
            std::move(done)(std::move(outcome));
          });
        };

        const auto started = worker.lock();
        // toResult looks at stoppedAs before the curl code, so CURLE_OK does not turn this into a
        // success.
        if (!started) {
          complete(transfer->finish(CURLE_OK, HttpErrorKind::cancelled));
          return;
        }
        const std::uint64_t id = started->start(std::move(transfer), complete);
        // Holds an id and a weak reference, so a cancel that comes after the worker is gone does
        // nothing.
        auto cancel = [worker, id] {
          if (auto w = worker.lock()) w->cancel(id);
        };
        if (slot.is_connected()) slot.assign([cancel](boost::asio::cancellation_type) { cancel(); });
        registration.emplace(token.onCancel(cancel));
      },
      boost::asio::use_awaitable, std::move(transfer));
}

// A limit of 5 s reads "5000 ms"; fractions of a millisecond are cut off.
std::string millisText(const std::optional<Duration>& d) {
  if (!d) return "the limit";
  return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(*d).count()) + " ms";
}

HttpError makeError(const HttpRequest& request, HttpErrorKind kind, std::string message) {
  return HttpError{.kind = kind, .message = std::move(message), .requestUrl = request.url};
}

// The number keeps parallel downloads to one target apart, and staying in the target's folder lets
// the final rename work without copying. If the third call in the process is for f.pdf, it gives
// f.pdf.part3.
std::filesystem::path temporaryDownloadPath(const std::filesystem::path& target) {
  static std::atomic<std::uint64_t> counter{0};
  std::filesystem::path temp = target;
  temp += ".part" + std::to_string(++counter);
  return temp;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

HttpResult toResult(const HttpRequest& request, TransferOutcome outcome,
                    const std::optional<std::filesystem::path>& tempFile) {
  std::error_code ignored;
  // Removal errors are ignored so that the caller still gets the failure that led here.
  auto dropTemp = [&] {
    if (tempFile) std::filesystem::remove(*tempFile, ignored);
  };

  if (outcome.stoppedAs) {
    dropTemp();
    switch (*outcome.stoppedAs) {
      case HttpErrorKind::sendTimeout:
        return std::unexpected(makeError(request, HttpErrorKind::sendTimeout,
                                         "Sending the request made no progress for " + millisText(request.sendTimeout)));
      case HttpErrorKind::receiveTimeout:
        return std::unexpected(makeError(request, HttpErrorKind::receiveTimeout,
                                         "Receiving the response made no progress for " + millisText(request.receiveTimeout)));
      default:
        return std::unexpected(makeError(request, HttpErrorKind::cancelled, "The request was cancelled"));
    }
  }
  if (outcome.code != CURLE_OK) {
    dropTemp();
    const HttpErrorKind kind = errorKindFor(outcome.code, outcome.connected);
    std::string message = kind == HttpErrorKind::connectionTimeout
                              ? "Connecting took longer than " + millisText(request.connectTimeout)
                              : std::move(outcome.curlMessage);
    return std::unexpected(makeError(request, kind, std::move(message)));
  }

  HttpResponse response{.status = outcome.status, .headers = std::move(outcome.headers), .body = std::move(outcome.body)};
  // An empty validateStatus falls back to isSuccessStatus.
  const bool accepted = request.validateStatus ? request.validateStatus(response.status) : isSuccessStatus(response.status);
  if (tempFile) {
    if (accepted) {
      std::error_code ec;
      // The target gets its content here in one step, after a complete transfer with an accepted
      // status.
      std::filesystem::rename(*tempFile, *request.downloadPath, ec);
      if (ec) {
        dropTemp();
        return std::unexpected(makeError(request, HttpErrorKind::unknown,
                                         "Cannot write the download file " + request.downloadPath->string()));
      }
      response.file = *request.downloadPath;
    } else {
      // The server's answer went to the file, so it is read back for the error to carry it as
      // `response.body`.
      response.body = readFile(*tempFile);
      dropTemp();
    }
  }
  if (!accepted) {
    HttpError error = makeError(request, HttpErrorKind::badResponse,
                                "The server answered with status " + std::to_string(response.status));
    error.response = std::move(response);
    return std::unexpected(std::move(error));
  }
  return response;
}

}  // namespace

// The worker (its thread, and libcurl with its TLS libraries) starts with the first transfer:
// a client made at start-up costs nothing until the App sends something.
HttpClient::HttpClient(Executor loop) : loop_(std::move(loop)) {}

HttpClient::~HttpClient() = default;
HttpClient::HttpClient(HttpClient&&) noexcept = default;
HttpClient& HttpClient::operator=(HttpClient&&) noexcept = default;

Task<HttpResult> HttpClient::send(HttpRequest request) {
  // Checked first, so an already cancelled request starts no worker and touches no file.
  if (request.cancelToken.isCancelled()) {
    co_return std::unexpected(makeError(request, HttpErrorKind::cancelled, "The request was cancelled"));
  }
  if (!worker_) worker_ = std::make_shared<CurlWorker>();  // before any easy handle: it initialises libcurl
  std::optional<std::filesystem::path> tempFile;
  if (request.downloadPath) tempFile = temporaryDownloadPath(*request.downloadPath);
  auto transfer = CurlTransfer::create(request, tempFile);
  if (!transfer) {
    // If create() had already made the file, it must not stay behind; remove() accepts a path that
    // does not exist.
    if (tempFile) {
      std::error_code ignored;
      std::filesystem::remove(*tempFile, ignored);
    }
    co_return std::unexpected(std::move(transfer.error()));
  }

  // `this` is not used after the transfer starts: the client may be destroyed while we wait.
  std::optional<CancelToken::Registration> registration;
  TransferOutcome outcome =
      co_await runTransfer(loop_, worker_, std::move(*transfer), request.cancelToken, registration);
  // The transfer is over, so the token's registration ends before the result is built.
  registration.reset();
  co_return toResult(request, std::move(outcome), tempFile);
}

}  // namespace plannora
