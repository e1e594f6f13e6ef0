#include "lib/features/home/services/todo_snapshot.h"

#include <algorithm>

#include "lib/features/home/services/widget_snapshot_format.h"
#include "lib/model/rules/study_item_method_extension.h"
#include "lib/model/rules/string_extension.h"
#include "platform/core/date_format.h"

namespace plannora {
namespace {

using Tasks = std::vector<const ScheduleItem*>;

// Lowercases byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative char values, which bytes of non-ASCII names can be.
std::string lowered(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Holds references to the entries and settings, so both must outlive the builder;
// buildTodoSnapshot uses it as a temporary within one call.
class TodoBuilder {
 public:
  TodoBuilder(const std::vector<ScheduleItem>& entries, const WidgetSettingsModel& settings, DateTime now)
      : entries_(entries), todo_(settings.todoList), shared_(settings.shared), now_(now) {
    today_ = now_.dateOnly();
    tomorrow_ = today_.addDays(1);
    dayAfter_ = today_.addDays(2);
    // Exclusive end of the week, the Monday after now_: Tuesday 10 March has weekday 2, so 6 days
    // are added and it is 16 March. On a Sunday only 1 day is added, which makes it equal to
    // tomorrow_.
    weekEnd_ = today_.addDays(8 - now_.weekday());
  }

  TodoSnapshot build() {
    Tasks overdue, today, tomorrow, later;
    // An empty horizon means no upper limit. Any showTasks value other than "due_today" and
    // "all_upcoming" falls back to the end of the week.
    std::optional<DateTime> horizon;
    if (todo_.showTasks == "due_today") horizon = tomorrow_;
    else if (todo_.showTasks != "all_upcoming") horizon = weekEnd_;

    for (const auto& t : entries_) {
      if (t.entityType != ScheduleItemType::task) continue;
      if (!todo_.includeCompleted && t.completed) continue;
      // A pill marks a task whose subject has an open exam coming up, and this setting uses it as
      // the test for revision work. It runs before the late check, so it drops overdue tasks as
      // well.
      if (!todo_.includeExamRevision && examPill(t)) continue;
      const auto due = trueDueDate(t);
      if (!due) continue;
      // Late tasks leave the loop here whether or not they are kept, so they cannot reach the day
      // buckets below.
      if (isLate(t, *due)) {
        if (todo_.includeOverdue) overdue.push_back(&t);
        continue;
      }
      if (todo_.overdueOnly) continue;
      // Today is tested before the horizon, so the horizon can only cut tomorrow and later. With
      // "due_today" it equals tomorrow_ and both of those buckets stay empty.
      if (*due < tomorrow_) today.push_back(&t);
      else if (horizon && !(*due < *horizon)) continue;
      else if (*due < dayAfter_) tomorrow.push_back(&t);
      else later.push_back(&t);
    }
    // Completed tasks keep their due position among the overdue ones, while the today and tomorrow
    // lists push them to the end. The later bucket is only counted, so it needs no sorting.
    std::ranges::stable_sort(overdue, [this](auto* a, auto* b) { return byDue(*a, *b) < 0; });
    for (Tasks* list : {&today, &tomorrow})
      std::ranges::stable_sort(*list, [this](auto* a, auto* b) { return byDoneThenDue(*a, *b) < 0; });

    TodoSnapshot s;
    for (auto* t : overdue) s.today.push_back(toTodoItem(*t));
    for (auto* t : today) s.today.push_back(toTodoItem(*t));
    for (auto* t : tomorrow) s.tomorrow.push_back(toTodoItem(*t));
    const auto open = [](const Tasks& list) {
      return static_cast<int>(std::ranges::count_if(list, [](auto* t) { return !t->completed; }));
    };
    // Counts cover all four buckets, done tasks included; what the filters dropped is in neither
    // total nor done. With 8 tasks and 1 done, progress is 0.125 and moreThisWeekCount is 5.
    s.totalCount = static_cast<int>(overdue.size() + today.size() + tomorrow.size() + later.size());
    s.doneCount = s.totalCount - open(overdue) - open(today) - open(tomorrow) - open(later);
    s.progress = s.totalCount == 0 ? 0.0 : static_cast<double>(s.doneCount) / s.totalCount;
    s.moreThisWeekCount = std::max(0, s.totalCount - 3);
    s.dueTodayCount = open(today);
    s.overdueCount = open(overdue);
    s.laterThisWeekCount = open(later);
    // Relies on the sort above: the first open task is the earliest one in the chosen order.
    // Overdue tasks are not considered, so the list can stay empty while s.today has rows.
    if (auto first = std::ranges::find_if(today, [](auto* t) { return !t->completed; }); first != today.end())
      s.smallItems.push_back(toTodoItem(**first));
    // Takes the real clock rather than now_, so a next-day document built on 10 March says
    // generatedAt 10 March but day 11 March.
    s.generatedAt = DateTime::now().toLocal().toIso8601String();
    s.day = widgetPayloadDay(now_);
    return s;
  }

 private:
  bool isLate(const ScheduleItem& t, const DateTime& due) const { return due < today_ || isOverdueAt(t, now_); }

  // <0, 0, >0 like a comparator of the due order.
  int byDue(const ScheduleItem& a, const ScheduleItem& b) const {
    // Subjects are compared first and equal names fall through to the due time. Any other sortBy
    // value goes straight to the due time.
    if (todo_.sortBy == "subject") {
      const std::string na = lowered(a.subject.name), nb = lowered(b.subject.name);
      if (na != nb) return na < nb ? -1 : 1;
    }
    const DateTime da = trueDueDate(a).value_or(now_), db = trueDueDate(b).value_or(now_);
    return da < db ? -1 : (db < da ? 1 : 0);
  }

  int byDoneThenDue(const ScheduleItem& a, const ScheduleItem& b) const {
    if (a.completed != b.completed) return a.completed ? 1 : -1;
    return byDue(a, b);
  }

  // "Test <short weekday>" of the task's subject's next open exam within 7 days.
  std::optional<std::string> examPill(const ScheduleItem& t) const {
    // Without this check, a task with no subject would match every exam that has no subject
    // either.
    if (t.subjectId.empty()) return std::nullopt;
    const DateTime until = now_.add(std::chrono::hours(24 * 7));
    std::optional<DateTime> first;
    for (const auto& e : entries_) {
      if (e.entityType != ScheduleItemType::exam || e.completed || e.subjectId != t.subjectId) continue;
      const DateTime start = parsedStartTime(e);
      // Both ends are exclusive: an exam that has already started, or starts exactly 7 days from
      // now, gives no pill. The earliest match wins.
      if (start > now_ && start < until && (!first || start < *first)) first = start;
    }
    if (!first) return std::nullopt;
    return "Test " + DateFormat("EEE").format(first->toLocal());
  }

  std::string overdueLabel(const std::optional<DateTime>& due) const {
    if (!due) return "Overdue";
    // Counts calendar days, not 24-hour spans. Seen from 10 March, 9 March is "Yesterday", 8 March
    // is "Sunday" and 1 March is "1 Mar". Weekday names stop at 6 days, since after 7 the name
    // would be today's own.
    const int days = calendarDaysBetween(due->toLocal(), today_);
    if (days <= 0) return "Overdue";
    if (days == 1) return "Yesterday";
    if (days < 7) return DateFormat("EEEE").format(due->toLocal());
    return DateFormat("d MMM").format(due->toLocal());
  }

  TodoItem toTodoItem(const ScheduleItem& t) const {
    const auto due = trueDueDate(t);
    TodoItem item{.id = t.id, .title = subTitle(t), .completed = t.completed};
    item.subjectColorHex = widgetAccentHex(widgetEntryColour(t), shared_.tintToSubjectColour);
    // The order of the branches sets the priority: done beats overdue, and overdue beats the exam
    // pill.
    if (t.completed) {
      item.trailingStyle = "done";
      item.trailingText = "Done";
    } else if (due && isLate(t, *due)) {
      item.trailingStyle = "overdue";
      item.trailingText = overdueLabel(due);
    } else {
      item.trailingStyle = "time";
      // A task without a time keeps an empty trailingText under the "time" style, unless a pill
      // replaces both below.
      if (t.taskHasTime) item.trailingText = formatWidgetTime(due ? *due : parsedStartTime(t), shared_.timeFormat);
      if (auto pill = examPill(t)) {
        item.trailingStyle = "pill";
        item.trailingText = *pill;
      }
    }
    return item;
  }

  const std::vector<ScheduleItem>& entries_;
  const TodoListWidgetModel& todo_;
  const SharedWidgetSettingsModel& shared_;
  const DateTime now_;
  DateTime today_, tomorrow_, dayAfter_, weekEnd_;
};

boost::json::array itemsJson(const std::vector<TodoItem>& items) {
  boost::json::array list;
  for (const auto& item : items) list.push_back(item.toJson());
  return list;
}

}  // namespace

boost::json::object TodoItem::toJson() const {
  return {{"id", id},
          {"title", title},
          {"subjectColorHex", subjectColorHex},
          {"completed", completed},
          {"trailingText", trailingText},
          {"trailingStyle", trailingStyle}};
}

// Boost.JSON objects keep insertion order, so the order of this list is the order in the written
// text, which the tests compare exactly.
boost::json::object TodoSnapshot::toJson() const {
  return {{"dueTodayCount", dueTodayCount},
          {"overdueCount", overdueCount},
          {"progress", progress},
          {"today", itemsJson(today)},
          {"tomorrow", itemsJson(tomorrow)},
          {"laterThisWeekCount", laterThisWeekCount},
          {"doneCount", doneCount},
          {"totalCount", totalCount},
          {"moreThisWeekCount", moreThisWeekCount},
          {"smallItems", itemsJson(smallItems)},
          {"generatedAt", generatedAt},
          {"day", day}};
}

TodoSnapshot buildTodoSnapshot(const std::vector<ScheduleItem>& items, const WidgetSettingsModel& settings,
                               std::optional<DateTime> asOf) {
  // Converting to local time first puts the midnights the builder derives on the user's own day
  // boundaries.
  return TodoBuilder(items, settings, asOf.value_or(DateTime::now()).toLocal()).build();
}

}  // namespace plannora
