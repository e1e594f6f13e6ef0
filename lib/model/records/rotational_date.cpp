/*
 * Reads, writes and interprets one timetable slot whose type and days are kept as raw text. The
 * option getters look that text up on each call, so the text remains the only stored state.
 */
#include "lib/model/records/rotational_date.h"

#include "lib/model/core/json_fields.h"

namespace plannora {

namespace {
// A time that is absent stays unset; one that is present is converted to the device's local zone.
std::optional<DateTime> localTime(const boost::json::object& obj, std::string_view key) {
  auto parsed = json::optDateTime(obj, key);
  if (!parsed) return std::nullopt;
  return parsed->toLocal();
}

boost::json::value timeValue(const std::optional<DateTime>& t) {
  if (!t) return nullptr;
  return boost::json::string(t->toIso8601String());
}
}  // namespace

RotationalDate RotationalDate::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  RotationalDate r;
  r.type = model::text(obj, "type");
  r.days = model::stringList(obj, "days");
  r.startTime = localTime(obj, "start_time");
  r.endTime = localTime(obj, "end_time");
  return r;
}

boost::json::object RotationalDate::toJson() const {
  boost::json::object out;
  // An empty type or days list is left out altogether, whereas both time keys are written even
  // when unset, as null.
  if (!type.empty()) out["type"] = type;
  if (!days.empty()) {
    boost::json::array list;
    for (const auto& d : days) list.emplace_back(d);
    out["days"] = std::move(list);
  }
  out["start_time"] = timeValue(startTime);
  out["end_time"] = timeValue(endTime);
  return out;
}

// An unset change keeps the current value, while a given but empty days list clears the days.
RotationalDate RotationalDate::copyWith(const Changes& changes) const {
  RotationalDate copy = *this;
  if (changes.days) copy.days = *changes.days;
  if (changes.startTime) copy.startTime = *changes.startTime;
  if (changes.endTime) copy.endTime = *changes.endTime;
  return copy;
}

// Unknown texts become the none option rather than being dropped, so positions still match days.
std::vector<DayOfWeekModel> RotationalDate::weekDaysList() const {
  std::vector<DayOfWeekModel> out;
  for (const auto& d : days) out.push_back(dayOfWeekFromWire(d));
  return out;
}

// Reads the same texts as rotation letters: "A" gives day A, and a text that is no letter from A
// to J gives the empty option.
std::vector<LetteredDayAlphabetsModel> RotationalDate::letteredDays() const {
  std::vector<LetteredDayAlphabetsModel> out;
  for (const auto& d : days) out.push_back(rotationDayFromValue(d));
  return out;
}

LetteredDayAlphabetsModel RotationalDate::letteredWeekType() const { return rotationWeekFromValue(type); }

// Type may instead hold a week such as "WEEKA"; letteredWeekType then finds "Week A".
NewTimeDayTypeModel RotationalDate::dayType() const {
  return findOption(newTimeDayTypeList(), [&](const auto& o) { return wireString(o.value) == type; },
                    noneDayType());
}

}  // namespace plannora
