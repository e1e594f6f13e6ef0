// The search screen as a student uses it: typing searches once the typing pauses, the results
// by kind with the header's count, the kind filter, a failure's message, and the clear action.
#include "lib/features/search/screens/search_screen.h"

#include <gtest/gtest.h>

#include "lib/design/fields/search_text_field.h"
#include "lib/features/activity_lists/screens/list_screens_fakes_testing.h"
#include "lib/features/search/search_screen_dependencies.h"
#include "lib/shell/go_route_wrapper.h"
#include "platform/ui/editable_text_view.h"

namespace plannora {
namespace search_screen_test {
namespace {

using testing::ListScreensApp;
using testing::taskEntry;
namespace find = ui::find;

// The list screens' app with the search page their search button opens.
std::vector<ui::RouteBase> searchRoute() {
  // The path is relative and nests under the list screen's, giving
  // "/activities-screen/search_screen_route". The wrapper takes the dependencies that register the
  // cubit SearchScreen looks up.
  return {ui::GoRoute{.path = "search_screen_route",
                      .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                        return GoRouteWrapper{.routeName = "search",
                                              .dependencies = std::make_shared<SearchScreenDependencies>(),
                                              .child = SearchScreen{}};
                      }}};
}

// An entry of the calendar-sync kind, which counts in the total but appears in no block.
ScheduleItem calendarSync(std::string id) {
  ScheduleItem item;
  item.id = std::move(id);
  item.entityType = ScheduleItemType::ics;
  return item;
}

TEST(SearchScreen, ShowsTheAnswerByKindAndFiltersKindsWithoutAskingAgain) {
  ListScreensApp app("/activities-screen", searchRoute());
  // The fake answers "essay" with two tasks and one calendar-sync entry, so the header must say 3
  // while two cards show.
  app.tasks->searches["essay"] = ActivitiesModel{
      .success = true,
      .data = {taskEntry("a", "History essay", "2025-03-12T17:00:00.000"),
               taskEntry("b", "Essay plan", "2025-03-13T17:00:00.000"), calendarSync("i1")}};
  app.show();
  auto pushed = app.router->push("/activities-screen/search_screen_route");
  app.settle();
  // Nothing has been searched yet; the page shows the same text as for a search without matches.
  EXPECT_TRUE(app.tester.any(find::text("No results found")));

  app.tester.enterText(find::byType<ui::EditableTextView>(), "essay");
  // The field holds the search back until typing pauses, so the clock must move by the debounce
  // before a request can be seen.
  app.tester.pump(SearchTextField::kDebounce);
  app.settle();
  EXPECT_EQ(app.tasks->searched, std::vector<std::string>{"essay"});
  EXPECT_TRUE(app.tester.any(find::text(searchResultsHeader("essay", 3))));
  EXPECT_TRUE(app.tester.any(find::text("Task")));
  EXPECT_TRUE(app.tester.any(find::text("History essay")));
  EXPECT_TRUE(app.tester.any(find::text("Essay plan")));

  app.tester.tap(find::bySemanticsLabel("Filters"));
  app.settle();
  // The kinds start ticked, so this tap switches the tasks off.
  app.tester.tap(find::text("Tasks"));
  app.settle();
  EXPECT_FALSE(app.tester.any(find::text("History essay"))) << "the tasks block is hidden";
  EXPECT_TRUE(app.tester.any(find::text(searchResultsHeader("essay", 3))));
  // Still one request: the filter works on the answer already held.
  EXPECT_EQ(app.tasks->searched.size(), 1u);
}

// Goes from a failure to an emptied field and then out of the screen; each step starts from the
// state the one before it left.
TEST(SearchScreen, AFailedSearchShowsItsMessageAndClearingEmptiesThenLeaves) {
  ListScreensApp app("/activities-screen", searchRoute());
  app.tasks->searches["bio"] = std::unexpected(Failure(NetworkFailure()));
  app.show();
  auto pushed = app.router->push("/activities-screen/search_screen_route");
  app.settle();
  app.tester.enterText(find::byType<ui::EditableTextView>(), "bio");
  app.tester.pump(SearchTextField::kDebounce);
  app.settle();
  EXPECT_TRUE(app.tester.any(find::text(NetworkFailure().message())));

  // Typing and deleting everything sends nothing for the empty text.
  app.tester.enterText(find::byType<ui::EditableTextView>(), "");
  app.tester.pump(SearchTextField::kDebounce);
  app.settle();
  // For the empty text doSearch returns before the request, but it still emits success with no
  // results, which replaces the failure's message.
  EXPECT_EQ(app.tasks->searched, std::vector<std::string>{"bio"});
  EXPECT_TRUE(app.tester.any(find::text("No results found")));

  // The field is already empty here, so a single tap goes straight to the pop.
  app.tester.tap(find::byKey(ui::ValueKey("searchClear")));
  app.settle();
  EXPECT_EQ(app.router->location(), "/activities-screen") << "clearing an empty field leaves the screen";
}

}  // namespace
}  // namespace search_screen_test
}  // namespace plannora
