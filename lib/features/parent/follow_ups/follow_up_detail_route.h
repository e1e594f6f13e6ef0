#pragma once
// Where a tap on a follow-up leads: the detail page of the entry's kind ("CLASS", "EXAM",
// "EXTRA"/"XTRA", anything else a task) with the record built from the row.
//
// Labels: time of day "5:00 PM" (empty when the text does not parse); date line
// "Mon, Mar 10 · 5:00 PM – 6:00 PM" (no " – " part without an end).
//
// Threading: pure functions (a class's status reads the clock).
#include <any>
#include <string>

#include "lib/features/parent/follow_ups/follow_ups_state.h"

namespace plannora {

std::string followUpTimeOfDay(const std::string& iso);
std::string followUpDateLine(const std::string& start, const std::string& end);

struct FollowUpDetailRoute {
  std::string location;
  std::any record;  // ClassDetailsData, ExamDetailsData, XtraDetailsData or TaskDetailsData
};
FollowUpDetailRoute followUpDetailRoute(const FollowUpTask& task, const StudentFollowUpsData& student);

}  // namespace plannora
