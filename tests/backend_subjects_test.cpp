// The running backend over loopback: what uses a subject, and deleting a subject with what
// uses it.
#include "backend_test_server.h"

#include <gtest/gtest.h>

namespace plannora::testing {
namespace backend_subjects_test {
namespace {

using boost::json::value;
// The fixture sends this zone with each request made through `call`.
constexpr const char* kZone = "Europe/London";

class BackendSubjects : public ::testing::Test {
 protected:
  // The clock goes to Monday 10 March 2025 before the account exists. London is on GMT that month
  // until the 30th, so the UTC time set here is also the local one.
  void SetUp() override {
    server.setClock("2025-03-10T09:00:00Z");
    std::tie(token, std::ignore) = server.signUp("subjects@example.com");
  }
  // A null `b` is sent as an empty body, not as the text "null". An empty `as` stands for the
  // fixture's own token, so this helper cannot make a request without a token once SetUp has run.
  JsonReply call(const std::string& m, const std::string& p, const value& b = nullptr, const std::string& as = {}) {
    return server.call(m, p, b.is_null() ? std::string() : boost::json::serialize(b), as.empty() ? token : as, kZone);
  }
  // ASSERT_* needs a function returning void, so a wrong status is only recorded here, and the id
  // is read either way.
  std::string subject(const std::string& name) {
    auto r = call("POST", "/user-subject/", value{{"name", name}, {"color", "#FF7A59"}});
    EXPECT_EQ(r.status, 200) << boost::json::serialize(r.body);
    return std::string(r.data().at("id").as_string());
  }
  // Creating an entry answers 201, while creating a subject above answers 200.
  void entry(const value& body) {
    auto r = call("POST", "/user-schedule", body);
    EXPECT_EQ(r.status, 201) << boost::json::serialize(r.body);
  }
  value usage(const value& body) {
    auto r = call("POST", "/user-subject/usage", body);
    EXPECT_EQ(r.status, 200) << boost::json::serialize(r.body);
    return r.data();
  }

  BackendProcess server;
  std::string token;
};

TEST_F(BackendSubjects, UsageCountsSeriesAndTheWeeklyRangeOfClasses) {
  const std::string chemistry = subject("Chemistry");
  const std::string art = subject("Art");
  // Two classes in the week of 10 March, one in the week of 17 March; one task, one exam.
  for (const char* day : {"2025-03-10", "2025-03-12", "2025-03-18"})
    entry(value{{"entity_type", "CLASS"}, {"type", "ONCE"}, {"subject_id", chemistry},
                {"start_time", std::string(day) + "T09:00:00.000"}, {"end_time", std::string(day) + "T10:00:00.000"}});
  entry(value{{"entity_type", "TASK"}, {"type", "ONCE"}, {"subject_id", chemistry}, {"title", "Lab report"},
              {"start_time", "2025-03-14T09:00:00.000"}, {"end_time", "2025-03-14T10:00:00.000"}});
  entry(value{{"entity_type", "EXAM"}, {"type", "ONCE"}, {"subject_id", chemistry}, {"title", "Midterm"},
              {"start_time", "2025-03-20T09:00:00.000"}, {"end_time", "2025-03-20T11:00:00.000"}});

  // The checks below read Chemistry at index 0 and Art at index 1, so the answer must keep the
  // order of the ids asked for.
  const value all = usage(value{{"subject_ids", {chemistry, art, "not-mine"}},
                                {"classes", true}, {"tasks", true}, {"exams", true}, {"classes_per_week", true}});
  ASSERT_EQ(all.as_array().size(), 2u) << "an id that is not the caller's subject is left out";
  const auto& chem = all.at(0).as_object();
  EXPECT_EQ(chem.at("subject_id").as_string(), chemistry);
  EXPECT_EQ(chem.at("classes").as_int64(), 3);
  EXPECT_EQ(chem.at("tasks").as_int64(), 1);
  EXPECT_EQ(chem.at("exams").as_int64(), 1);
  // The 10th and 12th share a Monday-to-Sunday week and the 18th falls in the next: counts of 2
  // and 1, so min 1 and max 2. Weeks without a class do not pull min down to 0.
  EXPECT_EQ(chem.at("classes_per_week").at("min").as_int64(), 1);
  EXPECT_EQ(chem.at("classes_per_week").at("max").as_int64(), 2);
  const auto& artUsage = all.at(1).as_object();
  EXPECT_EQ(artUsage.at("classes").as_int64(), 0);
  EXPECT_FALSE(artUsage.contains("classes_per_week")) << "no classes: no weekly range";

  // Only what was asked for.
  const value classesOnly = usage(value{{"subject_ids", {chemistry}}, {"classes", true}, {"tasks", false},
                                        {"exams", false}, {"classes_per_week", false}});
  EXPECT_TRUE(classesOnly.at(0).as_object().contains("classes"));
  EXPECT_FALSE(classesOnly.at(0).as_object().contains("tasks"));
  // Chemistry has classes, so here the range is missing because it was not requested, unlike Art's
  // above.
  EXPECT_FALSE(classesOnly.at(0).as_object().contains("classes_per_week"));

  // Without `subject_ids` the request is refused rather than taken to mean no subjects or all of
  // them.
  EXPECT_EQ(call("POST", "/user-subject/usage", value{{"classes", true}}).status, 400);
}

TEST_F(BackendSubjects, DeletingASubjectDeletesWhatUsesIt) {
  const std::string chemistry = subject("Chemistry");
  const std::string art = subject("Art");
  entry(value{{"entity_type", "CLASS"}, {"type", "ONCE"}, {"subject_id", chemistry},
              {"start_time", "2025-03-11T09:00:00.000"}, {"end_time", "2025-03-11T10:00:00.000"}});
  // The Art class is the control: it must survive, or a delete that emptied the calendar would
  // pass.
  entry(value{{"entity_type", "CLASS"}, {"type", "ONCE"}, {"subject_id", art},
              {"start_time", "2025-03-11T11:00:00.000"}, {"end_time", "2025-03-11T12:00:00.000"}});
  ASSERT_EQ(call("DELETE", "/user-subject/" + chemistry).status, 200);
  auto calendar = call("GET", "/user-calendar/calendar?start_date=2025-03-10T00:00:00.000&end_date=2025-03-16T23:59:59.000");
  ASSERT_EQ(calendar.status, 200);
  // Looking for the ids in the serialised answer catches a leftover reference in whatever field it
  // sits.
  std::string text = boost::json::serialize(calendar.data());
  EXPECT_EQ(text.find(chemistry), std::string::npos) << text;
  EXPECT_NE(text.find(art), std::string::npos) << text;
}

}  // namespace
}  // namespace backend_subjects_test
}  // namespace plannora::testing
