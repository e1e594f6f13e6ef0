/*
 * Reads, writes and copies subtask records. Reading turns each date-time key into a concrete
 * moment through one helper, so a record always holds three usable times. Writing puts those times
 * out as ISO-8601 text, which means a moment filled in during a read is fixed from then on.
 */
#include "lib/model/records/subtask_item_model.h"

#include "lib/model/core/json_fields.h"

namespace plannora {

namespace {
DateTime dateOrNow(const boost::json::object& obj, std::string_view key) {
  const auto* v = obj.if_contains(key);
  // Absent and null are settled first, so that an empty result from the parser below can only mean
  // a present text that is no date-time. Without this order a missing key would throw instead of
  // giving the current moment.
  if (!v || v->is_null()) return DateTime::now();
  auto parsed = json::optDateTime(obj, key);  // throws on a non-string
  if (!parsed) throw JsonTypeError("key \"" + std::string(key) + "\": not an ISO-8601 date-time");
  return *parsed;
}
}  // namespace

SubtaskItemModel SubtaskItemModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  SubtaskItemModel m;
  m.id = model::text(obj, "id");
  m.scheduleId = model::text(obj, "schedule_id");
  m.calendarId = model::text(obj, "calendar_id");
  m.percentage = model::text(obj, "percentage");
  m.completed = model::flag(obj, "completed");
  // Each absent time asks the clock on its own, so two defaults in one record may differ slightly;
  // empty() uses a single reading.
  m.notificationTime = dateOrNow(obj, "notification_time");
  m.type = getSubTasksTypesFromString(model::text(obj, "type"));
  m.title = model::text(obj, "title");
  m.startTime = dateOrNow(obj, "start_time");
  m.endTime = dateOrNow(obj, "end_time");
  m.userId = model::text(obj, "user_id");
  m.subjectId = model::text(obj, "subject_id");
  return m;
}

boost::json::object SubtaskItemModel::toJson() const {
  json::ObjectWriter w(json::KeyPolicy::NullWhenAbsent);
  w.put("id", id)
      .put("schedule_id", scheduleId)
      .put("calendar_id", calendarId)
      .put("percentage", percentage)
      .put("completed", completed)
      .put("notification_time", notificationTime.toIso8601String())
      .put("type", std::string(wireString(type)))
      .put("title", title)
      .put("start_time", startTime.toIso8601String())
      .put("end_time", endTime.toIso8601String())
      .put("user_id", userId)
      .put("subject_id", subjectId);
  return w.take();
}

SubtaskItemModel SubtaskItemModel::copyWith(const Changes& changes) const {
  SubtaskItemModel copy = *this;
  if (changes.completed) copy.completed = *changes.completed;
  return copy;
}

SubtaskItemModel SubtaskItemModel::empty() {
  SubtaskItemModel m;
  m.percentage = "0";
  // Read once so that all three times are exactly equal.
  const auto now = DateTime::now();
  m.notificationTime = now;
  m.startTime = now;
  m.endTime = now;
  return m;
}

}  // namespace plannora
