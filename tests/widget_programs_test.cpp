// The four widget programs against the documents the App writes: the App's home-widget writer
// fills the app-group store of a data directory, then each widget program runs as its own
// process on that directory and prints its view as text (or its timeline as JSON).
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <sys/wait.h>

#include <boost/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lib/features/common/testing/dashboard_entries_testing.h"
#include "lib/features/home/services/home_widget_writer.h"
#include "lib/model/core/fixed_now_testing.h"
#include "lib/services/app_cache_manager.h"
#include "lib/services/shared_preference_service.h"
#include "platform/device/app_group_store.h"
#include "platform/device/keychain_store.h"
#include "platform/device/preferences_store.h"
#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace widget_programs_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// status is the raw wait status from pclose, so an exact exit code has to be taken out with
// WEXITSTATUS; comparing with 0 works directly.
struct Output {
  int status = -1;
  std::string text;
};

// Runs a widget program of the build in London time and collects its standard output.
Output runWidget(const std::string& program, const std::string& arguments) {
  const char* buildDir = std::getenv("PLANNORA_BUILD_DIR");
  const std::string path = std::string(buildDir ? buildDir : ".") + "/widgets/" + program;
  // TZ is set for this one command and leaves the test process alone. Error output is dropped so
  // that the text can be parsed as JSON or compared exactly.
  const std::string command = "TZ=Europe/London '" + path + "' " + arguments + " 2>/dev/null";
  Output out;
  FILE* pipe = popen(command.c_str(), "r");
  // This catches only a failure to start the shell. A missing program still yields a pipe, and
  // shows up as a non-zero status from pclose.
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.text.append(buffer.data(), n);
  out.status = pclose(pipe);
  return out;
}

// The writer runs inside the test and the widgets run as separate processes, so the data directory
// is all that connects them. Each test starts with a fresh one.
class WidgetPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    preferences_ = std::shared_ptr<PreferencesStore>(PreferencesStore::open(dir_.dataDir().preferencesFile()).value());
    auto keychain = std::shared_ptr<KeychainStore>(KeychainStore::open(dir_.dataDir().keychainFile()).value());
    service_ = std::make_shared<SharedPreferenceServiceImpl>(preferences_, keychain,
                                                            std::make_shared<AppCacheManager>(), nullptr);
    // The expected texts rest on these two settings: times such as 17:00 need the 24-hour format,
    // and the first line of a view names the light theme.
    service_->setWidgetSettings(R"({"shared":{"timeFormat":"24h","appearance":"system"}})");
    service_->setTheme("light");
    // The programs are told only the data directory, so the group name here has to be the one they
    // open themselves.
    store_ = std::shared_ptr<AppGroupStore>(
        AppGroupStore::open(dir_.dataDir().appGroupDirectory(), "group.com.plannora.app").value());
  }

  // Monday 10 March 2025, 09:20 in London: in Maths, Biology next, an essay due at five.
  void writeTheDashboardDay() {
    using namespace testing;
    // The ten minutes between the classes give the tests a gap to look into, and the lab report,
    // due a day later, fills the to-do widget's section for tomorrow.
    std::vector<ScheduleItem> day{
        classAt({.id = "c-maths", .subject = "Maths", .subjectId = "s-maths", .color = "#4A7BF7",
                 .start = "2025-03-10T09:00:00.000", .end = "2025-03-10T10:00:00.000", .room = "B12",
                 .teacher = "Ms Lee"}),
        classAt({.id = "c-bio", .subject = "Biology", .subjectId = "s-bio", .color = "#23B27E",
                 .start = "2025-03-10T10:10:00.000", .end = "2025-03-10T11:00:00.000", .room = "Lab 1"}),
        taskDue({.id = "t-essay", .title = "Essay", .subject = "English", .subjectId = "s-eng", .color = "#FF5A7A",
                 .due = "2025-03-10T17:00:00.000"}),
        taskDue({.id = "t-lab", .title = "Lab report", .subject = "Biology", .subjectId = "s-bio",
                 .color = "#23B27E", .due = "2025-03-11T12:00:00.000"}),
    };
    HomeWidgetWriter writer({.bridge = std::make_shared<AppGroupWidgetBridge>(store_), .preferences = service_});
    // Runs the writer's task to its end before going on, so the documents are in the store when a
    // widget program starts.
    runTask(now_.io(), writer.writeDay(PNRScheduleData{.schedule = day}, {}, {}));
    // Checks that the writer really stored something, so that a failure to write is not mistaken
    // for a fault in a widget's drawing.
    ASSERT_TRUE(store_->getString("_currentClassScheduleJson").value());
  }

  // Quoted here because runWidget adds no quotes to its arguments.
  std::string dataDir() const { return "--data-dir '" + dir_.path().string() + "'"; }

  // Holds the time for code in this process only. The widget programs do not see it, which is why
  // tests that depend on the hour pass --at. It is the first member, so it is in place before the
  // others and outlives them.
  FixedNow now_{"Europe/London", 2025, 3, 10, 9, 20};
  TempDataDir dir_;
  std::shared_ptr<PreferencesStore> preferences_;
  std::shared_ptr<ISharedPreferenceService> service_;
  std::shared_ptr<AppGroupStore> store_;
};

