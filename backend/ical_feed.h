#pragma once
// The events of a user's calendar feeds. This stand-in server makes no outside requests, so a
// feed is one of:
//   - the built-in sample feed (kSampleIcalFeedUrl, used by the demo seed): a weekly study
//     group and a monthly club night;
//   - a feed served on this machine: "http://127.0.0.1[:port]/..." or "http://localhost..."
//     ("webcal://" is read as "http://"), fetched with a short time-out and a size cap;
//   - a local file: "file:///path/to/feed.ics".
// checkIcalFeedUrl refuses every other address with a message that says so. Real feeds are
// read with libical (ical_reader.h); a feed that cannot be fetched or read adds no events.
#include <string>

#include <boost/json.hpp>

#include "backend/database.h"
#include "backend/local_date_time.h"

namespace plannora {

inline constexpr const char* kSampleIcalFeedUrl = "webcal://sample.plannora.invalid/feed.ics";
// The largest feed read, fetched or from a file.
inline constexpr std::size_t kMaxIcalFeedBytes = 2 * 1024 * 1024;

// The address as stored, or an ApiError 400 naming what is accepted.
std::string checkIcalFeedUrl(const std::string& url);

// Events of the user's feeds overlapping [from, to) in wall time of `zone`, as "ICS" entries.
boost::json::array icalFeedEvents(Database& db, const std::string& userId, const LocalDateTime& from,
                                  const LocalDateTime& to, const std::string& zone);

// The sample feed's events overlapping [from, to).
boost::json::array sampleIcalEvents(const std::string& userId, const LocalDateTime& from, const LocalDateTime& to);

}  // namespace plannora
