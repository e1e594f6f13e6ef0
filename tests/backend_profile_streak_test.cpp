// The running backend: the profile's streak counts the days up to today, at most a year of
// them, on each of which the student completed at least one task.
#include "backend_test_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace plannora::testing {
namespace backend_profile_streak_test {
namespace {

using boost::json::value;

// Monday 10 March 2025, 10:00 (the zone is UTC).
constexpr const char* kNow = "2025-03-10T10:00:00Z";

// Each test starts its own server, sets its clock to 10 March 2025, signs students up, gives them
// tasks on days counted from that date, and compares the streak in the profile answer with the
// expected number. dayAt turns a day offset into the date text used both to create tasks and to
// list them, so its date must stay the same day as kNow. The table test builds small mixes of done
// and open tasks one by one; the year tests build one daily series and complete it in bulk. The
// last test compares read times as well as the count.
std::string dayAt(int daysFromToday) {
  // Adding whole days to sys_days carries over month and year ends: -10 gives 2025-02-28 and -399
  // gives 2024-02-05.
  const auto day = std::chrono::sys_days{std::chrono::year{2025} / 3 / 10} + std::chrono::days{daysFromToday};
  const std::chrono::year_month_day ymd{day};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
  return text;
}

struct DayTask {
  int day;  // days from today
  bool done;
};

// Makes one task per row on its day and completes the done ones.
void addTasks(const BackendProcess& server, const std::string& token, const std::vector<DayTask>& tasks) {
  value ids = boost::json::array{};
  for (const DayTask& t : tasks) {
    auto made = server.send("POST", "/user-schedule",
                            value{{"entity_type", "TASK"}, {"type", "ONCE"}, {"meta_data", {{"title", "T"}}},
                                  {"due_date", dayAt(t.day) + "T16:00:00.000"}, {"task_has_time", true}},
                            token);
    // ASSERT_EQ needs a function returning void, and a failure leaves only this helper: the
    // calling test goes on to its next line.
    ASSERT_EQ(made.status, 201) << boost::json::serialize(made.body);
    if (!t.done) continue;
    // The window starts and ends at the task's own due time, so the listing holds just what is due
    // at that moment.
    auto listed = server.call("GET", "/user-calendar/calendar?start_date=" + dayAt(t.day) + "T16:00:00.000&end_date=" +
                                         dayAt(t.day) + "T16:00:00.000", "", token);
    ASSERT_EQ(listed.status, 200);
    // Completes the first entry still open, which need not be the one just made. With an open and
    // a done row on one day, one task still ends up done and one open, so the streak is the same.
    for (const auto& e : listed.data().as_array())
      if (!e.at("completed").as_bool()) {
        ASSERT_EQ(server.call("GET", "/user-calendar/task-completed/" + std::string(e.at("id").as_string()), "", token).status,
                  200);
        break;
      }
  }
}

// A task every day from `fromDay` to today, all completed.
void addDailyDoneTasks(const BackendProcess& server, const std::string& token, int fromDay) {
  // One repeating entry stands for the whole series. Its end is the last second of today, so that
  // today's 16:00 occurrence falls inside.
  auto made = server.send("POST", "/user-schedule",
                          value{{"entity_type", "TASK"}, {"type", "DAILY"}, {"meta_data", {{"title", "Practise"}}},
                                {"due_date", dayAt(fromDay) + "T16:00:00.000"}, {"task_has_time", true},
                                {"reoccurance_start", dayAt(fromDay)}, {"reoccurance_end", dayAt(0) + "T23:59:59.000"}},
                          token);
  ASSERT_EQ(made.status, 201) << boost::json::serialize(made.body);
  auto listed = server.call("GET", "/user-calendar/calendar?start_date=" + dayAt(fromDay) + "&end_date=" + dayAt(0) +
                                       "T23:59:59.000", "", token);
  ASSERT_EQ(listed.status, 200);
  boost::json::array ids;
  for (const auto& e : listed.data().as_array()) ids.push_back(e.at("id"));
  // Both ends count: from -399 to 0 there are 400 occurrences. A shorter list would leave gaps and
  // make the expected streak meaningless.
  ASSERT_EQ(ids.size(), static_cast<std::size_t>(1 - fromDay));
  ASSERT_EQ(server.send("POST", "/user-calendar/complete-all", value{{"ids", ids}}, token).status, 200);
}

std::int64_t streakOf(const BackendProcess& server, const std::string& token) {
  auto profile = server.call("GET", "/user/profile", "", token);
  EXPECT_EQ(profile.status, 200);
  return profile.data().at("aggregate").at("streak").as_int64();
}

TEST(BackendProfileStreak, CountsTheDaysUpToTodayWithACompletedTask) {
  BackendProcess server;
  server.setClock(kNow);
  // In the gap row, days 0, -1 and -2 are done and -3 is empty, so counting stops at 3 although -4
  // is done.
  struct Case {
    const char* note;
    std::vector<DayTask> tasks;
    std::int64_t streak;
  } cases[] = {
      {"nothing done", {{0, false}, {-1, false}}, 0},
      {"today alone", {{0, true}}, 1},
      {"three days, then a gap", {{0, true}, {-1, true}, {-2, true}, {-4, true}}, 3},
      {"done until yesterday, not yet today", {{-1, true}, {-2, true}}, 0},
      {"an open task beside a done one", {{0, true}, {0, false}, {-1, false}, {-1, true}}, 2},
      {"two done on one day count once", {{0, true}, {0, true}, {-2, true}}, 1},
      {"done ahead of its day does not count", {{1, true}, {0, true}}, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new account for each row keeps one row's tasks out of the next row's streak.
    auto [token, refresh] = server.signUp("streak" + std::to_string(n++) + "@example.com");
    server.setClock(kNow);
    addTasks(server, token, c.tasks);
    EXPECT_EQ(streakOf(server, token), c.streak);
  }
}

TEST(BackendProfileStreak, StopsAtAYear) {
  BackendProcess server;
  server.setClock(kNow);
  auto [token, refresh] = server.signUp("keen@example.com");
  server.setClock(kNow);
  addDailyDoneTasks(server, token, -399);
  // 400 days in a row are done, but the count ends at 366: today and the 365 days before it, back
  // to 2024-03-10.
  EXPECT_EQ(streakOf(server, token), 366);
}

// The median time of `n` profile reads.
double medianProfileMs(const BackendProcess& server, const std::string& token, int n) {
  std::vector<double> times;
  for (int i = 0; i < n; ++i) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(server.call("GET", "/user/profile", "", token).status, 200);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  // With 21 reads this is index 10, the middle one, so a few slow reads don't shift the result. n
  // must be at least 1, or there is no element to return.
  return times[times.size() / 2];
}

// Times the server's answers: runs on a quiet machine. A year-long streak is counted in one
// read, so the profile costs about what a new student's does.
TEST(BackendProfileStreakCost, AYearLongStreakCostsAboutWhatNoneDoes) {
  BackendProcess server;
  server.setClock(kNow);
  auto [keen, keenRefresh] = server.signUp("keen@example.com");
  auto [fresh, freshRefresh] = server.signUp("fresh@example.com");
  server.setClock(kNow);
  addDailyDoneTasks(server, keen, -399);
  // Makes sure the long streak is really there before its cost is measured.
  ASSERT_EQ(streakOf(server, keen), 366);
  const double none = medianProfileMs(server, fresh, 21);
  const double year = medianProfileMs(server, keen, 21);
  // The fixed 2 ms keeps the limit from getting too tight when the plain read is very fast: 1 ms
  // allows 5 ms.
  EXPECT_LT(year, 3 * none + 2) << "a year-long streak: " << year << " ms, none: " << none << " ms";
}

}  // namespace
}  // namespace backend_profile_streak_test
}  // namespace plannora::testing
