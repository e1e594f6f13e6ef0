/*
 * Turns the JSON answers to entry creates and updates into plain structs, and the task answer back
 * into JSON. An envelope reader takes success, path and statusCode itself and hands `data` to the
 * reader of the entry inside it; for a task that reader passes `meta_data` on once more. Keys are
 * looked up by name, so their order does not matter, and nothing is kept between calls.
 */
#include "lib/entries/entry_response_models.h"

#include "lib/entries/body_writing.h"
#include "lib/model/core/json_fields.h"

namespace plannora {

const ExamsResponseModel ExamsResponseModel::empty{};
const TaskResponseData TaskResponseData::empty{};
const TaskResponseModel TaskResponseModel::empty{};
const XtraResponseModel XtraResponseModel::empty{};

CreateResponseModel CreateResponseModel::fromJson(const boost::json::value& json) {
  // Called for its kind check alone: the result is dropped, but an answer that is not an object
  // still throws instead of passing as accepted.
  json::asObject(json);
  return {};
}

ExamsResponseModel ExamsResponseModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  ExamsResponseModel out;
  out.success = model::flag(obj, "success");
  out.path = model::text(obj, "path");
  // -1 is also the member's default, so an answer without a status cannot be taken for one with a
  // real HTTP code.
  out.statusCode = model::int32(obj, "statusCode", -1);
  // A missing `data` and a null one both leave the default entry in place;
  // {"success":true,"data":null} still reads as a success.
  if (auto it = obj.find("data"); it != obj.end() && !it->value().is_null()) out.data = ScheduleItem::fromJson(it->value());
  return out;
}

CustomTaskMetaData CustomTaskMetaData::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  return {.title = model::text(obj, "title"), .description = model::text(obj, "description"),
          .type = model::text(obj, "type")};
}

boost::json::object CustomTaskMetaData::toJson() const {
  return {{"title", title}, {"description", description}, {"type", type}};
}

TaskResponseData TaskResponseData::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  TaskResponseData out;
  out.entityType = model::text(obj, "entity_type");
  out.subjectId = model::text(obj, "subject_id");
  // This `type` and the one read from the outer object below are separate fields; neither fills in
  // for the other.
  out.metaData = CustomTaskMetaData::fromJson(model::objectOrEmpty(obj, "meta_data"));
  out.type = model::text(obj, "type");
  // The key must keep this spelling: a corrected one would not be found and would read as the
  // default without an error.
  out.isReoccuring = model::flag(obj, "is_reoccuring");
  out.dueDate = model::text(obj, "due_date");
  out.startTime = model::text(obj, "start_time");
  out.endTime = model::text(obj, "end_time");
  out.days = model::stringList(obj, "days");
  return out;
}

boost::json::object TaskResponseData::toJson() const {
  // Uses the same keys as fromJson; a key renamed in one of them has to be renamed in the other.
  return {{"entity_type", entityType}, {"subject_id", subjectId}, {"meta_data", metaData.toJson()},
          {"type", type},            {"is_reoccuring", isReoccuring}, {"due_date", dueDate},
          {"start_time", startTime}, {"end_time", endTime},           {"days", entry_body::stringArray(days)}};
}

TaskResponseModel TaskResponseModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  TaskResponseModel out;
  out.success = model::flag(obj, "success");
  out.path = model::text(obj, "path");
  out.statusCode = model::int32(obj, "statusCode", -1);
  if (auto it = obj.find("data"); it != obj.end() && !it->value().is_null()) out.data = TaskResponseData::fromJson(it->value());
  return out;
}

boost::json::object TaskResponseModel::toJson() const {
  return {{"success", success}, {"path", path}, {"statusCode", statusCode}, {"data", data.toJson()}};
}

}  // namespace plannora
