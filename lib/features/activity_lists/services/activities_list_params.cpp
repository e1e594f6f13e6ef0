/*
 * Builds the query object of each activity list. Keys go in one by one in the order they are to be
 * written, because boost::json::object keeps insertion order; the page size is a literal here and
 * is not read from the record.
 */
#include "lib/features/activity_lists/services/activities_list_params.h"

#include <boost/json/serialize.hpp>

namespace plannora {

boost::json::object GetClassesListParams::toJson() const {
  boost::json::object json;
  if (!subjectId.empty()) json["subject_id"] = subjectId;
  if (!order.empty()) json["order"] = order;
  json["page"] = page;
  json["limit"] = 20;
  json["entity_type"] = "CLASS";
  return json;
}

boost::json::object GetActivitiesExamsListParams::toJson() const {
  boost::json::object json;
  if (!subjectId.empty()) json["subject_id"] = subjectId;
  json["order"] = order;
  json["page"] = page;
  json["entity_type"] = "EXAM";
  json["limit"] = 10;
  return json;
}

boost::json::object GetActivitiesHolidayListParams::toJson() const {
  boost::json::object json;
  json["order"] = order;
  json["page"] = page;
  json["entity_type"] = entityType;
  json["limit"] = 10;
  return json;
}

boost::json::object GetActivitiesXtraListParams::toJson() const {
  boost::json::object json;
  json["page"] = page;
  json["entity_type"] = entityType;
  json["limit"] = 10;
  // Serializing the inner object first makes the value a string, so its quotes appear escaped when
  // the whole query is serialized.
  json["filter"] = boost::json::serialize(boost::json::object{{"academic", academic}});
  return json;
}

}  // namespace plannora
