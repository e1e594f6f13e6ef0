// Saving each kind of entry from the new-entry hub in Chromium against the demo backend, as the
// demo student signed in through the sign-in screen: a task repeating every weekday with two
// subtasks on every occurrence, an exam, a one-week holiday with a picture and a daily activity.
// After each step the backend's rows are those the screen asked for. The steps are shot into
// build/browser/entries/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <chrono>
#include <filesystem>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace {

namespace json = boost::json;

// The series of one kind in a step's rows whose title is `title`, or null.
const json::object* series(const json::object& step, const char* kind, const std::string& title) {
  for (const auto& entry : step.at("entries").at(kind).as_array())
    if (entry.at("title").as_string() == title) return &entry.as_object();
  return nullptr;
}

const json::object& step(const json::object& result, const std::string& name) {
  for (const auto& s : result.at("rows").as_array())
    if (s.at("step").as_string() == name) return s.as_object();
  ADD_FAILURE() << "no rows recorded after " << name << ": " << json::serialize(result.at("errors"));
  static const json::object none{
      {"entries", json::object{{"TASK", json::array{}}, {"EXAM", json::array{}}, {"HOLIDAY", json::array{}}, {"EXTRA", json::array{}}}}};
  return none;
}

// The calendar day of an ISO-8601 local date-time text.
std::chrono::sys_days dayOf(const std::string& iso) {
  using namespace std::chrono;
  return sys_days{year{std::stoi(iso.substr(0, 4))} / month{static_cast<unsigned>(std::stoi(iso.substr(5, 2)))} /
                  day{static_cast<unsigned>(std::stoi(iso.substr(8, 2)))}};
}

std::vector<std::string> strings(const json::value& list) {
  std::vector<std::string> out;
  for (const auto& v : list.as_array()) out.emplace_back(v.as_string());
  return out;
}

TEST(BrowserEntriesWalk, EachKindSavedFromTheHubReachesTheBackend) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoEmail().empty());
  const Session session = signIn(backend);
  ASSERT_FALSE(session.accessToken.empty());
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "entries";
  std::filesystem::remove_all(dir);
  HostProcess host({.backendUrl = backend.url(), .prepareDataDir = [&](const std::string& data) { prepareDevice(data, false); }});
  const json::object result = runWalk("entries_walk.mjs", {host.url(), backend.url(), session.accessToken, dir.string(),
                                                           "light", backend.demoEmail(), backend.demoPassword()});
  ASSERT_FALSE(result.empty());
  EXPECT_TRUE(result.at("errors").as_array().empty()) << json::serialize(result.at("errors"));

  // Before: none of the walk's entries.
  const auto& start = step(result, "start");
  EXPECT_EQ(series(start, "TASK", "Vocabulary drill"), nullptr);
  EXPECT_EQ(series(start, "EXTRA", "Chess club"), nullptr);

  // The task: weekly on every day, one occurrence a day from today to the 15th of next month.
  const auto* task = series(step(result, "task"), "TASK", "Vocabulary drill");
  ASSERT_NE(task, nullptr) << json::serialize(step(result, "task"));
  EXPECT_EQ(task->at("type").as_string(), "WEEKLY");
  EXPECT_TRUE(task->at("reoccurring").as_bool());
  EXPECT_EQ(strings(task->at("days")).size(), 7u) << json::serialize(*task);
  EXPECT_GE(task->at("occurrences").as_int64(), 15) << json::serialize(*task);
  EXPECT_TRUE(strings(task->at("subtasks")).empty());
  // Its two subtasks on the series.
  const auto* withSubtasks = series(step(result, "subtasks"), "TASK", "Vocabulary drill");
  ASSERT_NE(withSubtasks, nullptr);
  EXPECT_EQ(strings(withSubtasks->at("subtasks")), (std::vector<std::string>{"Learn ten words", "Write sentences"}));

  // The exam, the holiday with its picture and the activity, each once saved.
  const auto* exam = series(step(result, "exam"), "EXAM", "Algebra final");
  ASSERT_NE(exam, nullptr) << json::serialize(step(result, "exam"));
  EXPECT_EQ(exam->at("type").as_string(), "ONCE");
  EXPECT_EQ(series(step(result, "subtasks"), "EXAM", "Algebra final"), nullptr);

  const auto* holiday = series(step(result, "holiday"), "HOLIDAY", "Winter break");
  ASSERT_NE(holiday, nullptr) << json::serialize(step(result, "holiday"));
  const std::string from(holiday->at("start").as_string()), to(holiday->at("end").as_string());
  EXPECT_EQ(from.substr(11, 8), "00:00:00") << from;
  EXPECT_EQ((dayOf(to) - dayOf(from)).count(), 6) << "a week is seven calendar days: " << from << " to " << to;
  EXPECT_NE(std::string(holiday->at("photo").as_string()).find("/files/"), std::string::npos) << json::serialize(*holiday);

  const auto* activity = series(step(result, "activity"), "EXTRA", "Chess club");
  ASSERT_NE(activity, nullptr) << json::serialize(step(result, "activity"));
  EXPECT_EQ(activity->at("type").as_string(), "DAILY");
  EXPECT_GE(activity->at("occurrences").as_int64(), 15) << json::serialize(*activity);

  for (const auto& shot : result.at("shots").as_array())
    EXPECT_TRUE(std::filesystem::exists(dir / std::string(shot.at("file").as_string())));
}

}  // namespace
}  // namespace plannora::testing
