/*
 * Turns an HttpRequest into a configured libcurl easy handle, gathers the response through
 * callbacks and packs it into a TransferOutcome. create() runs configure() before opening the
 * download file, so a request refused there leaves an existing file untouched. During the transfer
 * onConnected() starts the idle clock, onHeader() and onBody() store what arrives, and
 * idleTimeout() compares byte counts between calls to see whether anything moved. finish() moves
 * the results out, so call it once, at the end. libcurl holds a raw `this`, so the object must not
 * move while the handle lives.
 */
#include "platform/device/curl_transfer.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/device/url_query.h"

namespace plannora {

namespace {

HttpError requestError(const HttpRequest& request, std::string message) {
  return HttpError{.kind = HttpErrorKind::unknown, .message = std::move(message), .requestUrl = request.url};
}

// Takes an unsigned char because std::isalnum is undefined for the negative values a plain char
// can hold. "X-Id" is made of token characters; a space or a colon is not one.
bool isTokenChar(unsigned char c) {
  return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool isToken(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return isTokenChar(static_cast<unsigned char>(c)); });
}

// The explicit length 3 keeps the null byte in the search set. Nulls are refused too because
// libcurl gets these texts as C strings, which would end there.
bool hasLineBreak(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Methods and header names must be HTTP tokens, and header values and part content types must
// not hold line breaks: outside text could otherwise end the line and inject headers (or a
// request) of its own.
bool isValidField(std::string_view name, std::string_view value) { return isToken(name) && !hasLineBreak(value); }

// Line ends are cut only at the back, since libcurl passes each header line with its CR LF.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Rounds up and never returns less than 1, because libcurl reads a connect time-out of 0 as "use
// the default": 1.5 ms gives 2, and 0 gives 1.
long millis(Duration d) {
  return static_cast<long>(std::max<Duration::rep>(1, std::chrono::ceil<std::chrono::milliseconds>(d).count()));
}

}  // namespace

std::expected<std::unique_ptr<CurlTransfer>, HttpError> CurlTransfer::create(
    const HttpRequest& request, const std::optional<std::filesystem::path>& downloadFile) {
  // An early return below drops `transfer`, and its destructor frees whatever had been built by
  // then.
  std::unique_ptr<CurlTransfer> transfer(new CurlTransfer());
  transfer->easy_ = curl_easy_init();
  if (transfer->easy_ == nullptr) return std::unexpected(requestError(request, "Could not create a transfer"));
  if (auto error = transfer->configure(request)) return std::unexpected(std::move(*error));
  if (downloadFile) {
    transfer->file_ = std::fopen(downloadFile->c_str(), "wb");
    if (transfer->file_ == nullptr) {
      return std::unexpected(requestError(request, "Cannot write the download file " + request.downloadPath->string()));
    }
  }
  return transfer;
}

std::optional<HttpError> CurlTransfer::configure(const HttpRequest& request) {
  CURL* h = easy_;
  const std::string method = upper(request.method);
  if (!isToken(method)) return requestError(request, "Invalid method");
  const std::string url = urlWithQuery(request.url, request.query);

  // libcurl copies this string, so a local is enough; CURLOPT_POSTFIELDS further down is not
  // copied.
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  // Other schemes, such as file:, fail instead of being fetched; the next option holds redirects
  // to the same two.
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
  // Keeps libcurl from using signals for its time-outs, which does not suit a process with several
  // threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // Direct connections only: proxy settings in the environment are not followed.
  curl_easy_setopt(h, CURLOPT_PROXY, "");
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer_);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(h, CURLOPT_PREREQFUNCTION, &CurlTransfer::onConnected);
  curl_easy_setopt(h, CURLOPT_PREREQDATA, this);
  // Only the connect phase uses libcurl's timer, with its default when unset. The two limits below
  // are kept for idleTimeout().
  if (request.connectTimeout) curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, millis(*request.connectTimeout));
  sendTimeout_ = request.sendTimeout;
  receiveTimeout_ = request.receiveTimeout;

  HttpHeaders headers = request.headers;
  for (const auto& [name, value] : headers.fields()) {
    if (!isValidField(name, value)) return requestError(request, "Invalid header field " + name);
  }

  if (const auto* json = std::get_if<JsonBody>(&request.body)) {
    requestBody_ = json->text;
    if (!headers.contains("Content-Type")) headers.add("Content-Type", "application/json");
  } else if (const auto* bytes = std::get_if<BytesBody>(&request.body)) {
    requestBody_ = bytes->bytes;
    if (!headers.contains("Content-Type")) headers.add("Content-Type", bytes->contentType);
  } else if (const auto* form = std::get_if<MultipartForm>(&request.body)) {
    // libcurl writes the multipart Content-Type with its boundary; another one would break it.
    headers.remove("Content-Type");
    mime_ = curl_mime_init(h);
    for (const auto& part : form->parts()) {
      curl_mimepart* p = curl_mime_addpart(mime_);
      if (const auto* text = std::get_if<MultipartTextPart>(&part)) {
        curl_mime_name(p, text->field.c_str());
        curl_mime_data(p, text->value.data(), text->value.size());
        continue;
      }
      const auto& file = std::get<MultipartFilePart>(part);
      if (hasLineBreak(file.contentType)) return requestError(request, "Invalid content type for part " + file.field);
      curl_mime_name(p, file.field.c_str());
      if (const auto* data = std::get_if<std::string>(&file.source)) {
        curl_mime_data(p, data->data(), data->size());
      } else {
        const auto& path = std::get<std::filesystem::path>(file.source);
        std::error_code ec;
        // libcurl reads the file while sending, so it must stay in place until the transfer ends.
        // A directory or a missing path is refused here, and `ec` keeps the check from throwing.
        if (!std::filesystem::is_regular_file(path, ec) || curl_mime_filedata(p, path.c_str()) != CURLE_OK) {
          return requestError(request, "Cannot read the file " + path.string());
        }
      }
      // Must come after curl_mime_filedata(), which sets the part's file name to the last
      // component of the path.
      curl_mime_filename(p, file.fileName.c_str());
      curl_mime_type(p, file.contentType.c_str());
    }
    curl_easy_setopt(h, CURLOPT_MIMEPOST, mime_);
    hasBody_ = true;
  }

  const bool rawBody = !std::holds_alternative<std::monostate>(request.body) && mime_ == nullptr;
  if (rawBody || (mime_ == nullptr && (method == "POST" || method == "PUT" || method == "PATCH"))) {
    // An empty POST still says "Content-Length: 0".
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody_.size()));
    // libcurl keeps this pointer, so requestBody_ must not change until the transfer is over.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, requestBody_.data());
    hasBody_ = !requestBody_.empty();
  }
  if (method == "HEAD") {
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
  } else if (method == "GET" && !hasBody_ && mime_ == nullptr) {
    // Setting POSTFIELDS turned the handle into a POST, so a GET whose raw body is empty is
    // switched back here. A GET with body bytes falls to the last branch, which keeps the body and
    // replaces only the method word.
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  } else if (method != "POST") {
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.c_str());
  }

  // No "Expect: 100-continue" round trip before large bodies.
  headers.set("Expect", "");
  for (const auto& [name, value] : headers.fields()) {
    // "Name;" is libcurl's way to send a header without a value; "Name:" with nothing after it
    // would drop the header.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    headerList_ = curl_slist_append(headerList_, line.c_str());
  }
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList_);
  return std::nullopt;
}

