/*
 * Turns the backend's JSON for a day schedule and a calendar range into plain structs.
 * ParentSchedule::fromJson unwraps "data" and hands it down to ParentScheduleData, which reads its
 * lists by passing each element to the element type's own reader. The two event readers take their
 * own keys first and then call readShared for the keys they have in common. No state is kept
 * between calls. Dates and times stay as the server's text; nothing here parses them.
 */
#include "lib/model/parent/parent_schedule.h"

#include "lib/model/core/json_fields.h"

namespace plannora {

namespace {

// Presence decides, not content: with title set to "" and name set to "Essay", firstOf({&title,
// &name}) returns "". The pointers refer to the caller's own optionals, so nothing is copied until
// one is chosen.
std::string firstOf(std::initializer_list<const std::optional<std::string>*> values) {
  for (const auto* v : values)
    if (*v) return **v;
  return {};
}

// The fields CalendarApiEvent shares with ScheduleApiEvent.
template <class Event>
void readShared(const boost::json::object& obj, Event& e) {
  // Without "meta_data" the entry keeps a default metaData with every field unset, and its
  // displayTitle is then empty.
  if (const auto* meta = json::optObject(obj, "meta_data")) e.metaData = ScheduleApiEventMeta::fromJson(*meta);
  if (const auto* subject = json::optObject(obj, "subject")) e.subject = ScheduleApiSubject::fromJson(*subject);
  // Stays an optional, so an entry with no duration remains distinct from one of 0 minutes.
  e.durationMinutes = model::optInt32(obj, "duration_minutes");
  e.location = json::optString(obj, "location");
  e.completed = model::flag(obj, "completed");
  e.subtasks = model::recordList<ScheduleApiSubtask>(obj, "userSubTasks");
  // ParentMetadata is given the entry object itself, not its "meta_data". Neither event reader
  // assigns followUp, note, parentName or parentEmail directly.
  ParentMetadata::ofEntry(obj).copyTo(e);
}

}  // namespace

ScheduleApiEventMeta ScheduleApiEventMeta::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  ScheduleApiEventMeta m;
  m.title = json::optString(obj, "title");
  m.name = json::optString(obj, "name");
  m.module = json::optString(obj, "module");
  m.room = json::optString(obj, "room");
  m.teacher = json::optString(obj, "teacher");
  m.description = json::optString(obj, "description");
  m.details = json::optString(obj, "details");
  m.eventType = json::optString(obj, "eventType");
  m.score = json::optString(obj, "score");
  m.scoreType = json::optString(obj, "score_type");
  return m;
}

std::string ScheduleApiEventMeta::displayTitle(std::string_view entityType) const {
  // The comparisons below are case-sensitive, so they rely on entryKind to bring the type to upper
  // case.
  const auto kind = entryKind(entityType);
  if (kind == "TASK") return firstOf({&title, &name});
  // For an exam with no module, title "Algebra" and name "Mock", this gives "Algebra".
  if (kind == "EXAM") return firstOf({&module, &title, &name});
  return firstOf({&name, &title, &module});
}

ScheduleApiSubject ScheduleApiSubject::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // The text is dropped, but reading it still makes a photo of the wrong JSON kind fail the read,
  // because model::text throws on one.
  model::text(obj, "photo");
  return {model::text(obj, "name"), model::text(obj, "color")};
}

ScheduleApiEvent ScheduleApiEvent::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  ScheduleApiEvent e;
  e.id = model::text(obj, "id");
  e.entityType = model::text(obj, "entity_type");
  e.startTime = model::text(obj, "start_time");
  e.endTime = model::text(obj, "end_time");
  e.time = model::text(obj, "time");
  e.isOngoing = model::flag(obj, "is_ongoing");
  e.childId = model::text(obj, "child_id");
  e.childName = model::text(obj, "child_name");
  // Runs on the same object as the reads above; the order does not matter, as the two sets of keys
  // do not overlap.
  readShared(obj, e);
  return e;
}

CalendarApiEvent CalendarApiEvent::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  CalendarApiEvent e;
  e.id = model::text(obj, "id");
  e.entityType = model::text(obj, "entity_type");
  e.startTime = model::text(obj, "start_time");
  e.endTime = model::text(obj, "end_time");
  e.userId = model::text(obj, "user_id");
  readShared(obj, e);
  return e;
}

ScheduleStripRange ScheduleStripRange::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  return {model::text(obj, "start_date"), model::text(obj, "end_date")};
}

WeekStripDay WeekStripDay::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // Filled by position, so the order must follow the members in the header. The first three are
  // all strings and the last two both flags; swapping two of a kind would still compile.
  return {model::text(obj, "date"), model::text(obj, "weekday_letter"), model::text(obj, "day_number"),
          model::flag(obj, "is_selected"), model::flag(obj, "has_events")};
}

SchoolDayItem SchoolDayItem::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // Also filled by position. The two counts are plain ints, while the two times and the label are
  // optionals, so a day without them can be told from one with empty text.
  return {model::text(obj, "child_id"),         model::text(obj, "name"),
          model::int32(obj, "class_count"),     json::optString(obj, "starts_at"),
          json::optString(obj, "ends_at"),      json::optString(obj, "status_label"),
          model::int32(obj, "classes_remaining")};
}

ParentScheduleData ParentScheduleData::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  ParentScheduleData d;
  d.date = model::text(obj, "date");
  d.dayLabel = model::text(obj, "day_label");
  // Taken from its own key and not checked against the lengths of the lists read below.
  d.eventCount = model::int32(obj, "event_count");
  // Without "strip_range" both of its dates stay empty.
  if (const auto* range = json::optObject(obj, "strip_range")) d.stripRange = ScheduleStripRange::fromJson(*range);
  d.weekStrip = model::recordList<WeekStripDay>(obj, "week_strip");
  d.ongoing = model::recordList<ScheduleApiEvent>(obj, "ongoing");
  d.restOfDay = model::recordList<ScheduleApiEvent>(obj, "rest_of_day");
  d.schoolDay = model::recordList<SchoolDayItem>(obj, "school_day");
  return d;
}

ParentSchedule ParentSchedule::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // This value and the next two are read and dropped. None of them decides whether "data" is read,
  // so a response with success false still yields its data.
  json::optBool(obj, "success");
  model::text(obj, "path");
  json::optInt(obj, "statusCode");
  ParentSchedule s;
  if (const auto* data = json::optObject(obj, "data")) s.data = ParentScheduleData::fromJson(*data);
  return s;
}

UserCalendar UserCalendar::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  UserCalendar c;
  // Checked by hand because a list reader such as json::optList throws on a value of another kind,
  // while here {"data":{}} must give an empty calendar.
  if (const auto* data = obj.if_contains("data"); data && data->is_array()) {
    // The leniency ends at the list itself: an element that is not an object fails the whole read.
    for (const auto& element : data->get_array()) c.events.push_back(CalendarApiEvent::fromJson(element));
  }
  return c;
}

}  // namespace plannora
