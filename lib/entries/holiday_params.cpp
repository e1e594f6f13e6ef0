/*
 * Builds the JSON bodies for creating and updating a holiday, each with the meta data object
 * nested inside. A create sends both times, while an update sends just the ones the caller has
 * set.
 */
#include "lib/entries/holiday_params.h"

#include "lib/entries/body_writing.h"

namespace plannora {

using namespace entry_body;

boost::json::object CustomHolidayMetaData::toJson() const {
  boost::json::object out;
  putText(out, "name", name);
  putText(out, "photo", photo);
  putText(out, "details", details);
  return out;
}

boost::json::object HolidayParams::toJson() const {
  boost::json::object out;
  out["type"] = "ONCE";
  out["entity_type"] = entityType;
  out["meta_data"] = metaData.toJson();
  out["start_time"] = startTime.toIso8601String();
  out["end_time"] = endTime.toIso8601String();
  return out;
}

boost::json::object UpdateHolidayParams::toJson() const {
  boost::json::object out;
  out["type"] = "ONCE";
  out["entity_type"] = "HOLIDAY";
  out["meta_data"] = metaData.toJson();
  // An unset time leaves its key out, so an edit of the name alone sends the meta data without
  // touching either time.
  if (startTime) out["start_time"] = startTime->toIso8601String();
  if (endTime) out["end_time"] = endTime->toIso8601String();
  return out;
}

boost::json::object UpdateHolidayParams::queryParams() const { return childQuery(childId); }

}  // namespace plannora