// The easy handle goes first because it still refers to the form and the header list. It must have
// left its multi handle by then, which CurlWorker::end() sees to.
CurlTransfer::~CurlTransfer() {
  if (easy_ != nullptr) curl_easy_cleanup(easy_);
  curl_mime_free(mime_);
  curl_slist_free_all(headerList_);
  if (file_ != nullptr) std::fclose(file_);
}

// Lines without a colon, such as the blank one that ends the headers, are not stored but still
// count in headerBytes_, so they too show activity to idleTimeout().
std::size_t CurlTransfer::onHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto* t = static_cast<CurlTransfer*>(self);
  const std::size_t n = size * count;
  t->headerBytes_ += n;
  const std::string_view line(data, n);
  if (line.starts_with("HTTP/")) {
    // A new status line: an interim (100) or redirect answer came before; keep only the last.
    t->responseHeaders_ = {};
  } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
    t->responseHeaders_.add(std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1))));
  }
  return n;
}

// A short write returns less than `n`, which makes libcurl end the transfer with
// CURLE_WRITE_ERROR. With a download file the body goes there whatever the status, and
// outcome.body stays empty.
std::size_t CurlTransfer::onBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto* t = static_cast<CurlTransfer*>(self);
  const std::size_t n = size * count;
  if (t->file_ != nullptr) return std::fwrite(data, 1, n, t->file_);
  t->responseBody_.append(data, n);
  return n;
}

