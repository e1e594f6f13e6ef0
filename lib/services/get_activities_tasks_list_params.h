#pragma once
// GetActivitiesTasksListParams: the query of one page of the task list. Its toJson() is the
// query map of GET "/user-calendar/activities", keys in writing order, integers as numbers:
// "subject_id" (left out when empty), "order", "page", "entity_type" ("TASK"), "limit".
//
// Lifetime: a plain value. Threading: any.
#include <string>

#include <boost/json/object.hpp>

namespace plannora {

struct GetActivitiesTasksListParams {
  std::string subjectId;  // empty: every subject
  std::string order;      // the time filter's "order" text ("present", "past", "overdue", ...)
  std::string entityType = "TASK";
  int page = 1;
  int limit = 5;  // the task list always asks for 5

  boost::json::object toJson() const;
  bool operator==(const GetActivitiesTasksListParams&) const = default;
};

}  // namespace plannora
