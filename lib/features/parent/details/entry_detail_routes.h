#pragma once
// Where the entry detail pages live: each is pushed with its record (entry_detail_records.h) as
// the route's extra and answers a TaskDetailsResult when it closes. A page opened without a
// record of its kind shows a sample.
//
// Threading: constants.
namespace plannora {

inline constexpr const char* kClassDetailsRoute = "/parent-portal-schedule-screen/parent-portal-class-details-screen";
inline constexpr const char* kExamDetailsRoute = "/parent-portal-schedule-screen/parent-portal-exam-details-screen";
inline constexpr const char* kXtraDetailsRoute = "/parent-portal-schedule-screen/parent-portal-xtra-details-screen";
inline constexpr const char* kTaskDetailsRoute = "/parent-portal-follow-ups-screen/parent-portal-task-details-screen";

}  // namespace plannora
