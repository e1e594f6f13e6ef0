// The widget programs' views laid out by the home screen beside the phone (its own script and
// styles, the Poppins files), with texts that test the fitting: the small to-do widget's due
// label shrinks to fit its slot rather than end in an ellipsis, the next task's long title
// ends in its ellipsis on the second line with nothing drawn under it (a single word too long
// for a line breaks inside it) and its time keeps to one line, and the glance widget's
// medium columns keep their texts off the hairlines between them, shrunk until they fit whole
// (not a fraction of a pixel short, which the browser still ends in an ellipsis). The picture goes to
// build/browser/widget-fit/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <fstream>

#include "host_test_server.h"
#include "widgets/agendawidget/up_next_widget.h"
#include "widgets/dueswidget/todo_views.h"
#include "widgets/lessonwidgets/glance_views.h"

namespace plannora::testing {
namespace browser_widget_fit_test {
namespace {

using namespace plannora::widgets;

std::filesystem::path outDir() { return std::filesystem::path(buildDir()) / "browser" / "widget-fit"; }

boost::json::object widgetJson(const std::string& id, WidgetFamily family, const View& view) {
  return {{"id", id}, {"program", id}, {"kind", ""}, {"family", std::string(widgetFamilyName(family))},
          {"html", renderHtml(view)}};
}

// The fitted texts of every widget, by widget id, as the page measured them.
boost::json::object fit(const boost::json::array& widgets) {
  std::filesystem::create_directories(outDir());
  const auto list = outDir() / "widgets.json";
  std::ofstream(list) << boost::json::serialize(boost::json::object{{"widgets", widgets}, {"generation", 1}});
  CommandResult run = runBrowserScript(
      "widget_fit.mjs", {std::string(PLANNORA_SOURCE_DIR) + "/host/web", list.string(), (outDir() / "widgets.png").string()});
  EXPECT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
  const std::string line = lastJsonLine(run.output);
  if (line.empty()) {
    ADD_FAILURE() << run.output;
    return {};
  }
  boost::json::object result = boost::json::parse(line).as_object();
  EXPECT_TRUE(result.at("errors").as_array().empty()) << line;
  return result.at("widgets").as_object();
}

const boost::json::object* textOf(const boost::json::object& widget, std::string_view text) {
  for (const auto& t : widget.at("texts").as_array())
    if (t.as_object().at("text").as_string() == text) return &t.as_object();
  return nullptr;
}

// A measured number (JSON writes whole ones as integers).
double num(const boost::json::value& v) { return v.to_number<double>(); }

TodoItem overdueTask(std::string id, std::string title, std::string label) {
  return {.id = std::move(id), .title = std::move(title), .subjectColorHex = "#4F7DF3", .completed = false,
          .trailingText = std::move(label), .trailingStyle = TodoTrailingStyle::overdue};
}

TEST(BrowserWidgetFit, DueLabelsShrinkToFitTitlesStopAtTheirLinesAndColumnsKeepOffTheDividers) {
  const DateTime now = DateTime::local(2026, 12, 17, 18, 0);
  boost::json::array widgets;

  // The small to-do widget: long titles beside the longest labels an overdue task gets.
  TodoTimelineEntry todo{.date = now};
  todo.snapshot.dueTodayCount = 0;
  todo.snapshot.overdueCount = 2;
  todo.snapshot.today = {overdueTask("t1", "Read chapter 4 of the novel and take notes", "Tuesday"),
                         overdueTask("t2", "Finish the algebra worksheet on quadratic equations", "Yesterday")};
  widgets.push_back(widgetJson("dueswidget-small", WidgetFamily::small, todoWidgetView(todo, WidgetFamily::small)));

  // The next task: a title longer than two lines.
  const UpNextTaskEntry next{.title = "write the final report on the photosynthesis experiment for biology class",
                             .time = "Tomorrow 9.00 AM", .date = now};
  widgets.push_back(widgetJson("agendawidget-small", WidgetFamily::small, upNextWidgetView(next)));
  // And one whose title is a single word longer than a line.
  const UpNextTaskEntry word{.title = "photosynthesisexperimentwriteup", .time = "Tomorrow 11.30 AM", .date = now};
  widgets.push_back(widgetJson("agendawidget-small-word", WidgetFamily::small, upNextWidgetView(word)));

  // Today at a glance, medium: the day is over, the next class is tomorrow.
  GlanceTimelineEntry glance{.date = now};
  glance.snapshot.columns = {{.id = "now", .label = "NOW", .value = "Free", .sub = "No class on"},
                             {.id = "next", .label = "NEXT", .value = "Mathematics", .sub = "tomorrow 11.30 AM"},
                             {.id = "due", .label = "DUE", .value = "2 tasks", .sub = "1 overdue", .subIsDanger = true}};
  widgets.push_back(widgetJson("lessonwidgets-glance-medium", WidgetFamily::medium,
                               glanceWidgetView(glance, WidgetFamily::medium)));

  const boost::json::object measured = fit(widgets);
  ASSERT_EQ(measured.size(), 4u);
  const std::string all = boost::json::serialize(measured);

  {
    SCOPED_TRACE("small to-do widget");
    const auto& widget = measured.at("dueswidget-small").as_object();
    for (const char* label : {"Tuesday", "Yesterday"}) {
      SCOPED_TRACE(label);
      const auto* t = textOf(widget, label);
      ASSERT_NE(t, nullptr) << all;
      EXPECT_FALSE(t->at("cut").as_bool()) << "the label shrinks to fit, no ellipsis: " << all;
      EXPECT_GE(num(t->at("scale")), 0.7 - 1e-9) << all;
      const auto& box = t->at("box").as_object();
      EXPECT_LE(num(box.at("right")) - num(box.at("left")), 46.5) << all;
    }
  }
  {
    SCOPED_TRACE("next task");
    const auto& widget = measured.at("agendawidget-small").as_object();
    const boost::json::object* title = nullptr;
    for (const auto& t : widget.at("texts").as_array())
      if (t.as_object().at("text").as_string().starts_with("Write The Final")) title = &t.as_object();
    ASSERT_NE(title, nullptr) << all;
    EXPECT_EQ(title->at("lineLimit").as_int64(), 2) << all;
    EXPECT_LE(num(title->at("lines")), 2.1) << "no third line under the ellipsis: " << all;
    EXPECT_GE(num(title->at("lines")), 1.9) << all;
    // The time stays on its one line, shrunk as far as it must be, not cut.
    const auto* time = textOf(widget, "Tomorrow 9.00 AM");
    ASSERT_NE(time, nullptr) << all;
    EXPECT_LE(num(time->at("lines")), 1.1) << "the time on one line: " << all;
    EXPECT_FALSE(time->at("cut").as_bool()) << all;
  }
  {
    SCOPED_TRACE("next task, one long word");
    const auto& widget = measured.at("agendawidget-small-word").as_object();
    const auto* title = textOf(widget, "Photosynthesisexperimentwriteup");
    ASSERT_NE(title, nullptr) << all;
    EXPECT_FALSE(title->at("cut").as_bool()) << "the word breaks inside its box, not past the edge: " << all;
    EXPECT_LE(num(title->at("lines")), 2.1) << all;
    const auto* time = textOf(widget, "Tomorrow 11.30 AM");
    ASSERT_NE(time, nullptr) << all;
    EXPECT_LE(num(time->at("lines")), 1.1) << all;
    EXPECT_FALSE(time->at("cut").as_bool()) << all;
  }
  {
    SCOPED_TRACE("glance, medium");
    const auto& widget = measured.at("lessonwidgets-glance-medium").as_object();
    for (const char* text : {"Mathematics", "tomorrow 11.30 AM"}) {
      const auto* t = textOf(widget, text);
      ASSERT_NE(t, nullptr) << all;
      EXPECT_FALSE(t->at("cut").as_bool()) << text << " shrinks to fit its column, no ellipsis: " << all;
    }
    const auto& rules = widget.at("rules").as_array();
    ASSERT_EQ(rules.size(), 2u) << "the two dividers between the columns: " << all;
    for (const auto& t : widget.at("texts").as_array()) {
      const auto& box = t.as_object().at("box").as_object();
      for (const auto& r : rules) {
        const auto& rule = r.as_object();
        const bool across = num(box.at("left")) < num(rule.at("left")) - 0.5 &&
                            num(box.at("right")) > num(rule.at("right")) + 0.5 &&
                            num(box.at("bottom")) > num(rule.at("top")) &&
                            num(box.at("top")) < num(rule.at("bottom"));
        EXPECT_FALSE(across) << t.as_object().at("text").as_string() << " runs across a divider: " << all;
      }
    }
  }
}

}  // namespace
}  // namespace browser_widget_fit_test
}  // namespace plannora::testing
