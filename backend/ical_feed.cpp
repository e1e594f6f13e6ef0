/*
 * Decides which feed addresses are accepted and turns a user's stored feeds into JSON event
 * entries. The check and the fetch share the parsers loopback and localFile, so both agree on what
 * can be reached. icalFeedEvents walks the user's rows, builds the sample feed from repeat rules
 * and sends other addresses through fetch and then readIcalEvents. A feed that fails at either
 * step is logged and passed over, so the remaining ones still answer. Nothing is cached here: each
 * call reads the feeds anew.
 */
#include "backend/ical_feed.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>

#include <httplib.h>

#include "backend/api_error.h"
#include "backend/ical_reader.h"
#include "backend/occurrence_expander.h"
#include "platform/core/log.h"

namespace plannora {

namespace {

std::string lowered(std::string text) {
  // The unsigned char parameter matters, since tolower is undefined for negative char values. The
  // length stays the same, so offsets found in the lowered copy also fit the original.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

struct LoopbackUrl {
  std::string host;
  int port = 80;
  std::string path;
};

// "http://127.0.0.1:8080/a.ics" (or webcal, or localhost) split up; none for any other address.
std::optional<LoopbackUrl> loopback(const std::string& url) {
  // The scheme is matched without regard to case, but the path is later cut from the original url,
  // because paths may be case-sensitive.
  const std::string low = lowered(url);
  std::size_t at = 0;
  for (const char* scheme : {"http://", "webcal://"})
    if (low.starts_with(scheme)) at = std::string_view(scheme).size();
  if (at == 0) return std::nullopt;
  const std::size_t slash = url.find('/', at);
  std::string authority = url.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
  LoopbackUrl out{.path = slash == std::string::npos ? "/" : url.substr(slash)};
  // In an authority with "@" the real host stands after that sign, so it is turned down before the
  // split at the colon.
  if (authority.find('@') != std::string::npos) return std::nullopt;
  if (const auto colon = authority.rfind(':'); colon != std::string::npos) {
    const std::string port = authority.substr(colon + 1);
    // One to five digits, so stoi below neither throws nor overflows.
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit)) return std::nullopt;
    out.port = std::stoi(port);
    authority.resize(colon);
  }
  out.host = lowered(authority);
  if (out.host != "127.0.0.1" && out.host != "localhost") return std::nullopt;
  // Connecting by number means that "localhost" needs no name lookup.
  out.host = "127.0.0.1";
  return out;
}

// The path of a "file:///....ics" address; none otherwise.
std::optional<std::string> localFile(const std::string& url) {
  if (!lowered(url).starts_with("file:///")) return std::nullopt;
  std::string path = url.substr(std::string_view("file://").size());
  if (!lowered(path).ends_with(".ics") || path.find("/../") != std::string::npos) return std::nullopt;
  return path;
}

// Every failure comes back as nullopt, so the caller cannot tell a missing file from a time-out or
// an oversized feed.
std::optional<std::string> fetch(const std::string& url) {
  if (auto path = localFile(url)) {
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    // One byte more than the cap tells a full feed from an oversized one: a file of exactly
    // 2097152 bytes passes, a longer one fills the extra byte and is refused.
    std::string text(kMaxIcalFeedBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (static_cast<std::size_t>(in.gcount()) > kMaxIcalFeedBytes) return std::nullopt;
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
  }
  auto target = loopback(url);
  if (!target) return std::nullopt;
  httplib::Client client(target->host, target->port);
  client.set_connection_timeout(std::chrono::seconds(2));
  client.set_read_timeout(std::chrono::seconds(3));
  std::string body;
  bool tooLarge = false;
  // The size is checked before each append, so body never grows past the cap; returning false
  // cancels the transfer.
  auto result = client.Get(target->path, [&](const char* data, std::size_t length) {
    if (body.size() + length > kMaxIcalFeedBytes) {
      tooLarge = true;
      return false;
    }
    body.append(data, length);
    return true;
  });
  // A redirect is not followed and counts as a failure like any status other than 200.
  if (!result || tooLarge || result->status != 200) return std::nullopt;
  return body;
}

}  // namespace

std::string checkIcalFeedUrl(const std::string& url) {
  // Refuses spaces, control characters and DEL. As c is unsigned, bytes from 0x80 up, as in UTF-8
  // text, pass this test.
  const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
  if (clean && (url == kSampleIcalFeedUrl || loopback(url) || localFile(url))) return url;
  throw badRequest(
      "This server makes no outside requests: a feed must be on 127.0.0.1 (http://127.0.0.1:PORT/feed.ics) or a "
      "local file (file:///path/feed.ics)");
}

boost::json::array sampleIcalEvents(const std::string& userId, const LocalDateTime& from, const LocalDateTime& to) {
  boost::json::array out;
  struct Sample {
    const char* title;
    const char* description;
    const char* location;
    RepeatRule rule;
  };
  // Each rule starts on a day that it repeats on: 3 January 2024 is a Wednesday, and the monthly
  // one starts on a 15th. The rules take whole days, so the loop below compares clock times as
  // well.
  Sample samples[] = {
      {"Study group", "Weekly study group from the shared calendar", "Library",
       {.type = "WEEKLY", .start = LocalDateTime::of(2024, 1, 3, 16), .end = LocalDateTime::of(2024, 1, 3, 17),
        .rangeStart = from.date, .rangeEnd = to.date, .days = {"WED"}}},
      {"Club night", "Monthly club meeting", "Student union",
       {.type = "MONTHLY", .start = LocalDateTime::of(2024, 1, 15, 19), .end = LocalDateTime::of(2024, 1, 15, 21),
        .rangeStart = from.date, .rangeEnd = to.date, .monthDay = 15}},
  };
  for (auto& sample : samples) {
    for (auto& o : expandOccurrences(sample.rule)) {
      if (!(o.start < to && from <= o.end)) continue;
      out.push_back(boost::json::object{{"entity_type", "ICS"}, {"title", sample.title},
                                        {"description", sample.description}, {"start_time", o.start.toIso()},
                                        {"end_time", o.end.toIso()}, {"location", sample.location},
                                        {"user_id", userId}});
    }
  }
  return out;
}

boost::json::array icalFeedEvents(Database& db, const std::string& userId, const LocalDateTime& from,
                                  const LocalDateTime& to, const std::string& zone) {
  boost::json::array out;
  for (auto& row : db.query("SELECT url, title FROM ical_feeds WHERE user_id = ? ORDER BY created_at, id", {userId})) {
    const std::string url = row.text(0);
    // Has to come before fetch, which knows no such host and would report the sample feed as
    // unreadable.
    if (url == kSampleIcalFeedUrl) {
      for (auto& event : sampleIcalEvents(userId, from, to)) out.push_back(std::move(event));
      continue;
    }
    auto text = fetch(url);
    if (!text) {
      log::warn("calendar feed \"{}\" could not be read", row.text(1));
      continue;
    }
    auto events = readIcalEvents(*text, from, to, zone);
    if (!events) {
      log::warn("calendar feed \"{}\" is not iCalendar data", row.text(1));
      continue;
    }
    // Entries are in order of start within one feed, but feeds follow each other in the order they
    // were added.
    for (const IcalEvent& e : *events)
      out.push_back(boost::json::object{{"entity_type", "ICS"}, {"title", e.title}, {"description", e.description},
                                        {"start_time", e.start.toIso()}, {"end_time", e.end.toIso()},
                                        {"location", e.location}, {"all_day", e.allDay}, {"user_id", userId}});
  }
  return out;
}

}  // namespace plannora
