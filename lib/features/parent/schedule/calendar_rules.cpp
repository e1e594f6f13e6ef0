/*
 * Reads an entry's text times as local times and answers the calendar views' questions from them.
 * The other rules build on the start and end readers, so an unreadable start or an end that is not
 * after it is treated alike throughout. For overlaps and lanes an end is exclusive, so entries
 * that only touch do not clash. Nothing is kept between calls.
 */
#include "lib/features/parent/schedule/calendar_rules.h"

#include <algorithm>

namespace plannora {

namespace {

constexpr Duration kDefaultLength = std::chrono::minutes(30);

}  // namespace

std::optional<DateTime> eventStart(const ScheduleEventData& event) {
  auto start = DateTime::tryParse(event.start);
  if (!start) return std::nullopt;
  return start->toLocal();
}

DateTime eventEnd(const ScheduleEventData& event) {
  auto start = eventStart(event);
  if (!start) return DateTime::now().add(kDefaultLength);
  // The strict test also replaces an end equal to the start, so the result lies after the start
  // whenever that parses: 09:00 to 08:00 ends at 09:30.
  if (auto end = DateTime::tryParse(event.end); end && end->isAfter(*start)) return end->toLocal();
  return start->add(kDefaultLength);
}

std::optional<std::vector<DateTime>> eventDays(const ScheduleEventData& event) {
  auto start = eventStart(event);
  if (!start) return std::nullopt;
  std::vector<DateTime> days{start->dateOnly()};
  if (event.kind != EventType::holiday) return days;
  // A holiday without a usable end gets the 30 minutes too: a start at 23:45 then ends at 00:15
  // and covers two dates.
  const DateTime end = eventEnd(event);
  // Bounded: a holiday of more than a year is a data error, not a reason to hang a view.
  for (DateTime day = days.front().addDays(1); !day.isAfter(end) && days.size() < 366; day = day.addDays(1))
    days.push_back(day);
  return days;
}

bool isOverdueTask(const ScheduleEventData& event) {
  if (event.kind != EventType::task || event.completed) return false;
  auto start = eventStart(event);
  return start && start->isBefore(DateTime::now());
}

std::set<std::string> overlappingEventIds(const std::vector<ScheduleEventData>& events) {
  std::vector<std::optional<DateTime>> starts;
  std::vector<DateTime> ends;
  // An entry without a start still adds an end, which keeps both lists on the same index as
  // events.
  for (const auto& e : events) {
    starts.push_back(eventStart(e));
    ends.push_back(eventEnd(e));
  }
  std::set<std::string> out;
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (!starts[i]) continue;
    for (std::size_t j = i + 1; j < events.size(); ++j) {
      if (!starts[j] || events[i].studentId == events[j].studentId) continue;
      // Two spans overlap when each starts before the other ends. The set absorbs an id that
      // clashes more than once.
      if (starts[i]->isBefore(ends[j]) && starts[j]->isBefore(ends[i])) {
        out.insert(events[i].id);
        out.insert(events[j].id);
      }
    }
  }
  return out;
}

std::map<std::string, LanePlacement> layoutLanes(const std::vector<ScheduleEventData>& sorted) {
  std::map<std::string, LanePlacement> out;
  std::size_t i = 0;
  while (i < sorted.size()) {
    auto first = eventStart(sorted[i]);
    if (!first) {
      ++i;
      continue;
    }
    // The cluster: entries that start before the end of everything in it so far.
    std::vector<std::pair<std::size_t, DateTime>> cluster{{i, *first}};
    // The latest end counts, not the last entry's: after 08:00 to 12:00 and 09:00 to 09:30, an
    // entry at 11:00 still joins.
    DateTime clusterEnd = eventEnd(sorted[i]);
    std::size_t next = i + 1;
    for (; next < sorted.size(); ++next) {
      auto start = eventStart(sorted[next]);
      // An unreadable start closes the cluster as well; the outer loop then skips that entry and
      // begins afresh behind it.
      if (!start || !start->isBefore(clusterEnd)) break;
      cluster.emplace_back(next, *start);
      clusterEnd = std::max(clusterEnd, eventEnd(sorted[next]));
    }
    std::vector<DateTime> laneEnds;
    std::vector<int> lanes;
    for (const auto& [index, start] : cluster) {
      auto free = std::find_if(laneEnds.begin(), laneEnds.end(), [&](const DateTime& end) { return !end.isAfter(start); });
      const DateTime end = eventEnd(sorted[index]);
      if (free == laneEnds.end()) {
        lanes.push_back(static_cast<int>(laneEnds.size()));
        laneEnds.push_back(end);
      } else {
        lanes.push_back(static_cast<int>(free - laneEnds.begin()));
        *free = end;
      }
    }
    // The lane count is final only once the whole cluster is placed, hence this second pass.
    for (std::size_t k = 0; k < cluster.size(); ++k)
      out[sorted[cluster[k].first].id] = {lanes[k], static_cast<int>(laneEnds.size())};
    i = next;
  }
  return out;
}

}  // namespace plannora
