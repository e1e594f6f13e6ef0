#pragma once
// Where calendar feeds may come from, and fetching one. This stand-in server makes no outside
// requests, so a feed is one of:
//   - the built-in sample feed (kSampleIcalFeedUrl, used by the demo seed);
//   - a feed served on this machine, "http://127.0.0.1[:port]/..." or "http://localhost..."
//     ("webcal://" is read as "http://"), only when the operator allows it (--ical-loopback:
//     a feed address reaches any port of the machine, so it is off by default);
//   - a file, "file:///path/feed.ics", only inside the folder the operator names
//     (--ical-folder DIR; none by default) and only a regular file (not a pipe or device).
// checkIcalFeedUrl refuses every other address with a message saying what is accepted.
// fetchIcalFeed never waits past its deadline: the whole transfer, connection included, is
// bounded, and so is its size.
// Threading: any; the functions keep no state.
//
//   IcalFeedAccess access{.folder = "/srv/feeds", .loopback = false};
//   std::string url = checkIcalFeedUrl("file:///srv/feeds/school.ics", access);
//   std::optional<std::string> text = fetchIcalFeed(url, access, steady_clock::now() + 10s);
#include <atomic>
#include <chrono>
#include <optional>
#include <string>

namespace plannora {

inline constexpr const char* kSampleIcalFeedUrl = "webcal://sample.plannora.invalid/feed.ics";
// The largest feed read, fetched or from a file.
inline constexpr std::size_t kMaxIcalFeedBytes = 2 * 1024 * 1024;

struct IcalFeedAccess {
  std::string folder;     // file:// feeds from this folder only; "" allows none
  bool loopback = false;  // feeds served on 127.0.0.1
};

// The address as stored, or an ApiError 400 naming what is accepted.
std::string checkIcalFeedUrl(const std::string& url, const IcalFeedAccess& access);

// The feed's text; nullopt when it cannot be read by the deadline, is larger than
// kMaxIcalFeedBytes, is not allowed (any more), or `cancel` turns true.
std::optional<std::string> fetchIcalFeed(const std::string& url, const IcalFeedAccess& access,
                                         std::chrono::steady_clock::time_point deadline,
                                         const std::atomic<bool>* cancel = nullptr);

}  // namespace plannora
