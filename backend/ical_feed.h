#pragma once
// The stand-in iCal feed: every subscribed feed yields the same fixed sample events (a
// weekly study group and a monthly club night), expanded into the asked range, so the
// dashboard and calendar can show "ical" entries without fetching the outside world.
#include "backend/database.h"
#include "backend/local_date_time.h"

#include <boost/json.hpp>

namespace plannora {

// Events of the user's feeds overlapping [from, to); empty when the user has no feed.
boost::json::array sampleIcalEvents(Database& db, const std::string& userId, const LocalDateTime& from,
                                    const LocalDateTime& to);

}  // namespace plannora
