#include "widgets/dueswidget/todo_views.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/zone_pin_testing.h"

namespace plannora::widgets {
namespace todo_views_test {
namespace {

// The title is built from the id, so a text list shows which task a row belongs to. The trailing
// text stays "14:00" for every style, so a style shows only in colour or decoration.
TodoItem task(std::string id, TodoTrailingStyle style = TodoTrailingStyle::time, bool completed = false) {
  return {.id = id, .title = "Task " + id, .subjectColorHex = "#4a7bf7", .completed = completed,
          .trailingText = "14:00", .trailingStyle = style};
}

class TodoViews : public ::testing::Test {
 protected:
  // Held for the whole test body, since entry() builds a local time and "Mon 10 Mar" is drawn from
  // it.
  ZonePin zone_{"Europe/London"};
  TodoTimelineEntry entry(TodoSnapshot s, WidgetDisplaySettings settings = {}) {
    return {DateTime::local(2025, 3, 10, 9), std::move(s), settings};
  }
};

TEST_F(TodoViews, EmptyCardWhenTodayAndTomorrowAreEmpty) {
  // smallItems is filled on purpose: the empty card depends on today and tomorrow alone, and the
  // exact text list shows that this task is not drawn.
  const TodoSnapshot s{.smallItems = {task("a")}};
  for (auto family : {WidgetFamily::small, WidgetFamily::medium, WidgetFamily::large}) {
    const auto view = todoWidgetView(entry(s), family);
    EXPECT_EQ(texts(view), (std::vector<std::string>{"TO-DO", "Mon 10 Mar", "No due tasks."}));
    EXPECT_EQ(attribute(view, "data-url"), "https://plannora.app/#/?type=due_task_see_all");
  }
}

TEST_F(TodoViews, RowSelection) {
  TodoSnapshot s{.today = {task("1"), task("2"), task("3"), task("4"), task("5")}, .smallItems = {task("s1"), task("s2"), task("s3")}};
  EXPECT_EQ(smallWidgetItems(s).size(), 2u);
  EXPECT_EQ(smallWidgetItems(s)[0].id, "s1");
  EXPECT_EQ(mediumWidgetItems(s).size(), 3u);
  // With smallItems empty the small widget falls back to today.
  s.smallItems.clear();
  s.today = {task("1")};
  EXPECT_EQ(smallWidgetItems(s).size(), 1u);
}

TEST_F(TodoViews, SmallHero) {
  // The figure shown is dueTodayCount, 3, not the length of today, which is 1.
  TodoSnapshot s{.dueTodayCount = 3, .overdueCount = 1, .today = {task("1")}};
  EXPECT_EQ(texts(todoWidgetView(entry(s), WidgetFamily::small)),
            (std::vector<std::string>{"DUE TODAY", "3", "1 overdue", "Task 1", "14:00"}));
  s.overdueCount = 0;
  EXPECT_EQ(texts(todoWidgetView(entry(s), WidgetFamily::small)),
            (std::vector<std::string>{"DUE TODAY", "3", "Task 1", "14:00"}));
}

TEST_F(TodoViews, MediumRowsTicksAndMore) {
  // The fourth task gets no row, and "+4 more this week" comes from moreThisWeekCount, not from
  // that one undrawn task.
  TodoSnapshot s{.today = {task("1"), task("2", TodoTrailingStyle::done, true), task("3", TodoTrailingStyle::overdue),
                           task("4")},
                 .doneCount = 2,
                 .totalCount = 5,
                 .moreThisWeekCount = 4};
  const auto view = todoWidgetView(entry(s), WidgetFamily::medium);
  EXPECT_EQ(texts(view), (std::vector<std::string>{"TO-DO", "2 of 5 done", "Task 1", "14:00", "Task 2", "14:00",
                                                   "Task 3", "14:00", "+4 more this week"}));
  const auto buttons = findAll(view, "button");
  ASSERT_EQ(buttons.size(), 2u);  // the completed task has none
  EXPECT_EQ(attribute(*buttons[0], "data-intent-url"), "plnr://widget/complete-task?id=1");
  EXPECT_EQ(attribute(*buttons[1], "data-intent-url"), "plnr://widget/complete-task?id=3");
  EXPECT_EQ(attribute(*buttons[0], "data-app-group"), "group.com.plannora.app");
  // Indexes follow the text list above: 4 is the title of completed task 2, and 7 is the time of
  // overdue task 3.
  const auto titles = findAll(view, "text");
  EXPECT_EQ(styleOf(*titles[4], "text-decoration"), "line-through");
  EXPECT_EQ(styleOf(*titles[7], "color"), "#D93A2E");

  const auto readOnly = todoWidgetView(entry(s, {.showDueCount = false, .completeFromWidget = false}),
                                       WidgetFamily::medium);
  EXPECT_TRUE(findAll(readOnly, "button").empty());
  EXPECT_EQ(texts(readOnly)[1], "Task 1");
  s.moreThisWeekCount = 0;
  EXPECT_EQ(texts(todoWidgetView(entry(s), WidgetFamily::medium)).back(), "14:00");
}

TEST_F(TodoViews, LargeSections) {
  // 1.7 and the later -0.2 lie outside the bar's range and must come out as 1.000 and 0.000. The
  // today list is empty although dueTodayCount is 2, so TOMORROW is the only section heading.
  TodoSnapshot s{.dueTodayCount = 2, .overdueCount = 1, .progress = 1.7, .tomorrow = {task("t")},
                 .laterThisWeekCount = 3};
  auto view = todoWidgetView(entry(s), WidgetFamily::large);
  EXPECT_EQ(texts(view), (std::vector<std::string>{"TO-DO", "Mon 10 Mar", "2", "due today · 1 overdue", "TOMORROW",
                                                   "Task t", "14:00", "+3 later this week"}));
  EXPECT_EQ(attribute(*findAll(view, "progress").front(), "data-value"), "1.000");
  s.progress = -0.2;
  s.overdueCount = 0;
  view = todoWidgetView(entry(s), WidgetFamily::large);
  EXPECT_EQ(attribute(*findAll(view, "progress").front(), "data-value"), "0.000");
  EXPECT_EQ(texts(view)[3], "due today");
  view = todoWidgetView(entry(s, {.showDueCount = false}), WidgetFamily::large);
  EXPECT_TRUE(findAll(view, "progress").empty());
  EXPECT_EQ(texts(view)[2], "TOMORROW");
}

std::vector<TodoItem> tasks(const std::string& prefix, int count) {
  std::vector<TodoItem> out;
  for (int i = 0; i < count; ++i) out.push_back(task(prefix + std::to_string(i)));
  return out;
}

TEST_F(TodoViews, TheLargeWidgetDrawsTheRowsThatFitAndCountsTheRest) {
  // With the count row eight tasks fit exactly; nine give 7 rows, as the "+2 more" line needs room
  // too. In the last case 20000 + 5 - 6 = 19999, so the 4 tasks later this week are not part of
  // leftOut.
  const struct {
    const char* note;
    int today, tomorrow, later;
    bool showDueCount;
    LargeRows rows;
  } cases[] = {
      {"a short list: every row", 3, 2, 1, true, {3, 2, 0}},
      {"today alone fills the widget", 8, 0, 0, true, {8, 0, 0}},
      {"one row too many: the last rows give way to the count", 9, 0, 0, true, {7, 0, 2}},
      {"tomorrow gets what today leaves", 2, 10, 0, true, {2, 3, 7}},
      {"no count row: room for more", 20, 0, 0, false, {9, 0, 11}},
      {"twenty thousand tasks", 20000, 5, 4, true, {6, 0, 19999}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    TodoSnapshot s{.dueTodayCount = c.today, .today = tasks("d", c.today), .tomorrow = tasks("t", c.tomorrow),
                   .laterThisWeekCount = c.later};
    EXPECT_EQ(largeWidgetRows(s, c.showDueCount), c.rows);
    const auto view = todoWidgetView(entry(s, {.showDueCount = c.showDueCount}), WidgetFamily::large);
    // One checkbox per drawn row, and the count of the others on the line after them.
    EXPECT_EQ(findAll(view, "button").size(), c.rows.today + c.rows.tomorrow);
    const auto lines = texts(view);
    const std::string more = "+" + std::to_string(c.rows.leftOut) + " more";
    // Whole lines are compared, so "+4 later this week" cannot match; with nothing left out, "+0
    // more" must not appear.
    EXPECT_EQ(std::ranges::count(lines, more), c.rows.leftOut > 0 ? 1 : 0);
    EXPECT_LT(renderHtml(view).size(), 20'000u);
  }
}

TEST_F(TodoViews, DotsAndScheme) {
  // "#12345" has only five digits, so its dot takes the fallback "#78909C"; "#4a7bf7" is 74, 123,
  // 247 and is lightened in the dark scheme.
  TodoSnapshot s{.today = {task("a"), {.id = "b", .subjectColorHex = "#12345"}}};
  const auto dark = todoWidgetView(entry(s, {.appTheme = "dark"}), WidgetFamily::medium);
  EXPECT_EQ(styleOf(dark, "background"), "#16222F");
  const auto dots = findAll(dark, "circle");
  ASSERT_GE(dots.size(), 2u);
  EXPECT_EQ(styleOf(*dots[0], "background"), lighten(Color::rgb(74, 123, 247), 0.28).css());
  EXPECT_EQ(styleOf(*dots[1], "background"), "#78909C");
}

TEST_F(TodoViews, TickIntentUrl) {
  EXPECT_EQ(completeTaskIntent(task("42")).url, "plnr://widget/complete-task?id=42");
  // A blank cannot stand in the URL, so the intent has none but keeps its app group.
  EXPECT_EQ(completeTaskIntent(task("a b")).url, std::nullopt);
  EXPECT_EQ(completeTaskIntent(task("a b")).appGroup, "group.com.plannora.app");
}

}  // namespace
}  // namespace todo_views_test
}  // namespace plannora::widgets
