/*
 * Produces the four detail routes from one template, so they differ in page type, path segment and
 * wrapper name. The segments are relative, which lets several tabs mount the same route under
 * their own paths.
 */
#include "lib/app/parent/parent_detail_routes.h"

#include "lib/features/parent/details/screens/entry_detail_pages.h"
#include "lib/shell/go_route_wrapper.h"
#include "lib/shell/route_page.h"

namespace plannora {

namespace {

// Data is deduced from the page's data member, so a new page type needs a data member whose type
// offers sample().
template <class Page>
ui::GoRoute detailRoute(const char* segment, const char* name, std::vector<ui::RouteBase> routes = {}) {
  using Data = decltype(Page::data);
  // The lambda keeps name as a bare pointer and runs long after this call, so pass a string
  // literal.
  return ui::GoRoute{.path = segment,
                     .builder = [name](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
                       return GoRouteWrapper{.routeName = name, .child = Page{.data = extraOr(state.extra, Data::sample())}};
                     },
                     .routes = std::move(routes)};
}

}  // namespace

ui::GoRoute parentClassDetailsRoute(std::vector<ui::RouteBase> routes) {
  return detailRoute<ClassDetailsPage>("parent-portal-class-details-screen", "ClassDetailsPage", std::move(routes));
}
ui::GoRoute parentExamDetailsRoute() { return detailRoute<ExamDetailsPage>("parent-portal-exam-details-screen", "ExamDetailsPage"); }
ui::GoRoute parentTaskDetailsRoute() { return detailRoute<TaskDetailsPage>("parent-portal-task-details-screen", "TaskDetailsPage"); }
ui::GoRoute parentXtraDetailsRoute() { return detailRoute<XtraDetailsPage>("parent-portal-xtra-details-screen", "XtraDetailsPage"); }

}  // namespace plannora
