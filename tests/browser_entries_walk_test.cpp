// Saving each kind of entry from the new-entry hub in Chromium against the demo backend, as the
// demo student signed in through the sign-in screen: a task repeating every weekday with two
// subtasks on every occurrence, an exam, a one-week holiday with a picture and a daily activity.
// Each shows on the dashboard and in its list; the exam, the holiday, the activity series, one
// occurrence of the task and the whole task series are edited, then the task series is deleted.
// After each step the backend's rows are those the screen asked for. A second run in the dark
// theme, on the session the phone kept, only looks: each edit screen and the edit-scope sheet.
// The steps are shot into build/browser/entries/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_entries_walk_test {
namespace {

namespace json = boost::json;

// The series of one kind in a step's rows with an occurrence titled `title`, or null.
const json::object* series(const json::object& step, const char* kind, const std::string& title) {
  for (const auto& entry : step.at("entries").at(kind).as_array())
    for (const auto& t : entry.at("titles").as_array())
      if (t.as_string() == title) return &entry.as_object();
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

  // Seen on the dashboard and in each list.
  const std::string dashboard = json::serialize(result.at("dashboard"));
  for (const char* name : {"Vocabulary drill", "Algebra final", "Winter break", "Chess club"})
    EXPECT_NE(dashboard.find(name), std::string::npos) << name << " on " << dashboard;
  const auto& lists = result.at("lists").as_object();
  for (const auto& [kind, name] : {std::pair{"TASK", "Vocabulary drill"}, std::pair{"EXAM", "Algebra final"},
                                   std::pair{"HOLIDAY", "Winter break"}, std::pair{"EXTRA", "Chess club"}}) {
    ASSERT_TRUE(lists.contains(kind)) << json::serialize(lists);
    EXPECT_NE(json::serialize(lists.at(kind)).find(name), std::string::npos) << name << " in " << json::serialize(lists.at(kind));
  }

  // The edits: each renamed at the backend, the rest of the entry as it was.
  const auto& examEdited = step(result, "exam-edited");
  EXPECT_EQ(series(examEdited, "EXAM", "Algebra final"), nullptr);
  const auto* retake = series(examEdited, "EXAM", "Algebra retake");
  ASSERT_NE(retake, nullptr) << json::serialize(examEdited);
  EXPECT_EQ(retake->at("start"), exam->at("start"));

  const auto& holidayEdited = step(result, "holiday-edited");
  EXPECT_EQ(series(holidayEdited, "HOLIDAY", "Winter break"), nullptr);
  const auto* trip = series(holidayEdited, "HOLIDAY", "Ski trip");
  ASSERT_NE(trip, nullptr) << json::serialize(holidayEdited);
  EXPECT_EQ(trip->at("photo"), holiday->at("photo")) << "the picture stays";
  EXPECT_EQ(trip->at("end"), holiday->at("end"));

  const auto* team = series(step(result, "activity-edited"), "EXTRA", "Chess team");
  ASSERT_NE(team, nullptr) << json::serialize(step(result, "activity-edited"));
  EXPECT_EQ(strings(team->at("titles")), (std::vector<std::string>{"Chess team"})) << "every occurrence renamed";
  EXPECT_EQ(team->at("occurrences"), activity->at("occurrences"));

  // One occurrence of the task renamed, the others as they were.
  const auto* edited = series(step(result, "task-edited"), "TASK", "Vocabulary review");
  ASSERT_NE(edited, nullptr) << json::serialize(step(result, "task-edited"));
  auto titles = strings(edited->at("titles"));
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, (std::vector<std::string>{"Vocabulary drill", "Vocabulary review"}));
  EXPECT_EQ(edited->at("occurrences"), withSubtasks->at("occurrences"));

