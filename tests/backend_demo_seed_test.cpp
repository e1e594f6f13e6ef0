// The running backend with --seed demo: the printed account signs in and finds a full planner.
#include "backend_test_server.h"

#include <gtest/gtest.h>

#include <regex>

#include <signal.h>

namespace plannora::testing {
namespace backend_demo_seed_test {
namespace {

using boost::json::value;

TEST(BackendDemoSeed, PrintedAccountSignsInToAFullPlanner) {
  BackendProcess server("--seed demo");
  std::smatch m;
  const std::string& out = server.startupOutput();
  ASSERT_TRUE(std::regex_search(out, m, std::regex("demo account: (\\S+) / (\\S+)"))) << out;
  const std::string email = m[1], password = m[2];
  EXPECT_GE(password.size(), 12u);

  auto login = server.send("POST", "/auth/login", value{{"email", email}, {"password", password}});
  ASSERT_EQ(login.status, 200) << boost::json::serialize(login.body);
  const std::string token(login.data().at("accessToken").as_string());
  auto get = [&](const std::string& path) { return server.call("GET", path, "", token, "UTC").data(); };

  auto years = get("/academic-year").as_array();
  ASSERT_EQ(years.size(), 1u);
  EXPECT_EQ(years[0].at("rotation_schedule").as_string(), "WEEK_ROTATION");
  EXPECT_EQ(years[0].at("academicTerm").as_array().size(), 2u);
  EXPECT_EQ(get("/user-subject/").as_array().size(), 5u);

  struct Case {
    const char* note;
    std::string query;
    std::size_t atLeast;
  };
  const Case cases[] = {
      {"the timetable's classes", "entity_type=CLASS", 5},
      {"one overdue task", "entity_type=TASK&order=overdue", 1},
      // The task due today at 17:00 counts as overdue from then on: only the lab report due in two
      // days is still to do at every hour.
      {"tasks still to do", "entity_type=TASK", 1},
      {"an exam", "entity_type=EXAM", 1},
      {"a holiday", "entity_type=HOLIDAY", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_GE(get("/user-calendar/activities?page=1&limit=50&" + c.query).as_array().size(), c.atLeast);
  }
  // Today: the task due today and the overdue one, whatever the weekday.
  EXPECT_GE(get("/user-calendar/dashboard").at("taskCount").as_int64(), 2);
}

TEST(BackendDemoSeed, ThePrintedParentSeesTheDemoStudentsDay) {
  BackendProcess server("--seed demo");
  std::smatch m;
  const std::string& out = server.startupOutput();
  ASSERT_TRUE(std::regex_search(out, m, std::regex("demo parent: (\\S+) / (\\S+)"))) << out;
  auto login = server.send("POST", "/auth/login", value{{"email", std::string(m[1])}, {"password", std::string(m[2])}});
  ASSERT_EQ(login.status, 200) << boost::json::serialize(login.body);
  const std::string token(login.data().at("accessToken").as_string());
  auto children = server.call("GET", "/parent/children", "", token).data().as_array();
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(children[0].at("email").as_string(), "demo.student@example.com");
  // Today holds at least the task due at 17:00, whatever the weekday.
  auto today = server.call("GET", "/parent/dashboard?timeline=today", "", token, "UTC");
  ASSERT_EQ(today.status, 200);
  EXPECT_GE(today.data().at("timeline").as_array().size(), 1u);
}

}  // namespace
}  // namespace backend_demo_seed_test
}  // namespace plannora::testing

namespace plannora::testing {
namespace backend_demo_seed_test {
namespace {

// A restart on the same database keeps the demo account's password; a second server on a
// database in use is refused before it touches it.
TEST(BackendDemoSeed, ARestartKeepsThePasswordAndASecondServerIsRefused) {
  std::string dbPath, email, password;
  {
    BackendProcess first("--seed demo");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(first.startupOutput(), m, std::regex("demo account: (\\S+) / (\\S+)")));
    email = m[1];
    password = m[2];
    dbPath = first.dbPath();
    const FinishedRun second = BackendProcess::runToEnd("--port 0 --db '" + dbPath + "' --seed demo");
    EXPECT_EQ(second.exitStatus, 1);
    EXPECT_NE(second.output.find("another plannora-backend is using the database"), std::string::npos) << second.output;
    EXPECT_EQ(first.send("POST", "/auth/login", value{{"email", email}, {"password", password}}).status, 200)
        << "the refused server changed nothing";
    first.stop(SIGTERM);

    BackendProcess restarted("--seed demo --db '" + dbPath + "'");
    EXPECT_NE(restarted.startupOutput().find("demo account: " + email + " (its password is the one printed"),
              std::string::npos)
        << restarted.startupOutput();
    EXPECT_EQ(restarted.send("POST", "/auth/login", value{{"email", email}, {"password", password}}).status, 200);
    EXPECT_NE(restarted.startupOutput().find("demo parent: demo.parent@example.com (its password is the one printed"),
              std::string::npos)
        << restarted.startupOutput();
  }
}

}  // namespace
}  // namespace backend_demo_seed_test
}  // namespace plannora::testing
