/*
 * Checks the widget host at three depths: the fixed list of widget ids, the launch of a single
 * program, and whole drawings made by the built widget programs. Whole drawings go through
 * drawNow(), which works on the test's own thread, so the result is complete when the call returns
 * and no waiting is needed. The json() path is only asked for its answer before any drawing. Time
 * comes from a callback that reads a test variable, so a class passes from running to over without
 * real waiting.
 */
#include "host/home_widgets.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <cstdlib>
#include <set>

#include "host/live_activity_host.h"
#include "platform/device/temp_data_dir.h"

namespace plannora::host {
namespace home_widgets_test {
namespace {

TEST(HomeWidgets, EveryWidgetInEachOfItsSizes) {
  std::set<std::string> ids;
  for (const auto& spec : HomeWidgets::specs()) ids.insert(spec.id);
  // Compared as sets, so the order of specs() is free. An id listed twice would collapse into one
  // and not show here.
  EXPECT_EQ(ids, (std::set<std::string>{"lessonwidgets-current-small", "lessonwidgets-current-medium",
                                        "lessonwidgets-current-large", "lessonwidgets-glance-small",
                                        "lessonwidgets-glance-medium", "lessonwidgets-glance-large",
                                        "dueswidget-small", "dueswidget-medium", "dueswidget-large",
                                        "focuswidget-small", "focuswidget-large", "agendawidget-small"}));
}

// echo joins its arguments with single spaces and adds a newline. A shell would have run $(false)
// and stumbled over the lone quote.
TEST(HomeWidgets, RunsAProgramWithoutAShell) {
  // An argument with shell syntax reaches the program as it is.
  EXPECT_EQ(HomeWidgets::runProgram("/bin/echo", {"a b", "$(false)", "';"}), "a b $(false) ';\n");
  // This program starts but exits with a failure status, the next one cannot start at all; both
  // give nullopt.
  EXPECT_EQ(HomeWidgets::runProgram("/bin/false", {}), std::nullopt);
  EXPECT_EQ(HomeWidgets::runProgram("/no/such/program", {}), std::nullopt);
}

TEST(HomeWidgets, AnswersAtOnceBeforeTheFirstDrawing) {
  HomeWidgets widgets("/no/such/directory", "/no/such/data", [] { return std::int64_t{0}; });
  EXPECT_EQ(widgets.json(), R"({"generation":0,"widgets":[]})");
}

// The widget programs of this build (CTest names the build directory).
std::filesystem::path programs() {
  const char* build = std::getenv("PLANNORA_BUILD_DIR");
  return std::filesystem::path(build ? build : ".") / "widgets";
}

// Gives "" both for an id that is absent and for one whose html is empty. Text that is not JSON
// makes parse throw, which fails the test.
std::string htmlOf(const std::string& drawn, std::string_view id) {
  const boost::json::value parsed = boost::json::parse(drawn);
  for (const auto& w : parsed.at("widgets").as_array())
    if (w.at("id").as_string() == id) return std::string(w.at("html").as_string());
  return {};
}

TEST(HomeWidgets, DrawsEveryWidgetAndTheRunningLiveActivity) {
  TempDataDir dir;
  LiveActivityHost live;
  std::int64_t now = 1'741'597'200'000 + 30 * 60'000;  // half way through the class
  // The callback holds a reference to now and the widgets a plain pointer to live, so both are
  // declared first and destroyed after widgets.
  HomeWidgets widgets(programs(), dir.path(), [&] { return now; }, &live);
  const std::string empty = widgets.drawNow();
  // Every widget in each of its sizes, drawn in that size.
  for (const auto& spec : HomeWidgets::specs())
    EXPECT_NE(htmlOf(empty, spec.id).find("data-family=\"" + spec.family + "\""), std::string::npos) << spec.id;
  EXPECT_NE(htmlOf(empty, "dueswidget-medium").find("No due tasks."), std::string::npos) << empty;
  EXPECT_NE(htmlOf(empty, "agendawidget-small").find("No upcoming task."), std::string::npos);
  EXPECT_EQ(htmlOf(empty, "lessonwidgets-live-activity"), "");

  // The class lasts 3,600,000 ms from its start and now is 1,800,000 ms into it, hence the 30:00
  // expected below.
  live.sync(boost::json::object{{"id", "c1"}, {"subjectName", "Maths"}, {"subjectColorHex", "#4A7BF7"},
                                {"room", "B12"}, {"teacher", ""}, {"startEpochMs", 1'741'597'200'000},
                                {"endEpochMs", 1'741'597'200'000 + 3'600'000}, {"startLabel", "09:00"},
                                {"endLabel", "10:00"}, {"hideDetails", false}, {"isDark", false}});
  const std::string running = htmlOf(widgets.drawNow(), "lessonwidgets-live-activity");
  EXPECT_NE(running.find("Maths"), std::string::npos) << running;
  EXPECT_EQ(running.find("Class ended"), std::string::npos);
  // Drawn at the time the host gives, not the machine's: half way through, 30 minutes are left.
  EXPECT_NE(running.find("30:00"), std::string::npos) << running;
  // 30 + 31 = 61 minutes after the start, one past the end. No second sync() is made, so only the
  // time can change the view.
  now += 31 * 60'000;  // the class is over
  EXPECT_NE(htmlOf(widgets.drawNow(), "lessonwidgets-live-activity").find("Class ended"), std::string::npos);
}

}  // namespace
}  // namespace home_widgets_test
}  // namespace plannora::host
