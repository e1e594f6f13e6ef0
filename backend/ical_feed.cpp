#include "backend/ical_feed.h"

#include "backend/occurrence_expander.h"

namespace plannora {

boost::json::array sampleIcalEvents(Database& db, const std::string& userId, const LocalDateTime& from,
                                    const LocalDateTime& to) {
  boost::json::array out;
  if (!db.queryOne("SELECT 1 FROM ical_feeds WHERE user_id = ? LIMIT 1", {userId})) return out;
  struct Sample {
    const char* title;
    const char* description;
    const char* location;
    RepeatRule rule;
  };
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

}  // namespace plannora
