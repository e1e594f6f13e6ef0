/*
 * Turns the subject requests into JSON bodies and reads the answers back into plain records.
 * Writing goes through toJson(), where putIfSet() decides whether an empty text leaves its key
 * out. Reading goes through the static fromJson() functions, which start from a default record and
 * overwrite what the JSON holds in the expected kind, so a usage entry with odd fields still gives
 * a usable record.
 */
#include "lib/features/manage_subject/services/subject_params.h"

#include <cmath>

#include "lib/model/core/json_fields.h"

namespace plannora {

namespace {

void putIfSet(boost::json::object& json, const char* key, const std::string& value) {
  if (!value.empty()) json[key] = value;
}

// A whole number from a JSON number; nothing for any other kind.
std::optional<int> number(const boost::json::object& obj, const char* key) {
  // Takes whichever numeric kind the value is stored as: 3 is read as an integer, and 2.9 becomes
  // 2 because the cast drops the fraction. The text "3" gives nothing.
  const boost::json::value* v = obj.if_contains(key);
  if (!v) return std::nullopt;
  if (v->is_int64()) return static_cast<int>(v->as_int64());
  if (v->is_uint64()) return static_cast<int>(v->as_uint64());
  if (v->is_double() && std::isfinite(v->as_double())) return static_cast<int>(v->as_double());
  return std::nullopt;
}

}  // namespace

boost::json::object AddSubjectParams::toJson() const {
  boost::json::object json;
  putIfSet(json, "name", name);
  putIfSet(json, "color", color);
  putIfSet(json, "photo", photo);
  putIfSet(json, "icon", icon);
  return json;
}

boost::json::object UpdateSubjectParams::toJson() const {
  boost::json::object json;
  putIfSet(json, "name", name);
  putIfSet(json, "color", color);
  // Set without putIfSet(), so an empty photo still reaches the server as "", whereas an empty
  // name or colour is left out of the body.
  json["photo"] = photo;
  if (icon.empty())
    json["icon"] = nullptr;
  else
    json["icon"] = icon;
  return json;
}

boost::json::object SubjectUsageParams::toJson() const {
  boost::json::array ids;
  // No ids gives an empty array rather than a missing key, and the four flags are sent even when
  // false.
  for (const auto& id : subjectIds) ids.emplace_back(id);
  return {{"subject_ids", std::move(ids)},
          {"classes", classes},
          {"tasks", tasks},
          {"exams", exams},
          {"classes_per_week", classesPerWeek}};
}

SubjectUsageModel SubjectUsageModel::fromJson(const boost::json::value& json) {
  SubjectUsageModel usage;
  const boost::json::object* obj = json.if_object();
  if (!obj) return usage;
  if (const auto* id = obj->if_contains("subject_id"); id && id->is_string()) usage.subjectId = id->as_string().c_str();
  usage.classes = number(*obj, "classes").value_or(0);
  usage.tasks = number(*obj, "tasks").value_or(0);
  usage.exams = number(*obj, "exams").value_or(0);
  // The two ends are read separately, so {"min": 2} gives a minimum of 2 and no maximum.
  if (const auto* week = obj->if_contains("classes_per_week"); week && week->is_object()) {
    usage.minClassesPerWeek = number(week->as_object(), "min");
    usage.maxClassesPerWeek = number(week->as_object(), "max");
  }
  return usage;
}

AddSubjectResponseModel AddSubjectResponseModel::fromJson(const boost::json::value& json) {
  // The parameter is also called json, but a name before :: is looked up only among namespaces and
  // types, so this still finds the helper.
  const boost::json::object& obj = json::asObject(json);
  AddSubjectResponseModel answer{.success = model::flag(obj, "success"), .message = model::text(obj, "message")};
  if (const auto* data = obj.if_contains("data"); data && data->is_object()) answer.data = SubjectModel::fromJson(*data);
  return answer;
}

}  // namespace plannora
