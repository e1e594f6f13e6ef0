#include "host/home_widgets.h"

#include <gtest/gtest.h>

#include <set>

namespace plannora::host {
namespace {

TEST(HomeWidgets, EveryWidgetInEachOfItsSizes) {
  std::set<std::string> ids;
  for (const auto& spec : HomeWidgets::specs()) ids.insert(spec.id);
  EXPECT_EQ(ids, (std::set<std::string>{"lessonwidgets-current-small", "lessonwidgets-current-medium",
                                        "lessonwidgets-current-large", "lessonwidgets-glance-small",
                                        "lessonwidgets-glance-medium", "lessonwidgets-glance-large",
                                        "dueswidget-small", "dueswidget-medium", "dueswidget-large",
                                        "focuswidget-small", "focuswidget-large", "agendawidget-small"}));
}

TEST(HomeWidgets, RunsAProgramWithoutAShell) {
  // An argument with shell syntax reaches the program as it is.
  EXPECT_EQ(HomeWidgets::runProgram("/bin/echo", {"a b", "$(false)", "';"}), "a b $(false) ';\n");
  EXPECT_EQ(HomeWidgets::runProgram("/bin/false", {}), std::nullopt);
  EXPECT_EQ(HomeWidgets::runProgram("/no/such/program", {}), std::nullopt);
}

TEST(HomeWidgets, AnswersAtOnceBeforeTheFirstDrawing) {
  HomeWidgets widgets("/no/such/directory", "/no/such/data", [] { return std::int64_t{0}; });
  EXPECT_EQ(widgets.json(), R"({"generation":0,"widgets":[]})");
}

}  // namespace
}  // namespace plannora::host