TEST_F(WidgetPrograms, CurrentClassWidgetShowsTheClassInProgress) {
  writeTheDashboardDay();
  // At 09:20 Maths, which ends at 10:00, has 40 minutes left.
  const auto medium = runWidget("lessonwidgets", dataDir() + " --family medium --at 2025-03-10T09:20 --format text");
  ASSERT_EQ(medium.status, 0);
  EXPECT_THAT(medium.text, HasSubstr("widget UpNextClassWidgetV2 medium light "
                                     "https://plannora.app/#/?type=current_class_today_schedule\n"));
  EXPECT_THAT(medium.text, HasSubstr("  NOW · PERIOD 1\n  Mon 10 Mar\n"));
  EXPECT_THAT(medium.text, HasSubstr("  link https://plannora.app/#/?type=current_class_detail&id=c-maths\n"
                                     "    Maths\n    B12 · Ms Lee\n    40 min left · ends 10:00\n"));
  EXPECT_THAT(medium.text, HasSubstr("  UP NEXT\n  Biology\n  10:10 · Lab 1\n"));

  // 10:05 lies in the gap between 10:00 and 10:10, so the card turns to Biology, the second class
  // of the day.
  const auto small = runWidget("lessonwidgets", dataDir() + " --family small --at 2025-03-10T10:05 --format text");
  EXPECT_THAT(small.text, HasSubstr("  NEXT · P2\n  Biology\n  Lab 1\n  starts 10:10\n"));

  // The last class ended at 11:00. The essay due at 17:00 is no class and does not change this
  // card.
  const auto evening = runWidget("lessonwidgets", dataDir() + " --family large --at 2025-03-10T18:00 --format text");
  EXPECT_THAT(evening.text, HasSubstr("  TODAY\n  Mon 10 Mar\n  You're done for today\n"));
}

// The first entry is the moment asked for, and the next ones fall where the display changes: Maths
// ends at 10:00, Biology runs from 10:10 to 11:00, and midnight starts the new day.
TEST_F(WidgetPrograms, CurrentClassTimelineRunsIntoTheNextDay) {
  writeTheDashboardDay();
  const auto out = runWidget("lessonwidgets", dataDir() + " --at 2025-03-10T09:20 --timeline");
  ASSERT_EQ(out.status, 0);
  const auto timeline = boost::json::parse(out.text).as_object();
  EXPECT_EQ(timeline.at("policy").as_string(), "atEnd");
  std::vector<std::string> dates, phases;
  for (const auto& e : timeline.at("entries").as_array()) {
    dates.emplace_back(e.at("date").as_string());
    phases.emplace_back(e.at("phase").as_string());
  }
  EXPECT_EQ(dates, (std::vector<std::string>{"2025-03-10T09:20:00.000", "2025-03-10T10:00:00.000",
                                             "2025-03-10T10:10:00.000", "2025-03-10T11:00:00.000",
                                             "2025-03-11T00:00:00.000"}));
  // Matched to the dates by position: in Maths from 09:20, between classes from 10:00, in Biology
  // from 10:10, then no class from 11:00 and still none at midnight.
  EXPECT_EQ(phases, (std::vector<std::string>{"inClass", "between", "inClass", "none", "none"}));
}

