#include "lib/services/get_activities_tasks_list_params.h"

namespace plannora {

boost::json::object GetActivitiesTasksListParams::toJson() const {
  boost::json::object json;
  if (!subjectId.empty()) json["subject_id"] = subjectId;
  json["order"] = order;
  json["page"] = page;
  // This query always lists tasks, whatever entityType holds.
  json["entity_type"] = "TASK";
  json["limit"] = limit;
  return json;
}

}  // namespace plannora
