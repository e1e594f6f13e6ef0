// A family's first week on two phones against one fresh backend, in Chromium: a new parent signs
// up through all eight steps on a phone fresh from the box while the student's phone scans the
// join code and accepts; the student sees the parent in Family Connect and refuses a second
// parent; the parent plans a task, an event and a class, opens the event's and the class's
// pages from the schedule, tags the task with a private note and works it from Follow-ups; a
// second student is linked and each student is looked at through the Today tab, the dropdown
// and the Follow-ups filters; the student's phone shows the entries and never the note. Run in the light and the dark theme; shots in build/browser/family_first_week/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>

#include "host_test_server.h"

namespace plannora::testing {
namespace browser_family_first_week_walk_test {
namespace {

TEST(BrowserFamilyFirstWeek, SignUpLinkPlanFollowUpAndTheStudentSeesItWithoutTheNote) {
  BackendProcess backend(/*testHooks=*/true);
  const std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "family_first_week";
  std::filesystem::remove_all(dir);
  for (const char* theme : {"light", "dark"}) {
    SCOPED_TRACE(theme);
    HostProcess parentPhone({.backendUrl = backend.url(), .prepareDataDir = phoneIn(theme, {.usedBefore = false})});
    HostProcess studentPhone({.backendUrl = backend.url(), .prepareDataDir = phoneIn(theme)});
    CommandResult run = runBrowserScript("family_first_week_walk.mjs", {parentPhone.url(), studentPhone.url(),
                                                                         backend.url(), dir.string(), theme, theme});
    EXPECT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
    const std::string line = lastJsonLine(run.output);
    ASSERT_FALSE(line.empty()) << run.output;
    const auto walked = boost::json::parse(line).as_object();
    const std::string seen = boost::json::serialize(walked);
    // A walk that stopped says where; the other theme would only stop there too.
    ASSERT_TRUE(walked.at("errors").as_array().empty()) << seen;
    struct Step {
      const char* key;
      const char* what;
    };
    const Step steps[] = {
        {"roleQuestion", "a phone fresh from the box asks who it is for"},
        {"landing", "the parent's choice opens the parent landing"},
        {"account", "the account step sends the code"},
        {"verified", "the mailed code leads on to why families"},
        {"connectStep", "why families leads on to how to connect"},
        {"joinCode", "the join code shows"},
        {"studentScanned", "the student's phone opens the scanned code's invitation"},
        {"accepted", "the student accepts it"},
        {"linkedStep", "the parent's phone moves on to the linked step"},
        {"notificationsStep", "Continue on the linked step asks about notifications"},
        {"allSet", "the notifications step leads on to all set"},
        {"todayShowsStudent", "the sign-up ends on Today showing the student"},
        {"familyConnect", "the student's Family Connect lists the parent"},
        {"refused", "a second parent's code is refused"},
        {"task", "the parent adds a task"},
        {"event", "the parent adds an event"},
        {"class", "the parent adds a class"},
        {"tagged", "the task is tagged for follow-up"},
        {"taskBack", "Back on the task's page, opened from the schedule, returns to the schedule"},
        {"classBack", "Back on the class's page returns to the schedule"},
        {"eventBack", "Back on the event's page returns to the schedule"},
        {"listed", "Follow-ups lists it"},
        {"opened", "opened from Follow-ups, with its note"},
        {"backToFollowUps", "Back returns to Follow-ups"},
        {"benLinked", "a second student links from Connected students"},
        {"backToConnected", "the linked step's Done returns to Connected students"},
        {"benTask", "a task for the second student, chosen in the form"},
        {"gridKept", "ticking the second student in the picker keeps the day grid where it was scrolled"},
        {"todayPalette", "Today draws both students in its own palette"},
        {"dropdownBoth", "the dropdown offers each student"},
        {"mayaOnly", "choosing the first student keeps the view to her"},
        {"benOnly", "choosing the second student keeps the view to him"},
        {"followUpsPalette", "Follow-ups draws each student's section in the Today palette"},
        {"tomorrowFilter", "Follow-ups' Tomorrow filter lists both students' tagged tasks"},
        {"tonightEmpty", "an empty filter says so and offers to clear it"},
        {"clearFilterWhole", "Clear filter is a whole button, not its bare text"},
        {"followUpsMaya", "Follow-ups for the first student alone"},
        {"followUpsBen", "Follow-ups for the second student alone, filtered"},
        {"benDropdownKept", "an empty filter keeps the dropdown"},
        {"studentDay", "the student's calendar has the three entries on their day"},
        {"studentTaskDetails", "the task opens on the student's phone with who added it"},
        {"noteHidden", "the parent's note reaches no screen of the student's phone"},
    };
    for (const Step& s : steps) EXPECT_TRUE(walked.at(s.key).as_bool()) << s.what << ": " << seen;
    // The detail pages read as they should: each lists what it lacks or shows out of order.
    EXPECT_TRUE(walked.at("classPage").is_array() && walked.at("classPage").as_array().empty())
        << "the class's page from the schedule: " << seen;
    EXPECT_TRUE(walked.at("eventPage").is_array() && walked.at("eventPage").as_array().empty())
        << "the event's page from the schedule: " << seen;
    EXPECT_EQ(walked.at("mayaSummary").as_string(), "1 active · 1 tomorrow")
        << "Follow-ups' summary for the first student counts hers alone: " << seen;
    EXPECT_EQ(walked.at("refusalMessage").as_string(),
              "Only one parent can be connected at a time. To connect someone else, remove Pat first.")
        << seen;
    for (const auto& shot : walked.at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(dir / std::string(shot.at("file").as_string())));
  }
}

}  // namespace
}  // namespace browser_family_first_week_walk_test
}  // namespace plannora::testing
