// The class form as a student uses it, against plannora-backend in this process: the hub opens
// on Classes, a save with nothing chosen shows the messages and sends nothing, a weekly class
// with two time slots is stored and expanded by the backend, and the new class's detail page
// opens under the page the create flow started from.
#include <gtest/gtest.h>

#include "lib/app/app_pages.h"
#include "lib/design/design_testing.h"
#include "lib/features/common/testing/signed_in_backend_testing.h"
#include "lib/features/schedule/class_form/custom_class_screen_cubit.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/network/api_paths.h"
#include "platform/core/service_locator.h"
#include "platform/ui/go_router.h"
#include "platform/ui/scroll_views.h"

namespace plannora {
namespace custom_class_form_screen_backend_test {
namespace {

namespace find = ui::find;
using testing::SignedInBackend;

// The backend's occurrences of the week of 10 March 2025.
Task<void> readWeek(std::shared_ptr<IDioWrapper> wrapper, std::optional<Result<ApiResponse>>* out) {
  QueryParameters query;
  query.push_back({.key = "start_date", .values = {std::string("2025-03-10T00:00:00.000")}});
  query.push_back({.key = "end_date", .values = {std::string("2025-03-16T23:59:59.000")}});
  out->emplace(co_await wrapper->onGet(APIPaths::calendar(), std::move(query)));
}

TEST(ClassFormScreen, WeeklyClassWithTwoSlotsFromTheHub) {
  SignedInBackend backend;
  ui::WidgetTester& tester = backend.tester;
  const std::string subject = backend.createSubject("Biology");
  GlobalSettingsData settings = sl().get<SettingsDataNotifier>()->value();
  settings.defaultTime = DateTime::local(2025, 3, 10, 9);
  settings.duration = {"60 min", 60};
  sl().get<SettingsDataNotifier>()->setValue(settings);
  sl().get<UsersSubjectsListNotifier>()->setValue({SubjectModel{.id = subject, .color = "#112233", .title = "Biology"}});

  auto router = AppPages::create("/home-screen");
  tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
  router->go("/add-new-event-screen", 1);
  backend.settle();
  tester.pumpAndSettle();
  ASSERT_TRUE(tester.any(find::text("New Class")));
  sl().get<CreateFlowOriginNotifier>()->setValue("/calendar-screen");
  const auto scrollable = find::byKey(ui::ValueKey<std::string>("class-form-scroll"));

  // Nothing chosen: the messages, and nothing sent.
  tester.scrollToFraction(scrollable, 1.0);
  tester.pumpAndSettle();
  tester.tap(find::text("Save Class"));
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.any(find::text("Choose a subject")));
  EXPECT_TRUE(tester.any(find::text("Please select date")));
  EXPECT_EQ(backend.requests("POST /user-schedule"), 0);

  tester.scrollToFraction(scrollable, 0.0);
  tester.pumpAndSettle();
  tester.tap(find::text("Biology"));
  tester.pumpAndSettle();
  tester.enterText(find::byKey(ui::ValueKey<std::string>("class-name")), "Bio 101");
  tester.pumpAndSettle();
  tester.tap(find::descendant(find::byKey(ui::ValueKey<std::string>("class-occurs")), find::text("Repeating")));
  tester.pumpAndSettle();
  tester.tap(find::descendant(find::byKey(ui::ValueKey<std::string>("slot-days-1")), find::text("M")));
  tester.tap(find::descendant(find::byKey(ui::ValueKey<std::string>("slot-days-1")), find::text("W")));
  tester.pumpAndSettle();
  tester.scrollUntilVisible(find::text("+ Add time slot"), 100, scrollable);
  tester.tap(find::text("+ Add time slot"));
  tester.pumpAndSettle();
  tester.scrollToFraction(scrollable, 0.75);
  tester.pumpAndSettle();
  tester.tap(find::descendant(find::byKey(ui::ValueKey<std::string>("slot-days-2")), find::text("F")));
  tester.pumpAndSettle();
  tester.scrollToFraction(scrollable, 1.0);
  tester.pumpAndSettle();
  tester.tap(find::text("Save Class"));
  tester.pump();
  backend.runUntil([&] { return sl().get<ScheduleUpdateNotifier>()->value().kind == ScheduleUpdateNotifierEnum::classes; });
  tester.pumpAndSettle();
  EXPECT_EQ(sl().get<CreateFlowOriginNotifier>()->value(), std::nullopt) << "the origin is used once";
  EXPECT_NE(router->location().find("/subject-details-screen"), std::string::npos) << router->location();

  // The backend stored one series and expands it on Monday, Wednesday and Friday.
  std::optional<Result<ApiResponse>> week;
  backend.run(readWeek(backend.wrapper, &week));
  ASSERT_TRUE(week && *week && (*week)->data);
  std::vector<std::string> days;
  for (const auto& item : (*week)->data->at("data").as_array()) {
    EXPECT_EQ(item.at("meta_data").at("module"), "Bio 101");
    days.push_back(std::string(item.at("start_time").as_string()).substr(0, 16));
  }
  EXPECT_EQ(days, (std::vector<std::string>{"2025-03-10T09:00", "2025-03-12T09:00", "2025-03-14T09:00"}));
}

}  // namespace
}  // namespace custom_class_form_screen_backend_test
}  // namespace plannora
