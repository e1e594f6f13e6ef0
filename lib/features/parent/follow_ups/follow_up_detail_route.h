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

// The detail pages as the Follow-ups tab opens them: under its own route, so the tab stays
// chosen while a page is open and Back returns to the list.
inline constexpr const char* kFollowUpClassDetailsRoute = "/parent-portal-follow-ups-screen/parent-portal-class-details-screen";
inline constexpr const char* kFollowUpExamDetailsRoute = "/parent-portal-follow-ups-screen/parent-portal-exam-details-screen";
inline constexpr const char* kFollowUpXtraDetailsRoute = "/parent-portal-follow-ups-screen/parent-portal-xtra-details-screen";
inline constexpr const char* kFollowUpTaskDetailsRoute = "/parent-portal-follow-ups-screen/parent-portal-task-details-screen";

std::string followUpTimeOfDay(const std::string& iso);
std::string followUpDateLine(const std::string& start, const std::string& end);

struct FollowUpDetailRoute {
  std::string location;
  std::any record;  // ClassDetailsData, ExamDetailsData, XtraDetailsData or TaskDetailsData
};
FollowUpDetailRoute followUpDetailRoute(const FollowUpTask& task, const StudentFollowUpsData& student);

}  // namespace plannora
