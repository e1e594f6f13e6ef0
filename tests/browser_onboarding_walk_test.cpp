// A new student's onboarding in Chromium on a fresh phone against the stand-in backend: the
// splash sends them to the role question; "Set me up" opens a guest session; the photo step
// uploads a timetable picture drawn by this test through the device panel's photo picker; the
// backend reads it; the review shows the classes found; one class is renamed in the editor; the
// week is built on the backend; reminders are declined; the save gate's e-mail sign-up turns the
// guest into an account confirmed with the code from the backend's test outbox; the all-set
// dialog shows once; the new account's dashboard greets it by name and shows each scanned class
// on its day (tomorrow's and the later days' sections opened with a click on their headings);
// its class list holds the scanned classes.
// A second walk signs the demo student in through "Bring my stuff back" and the sign-in page.
// Walked in the light and the dark theme; the pictures go to build/browser/onboarding/ and
// build/browser/onboarding-sign-in/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "backend/timetable/timetable_pictures_testing.h"
#include "host_test_server.h"
#include "lib/services/storage_keys.h"
#include "platform/device/preferences_store.h"

namespace plannora::testing {
namespace browser_onboarding_walk_test {
namespace {

// The weekday `ahead` days from today in this machine's zone (the host's and the browser's),
// as a timetable writes it: "Mon" .. "Sun".
std::string weekdayFromToday(int ahead) {
  static const char* const kNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return kNames[(local.tm_wday + ahead) % 7];
}

boost::json::object walk(const BackendProcess& backend, const std::string& photo, bool dark, bool returning = false,
                         const std::string& outName = "", const ScriptEnv& env = {}) {
  HostProcess host({.backendUrl = backend.url(), .prepareDataDir = [&](const std::string& dir) {
                      if (!dark) return;
                      auto prefs = PreferencesStore::open(std::filesystem::path(dir) / "preferences.sqlite");
                      ASSERT_TRUE(prefs);
                      ASSERT_TRUE((*prefs)->setString(storage_keys::kTheme, "dark"));
                    }});
  const std::filesystem::path out = std::filesystem::path(buildDir()) / "browser" /
                                    (!outName.empty() ? outName : returning ? "onboarding-sign-in" : "onboarding");
  std::vector<std::string> args{host.url(), out.string(), dark ? "dark" : "light", photo, backend.url()};
  if (returning) {
    args.push_back(backend.demoEmail());
    args.push_back(backend.demoPassword());
  }
  CommandResult run = runBrowserScript("onboarding_walk.mjs", args, env);
  EXPECT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
  const std::string line = lastJsonLine(run.output);
  EXPECT_FALSE(line.empty()) << run.output;
  if (line.empty()) return {};
  return boost::json::parse(line).as_object();
}

TEST(BrowserOnboardingWalk, ScanReviewEditBuildTheWeekAndSaveItInANewAccount) {
  BackendProcess backend(/*testHooks=*/true);
  const std::filesystem::path out = std::filesystem::path(buildDir()) / "browser" / "onboarding";
  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  const std::filesystem::path photo = out / "timetable.png";
  // The classes fall today, tomorrow and the day after, so that the dashboard's week shows them
  // whatever day the test runs.
  const std::string today = weekdayFromToday(0), tomorrow = weekdayFromToday(1), dayAfter = weekdayFromToday(2);
  std::ofstream(photo, std::ios::binary) << typedTimetable(
      {today + " 09:00-10:00 Maths", tomorrow + " 10:15-11:15 English", dayAfter + " 13:30-14:15 Art club"},
      {.turnDegrees = 2});

  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    auto r = walk(backend, photo.string(), dark);
    ASSERT_FALSE(r.empty());
    const std::string all = boost::json::serialize(r);
    auto reached = [&](const char* step) {
      const auto* value = r.at("reached").as_object().if_contains(step);
      return value && value->as_bool();
    };
    EXPECT_TRUE(r.at("errors").as_array().empty()) << all;
    EXPECT_TRUE(reached("roles")) << all;
    EXPECT_TRUE(reached("gradesIntro")) << "the guest session opened: " << all;
    EXPECT_TRUE(reached("review")) << all;
    // The three typed classes came back from the photo, and the renamed one shows its new name.
    const std::string review(r.at("reviewText").as_string());
    for (const char* name : {"Maths", "English", "Art club"}) EXPECT_NE(review.find(name), std::string::npos) << review;
    EXPECT_NE(review.find("found 3 classes"), std::string::npos) << review;
    const std::string edited(r.at("editedText").as_string());
    EXPECT_NE(edited.find("Further Maths"), std::string::npos) << edited;
    EXPECT_TRUE(reached("reveal")) << all;
    EXPECT_TRUE(reached("notify")) << "the week was built on the backend: " << all;
    // Reminders declined, the save gate, the e-mail sign-up and the mailed code.
    EXPECT_TRUE(reached("saveGate")) << all;
    EXPECT_TRUE(reached("emailSignup")) << all;
    EXPECT_TRUE(reached("codeStep")) << all;
    EXPECT_TRUE(r.contains("codeFound") && r.at("codeFound").as_bool()) << all;
    // The first home visit closes the onboarding once, then the new account's own week shows.
    EXPECT_TRUE(reached("allSet")) << all;
    if (r.contains("allSetText")) {
      const std::string allSet(r.at("allSetText").as_string());
      EXPECT_NE(allSet.find("Your scanned timetable is saved"), std::string::npos) << allSet;
      EXPECT_EQ(allSet.find("Reminders switched on"), std::string::npos) << "reminders were declined: " << allSet;
    }
    EXPECT_TRUE(reached("allSetClosed")) << all;
    EXPECT_TRUE(reached("dashboard")) << "the greeting names the new account: " << all;
    // Each class under its own day: today's on the timeline, tomorrow's in the opened "Tomorrow"
    // section, the day after's under its weekday in the opened "Later this week" (that day may
    // lie in the next week, and then the dashboard does not show it yet).
    if (const auto* week = r.if_contains("week"); week && week->is_object()) {
      const auto& w = week->as_object();
      EXPECT_EQ(w.at("today").as_string(), today) << "the day changed during the walk: " << all;
      const auto& dayOf = w.at("dayOf").as_object();
      const auto daysOf = [&](const char* name) {
        std::vector<std::string> days;
        if (const auto* list = dayOf.if_contains(name))
          for (const auto& d : list->as_array()) days.emplace_back(d.as_string());
        return days;
      };
      const auto opened = [&](const char* section) {
        const auto* value = w.at("opened").as_object().if_contains(section);
        return value && value->as_bool();
      };
      // A closed section shows its day and how many classes it holds.
      const auto closed = [&](const char* section, std::size_t i) -> std::string {
        const auto* value = w.at("closed").as_object().if_contains(section);
        return value ? std::string(value->as_array().at(i).as_string()) : std::string();
      };
      EXPECT_EQ(daysOf("Further Maths"), std::vector<std::string>{today}) << all;
      EXPECT_NE(closed("TOMORROW", 0).find(tomorrow + ","), std::string::npos) << all;
      EXPECT_EQ(closed("TOMORROW", 1), "1 class") << all;
      EXPECT_TRUE(opened("TOMORROW")) << "a tap on the heading opens the section: " << all;
      EXPECT_EQ(daysOf("English"), std::vector<std::string>{tomorrow}) << all;
      bool dayAfterShown = false;
      for (const auto& d : w.at("laterDays").as_array()) dayAfterShown = dayAfterShown || d.as_string() == dayAfter;
      if (!closed("LATER THIS WEEK", 0).empty()) {
        EXPECT_TRUE(opened("LATER THIS WEEK")) << all;
        // The day after tomorrow is the first day of this later run when it lies in this week.
        if (dayAfterShown) EXPECT_EQ(closed("LATER THIS WEEK", 1), "1 class") << all;
        EXPECT_EQ(daysOf("Art club"), dayAfterShown ? std::vector<std::string>{dayAfter} : std::vector<std::string>{})
            << all;
      }
    } else {
      ADD_FAILURE() << "the dashboard's week was not read: " << all;
    }
    EXPECT_TRUE(reached("classes")) << all;
    if (r.contains("classesText")) {
      const std::string classes(r.at("classesText").as_string());
      for (const char* name : {"Further Maths", "English", "Art club"})
        EXPECT_NE(classes.find(name), std::string::npos) << classes;
    }
    for (const auto& shot : r.at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(out / std::string(shot.at("file").as_string()))) << shot;
  }
}

// A printed school week photographed: full day names over the columns, times with AM and PM.
// Every class reaches the review at its own time; a photo with nothing on it offers the
// editor for a class typed in by hand. Pictures in build/browser/onboarding-scan/.
TEST(BrowserOnboardingWalk, AGridWithFullDayNamesAndAfternoonRowsIsReviewedWhole) {
  BackendProcess backend(/*testHooks=*/true);
  const std::filesystem::path out = std::filesystem::path(buildDir()) / "browser" / "onboarding-scan";
  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  const std::filesystem::path grid = out / "week.png", blank = out / "blank.png";
  std::ofstream(grid, std::ios::binary) << gridTimetable(
      {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"},
      {{"9:00 - 9:50 AM", {"Maths", "English", "Maths", "Biology", "History"}},
       {"1:00 - 1:50 PM", {"Music", "Geography", "", "Drama", "Physics"}}});
  std::ofstream(blank, std::ios::binary) << blankPicture();
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    auto r = walk(backend, grid.string(), dark, false, "onboarding-scan", {{"WALK_UNTIL", "review"}});
    ASSERT_FALSE(r.empty());
    const std::string all = boost::json::serialize(r);
    EXPECT_TRUE(r.at("errors").as_array().empty()) << all;
    const std::string review(r.at("reviewText").as_string());
    EXPECT_NE(review.find("found 8 classes"), std::string::npos) << review;
    for (const char* line : {"Mon, Wed · 9:00 AM - 9:50 AM", "Tue · 9:00 AM - 9:50 AM", "Thu · 9:00 AM - 9:50 AM",
                             "Fri · 9:00 AM - 9:50 AM", "Mon · 1:00 PM - 1:50 PM", "Tue · 1:00 PM - 1:50 PM",
                             "Thu · 1:00 PM - 1:50 PM", "Fri · 1:00 PM - 1:50 PM"})
      EXPECT_NE(review.find(line), std::string::npos) << line << " in " << review;
    for (const char* name : {"Maths", "English", "Biology", "History", "Music", "Geography", "Drama", "Physics"})
      EXPECT_NE(review.find(name), std::string::npos) << name << " in " << review;

    auto none = walk(backend, blank.string(), dark, false, "onboarding-scan", {{"WALK_UNTIL", "review"}});
    ASSERT_FALSE(none.empty());
    const std::string offered = none.contains("nothingFoundText") ? std::string(none.at("nothingFoundText").as_string()) : "";
    EXPECT_NE(offered.find("Retake photo"), std::string::npos) << boost::json::serialize(none);
    EXPECT_TRUE(none.at("reached").as_object().contains("addByHand") && none.at("reached").at("addByHand").as_bool())
        << boost::json::serialize(none);
  }
}

TEST(BrowserOnboardingWalk, AReturningStudentSignsInThroughTheSignInPage) {
  BackendProcess backend;
  const std::filesystem::path out = std::filesystem::path(buildDir()) / "browser" / "onboarding-sign-in";
  std::filesystem::remove_all(out);
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    auto r = walk(backend, "-", dark, /*returning=*/true);
    ASSERT_FALSE(r.empty());
    const std::string all = boost::json::serialize(r);
    const auto& reached = r.at("reached").as_object();
    auto at = [&](const char* step) { return reached.contains(step) && reached.at(step).as_bool(); };
    EXPECT_TRUE(r.at("errors").as_array().empty()) << all;
    EXPECT_TRUE(at("signIn")) << all;
    EXPECT_TRUE(at("signedIn")) << all;
    if (r.contains("dashboardText")) {
      const std::string dashboard(r.at("dashboardText").as_string());
      EXPECT_NE(dashboard.find("Demo"), std::string::npos) << "the greeting names the demo student: " << dashboard;
    }
  }
}

}  // namespace
}  // namespace browser_onboarding_walk_test
}  // namespace plannora::testing
