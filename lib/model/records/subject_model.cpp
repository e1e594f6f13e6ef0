/*
 * Converts subjects and the envelope of their list between JSON and records; the wire key "name"
 * is held in title.
 */
#include "lib/model/records/subject_model.h"

#include "lib/model/core/json_fields.h"

namespace plannora {

SubjectModel SubjectModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // Filled by position, so the order must follow the declaration in SubjectModel. All six are
  // strings, so a swap would compile and misplace values.
  return {model::text(obj, "id"),   model::text(obj, "subject_id"), model::text(obj, "color"),
          model::text(obj, "name"), model::text(obj, "photo"),      model::text(obj, "icon")};
}

boost::json::object SubjectModel::toJson() const {
  json::ObjectWriter w(json::KeyPolicy::NullWhenAbsent);
  w.put("id", id).put("subject_id", subjectId).put("color", color).put("name", title).put("photo", photo).put("icon", icon);
  return w.take();
}

SubjectModel SubjectModel::copyWith(const Changes& c) const {
  SubjectModel copy = *this;
  // An unset icon keeps the current one, while a set but empty text clears it.
  if (c.icon) copy.icon = *c.icon;
  return copy;
}

ManageSubjectResponseModel ManageSubjectResponseModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  return {model::flag(obj, "success"), model::text(obj, "message"), model::recordList<SubjectModel>(obj, "data")};
}

boost::json::object ManageSubjectResponseModel::toJson() const {
  boost::json::object out;
  // Reading this output back gives success false and an empty message.
  out["data"] = model::toJsonArray(data);
  return out;
}

}  // namespace plannora
