#pragma once
// The to-do list widget ("DueTaskWidget", small, medium and large): the day's count and next
// tasks (small), a done count and three rows with checkboxes (medium), today's and tomorrow's
// tasks with a count row and progress bar (large), or the empty card. Ticking an open task runs
// the background intent "plnr://widget/complete-task?id=<id>": the app marks it done and
// reloads the widget; the widget itself changes nothing and cannot untick.
//
// Lifetime: plain functions. Threading: any.
//
//   View v = todoWidgetView(entry, WidgetFamily::large);
#include <string>
#include <string_view>
#include <vector>

#include "widgets/common/widget_view.h"
#include "widgets/dueswidget/todo_data.h"

namespace plannora::widgets {

inline constexpr std::string_view kTodoWidgetKind = "DueTaskWidget";
inline constexpr std::string_view kTodoDisplayName = "To-Do List";
inline constexpr std::string_view kTodoDescription = "Today's tasks, what's overdue and what's due tomorrow.";
inline constexpr std::string_view kCompleteTaskUrl = "plnr://widget/complete-task?id=";

std::vector<TodoItem> smallWidgetItems(const TodoSnapshot& snapshot);
std::vector<TodoItem> mediumWidgetItems(const TodoSnapshot& snapshot);
// The rows the large widget has room for: today's first, then tomorrow's; the rest are left
// out and counted on a "+N more" line (a list of thousands draws a few rows, not all of them).
struct LargeRows {
  std::size_t today = 0, tomorrow = 0, leftOut = 0;
  bool operator==(const LargeRows&) const = default;
};
LargeRows largeWidgetRows(const TodoSnapshot& snapshot, bool showDueCount);
// The tick of an open task: the URL with the id appended unchanged; no URL when the id holds
// characters a URL cannot (blanks, quotes, angle brackets, non-ASCII, ...).
BackgroundIntent completeTaskIntent(const TodoItem& item);

View todoWidgetView(const TodoTimelineEntry& entry, WidgetFamily family);

}  // namespace plannora::widgets