TEST_F(WidgetPrograms, GlanceWidgetShowsTheDay) {
  writeTheDashboardDay();
  // No family is given here, and the heading expected below shows that small is the default.
  const auto small = runWidget("lessonwidgets", dataDir() + " --kind glance --at 2025-03-10T09:20 --format text");
  ASSERT_EQ(small.status, 0);
  EXPECT_THAT(small.text, HasSubstr("widget GlanceWidget small light "
                                    "https://plannora.app/#/?type=current_class_today_schedule\n"));
  EXPECT_THAT(small.text, HasSubstr("  Now\n  Maths\n  10:10\n  Biology\n"));
  const auto medium =
      runWidget("lessonwidgets", dataDir() + " --kind glance --family medium --at 2025-03-10T09:20 --format text");
  EXPECT_THAT(medium.text, HasSubstr("  NOW\n  Maths\n  until 10:00\n  NEXT\n  Biology\n"));
  // At five the essay's deadline has passed: the due column counts it overdue.
  const auto late =
      runWidget("lessonwidgets", dataDir() + " --kind glance --family medium --at 2025-03-10T17:30 --format text");
  EXPECT_THAT(late.text, HasSubstr("  DUE\n  1 task\n  1 overdue\n"));
}

TEST_F(WidgetPrograms, ToDoWidgetListsTasksWithTickButtons) {
  writeTheDashboardDay();
  // Each task's button carries its own id in the URI, the same form that the host's
  // widget-callback task takes as input.
  const auto large = runWidget("dueswidget", dataDir() + " --family large --at 2025-03-10T09:20 --format text");
  ASSERT_EQ(large.status, 0);
  EXPECT_THAT(large.text, HasSubstr("widget DueTaskWidget large light https://plannora.app/#/?type=due_task_see_all\n"));
  EXPECT_THAT(large.text, HasSubstr("  TODAY\n  button plnr://widget/complete-task?id=t-essay\n  Essay\n  17:00\n"));
  EXPECT_THAT(large.text, HasSubstr("  TOMORROW\n  button plnr://widget/complete-task?id=t-lab\n  Lab report\n"));
  // After midnight the next day's document takes over without the app.
  const auto tomorrow = runWidget("dueswidget", dataDir() + " --family large --at 2025-03-11T07:00 --format text");
  // Nothing is written between the two runs; only --at moves on. The lab report, due at noon on
  // the 11th, must still be listed at 07:00 that day.
  EXPECT_THAT(tomorrow.text, HasSubstr("  Tue 11 Mar\n"));
  EXPECT_THAT(tomorrow.text, HasSubstr("Lab report"));
}

TEST_F(WidgetPrograms, NextTaskWidgetShowsTheNextTask) {
  writeTheDashboardDay();
  // Runs without --at, so the program picks the time itself, and the essay is expected whatever
  // the date of the test run.
  const auto out = runWidget("agendawidget", dataDir() + " --format text");
  ASSERT_EQ(out.status, 0);
  EXPECT_THAT(out.text, HasSubstr("  UP NEXT\n  Essay\n"));
}

TEST_F(WidgetPrograms, FocusWidgetCountsDownTheRunningInterval) {
  // The timer's keys as the focus timer leaves them while an interval runs.
  const DateTime end = DateTime::local(2025, 3, 10, 9, 30, 30);
  ASSERT_TRUE(store_->setString("_timerValue", "25:00"));
  ASSERT_TRUE(store_->setString("_timerStatus", "Focus"));
  ASSERT_TRUE(store_->setString("_pomodoroMode", "focus"));
  ASSERT_TRUE(store_->setDouble("_timerPercentageIOS", 1.0));
  // The countdown comes from this end time and not from the stored text 25:00: from 09:20:00 to
  // 09:30:30 leaves the 10:30 expected below. The end is built in London time, matching the TZ the
  // program runs with.
  ASSERT_TRUE(store_->setInt("_sessionEndAtMs", end.millisecondsSinceEpoch()));
  // The whole interval, 25 minutes, of which 10:30 is still to run.
  ASSERT_TRUE(store_->setInt("_sessionTotalSeconds", 1500));
  const auto out = runWidget("focuswidget", dataDir() + " --at 2025-03-10T09:20 --format text");
  ASSERT_EQ(out.status, 0);
  EXPECT_THAT(out.text, HasSubstr("  10:30\n  Focus\n  button PomodoroTimerWidgetView://timerClicked\n"));
  const auto timeline = boost::json::parse(runWidget("focuswidget", dataDir() + " --at 2025-03-10T09:20 --timeline").text);
  EXPECT_EQ(timeline.at("entries").as_array().size(), 11u);
}

