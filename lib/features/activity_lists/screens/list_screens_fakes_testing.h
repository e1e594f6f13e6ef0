#pragma once
// Test fakes and a mini app for the list screens: scripted activity and task pages and searches
// (answers can be held until the test releases them), the notifiers, the navigation service and
// a router with the list routes (the schedule list's too), their see-all pages, the detail pages
// each has under its own path in the app's router, as stubs showing their path segment, and the
// routes the test adds.
//
//   ListScreensApp app("/activities-screen/tasks-screen");
//   app.tasks->pages[{"present", 1}] = {task("Essay")};
//   app.show();
//
// Threading: the test's thread is the UI loop.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lib/app/global_repository_fake_testing.h"
#include "lib/app/navigator_registration_testing.h"
#include "lib/features/activity_lists/services/activities_screen_repository.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/network/one_shot.h"
#include "platform/ui/go_router.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora::testing {

ScheduleItem taskEntry(std::string id, std::string title, std::string due, bool completed = false);

// Pages by (order, page); a missing page is empty. `fail` makes every list request fail.
struct ScriptedPages {
  std::map<std::pair<std::string, int>, std::vector<ScheduleItem>> pages;
  std::vector<std::string> requests;  // "order page subject"
  std::optional<Failure> fail;
  Result<ActivitiesModel> answer(const std::string& order, int page, const std::string& subject);
};

class ScriptedActivitiesRepository final : public IActivitiesScreenRepository {
 public:
  ScriptedPages classes, exams, holidays, extras;
  std::vector<std::string> ticks;  // "complete <id>" / "incomplete <id>"
  std::vector<std::vector<std::string>> completedAll;
  // When set, a tick waits for it.
  std::shared_ptr<OneShot<bool>> holdTicks;
  bool failTicks = false;
  // Called after a successful tick (the test updates its pages there).
  std::function<void(const std::string& id, bool completed)> onTicked;

  Task<Result<ActivitiesModel>> getClassActivityList(GetClassesListParams p) override;
  Task<Result<ActivitiesModel>> getActivitiesExamList(GetActivitiesExamsListParams p) override;
  Task<Result<ActivitiesModel>> getActivitiesHolidayList(GetActivitiesHolidayListParams p) override;
  Task<Result<ActivitiesModel>> getActivitiesXtraList(GetActivitiesXtraListParams p) override;
  Task<Result<bool>> completeTask(std::string id) override;
  Task<Result<bool>> incompleteTask(std::string id) override;
  Task<Result<bool>> markAllAsCompleted(std::vector<std::string> ids) override;

 private:
  Task<Result<bool>> tick(std::string id, bool completed);
};

class ScriptedTaskPages final : public FakeGlobalRepository {
 public:
  ScriptedPages tasks;
  // The search's answer per query (an empty answer when absent); the queries sent.
  std::map<std::string, Result<ActivitiesModel>> searches;
  std::vector<std::string> searched;
  Task<Result<ActivitiesModel>> getActivitiesTasksList(GetActivitiesTasksListParams params) override;
  Task<Result<ActivitiesModel>> globalSearch(GlobalSearchAPIParams params) override;
};

struct ListScreensApp {
  ScopedNavigatorService navigation;
  ui::WidgetTester tester;
  std::shared_ptr<ScriptedActivitiesRepository> activities = std::make_shared<ScriptedActivitiesRepository>();
  std::shared_ptr<ScriptedTaskPages> tasks = std::make_shared<ScriptedTaskPages>();
  std::shared_ptr<ScheduleUpdateNotifier> updates = std::make_shared<ScheduleUpdateNotifier>();
  std::shared_ptr<UsersSubjectsListNotifier> subjects = std::make_shared<UsersSubjectsListNotifier>();
  std::shared_ptr<SettingsDataNotifier> settings = std::make_shared<SettingsDataNotifier>();
  std::shared_ptr<CreateFlowOriginNotifier> createOrigin = std::make_shared<CreateFlowOriginNotifier>();
  std::shared_ptr<ui::GoRouter> router;

  // `more`: routes a test adds below the lists' (a feature the lists open, with its own tests).
  explicit ListScreensApp(std::string start, std::vector<ui::RouteBase> more = {});
  ~ListScreensApp();
  void show(bool dark = false);
  // Lets held answers and timers run, then settles the frames.
  void settle() { tester.pumpAndSettle(); }
};

}  // namespace plannora::testing
