#pragma once
// The query records of the activity lists: each toJson() is the query map of one GET
// "/user-calendar/activities", keys in writing order, integers as numbers. The task list's
// record is the global GetActivitiesTasksListParams (lib/services).
//
//   GetClassesListParams{.order = "present", .page = 2}.toJson()
//   // {"order":"present","page":2,"limit":20,"entity_type":"CLASS"}
//
// Lifetime: plain values. Threading: any.
#include <string>

#include <boost/json/object.hpp>

namespace plannora {

// "subject_id" and "order" (each left out when empty), "page", "limit": 20, "entity_type": "CLASS".
struct GetClassesListParams {
  std::string subjectId;
  std::string order;
  int page = 1;
  int pageSize = 10;  // carried for the callers; the class list always asks for 20

  boost::json::object toJson() const;
  bool operator==(const GetClassesListParams&) const = default;
};

// "subject_id" (left out when empty), "order", "page", "entity_type": "EXAM", "limit": 10.
struct GetActivitiesExamsListParams {
  std::string subjectId;
  std::string order;
  int page = 1;

  boost::json::object toJson() const;
  bool operator==(const GetActivitiesExamsListParams&) const = default;
};

// "order", "page", "entity_type", "limit": 10.
struct GetActivitiesHolidayListParams {
  std::string order;
  std::string entityType = "HOLIDAY";
  int page = 1;

  boost::json::object toJson() const;
  bool operator==(const GetActivitiesHolidayListParams&) const = default;
};

// "page", "entity_type", "limit": 10, "filter": the text {"academic":true} or
// {"academic":false} (a JSON object written as a string, never a nested object).
struct GetActivitiesXtraListParams {
  std::string entityType = "EXTRA";
  int page = 1;
  bool academic = true;

  boost::json::object toJson() const;
  bool operator==(const GetActivitiesXtraListParams&) const = default;
};

}  // namespace plannora
