/*
 * Decides which feed addresses are accepted and reads the text behind them. checkIcalFeedUrl and
 * fetchIcalFeed share the helpers folderFile and loopbackUrl, so both apply the same address
 * rules. A file address is read through its resolved path, and a loopback address through libcurl
 * with a time limit, a size cap and a cancel flag. A refused address throws from the check,
 * whereas a fetch that fails returns nullopt.
 */
#include "backend/ical/ical_feed_source.h"

#include "backend/http/api_error.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

namespace plannora {

namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

std::string lowered(std::string text) {
  // The unsigned char parameter matters: tolower is undefined for the negative values a plain char
  // may hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// "http://127.0.0.1:8080/a.ics" (or webcal, or localhost) as an http:// address on 127.0.0.1;
// none for any other address.
std::optional<std::string> loopbackUrl(const std::string& url) {
  const std::string low = lowered(url);
  // Lowering keeps the length, so an offset found in `low` also fits `url`, whose path keeps its
  // case. Zero means neither scheme matched.
  std::size_t at = 0;
  for (const char* scheme : {"http://", "webcal://"})
    if (low.starts_with(scheme)) at = std::string_view(scheme).size();
  if (at == 0) return std::nullopt;
  const std::size_t slash = url.find('/', at);
  std::string authority = url.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
  const std::string path = slash == std::string::npos ? "/" : url.substr(slash);
  // Text before '@' is user information, not the host: "localhost@other" names the host "other".
  if (authority.find('@') != std::string::npos) return std::nullopt;
  std::string port;
  if (const auto colon = authority.rfind(':'); colon != std::string::npos) {
    port = authority.substr(colon + 1);
    // The length and digit tests must precede stoi, which throws on text that is no number or does
    // not fit. At most 99999 reaches it, and the last test then caps the port at 65535.
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit) || std::stoi(port) > 65535)
      return std::nullopt;
    authority.resize(colon);
  }
  const std::string host = lowered(authority);
  if (host != "127.0.0.1" && host != "localhost") return std::nullopt;
  return "http://127.0.0.1" + (port.empty() ? "" : ":" + port) + path;
}

// The file a "file:///....ics" address names, when it lies inside the allowed folder (after
// "..", "." and doubled slashes are resolved; links are resolved when it is opened).
std::optional<fs::path> folderFile(const std::string& url, const IcalFeedAccess& access) {
  if (access.folder.empty() || !lowered(url).starts_with("file:///")) return std::nullopt;
  const fs::path path = fs::path(url.substr(std::string_view("file://").size())).lexically_normal();
  const fs::path folder = fs::path(access.folder).lexically_normal();
  if (!lowered(path.string()).ends_with(".ics")) return std::nullopt;
  // Whole path elements are compared, not a text prefix: for the folder /srv/feeds,
  // /srv/feeds/a/b.ics gives "a/b.ics", but /srv/feeds2/b.ics gives "../feeds2/b.ics" and is
  // refused.
  const fs::path inside = path.lexically_relative(folder);
  if (inside.empty() || *inside.begin() == ".." || inside.is_absolute()) return std::nullopt;
  return path;
}

// A regular file inside the folder, read up to the cap. Opened without blocking (a pipe named
// "x.ics" would otherwise wait for a writer forever) and checked to be a regular file whose
// real path is still inside the folder (a link may point anywhere).
std::optional<std::string> readFolderFile(const fs::path& path, const IcalFeedAccess& access) {
  std::error_code pathError, folderError;
  // Both sides are resolved because the folder may itself be reached through a link. A missing
  // file ends here as an error.
  const fs::path real = fs::canonical(path, pathError);
  const fs::path folder = fs::canonical(access.folder, folderError);
  if (pathError || folderError) return std::nullopt;
  const fs::path inside = real.lexically_relative(folder);
  if (inside.empty() || *inside.begin() == "..") return std::nullopt;
  // `real` has no links left, so O_NOFOLLOW fails the open if its last element has since become
  // one.
  const int fd = ::open(real.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::unique_ptr<int, void (*)(int*)> closer(new int(fd), [](int* f) {
    ::close(*f);
    delete f;
  });
  struct stat info {};
  // fstat looks at the file actually opened, and the size is tested before memory for it is
  // allocated.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) > kMaxIcalFeedBytes)
    return std::nullopt;
  std::string text(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t got = 0;
  // read may return less than asked for. If the file shrank after fstat, read returns 0 and the
  // text is cut to what arrived.
  while (got < text.size()) {
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  return text;
}

// State shared by fetchLoopback and its two curl callbacks. It must live until curl_easy_perform
// returns; `cancel` is not owned and may be null.
struct Transfer {
  std::string body;
  bool tooLarge = false;
  const std::atomic<bool>* cancel = nullptr;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // Tested before appending, so `body` never exceeds the cap. This is needed besides curl's own
  // limit, as a server may not announce a size.
  if (t->body.size() + n > kMaxIcalFeedBytes) {
    t->tooLarge = true;
    return 0;  // stops the transfer
  }
  t->body.append(data, n);
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* t = static_cast<Transfer*>(user);
  // A nonzero result aborts the transfer. curl also calls this while no data arrives, so a silent
  // server does not hold up a stop.
  return t->cancel && t->cancel->load() ? 1 : 0;
}

std::optional<std::string> fetchLoopback(const std::string& url, steady_clock::time_point deadline,
                                         const std::atomic<bool>* cancel) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady_clock::now()).count();
  // Less than a millisecond left truncates to 0, which curl would take as no timeout at all.
  if (left <= 0) return std::nullopt;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) return std::nullopt;
  Transfer transfer{.cancel = cancel};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect could lead anywhere
  // Keeps curl from using signals for timeouts, as fetches run on the refresher's thread.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(left));  // the whole transfer
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxIcalFeedBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
  // Progress callbacks are off by default; without this line `cancel` would go unnoticed.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  if (curl_easy_perform(c) != CURLE_OK || transfer.tooLarge) return std::nullopt;
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // curl reports success for error pages and unfollowed redirects too, so a 404 or 302 is dropped
  // here.
  if (status != 200) return std::nullopt;
  return std::move(transfer.body);
}

}  // namespace

std::string checkIcalFeedUrl(const std::string& url, const IcalFeedAccess& access) {
  // Refuses spaces and control characters anywhere in the address. An accepted address is returned
  // unchanged, and the sample's must match exactly, case included.
  const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
  if (clean && (url == kSampleIcalFeedUrl || (access.loopback && loopbackUrl(url)) || folderFile(url, access)))
    return url;
  // The message follows the current settings; the sample is named only when no folder is set.
  std::string accepted = "This server makes no outside requests: a feed must be ";
  if (access.loopback) accepted += "on 127.0.0.1 (http://127.0.0.1:PORT/feed.ics) or ";
  accepted += access.folder.empty() ? "the sample feed (" + std::string(kSampleIcalFeedUrl) + ")"
                                    : "a .ics file in " + access.folder + " (file://" + access.folder + "/feed.ics)";
  throw badRequest(accepted);
}

std::optional<std::string> fetchIcalFeed(const std::string& url, const IcalFeedAccess& access,
                                         steady_clock::time_point deadline, const std::atomic<bool>* cancel) {
  // The operator's settings may have changed since the feed was added: they are checked again.
  if (auto path = folderFile(url, access)) return readFolderFile(*path, access);
  if (!access.loopback) return std::nullopt;
  auto target = loopbackUrl(url);
  if (!target) return std::nullopt;
  return fetchLoopback(*target, deadline, cancel);
}

}  // namespace plannora
