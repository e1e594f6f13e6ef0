#pragma once
// The activity-list pages' own scopes: each registers its state holder, when not yet
// registered, as a lazily created singleton built from the activity-list use cases
// (ActivitiesDependencies, which each of these scopes runs first) and the app-wide notifiers;
// TasksPageDependencies also registers MarkAllCompleted, CompleteTask and InCompleteTask over
// the activity repository. dispose() closes the state holder and unregisters what the scope
// registered.
//
//   GoRouteWrapper{.routeName = "TasksPageView",
//                  .dependencies = std::make_shared<TasksPageDependencies>(),
//                  .child = TasksPageView{}}
//
// Threading: UI loop only.
#include "lib/features/activity_lists/services/activities_dependencies.h"

namespace plannora {

// The shared part: the activity-list scope plus what a page adds.
class ActivityPageDependencies : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 protected:
  virtual void registerPage(ScopeRegistrations& registered) = 0;

 private:
  ActivitiesDependencies activities_;
  ScopeRegistrations registered_;
};

class ClassPageDependencies final : public ActivityPageDependencies {
 protected:
  void registerPage(ScopeRegistrations& registered) override;
};

class ExamsPageDependencies final : public ActivityPageDependencies {
 protected:
  void registerPage(ScopeRegistrations& registered) override;
};

class TasksPageDependencies final : public ActivityPageDependencies {
 protected:
  void registerPage(ScopeRegistrations& registered) override;
};

class HolidayPageDependencies final : public ActivityPageDependencies {
 protected:
  void registerPage(ScopeRegistrations& registered) override;
};

class XtraPageDependencies final : public ActivityPageDependencies {
 protected:
  void registerPage(ScopeRegistrations& registered) override;
};

}  // namespace plannora