// libcurl calls this once a connection is ready and before it sends the request. Without the time
// set here, lastActivity_ would be the clock's epoch and the first idle check could report a
// time-out at once.
int CurlTransfer::onConnected(void* self, char*, char*, int, int) {
  auto* t = static_cast<CurlTransfer*>(self);
  t->connected_ = true;
  t->lastActivity_ = std::chrono::steady_clock::now();
  return CURL_PREREQFUNC_OK;
}

// Decides which idle limit applies. The first header byte ends the sending phase even if part of
// the body is unsent; an unknown upload size (negative) counts as still sending.
bool CurlTransfer::sending() const {
  if (!hasBody_ || headerBytes_ > 0) return false;
  curl_off_t total = -1;
  curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_UPLOAD_T, &total);
  return total < 0 || lastUploaded_ < total;
}

// Progress is seen only when this is called, so the clock restarts at `now`, not when the bytes
// moved. With a 5 s limit and progress noted at 10 s, a call at 14.9 s returns nothing and one at
// 15 s returns the time-out.
std::optional<HttpErrorKind> CurlTransfer::idleTimeout(SteadyTime now) {
  if (!connected_) return std::nullopt;  // libcurl's connect time-out covers this phase
  curl_off_t uploaded = 0;
  curl_off_t downloaded = 0;
  curl_easy_getinfo(easy_, CURLINFO_SIZE_UPLOAD_T, &uploaded);
  curl_easy_getinfo(easy_, CURLINFO_SIZE_DOWNLOAD_T, &downloaded);
  if (uploaded != lastUploaded_ || downloaded != lastDownloaded_ || headerBytes_ != lastHeaderBytes_) {
    lastUploaded_ = uploaded;
    lastDownloaded_ = downloaded;
    lastHeaderBytes_ = headerBytes_;
    lastActivity_ = now;
  }
  // Read after lastUploaded_ is updated, so a body that has just gone out in full is already under
  // the receive limit.
  const bool isSending = sending();
  const auto& limit = isSending ? sendTimeout_ : receiveTimeout_;
  if (limit && now - lastActivity_ >= *limit) {
    return isSending ? HttpErrorKind::sendTimeout : HttpErrorKind::receiveTimeout;
  }
  return std::nullopt;
}

// Uses the same phase and limit as idleTimeout(), so at the returned moment that call reports a
// time-out unless bytes have moved.
std::optional<CurlTransfer::SteadyTime> CurlTransfer::nextDeadline() const {
  if (!connected_) return std::nullopt;
  const auto& limit = sending() ? sendTimeout_ : receiveTimeout_;
  if (!limit) return std::nullopt;
  return lastActivity_ + *limit;
}

TransferOutcome CurlTransfer::finish(CURLcode code, std::optional<HttpErrorKind> stoppedAs) {
  TransferOutcome outcome;
  outcome.code = code;
  outcome.stoppedAs = stoppedAs;
  outcome.connected = connected_;
  if (code != CURLE_OK) {
    outcome.curlMessage = curl_easy_strerror(code);
    if (errorBuffer_[0] != '\0') outcome.curlMessage += std::string(": ") + errorBuffer_;
  }
  long status = 0;
  // The status stays 0 when no response line arrived.
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
  outcome.status = static_cast<int>(status);
  outcome.headers = std::move(responseHeaders_);
  outcome.body = std::move(responseBody_);
  if (file_ != nullptr) {
    // Buffered bytes may reach the disk only at fclose(), so a failure here turns a success into a
    // write error. An earlier error or a stop keeps its own cause.
    if (std::fclose(file_) != 0 && outcome.code == CURLE_OK && !stoppedAs) {
      outcome.code = CURLE_WRITE_ERROR;
      outcome.curlMessage = "Cannot write the download file";
    }
    // Keeps the destructor from closing the file again.
    file_ = nullptr;
  }
  return outcome;
}

}  // namespace plannora
