#include "lib/model/records/schedule_subject.h"

#include "lib/model/core/json_fields.h"

namespace plannora {

ScheduleSubject ScheduleSubject::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  return {model::text(obj, "name"), model::text(obj, "color"), model::text(obj, "photo")};
}

boost::json::object ScheduleSubject::toJson() const {
  json::ObjectWriter w(json::KeyPolicy::NullWhenAbsent);
  w.put("name", name).put("color", color).put("photo", photo);
  return w.take();
}

ParentUserInfo ParentUserInfo::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  return {model::text(obj, "name"), model::text(obj, "email"), model::flag(obj, "follow_up"),
          model::text(obj, "note")};
}

}  // namespace plannora
