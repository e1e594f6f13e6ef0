// The activity lists' queries, key by key in writing order.
#include "lib/features/activity_lists/services/activities_list_params.h"

#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>

#include "lib/services/get_activities_tasks_list_params.h"

namespace plannora {
namespace activities_list_params_test {
namespace {

// Each case pairs a record's toJson() with its exact text, so a renamed key, a changed default or
// a different key order fails the comparison.
TEST(ActivitiesListParams, WriteTheirQueriesInOrder) {
  struct Case {
    const char* note;
    boost::json::object query;
    const char* expected;
  };
  // The first record sets pageSize to 10 and still expects limit 20; in the second, the page left
  // out becomes the default 1. The tasks case is the one whose limit comes from the record: 5 goes
  // in and 5 comes out.
  const Case cases[] = {
      {"classes: no subject, no order, always 20 a page", GetClassesListParams{.page = 3, .pageSize = 10}.toJson(),
       R"({"page":3,"limit":20,"entity_type":"CLASS"})"},
      {"classes with subject and order", GetClassesListParams{.subjectId = "s1", .order = "past"}.toJson(),
       R"({"subject_id":"s1","order":"past","page":1,"limit":20,"entity_type":"CLASS"})"},
      {"exams", GetActivitiesExamsListParams{.order = "present", .page = 2}.toJson(),
       R"({"order":"present","page":2,"entity_type":"EXAM","limit":10})"},
      {"exams of one subject", GetActivitiesExamsListParams{.subjectId = "s2", .order = "past"}.toJson(),
       R"({"subject_id":"s2","order":"past","page":1,"entity_type":"EXAM","limit":10})"},
      {"tasks", GetActivitiesTasksListParams{.order = "overdue", .page = 4, .limit = 5}.toJson(),
       R"({"order":"overdue","page":4,"entity_type":"TASK","limit":5})"},
      {"holidays", GetActivitiesHolidayListParams{.order = "present"}.toJson(),
       R"({"order":"present","page":1,"entity_type":"HOLIDAY","limit":10})"},
      {"extra activities: the filter is text", GetActivitiesXtraListParams{.page = 2, .academic = false}.toJson(),
       R"({"page":2,"entity_type":"EXTRA","limit":10,"filter":"{\"academic\":false}"})"},
  };
  for (const Case& c : cases) {
    // Attaches the note to a failure, since the cases share one assertion.
    SCOPED_TRACE(c.note);
    EXPECT_EQ(boost::json::serialize(c.query), c.expected);
  }
  // The table covers academic false; this default record has academic true and checks the stored
  // kind.
  EXPECT_TRUE(GetActivitiesXtraListParams{}.toJson().at("filter").is_string());
}

}  // namespace
}  // namespace activities_list_params_test
}  // namespace plannora
