#pragma once
// The route builders shared by many lists: the four entry detail pages, the see-all page and
// the subject manager. Each detail builder is given a prefix (the full path of the route it is
// nested under) and makes a route whose path is its segment and whose name is
// prefix + "/" + segment, so a list can push its detail page by name.
//
//   GoRoute{.path = "/calendar-screen", ..., .routes = detailRoutes("/calendar-screen")}
//   // names "/calendar-screen/subject-details-screen", ".../task-details-screen", ...
//
// A detail page's scope and cubits live under a tag made of its matched location and its page
// key, so the same detail page stacked twice gets two scopes.
//
// Threading: UI loop only.
#include <string>
#include <vector>

#include "lib/model/records/route_arguments.h"
#include "lib/model/records/schedule_item.h"
#include "platform/ui/go_route.h"

namespace plannora {

inline constexpr const char* kSubjectDetailsSegment = "subject-details-screen";
inline constexpr const char* kTaskDetailsSegment = "task-details-screen";
inline constexpr const char* kHolidayDetailsSegment = "holiday-details-screen";
inline constexpr const char* kExtraDetailsSegment = "extra-details-screen";
inline constexpr const char* kSeeAllSegment = "see-all-screen";

// The class detail page, with the task detail page nested under it.
ui::GoRoute classDetailsRoute(const std::string& prefix);
ui::GoRoute taskDetailsRoute(const std::string& prefix);
ui::GoRoute holidayDetailsRoute(const std::string& prefix);
ui::GoRoute extraDetailsRoute(const std::string& prefix);
// The four, in the order class, task, holiday, extra.
std::vector<ui::RouteBase> detailRoutes(const std::string& prefix);
// The see-all page (named prefix + "/see-all-screen") with the four detail pages under it.
ui::GoRoute seeAllRoute(const std::string& prefix);
// "manage-subject-screen", shown on the root navigator above the tab shell.
ui::GoRoute manageSubjectRoute();

// The tag of a detail page's scope: its matched location, "-", its page key.
std::string detailScopeTag(const ui::GoRouterState& state);
// The instance name of a detail page's cubit: "<Scope>::<Cubit>" + "-" + tag.
std::string detailCubitName(const std::string& scopeAndCubit, const std::string& tag);
// A detail page's arguments: the extra when it is a RouteArguments of ScheduleItem, otherwise
// arguments without an item (the page then shows ScheduleItem::empty).
RouteArguments<ScheduleItem> scheduleItemArguments(const std::any& extra);

}  // namespace plannora
