#pragma once
// The texts an entry's opener puts into a detail record: times, date lines and durations in
// the portal's 12-hour style, and an exam's score read into its two parts and a status.
// Times are ISO texts read as local time; a text that does not parse gives the empty label.
//
// Threading: pure functions.
//
//   detailDateTimeLabel("2025-03-10T09:00:00")   // "Mon, 10 Mar · 9:00 AM"
#include <string>

#include "lib/features/parent/details/entry_detail_records.h"

namespace plannora {

// "9:05 AM"; hour 0 shows as 12.
std::string detailTimeLabel(const std::string& iso);
// "9:00 AM – 10:00 AM"; only the start without an end; empty without a start.
std::string detailTimeRange(const std::string& start, const std::string& end);
// "Mon, 10 Mar · 9:00 AM".
std::string detailDateTimeLabel(const std::string& start);
// "Mon, 10 Mar · 4:00 PM – 5:30 PM".
std::string detailActivityDateTimeLabel(const std::string& start, const std::string& end);
// Empty for 0 or less, "45 minutes", "1 hour", "2 hours", "1 hr 30 min".
std::string detailDurationLabel(int minutes);
// "academic" "Academic", "nonacademic" "Non-Academic" (any case), anything else as it comes.
std::string activityTypeLabel(const std::string& eventType);

struct ExamScoreParts {
  std::string score, outOf;
  ExamStatus status = ExamStatus::upcoming;
  bool operator==(const ExamScoreParts&) const = default;
};
// No score: submitted when completed, else upcoming, both parts empty. A score: graded; a
// "number" score of the form "a/b" gives the trimmed halves, anything else the whole score.
ExamScoreParts parseExamScore(const std::string& score, const std::string& scoreType, bool completed);

}  // namespace plannora
