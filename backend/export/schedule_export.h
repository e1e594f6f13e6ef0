#pragma once
// ScheduleExport: what the schedule's PDF shows — the period, how it is laid out, whose it is,
// and the entries in it — read from the schedule items the lists carry. Entry times are the
// local wall times the entries were saved with, so a week with a daylight-saving change shows
// every class at the hour on the student's timetable.
// Threading: values; the functions are pure.
#include "backend/schedule/local_date_time.h"

#include <boost/json/fwd.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace plannora {

enum class ExportLayout { Weekly, Monthly };

struct ExportEntry {
  enum class Kind { Class, Exam, Task, Holiday, Activity };
  Kind kind = Kind::Class;
  std::string title;
  std::string room;
  std::string colour;  // its subject's "#RRGGBB"; empty without a subject
  LocalDateTime start, end;
  bool hasTime = true;  // false for a task due on a day, at no particular hour
  bool completed = false;
};

// A field added here or to ExportEntry goes into drawnFrom() (export_routes.cpp) too: drawn
// PDFs are kept by what they were drawn from.
struct ScheduleExport {
  ExportLayout layout = ExportLayout::Weekly;
  LocalDateTime from, to;  // the period; `to` is inside it (23:59:59 of the last day)
  int firstWeekday = 1;    // 1 = Monday .. 7 = Sunday
  std::string studentName;
  std::vector<ExportEntry> entries;
};

// The entry an item of the schedule lists stands for.
ExportEntry exportEntryOf(const boost::json::object& item);

// Whether the entry shows on `day`: it covers part of it. One ending at midnight does not spill
// into the next day; a task shows on the day it is due.
bool showsOn(const ExportEntry& entry, std::chrono::sys_days day);

// The days the period's weeks cover: from the first `firstWeekday` on or before the period's
// first day, in whole weeks, to the week holding its last day.
std::chrono::sys_days firstWeekStart(const ScheduleExport& schedule);
int weekCount(const ScheduleExport& schedule);

// The PDF: Weekly is one timetable page per week; Monthly is the month grid, then each week in
// detail. A period without entries is one friendly page.
std::string renderSchedulePdf(const ScheduleExport& schedule);
// Pages renderSchedulePdf() draws for the period.
int pageCount(const ScheduleExport& schedule);

}  // namespace plannora