  // The whole series renamed from its editor, which opened on its seven weekdays (it saves only
  // with a weekday chosen): the rule, the occurrences and the subtasks as they were, the occurrence
  // renamed on its own keeps its name.
  const auto* renamed = series(step(result, "task-series-edited"), "TASK", "Vocabulary practice");
  ASSERT_NE(renamed, nullptr) << json::serialize(step(result, "task-series-edited"));
  titles = strings(renamed->at("titles"));
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, (std::vector<std::string>{"Vocabulary practice", "Vocabulary review"}));
  EXPECT_EQ(renamed->at("type").as_string(), "WEEKLY");
  EXPECT_EQ(strings(renamed->at("days")), strings(task->at("days")));
  EXPECT_EQ(renamed->at("occurrences"), withSubtasks->at("occurrences"));
  EXPECT_EQ(renamed->at("subtasks"), withSubtasks->at("subtasks"));
  EXPECT_EQ(renamed->at("start"), withSubtasks->at("start")) << "the due moments stay";

  // The series deleted, the edited occurrence with it; the other tasks stay.
  const auto& deleted = step(result, "task-deleted");
  EXPECT_EQ(series(deleted, "TASK", "Vocabulary drill"), nullptr) << json::serialize(deleted);
  EXPECT_EQ(series(deleted, "TASK", "Vocabulary review"), nullptr) << json::serialize(deleted);
  EXPECT_EQ(series(deleted, "TASK", "Vocabulary practice"), nullptr) << json::serialize(deleted);
  EXPECT_EQ(deleted.at("entries").at("TASK").as_array().size(), start.at("entries").at("TASK").as_array().size());

  for (const auto& shot : result.at("shots").as_array())
    EXPECT_TRUE(std::filesystem::exists(dir / std::string(shot.at("file").as_string())));

  // The edit-scope sheet's two cards, each as tall as its title and description, one under the other.
  ASSERT_TRUE(result.contains("scopeCards"));
  for (const auto& cards : result.at("scopeCards").as_array()) {
    ASSERT_TRUE(cards.at("first").is_object() && cards.at("second").is_object()) << json::serialize(cards);
    const auto& first = cards.at("first").as_object();
    const auto& second = cards.at("second").as_object();
    EXPECT_GE(first.at("height").to_number<double>(), 60) << json::serialize(cards);
    EXPECT_GE(second.at("height").to_number<double>(), 60) << json::serialize(cards);
    EXPECT_LE(first.at("bottom").to_number<double>(), second.at("top").to_number<double>()) << json::serialize(cards);
  }

  // The dark run only looks, on what the light run left (the account's setting says dark too,
  // or the App would follow it back to light once signed in).
  ASSERT_TRUE(setDarkMode(backend, session, true));
  HostProcess darkHost({.backendUrl = backend.url(),
                        .prepareDataDir = [&](const std::string& data) { plantSession(data, session, true); }});
  const json::object look = runWalk("entries_walk.mjs", {darkHost.url(), backend.url(), session.accessToken, dir.string(),
                                                         "dark", backend.demoEmail(), backend.demoPassword(), "look"});
  ASSERT_FALSE(look.empty());
  EXPECT_TRUE(look.at("errors").as_array().empty()) << json::serialize(look.at("errors"));
  std::map<std::string, std::string> shown;
  for (const auto& shot : look.at("shots").as_array()) {
    shown[std::string(shot.at("step").as_string())] = json::serialize(shot.at("texts"));
    EXPECT_TRUE(std::filesystem::exists(dir / std::string(shot.at("file").as_string())));
  }
  for (const auto& [shot, text] : {std::pair{"exam-edit", "Update Exam"}, std::pair{"holiday-edit", "Update Holidays"},
                                   std::pair{"activity-scope", "All activities in this series"},
                                   std::pair{"activity-edit", "Update Activity"},
                                   std::pair{"task-edit", "Update Task"}}) {
    ASSERT_TRUE(shown.contains(shot)) << shot << " not shot: " << json::serialize(look);
    EXPECT_NE(shown[shot].find(text), std::string::npos) << shot << ": " << shown[shot];
  }
}

}  // namespace
}  // namespace browser_entries_walk_test
}  // namespace plannora::testing
