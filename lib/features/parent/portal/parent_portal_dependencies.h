#pragma once
// The parent portal's dependency scopes, run by the parent shell's route wrapper when a parent
// enters the portal and disposed when the shell route leaves the stack.
//
// ParentPortalDependencies::dependencies(), in order:
//   1. one parent data source and repository over the registered IDioWrapper;
//   2. each only when absent, as lazy singletons: the 18 parent use cases over that repository,
//      then ChildDataChangedNotifier (no students), ParentMetadataChangedNotifier,
//      FollowUpBadgeNotifier (0), ParentScheduleChangedNotifier and StudentColorChangedNotifier;
//      then the portal's LinkedAccountTabCubit;
//   3. the shell scope (ParentHomeDependencies), then the alert settings' scope (never left);
//   4. the new-entry sheet's, the calendar's and the activity lists' scopes, then the three add
//      use cases when absent.
// dispose() removes what entering registered, except FollowUpBadgeNotifier,
// ParentScheduleChangedNotifier, SetFollowUpUsecase and GetFollowUpCountUsecase, which stay, so
// the badge keeps its last value until the profile is fetched again; then it leaves the shell
// scope and the three inner scopes. A second entry without a dispose registers nothing twice
// (the use cases registered first keep the first repository).
//
// ParentHomeDependencies: the local notification manager gets the stored reminder sound and
// vibration; ProfileInfoUseCase and ParentHomeCubit are registered when absent, then the
// profile screen's scope runs. Its dispose closes and removes the cubit and the profile use
// case, then leaves the profile screen's scope.
//
//   auto scope = parentPortalDependencies([] { return navigatorKey().currentContext(); });
//   GoRouteWrapper{.routeName = "TodayTabScreen", .dependencies = scope, .child = ...};
//
// Lifetime: one shared instance (parentPortalDependencies()). Threading: UI loop only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/features/account/account_dependencies.h"
#include "lib/features/activity_lists/services/activities_dependencies.h"
#include "lib/features/calendar/calendar_page_dependency.h"
#include "lib/features/parent/alerts/alerts_reminders_dependencies.h"
#include "lib/features/schedule/form_bottom_sheet_dependencies.h"
#include "lib/model/core/dependencies.h"
#include "lib/model/core/scope_registrations.h"
#include "platform/ui/build_context.h"

namespace plannora {

class ParentHomeCubit;

// The context of the router's root navigator (none while no router is shown); push taps
// navigate through it.
using RootContextProvider = std::function<ui::BuildContext*()>;

class ParentHomeDependencies final : public IDependencies {
 public:
  explicit ParentHomeDependencies(RootContextProvider rootContext) : rootContext_(std::move(rootContext)) {}
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  RootContextProvider rootContext_;
  ScopeRegistrations registered_;
  std::shared_ptr<std::weak_ptr<ParentHomeCubit>> made_ = std::make_shared<std::weak_ptr<ParentHomeCubit>>();
  ProfileScreenDependencies profileScreen_;
};

class ParentPortalDependencies final : public IDependencies {
 public:
  explicit ParentPortalDependencies(RootContextProvider rootContext) : home_(std::move(rootContext)) {}
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  ScopeRegistrations registered_;
  ParentHomeDependencies home_;
  AlertsRemindersDependencies alerts_;
  FormBottomSheetDependencies newEntrySheet_;
  CalendarPageDependency calendar_;
  ActivitiesDependencies activityLists_;
};

// The one shared portal scope (made on the first call with its root context provider).
std::shared_ptr<ParentPortalDependencies> parentPortalDependencies(RootContextProvider rootContext);

}  // namespace plannora
