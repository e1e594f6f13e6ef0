#pragma once
// What the schedule views hand a detail page: the record of the entry's kind, built from a
// drawn entry, and the route it opens at (navigateTo). A holiday and an iCal activity have no
// parent detail page (detailRouteFor gives nullopt; the holiday opens its own page).
//
// Labels: date-time "Mon, 10 Mar · 5:00 PM"; activity date-time "Mon, 10 Mar · 4:00 PM –
// 5:30 PM"; time range "9:00 AM – 10:00 AM"; duration "45 minutes", "1 hour", "2 hours",
// "1 hr 30 min" (empty for none).
//
// Threading: any (the class status reads the clock).
#include <any>
#include <optional>
#include <string>

#include "lib/features/parent_details/entry_detail_records.h"
#include "lib/features/parent_schedule/schedule_event_data.h"

namespace plannora {

std::string clockLabel12(const std::string& iso);
std::string dateTimeLabel(const std::string& iso);
std::string timeRangeLabel(const std::string& start, const std::string& end);
std::string durationLabel(int minutes);

// A score splits into its two parts only for the "number" type with one "/"; an empty score
// is submitted when the exam is done, else upcoming; any other score is graded.
struct ExamScoreParts {
  std::string score, outOf;
  ExamStatus status = ExamStatus::upcoming;
  bool operator==(const ExamScoreParts&) const = default;
};
ExamScoreParts parseExamScore(const std::string& score, const std::string& scoreType, bool completed);

ClassDetailsData classDetailsFrom(const ScheduleEventData& event);
ExamDetailsData examDetailsFrom(const ScheduleEventData& event);
TaskDetailsData taskDetailsFrom(const ScheduleEventData& event);
XtraDetailsData xtraDetailsFrom(const ScheduleEventData& event);

// The detail route of the entry's kind and its record (as the route's extra).
struct DetailRoute {
  std::string location;
  std::any record;
};
std::optional<DetailRoute> detailRouteFor(const ScheduleEventData& event);

}  // namespace plannora
