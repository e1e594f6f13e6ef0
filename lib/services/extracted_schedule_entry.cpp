/*
 * Turns one timetable entry from JSON into a value and back, and builds the texts that show it.
 * Reading accepts missing keys but throws on a wrong kind, while writing picks its keys by the
 * entry's type. The display methods make the same sort of choice: rotational and WEEKLY_V2 entries
 * take days and times from their slots, the others from the entry's own fields. They all format
 * through the small helpers in the middle, which give empty text for a time that is absent or
 * cannot be parsed.
 */
#include "lib/services/extracted_schedule_entry.h"

#include "lib/model/records/rotation_schedule_model.h"
#include "platform/core/date_format.h"
#include "platform/core/json.h"

namespace plannora {

ExtractedScheduleEntry ExtractedScheduleEntry::fromJson(const boost::json::value& value) {
  const auto& object = json::asObject(value);
  ExtractedScheduleEntry entry;
  entry.entityType = json::optString(object, "entity_type", "CLASS");
  entry.type = json::optString(object, "type", "WEEKLY");
  entry.startTime = json::optString(object, "start_time");
  entry.endTime = json::optString(object, "end_time");
  if (const auto* days = json::optList(object, "days")) {
    for (const auto& day : *days) {
      // One element of another kind fails the whole entry; it is not skipped, so a caller never
      // gets a shortened list of days.
      if (!day.is_string()) throw JsonTypeError("days: expected a list of texts");
      entry.days.emplace_back(day.as_string());
    }
  }
  entry.rotationType = json::optString(object, "rotation_type");
  entry.dayType = json::optString(object, "day_type");
  if (const auto* slots = json::optList(object, "rotational_data")) {
    for (const auto& slot : *slots) entry.rotationalData.push_back(RotationalDate::fromJson(slot));
  }
  entry.subjectId = json::optString(object, "subject_id", "");
  if (const auto* subject = json::optObject(object, "subject")) entry.subject = *subject;
  if (const auto* meta = json::optObject(object, "meta_data")) entry.metaData = *meta;
  return entry;
}

boost::json::object ExtractedScheduleEntry::toJson() const {
  auto optionalText = [](const std::optional<std::string>& text) -> boost::json::value {
    return text ? boost::json::value(*text) : boost::json::value(nullptr);
  };
  // The JSON object keeps insertion order, so the order of these assignments is the order of the
  // written keys.
  boost::json::object json;
  json["entity_type"] = entityType;
  json["type"] = type;
  // WEEKLY_V2 is not rotational and takes this branch, so it writes its days and times besides its
  // slots. A rotational entry drops any days and times it was read with.
  if (!isRotational()) {
    json["start_time"] = optionalText(startTime);
    json["end_time"] = optionalText(endTime);
    boost::json::array dayList;
    for (const auto& day : days) dayList.emplace_back(day);
    json["days"] = std::move(dayList);
  } else {
    if (rotationType) json["rotation_type"] = *rotationType;
    if (dayType) json["day_type"] = *dayType;
  }
  boost::json::array slots;
  for (const auto& slot : rotationalData) slots.emplace_back(slot.toJson());
  json["rotational_data"] = std::move(slots);
  json["meta_data"] = metaData;
  json["subject_id"] = subjectId;
  if (subject) json["subject"] = *subject;
  return json;
}

// In Changes the outer optional says whether to replace the field, and the inner one is the new
// value. An outer value holding an empty inner one therefore clears a time, while an unset outer
// one keeps it.
ExtractedScheduleEntry ExtractedScheduleEntry::copyWith(const Changes& changes) const {
  ExtractedScheduleEntry copy = *this;
  if (changes.days) copy.days = *changes.days;
  if (changes.startTime) copy.startTime = *changes.startTime;
  if (changes.endTime) copy.endTime = *changes.endTime;
  if (changes.rotationalData) copy.rotationalData = *changes.rotationalData;
  if (changes.metaData) copy.metaData = *changes.metaData;
  return copy;
}

std::string ExtractedScheduleEntry::subjectName() const {
  if (!subject) return {};
  const auto* name = subject->if_contains("name");
  // A "name" of another kind counts as no name here and does not throw, unlike the reads in
  // fromJson.
  return name && name->is_string() ? std::string(name->as_string()) : std::string();
}

namespace {

std::string timeText(const std::optional<DateTime>& time) {
  if (!time) return {};
  // For example, 13:30 local time gives "1:30 PM".
  return DateFormat("h:mm a").format(time->toLocal());
}

std::string timeText(const std::optional<std::string>& iso) {
  if (!iso) return {};
  return timeText(DateTime::tryParse(*iso));
}

std::string span(const std::string& start, const std::string& end) {
  // With "9:00 AM" and "10:00 AM" this gives "9:00 AM - 10:00 AM"; with an empty end it gives
  // "9:00 AM" alone.
  return end.empty() ? start : start + " - " + end;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (const auto& part : parts) {
    // The separator depends on the text so far, not on the position, so empty parts at the front
    // leave no stray separator: "", "Mon" gives "Mon".
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

}  // namespace

std::string ExtractedScheduleEntry::displayStartTime() const {
  if (isRotational() || isWeeklyV2()) return rotationalData.empty() ? std::string() : timeText(rotationalData.front().startTime);
  return timeText(startTime);
}

std::string ExtractedScheduleEntry::displayEndTime() const {
  if (isRotational() || isWeeklyV2()) return rotationalData.empty() ? std::string() : timeText(rotationalData.front().endTime);
  return timeText(endTime);
}

std::vector<std::string> ExtractedScheduleEntry::rotationalOccurrenceLines() const {
  std::vector<std::string> lines;
  for (const auto& slot : rotationalData) {
    std::vector<std::string> labels;
    for (const auto& code : slot.days) {
      const std::string label = dayOfWeekFromWire(code).label;
      if (!label.empty()) labels.push_back(label);
    }
    // The escaped bytes are the UTF-8 form of the middle dot. A slot on TUE and an unknown code,
    // from 13:30 without an end, gives "Tue · 1:30 PM".
    lines.push_back(joined(labels, ", ") + " \xC2\xB7 " + span(timeText(slot.startTime), timeText(slot.endTime)));
  }
  return lines;
}

std::string ExtractedScheduleEntry::displaySchedule() const {
  if (isRotational() || isWeeklyV2()) return joined(rotationalOccurrenceLines(), ", ");
  std::vector<std::string> labels;
  for (const auto& code : days) {
    const std::string label = dayOfWeekFromWire(code).label;
    // An unknown code stays visible here, whereas the slot lines drop it: MON, XYZ gives "Mon,
    // XYZ".
    labels.push_back(label.empty() ? code : label);
  }
  return joined(labels, ", ") + " \xC2\xB7 " + span(displayStartTime(), displayEndTime());
}

}  // namespace plannora
