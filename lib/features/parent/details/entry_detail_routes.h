#pragma once
// Where the entry detail pages live: each is pushed with its record (entry_detail_records.h) as
// the route's extra and answers a TaskDetailsResult when it closes. A page opened without a
// record of its kind shows a sample.
//
// Each tab (Today, Schedule, Follow-ups) holds its own copies of these pages, so a page opened
// from a tab keeps that tab chosen and Back returns to it.
//
// Threading: constants and a pure function.
#include <string>
#include <string_view>

namespace plannora {

inline constexpr const char* kClassDetailsRoute = "/parent-portal-schedule-screen/parent-portal-class-details-screen";
inline constexpr const char* kExamDetailsRoute = "/parent-portal-schedule-screen/parent-portal-exam-details-screen";
inline constexpr const char* kXtraDetailsRoute = "/parent-portal-schedule-screen/parent-portal-xtra-details-screen";
inline constexpr const char* kTaskDetailsRoute = "/parent-portal-schedule-screen/parent-portal-task-details-screen";

inline constexpr const char* kParentTaskDetailsSegment = "parent-portal-task-details-screen";
inline constexpr const char* kParentExamDetailsSegment = "parent-portal-exam-details-screen";

// The page named by its last segment under the tab `location` is on: "/parent-portal-today-screen/x"
// and "parent-portal-task-details-screen" give "/parent-portal-today-screen/parent-portal-task-details-screen".
inline std::string detailRouteOnTabOf(std::string_view location, std::string_view segment) {
  const auto end = location.find('/', 1);
  std::string tab(location.substr(0, end));
  if (tab.empty() || tab == "/") tab = "/parent-portal-schedule-screen";
  return tab + "/" + std::string(segment);
}

}  // namespace plannora