// The day is never written here, so each program has to cope with missing documents: it prints its
// empty card instead of failing. The clock does not matter, as there is no class or task to
// compare it with.
TEST_F(WidgetPrograms, EmptyStoreGivesTheEmptyCards) {
  EXPECT_THAT(runWidget("lessonwidgets", dataDir() + " --format text").text, HasSubstr("You're done for today"));
  EXPECT_THAT(runWidget("lessonwidgets", dataDir() + " --kind glance --format text").text,
              HasSubstr("Nothing left today."));
  EXPECT_THAT(runWidget("dueswidget", dataDir() + " --format text").text, HasSubstr("No due tasks."));
  EXPECT_THAT(runWidget("agendawidget", dataDir() + " --format text").text, HasSubstr("No upcoming task."));
  EXPECT_THAT(runWidget("focuswidget", dataDir() + " --format text").text, HasSubstr("25:00"));
  EXPECT_EQ(runWidget("lessonwidgets", dataDir() + " --family huge").status != 0, true);
  EXPECT_THAT(runWidget("lessonwidgets", dataDir() + " --format text").text, Not(HasSubstr("NOW")));
}

// With --families a program prints one JSON object that maps each family to its view. Each view
// must equal, character for character, what a run for that family alone prints, so both runs use
// the same --at and leave the format at its default.
TEST_F(WidgetPrograms, OneRunDrawsEveryFamilyAsTheSingleRunsDo) {
  writeTheDashboardDay();
  const std::string at = " --at 2025-03-10T09:20";
  struct Case {
    // families is a comma-separated list without spaces, passed on as it stands. An empty kind
    // leaves the --kind option out.
    std::string program, kind, families;
  };
  for (const Case& c : {Case{"lessonwidgets", "", "small,medium,large"}, Case{"lessonwidgets", "glance", "small,large"},
                        Case{"dueswidget", "", "large,small"}, Case{"focuswidget", "", "small,large"}}) {
    SCOPED_TRACE(c.program + " " + c.kind);
    const std::string kind = c.kind.empty() ? "" : " --kind " + c.kind;
    const auto both = runWidget(c.program, dataDir() + kind + at + " --families " + c.families);
    ASSERT_EQ(both.status, 0);
    const auto views = boost::json::parse(both.text).as_object();
    std::size_t families = 0;
    // Cuts one name off the list per round and counts it. From small,medium,large the first round
    // takes small and leaves medium,large; the last finds no comma, takes the whole rest and
    // leaves it empty, which ends the loop at 3.
    for (std::string_view rest = c.families; !rest.empty(); ++families) {
      const std::string family(rest.substr(0, rest.find(',')));
      rest = rest.find(',') == std::string_view::npos ? "" : rest.substr(rest.find(',') + 1);
      const auto one = runWidget(c.program, dataDir() + kind + at + " --family " + family);
      ASSERT_TRUE(views.contains(family)) << both.text;
      EXPECT_EQ(views.at(family).as_string(), one.text);
    }
    // The loop proves that each requested family is there; the equal count proves that no other
    // was added.
    EXPECT_EQ(views.size(), families);
  }
  // A family the widget does not come in fails the whole run, with nothing printed.
  const auto medium = runWidget("focuswidget", dataDir() + " --families small,medium");
  // The raw status holds the exit code in its higher bits, so it would not compare equal to 2.
  EXPECT_EQ(WEXITSTATUS(medium.status), 2);
  EXPECT_EQ(medium.text, "");
  EXPECT_EQ(WEXITSTATUS(runWidget("dueswidget", dataDir() + " --families small,huge").status), 2);
  // The family is valid here; it is the combination with --timeline that is refused.
  EXPECT_EQ(WEXITSTATUS(runWidget("dueswidget", dataDir() + " --families small --timeline").status), 2);
}

}  // namespace
}  // namespace widget_programs_test
}  // namespace plannora
