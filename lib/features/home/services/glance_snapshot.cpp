/*
 * Turns a day's entries and the widget settings into the glance document. buildGlanceSnapshot
 * hands both to a GlanceBuilder that lives for one call. Its build() first runs collect(), which
 * files pointers to the entries into shared lists and picks the session on now; the line, column
 * and count code then only reads those lists. So collect() has to run first, and only once. A
 * single moment, now_, decides what is past, on or ahead, which lets the same code describe the
 * next day. The toJson methods write the result in a fixed key order.
 */
#include "lib/features/home/services/glance_snapshot.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "lib/features/home/services/current_class_snapshot.h"
#include "lib/features/home/services/widget_snapshot_format.h"
#include "lib/model/core/json_fields.h"
#include "lib/model/rules/study_item_method_extension.h"

namespace plannora {
namespace {

using Entries = std::vector<const ScheduleItem*>;

bool isTask(const ScheduleItem& e) { return e.entityType == ScheduleItemType::task; }

// The moment a task must be done by: its due moment, or the end of its due day when it has no
// time of day.
std::optional<DateTime> deadline(const ScheduleItem& task) {
  auto due = trueDueDate(task);
  if (!due) return std::nullopt;
  if (task.taskHasTime) return due;
  // The date is taken from the local form, since the end of the due day means the user's midnight.
  // A day-only task due on 10 March gives 10 March 23:59:59.
  const DateTime d = due->toLocal();
  return DateTime::local(d.year(), d.month(), d.day(), 23, 59, 59);
}

// The building stands in only when the room is empty after trimming, so a room of blanks counts as
// no room.
std::string place(const ScheduleItem& e) {
  std::string room = model::trim(e.metaData.room);
  if (!room.empty()) return room;
  return model::trim(e.metaData.building);
}

std::string taskStatus(const ScheduleItem& task) {
  const double p = task.percentage;
  if (p <= 0) return "Not started";
  if (p >= 1) return "Done";
  // The percentage is a fraction, so 0.4 gives "40% done". Rounding matters because a product such
  // as 0.29 * 100 can land just below 29, and a plain cast would cut it to 28.
  return std::to_string(static_cast<int>(std::lround(p * 100))) + "% done";
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (const auto& part : parts) {
    // Empty parts are skipped, so an entry without a room does not begin with a stray separator.
    if (part.empty()) continue;
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

std::string countOf(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// Meant for one build() call: collect() appends to the lists, so a second call would count the
// entries twice.
class GlanceBuilder {
 public:
  GlanceBuilder(const std::vector<ScheduleItem>& entries, const WidgetSettingsModel& settings, DateTime now)
      : entries_(entries), glance_(settings.todayGlance), shared_(settings.shared), now_(now) {}

  GlanceSnapshot build() {
    collect();
    GlanceSnapshot s;
    Entries compact;
    if (onNow_) compact.push_back(onNow_);
    compact.insert(compact.end(), upcoming_.begin(), upcoming_.end());
    // With no session on or ahead, the compact list shows today's tasks instead. They are sorted
    // again because dueToday_ is ordered by the raw due moment, where a day-only task stored as
    // 00:00 comes first; by deadline it belongs at 23:59:59, after the timed ones.
    if (compact.empty()) {
      compact = dueToday_;
      sortBySortTime(compact);
    }
    for (std::size_t i = 0; i < compact.size() && i < 3; ++i) s.items.push_back(compactItem(*compact[i]));
    // The size is compared before subtracting because it is unsigned: 2 - 3 would wrap to a huge
    // number.
    s.moreCount = static_cast<int>(compact.size() > 3 ? compact.size() - 3 : 0);
    s.overdueCount = static_cast<int>(overdue_.size());
    s.columns = {nowColumn(), nextColumn(), dueColumn()};

    // Sessions go in ahead of tasks and the sort is stable, so at equal times the session stays
    // first.
    Entries large = sessions_;
    large.insert(large.end(), dueToday_.begin(), dueToday_.end());
    sortBySortTime(large);
    // While a session is on, entries are past only if they began before that session did. At 09:30
    // a class running since 09:00 is compared with 09:00 and stays; compared with now_ it would
    // vanish from its own list. Tasks are never hidden here.
    const DateTime reference = onNow_ ? parsedStartTime(*onNow_) : now_;
    std::erase_if(large, [&](const ScheduleItem* e) {
      return glance_.hidePastEvents && !isTask(*e) && sortTime(*e) < reference;
    });
    for (std::size_t i = 0; i < large.size() && i < 5; ++i) s.largeItems.push_back(largeItem(*large[i]));
    s.largeMoreCount = static_cast<int>(large.size() > 5 ? large.size() - 5 : 0);

    if (glance_.includeExams) s.footerNote = buildUpcomingExamNote(entries_, now_).value_or("");
    s.pendingDeadlines = pendingDeadlines_;
    // This is the real clock, not now_: a document made today for tomorrow carries tomorrow's day
    // but today's generatedAt.
    s.generatedAt = DateTime::now().toLocal().toIso8601String();
    s.day = widgetPayloadDay(now_);
    return s;
  }

 private:
  // Files the entries in one pass, then derives the rest from the sorted sessions and the tasks.
  // The settings filter only the sessions and dueToday_; tasks_ takes in completed tasks too, so
  // its readers have to check completed themselves where it matters.
  void collect() {
    for (const auto& e : entries_) {
      const bool included = (e.entityType == ScheduleItemType::subject && glance_.includeClasses) ||
                            (e.entityType == ScheduleItemType::exam && glance_.includeExams) ||
                            (e.entityType == ScheduleItemType::extras && glance_.includeActivities);
      if (included && !e.completed && isSameLocalDay(parsedStartTime(e), now_)) sessions_.push_back(&e);
      if (isTask(e)) tasks_.push_back(&e);
    }
    std::ranges::stable_sort(sessions_, {}, [](const ScheduleItem* e) { return parsedStartTime(*e); });

    std::vector<DateTime> pending;
    for (const ScheduleItem* t : tasks_) {
      const bool late = isOverdueAt(*t, now_);
      if (late) overdue_.push_back(t);
      // An open task is either late or pending, never both. One without a due date adds no
      // deadline.
      if (!t->completed && !late)
        if (auto d = deadline(*t)) pending.push_back(*d);
      if (glance_.includeTasksDueToday && !t->completed)
        if (auto due = trueDueDate(*t); due && isSameLocalDay(*due, now_)) dueToday_.push_back(t);
    }
    // Sorted as moments, before they become text.
    std::ranges::sort(pending);
    for (const auto& d : pending) pendingDeadlines_.push_back(d.toLocal().toIso8601String());
    // The dereference relies on the filter above: a task enters dueToday_ only when it has a due
    // date.
    std::ranges::stable_sort(dueToday_, {}, [](const ScheduleItem* t) { return *trueDueDate(*t); });

    for (const ScheduleItem* s : sessions_) {
      const DateTime start = parsedStartTime(*s);
      // A session is on from its start up to, but not including, its end: at 10:00 a class from
      // 09:00 to 10:00 is over and one starting at 10:00 is on. If several overlap, the one that
      // began first wins, as the list is sorted by start.
      if (!onNow_ && !(start > now_) && parsedEndTime(*s) > now_) onNow_ = s;
      if (start > now_) upcoming_.push_back(s);
    }
    nextUp_ = upcoming_.empty() ? nullptr : upcoming_.front();
  }

  std::string time(const std::optional<DateTime>& t) const { return formatWidgetTime(t, shared_.timeFormat); }

  DateTime sortTime(const ScheduleItem& e) const {
    // A task without a due date sorts as if due now.
    if (isTask(e)) return deadline(e).value_or(now_);
    return parsedStartTime(e);
  }

  void sortBySortTime(Entries& list) const {
    std::ranges::stable_sort(list, {}, [this](const ScheduleItem* e) { return sortTime(*e); });
  }

  bool isNow(const ScheduleItem& e) const { return onNow_ && e.id == onNow_->id; }

  GlanceItem compactItem(const ScheduleItem& e) const {
    GlanceItem item;
    item.id = e.id;
    item.isNow = isNow(e);
    // "Now" replaces the time for the running session. A day-only task gets no label, as its
    // 23:59:59 is just a sorting aid and not a time the user entered.
    if (item.isNow) item.timeLabel = "Now";
    else if (!(isTask(e) && !e.taskHasTime)) item.timeLabel = time(sortTime(e));
    item.subjectName = isTask(e) ? subTitle(e) : widgetEntryName(e);
    item.subjectColorHex = widgetAccentHex(widgetEntryColour(e), shared_.tintToSubjectColour);
    return item;
  }

  GlanceItem largeItem(const ScheduleItem& e) const {
    GlanceItem item = compactItem(e);
    item.pillText = item.isNow ? "Now" : "";
    const ScheduleItem* handIn = nullptr;
    if (glance_.showHandInsPerClass && !isTask(e)) {
      // One minute of grace with a strict comparison: for a class ending at 12:00, a task at
      // 12:00:59 is its hand-in and one at 12:01:00 is not.
      const DateTime latest = parsedEndTime(e).add(std::chrono::minutes(1));
      for (const ScheduleItem* t : tasks_) {
        // The check for an empty subject id keeps a task without a subject from matching a session
        // without one. The first match in input order is taken, not the earliest due.
        if (!t->completed && !t->subjectId.empty() && t->subjectId == e.subjectId && parsedEndTime(*t) < latest) {
          handIn = t;
          break;
        }
      }
    }
    const bool handInOverdue = handIn && handIn->overDue;
    std::vector<std::string> parts;
    if (glance_.showRoom) parts.push_back(place(e));
    if (item.isNow) parts.push_back("until " + time(parsedEndTime(e)));
    if (!item.isNow && handIn && !handInOverdue) parts.push_back("hand in " + subTitle(*handIn));
    if (isTask(e)) parts.push_back(taskStatus(e));
    const std::string text = joined(parts, " · ");
    // An overdue hand-in moves into its own field so that it can be styled apart. The plain text
    // then ends in a separator, so "B12 · " followed by "Essay overdue" reads as one line.
    item.subDangerText = handInOverdue ? subTitle(*handIn) + " overdue" : "";
    if (item.subDangerText.empty()) item.subText = text;
    else item.subText = text.empty() ? "" : text + " · ";
    return item;
  }

  GlanceColumn nowColumn() const {
    GlanceColumn c{.id = "now", .label = "NOW"};
    if (onNow_) {
      c.value = widgetEntryName(*onNow_);
      c.sub = "until " + time(parsedEndTime(*onNow_));
    } else {
      c.value = nextUp_ ? "No class" : "Free";
      c.sub = nextUp_ ? "next at " + time(parsedStartTime(*nextUp_)) : "";
    }
    return c;
  }

  // A later session today comes first. Without one, the setting chooses between tonight's tasks
  // and the first class of the next day; other values than "show_tonights_tasks" lead to the
  // latter.
  GlanceColumn nextColumn() const {
    GlanceColumn c{.id = "next", .label = "NEXT"};
    if (nextUp_) {
      c.value = widgetEntryName(*nextUp_);
      c.sub = time(parsedStartTime(*nextUp_));
      if (glance_.showRoom && !place(*nextUp_).empty()) c.sub += " · " + place(*nextUp_);
      return c;
    }
    if (glance_.afterLastClass == "show_tonights_tasks") {
      const auto m = std::ranges::count_if(dueToday_, [](const ScheduleItem* t) { return !t->completed; });
      c.value = m == 0 ? "All done" : countOf(static_cast<std::size_t>(m), "task", "tasks");
      c.sub = m == 0 ? "Nothing left" : "due tonight";
      return c;
    }
    const auto first = buildNextDayFirstClass(entries_, now_);
    c.value = first ? first->subjectName : "—";
    c.sub = first ? "tomorrow " + time(DateTime::tryParse(first->startTime)) : "Nothing left";
    return c;
  }

  // The two numbers cover different ranges: the value counts open tasks due on this day, the line
  // below counts late tasks of whatever day. "0 tasks" with "4 overdue" is therefore a valid pair.
  GlanceColumn dueColumn() const {
    return {.id = "due",
            .label = "DUE",
            .value = countOf(dueToday_.size(), "task", "tasks"),
            .sub = overdue_.empty() ? "On track" : std::to_string(overdue_.size()) + " overdue",
            .subIsDanger = !overdue_.empty()};
  }

  // The builder holds references to the caller's entries and settings, and its lists hold pointers
  // into the entries, so both must outlive it and the entries must not change meanwhile.
  const std::vector<ScheduleItem>& entries_;
  const TodayGlanceWidgetModel& glance_;
  const SharedWidgetSettingsModel& shared_;
  const DateTime now_;
  Entries sessions_, tasks_, overdue_, dueToday_, upcoming_;
  const ScheduleItem* onNow_ = nullptr;
  const ScheduleItem* nextUp_ = nullptr;
  std::vector<std::string> pendingDeadlines_;
};

boost::json::array itemsJson(const std::vector<GlanceItem>& items) {
  boost::json::array list;
  for (const auto& item : items) list.push_back(item.toJson());
  return list;
}

}  // namespace

boost::json::object GlanceItem::toJson() const {
  return {{"id", id},           {"timeLabel", timeLabel}, {"subjectName", subjectName},
          {"subjectColorHex", subjectColorHex}, {"isNow", isNow}, {"pillText", pillText},
          {"subText", subText}, {"subDangerText", subDangerText}};
}

boost::json::object GlanceColumn::toJson() const {
  return {{"id", id}, {"label", label}, {"value", value}, {"sub", sub}, {"subIsDanger", subIsDanger}};
}

boost::json::object GlanceSnapshot::toJson() const {
  boost::json::array cols, deadlines;
  for (const auto& c : columns) cols.push_back(c.toJson());
  for (const auto& d : pendingDeadlines) deadlines.push_back(boost::json::value(d));
  // boost::json::object keeps insertion order, so the order written here is the order in the text,
  // which the tests compare exactly.
  return {{"items", itemsJson(items)},
          {"moreCount", moreCount},
          {"overdueCount", overdueCount},
          {"columns", std::move(cols)},
          {"largeItems", itemsJson(largeItems)},
          {"largeMoreCount", largeMoreCount},
          {"footerNote", footerNote},
          {"pendingDeadlines", std::move(deadlines)},
          {"generatedAt", generatedAt},
          {"day", day}};
}

GlanceSnapshot buildGlanceSnapshot(const std::vector<ScheduleItem>& items, const WidgetSettingsModel& settings,
                                   std::optional<DateTime> asOf) {
  // The moment is made local first, as the builder compares calendar days in the user's zone.
  return GlanceBuilder(items, settings, asOf.value_or(DateTime::now()).toLocal()).build();
}

}  // namespace plannora
