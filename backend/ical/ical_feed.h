#pragma once
// The events of a user's calendar feeds, read from the copies IcalFeedRefresher keeps (a feed
// not fetched yet, or that could not be fetched, adds none); where feeds may come from is in
// ical_feed_source.h. The built-in sample feed (the demo seed's) is made here: a weekly study
// group and a monthly club night.
#include <string>

#include <boost/json.hpp>

#include "backend/store/database.h"
#include "backend/ical/ical_feed_source.h"
#include "backend/schedule/local_date_time.h"

namespace plannora {

// Events of the user's feeds overlapping [from, to) in wall time of `zone`, as "ICS" entries.
boost::json::array icalFeedEvents(Database& db, const std::string& userId, const LocalDateTime& from,
                                  const LocalDateTime& to, const std::string& zone);

// The sample feed's events overlapping [from, to).
boost::json::array sampleIcalEvents(const std::string& userId, const LocalDateTime& from, const LocalDateTime& to);

}  // namespace plannora
