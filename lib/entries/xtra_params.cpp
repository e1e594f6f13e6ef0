/*
 * Builds the JSON bodies that create and update an extra activity, with its meta data nested
 * inside and the child id kept out of the body for the query. Both kinds write the two flags every
 * time and leave out empty times.
 */
#include "lib/entries/xtra_params.h"

#include "lib/entries/body_writing.h"

namespace plannora {

using namespace entry_body;

boost::json::object CustomXtraMetaData::toJson() const {
  boost::json::object out;
  putText(out, "eventType", eventType);
  putText(out, "name", name);
  putText(out, "photo", photo);
  putText(out, "details", details);
  putText(out, "location", location);
  return out;
}

boost::json::object XtraParams::toJson() const {
  boost::json::object out;
  out["entity_type"] = "EXTRA";
  out["type"] = type;
  out["meta_data"] = metaData.toJson();
  // Copied as the caller set it, not derived from type: a "WEEKLY" activity needs this flag set to
  // true as well.
  out["is_reoccuring"] = isReoccuring;
  out["academic"] = academic;
  putText(out, "start_time", startTime);
  putText(out, "end_time", endTime);
  putList(out, "days", days);
  putText(out, "reoccurance_start", reoccuranceStart);
  putText(out, "reoccurance_end", reoccuranceEnd);
  putPresent(out, "month_day", monthDay);
  putParentMetadata(out, parentName, parentEmail);
  return out;
}

boost::json::object XtraParams::queryParams() const { return childQuery(childId); }

boost::json::object UpdateXtraParams::toJson() const {
  boost::json::object out;
  out["entity_type"] = "EXTRA";
  // An empty type sends no key here, unlike in a create. The flags still go out, so an update must
  // carry their current values.
  putText(out, "type", type);
  out["meta_data"] = metaData.toJson();
  out["is_reoccuring"] = isReoccuring;
  putText(out, "start_time", startTime);
  putText(out, "end_time", endTime);
  putList(out, "days", days);
  out["academic"] = academic;
  putText(out, "reoccurance_start", reoccuranceStart);
  putText(out, "reoccurance_end", reoccuranceEnd);
  putPresent(out, "month_day", monthDay);
  return out;
}

boost::json::object UpdateXtraParams::queryParams() const { return childQuery(childId); }

}  // namespace plannora
