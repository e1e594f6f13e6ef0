/*
 * Converts two small pairs of texts, dropdown entries and colours, to and from JSON objects with
 * the same keys in both directions, and defines the shared empty route-argument values.
 */
#include "lib/model/records/route_arguments.h"

#include "lib/model/core/json_fields.h"

namespace plannora {

const AddUpdateUserSubjectRouteArgs AddUpdateUserSubjectRouteArgs::empty{};

CustomSubjectDropdownModel CustomSubjectDropdownModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // The braces fill the fields in declaration order; both are strings, so a swap would still
  // compile.
  return {model::text(obj, "key"), model::text(obj, "value")};
}

boost::json::object CustomSubjectDropdownModel::toJson() const {
  json::ObjectWriter w(json::KeyPolicy::NullWhenAbsent);
  w.put("key", key).put("value", value);
  return w.take();
}

SubjectColor SubjectColor::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  return {model::text(obj, "colorName"), model::text(obj, "hexCode")};
}

boost::json::object SubjectColor::toJson() const {
  json::ObjectWriter w(json::KeyPolicy::NullWhenAbsent);
  w.put("colorName", colorName).put("hexCode", hexCode);
  return w.take();
}

// The entry inside comes from ScheduleItem's member defaults, so this does not rely on
// ScheduleItem::empty, defined in another source file, being initialised first.
const UpdateScheduleScreenRouteArguments UpdateScheduleScreenRouteArguments::empty{};
const VerifyEmailRouteArgs VerifyEmailRouteArgs::empty{};

}  // namespace plannora
