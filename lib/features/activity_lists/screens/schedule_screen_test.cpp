// The schedule screen inside the app's own router and tab host, against the in-process backend:
// the first tap on a class or a day off opens its detail page on top of the schedule screen,
// and back returns there.
#include "lib/features/activity_lists/screens/schedule_screen.h"

#include <gtest/gtest.h>

#include "lib/app/app_pages.h"
#include "lib/design/design_testing.h"
#include "lib/features/common/testing/signed_in_backend_testing.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/service_locator.h"
#include "platform/ui/go_router.h"

namespace plannora {
namespace schedule_screen_test {
namespace {

namespace find = ui::find;
using testing::SignedInBackend;

constexpr const char* kSchedule = "/activities-screen/schedule-screen";
constexpr const char* kClasses = "/activities-screen/classes-screen";

struct App {
  SignedInBackend backend;
  ui::WidgetTester& tester = backend.tester;
  std::shared_ptr<ui::GoRouter> router;

  App() {
    backend.createEntry({{"entity_type", "CLASS"}, {"type", "ONCE"}, {"start_time", "2025-03-11T09:00:00.000"},
                         {"end_time", "2025-03-11T10:00:00.000"}, {"meta_data", {{"name", "Algebra"}, {"module", "Algebra"}}}});
    backend.createEntry({{"entity_type", "HOLIDAY"}, {"type", "ONCE"}, {"start_time", "2025-03-20T00:00:00.000"},
                         {"end_time", "2025-03-20T23:59:59.000"}, {"meta_data", {{"name", "Spring break"}}}});
    router = AppPages::create("/home-screen");
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
    settle();
    router->go(kSchedule);
    settle();
  }
  ~App() { tester.pumpWidget(ui::SizedBox{}); }
  void settle() {
    for (int i = 0; i < 3; ++i) {
      backend.settle();
      tester.pumpAndSettle();
    }
  }
  void waitFor(const std::string& text) {
    backend.runUntil([&] {
      tester.pumpAndSettle();
      return tester.any(onSchedule(text));
    });
  }
  // The tab host keeps the other tabs' pages (which may show the same entry) offstage.
  static ui::Finder onSchedule(const std::string& text) {
    return find::descendant(find::byType<ScheduleScreenV2>(), find::text(text));
  }
  void tap(const std::string& text) {
    tester.tap(onSchedule(text).first());
    settle();
  }
};

// The apps tab under the schedule screen is built on the way there; its one-time assistant
// intro must not cover the schedule and take the first tap.
TEST(ScheduleScreenV2, TheFirstTapOnARowOpensItsDetailPageAboveTheSchedule) {
  App app;
  ASSERT_FALSE(sl().get<ISharedPreferenceService>()->getVexaIntroSeen()) << "a first run: the intro is due";
  app.waitFor("Algebra");
  EXPECT_FALSE(app.tester.any(find::text("Meet Vexa")));
  app.tap("Algebra");
  EXPECT_EQ(app.router->location(), std::string(kClasses) + "/subject-details-screen");
  app.router->pop();
  app.settle();
  ASSERT_EQ(app.router->location(), kSchedule);

  const std::string dayOff = sl().get<SettingsDataNotifier>()->getDayOffName();
  app.tap(dayOff);
  app.waitFor("Spring break");
  app.tap("Spring break");
  EXPECT_EQ(app.router->location(), std::string(kClasses) + "/holiday-details-screen");
  app.router->pop();
  app.settle();
  EXPECT_EQ(app.router->location(), kSchedule);
}

}  // namespace
}  // namespace schedule_screen_test
}  // namespace plannora
