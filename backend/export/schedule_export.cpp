/*
 * Turns schedule items into the entries an export draws and does the calendar arithmetic its pages
 * rest on. exportEntryOf() falls back to defaults for parts it cannot read; showsOn(),
 * firstWeekStart() and weekCount() then decide which days and weeks the pages show.
 */
#include "backend/export/schedule_export.h"

#include <boost/json.hpp>

#include "backend/http/json_body.h"

namespace plannora {

namespace {

bool flag(const boost::json::object& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->value().is_bool() && it->value().as_bool();
}

ExportEntry::Kind kindOf(const std::string& entityType) {
  if (entityType == "EXAM") return ExportEntry::Kind::Exam;
  if (entityType == "TASK") return ExportEntry::Kind::Task;
  if (entityType == "HOLIDAY") return ExportEntry::Kind::Holiday;
  if (entityType == "EXTRA") return ExportEntry::Kind::Activity;
  return ExportEntry::Kind::Class;
}

}  // namespace

ExportEntry exportEntryOf(const boost::json::object& item) {
  // Static, so the two references below can bind to it without a copy or a dead temporary.
  static const boost::json::object kNone;
  const auto meta = item.find("meta_data");
  const boost::json::object& metaData = meta != item.end() && meta->value().is_object() ? meta->value().as_object() : kNone;
  const auto subjectIt = item.find("subject");
  const boost::json::object& subject =
      subjectIt != item.end() && subjectIt->value().is_object() ? subjectIt->value().as_object() : kNone;

  ExportEntry entry;
  entry.kind = kindOf(storedText(item, "entity_type"));
  // An exam or task has a title of its own; a class is known by its subject.
  for (const char* key : {"title", "name", "module"})
    if (entry.title.empty()) entry.title = storedText(metaData, key);
  if (entry.title.empty()) entry.title = storedText(subject, "name");
  if (entry.title.empty()) {
    // In the order of ExportEntry::Kind, whose value is the index.
    static constexpr const char* kUntitled[] = {"Class", "Exam", "Task", "Holiday", "Activity"};
    entry.title = kUntitled[static_cast<int>(entry.kind)];
  }
  entry.room = storedText(metaData, "room");
  entry.colour = storedText(subject, "color");
  const std::string start = storedText(item, "start_time");
  const auto from = parseLocalDateTime(start, "UTC");
  const auto to = parseLocalDateTime(storedText(item, "end_time"), "UTC");
  if (from) entry.start = *from;
  // A missing, unreadable or earlier end becomes the start, so an entry made here never ends
  // before it starts.
  entry.end = to && *to >= entry.start ? *to : entry.start;
  if (entry.kind == ExportEntry::Kind::Task) entry.hasTime = flag(item, "task_has_time");
  entry.completed = flag(item, "completed");
  return entry;
}

bool showsOn(const ExportEntry& entry, std::chrono::sys_days day) {
  const LocalDateTime dayStart{day, 0}, nextDay{day + std::chrono::days{1}, 0};
  if (entry.kind == ExportEntry::Kind::Task) return entry.start.date == day;
  if (entry.start >= nextDay) return false;
  // An entry from 22:00 to 00:00 does not show on the second day, as its end equals dayStart but
  // its start does not. One without length at 00:00 passes the second test and shows.
  return entry.end > dayStart || (entry.end == dayStart && entry.start == dayStart);
}

std::chrono::sys_days firstWeekStart(const ScheduleExport& schedule) {
  // Adding 7 keeps the remainder from going negative: a Wednesday (3) with weeks from Sunday (7)
  // gives (3 - 7 + 7) % 7 = 3 days back.
  const int back = (schedule.from.weekday() - schedule.firstWeekday + 7) % 7;
  return schedule.from.date - std::chrono::days{back};
}

int weekCount(const ScheduleExport& schedule) {
  // Both end days count. For 1 to 31 March 2025 with weeks from Monday, the first week starts on
  // 24 February: 36 days, rounded up to 6 weeks.
  const auto days = (schedule.to.date - firstWeekStart(schedule)).count() + 1;
  return static_cast<int>((days + 6) / 7);
}

}  // namespace plannora
