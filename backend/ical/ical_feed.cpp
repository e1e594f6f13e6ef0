/*
 * Turns a user's feeds into JSON calendar entries for a time range, with no network access of its
 * own. The built-in sample is expanded from fixed repeat rules, while other feeds are parsed from
 * the text stored in ical_feed_copies. Entries come out feed by feed in order of creation, not
 * merged by time. A feed without usable text is passed over and the rest still contribute.
 */
#include "backend/ical/ical_feed.h"

#include <optional>

#include "backend/ical/ical_reader.h"
#include "backend/schedule/occurrence_expander.h"
#include "platform/core/log.h"

namespace plannora {

boost::json::array sampleIcalEvents(const std::string& userId, const LocalDateTime& from, const LocalDateTime& to) {
  boost::json::array out;
  struct Sample {
    const char* title;
    const char* description;
    const char* location;
    RepeatRule rule;
  };
  // 3 January 2024 is a Wednesday, so the weekly rule's first date agrees with its "WED". The
  // range holds dates only, so the expansion still has to be trimmed by time of day.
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
      // `to` is exclusive: with `to` at Wednesday 16:00 that day's study group is left out, with
      // 16:01 it is in.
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
  // Joining on the address too keeps a copy of a feed's former address from showing after a
  // change. The LEFT JOIN keeps feeds without a copy, which the sample needs because the refresher
  // never fetches it.
  for (auto& row : db.query("SELECT f.url, f.title, c.body FROM ical_feeds f "
                            "LEFT JOIN ical_feed_copies c ON c.feed_id = f.id AND c.url = f.url "
                            "WHERE f.user_id = ? ORDER BY f.created_at, f.id",
                            {userId})) {
    const std::string url = row.text(0);
    if (url == kSampleIcalFeedUrl) {
      for (auto& event : sampleIcalEvents(userId, from, to)) out.push_back(std::move(event));
      continue;
    }
    const std::optional<std::string> text = row.optText(2);
    if (!text || text->empty()) continue;  // not fetched yet, or it could not be
    auto events = readIcalEvents(*text, from, to, zone);
    // A calendar with no events in the range gives an empty list, not nullopt, so it logs nothing.
    if (!events) {
      log::warn("calendar feed \"{}\" is not iCalendar data", row.text(1));
      continue;
    }
    for (const IcalEvent& e : *events)
      out.push_back(boost::json::object{{"entity_type", "ICS"}, {"title", e.title}, {"description", e.description},
                                        {"start_time", e.start.toIso()}, {"end_time", e.end.toIso()},
                                        {"location", e.location}, {"all_day", e.allDay}, {"user_id", userId}});
  }
  return out;
}

}  // namespace plannora
