#pragma once
// HomeScreenCubit: the student tab host's controller. It loads the profile (storing the user
// and publishing it to UserDataModelNotifier), sends the device time zone, follows the refresh
// signal and remembers the selected tab and tutorial section.
//
// Lifecycle:
//   create()            the initial state; the time zone is sent at once, and on failure again
//                       after 1, 2 and 3 seconds (at most four requests) while the cubit is open
//   runTasks()          loads the profile
//   listenToRefreshModel() / removeRefreshListener()   "profile" reloads it, "settings" is
//                       only acknowledged; both set the signal back to none
//   close()             stops everything (a profile load in flight emits nothing)
//
//   auto cubit = HomeScreenCubit::create({.profileInfo = ..., .setUserInfo = ..., ...});
//   cubit->runTasks();
//
// Threading: UI loop only.
#include <functional>
#include <memory>
#include <optional>

#include "lib/model/core/app_notifiers.h"
#include "lib/model/enums/pomodoro_mode.h"
#include "lib/model/records/user_model.h"
#include "lib/services/global_use_cases.h"
#include "platform/core/cubit.h"

namespace plannora {

enum class HomeScreenTasksState { loading, success, failed };

struct HomeScreenState {
  HomeScreenTasksState homeScreenTasksState = HomeScreenTasksState::loading;
  ProfileData profileData = {};  // an empty user with zeroed activity counters
  int selectedIndex = 0;
  AppTutorialSectionEnum selectedSection = AppTutorialSectionEnum::none;

  struct Changes {
    std::optional<HomeScreenTasksState> homeScreenTasksState;
    std::optional<ProfileData> profileData;
    std::optional<int> selectedIndex;
    std::optional<AppTutorialSectionEnum> selectedSection;
  };
  HomeScreenState copyWith(const Changes& c) const;
  bool operator==(const HomeScreenState&) const = default;
};

class HomeScreenCubit final : public Cubit<HomeScreenState> {
 public:
  struct Collaborators {
    std::shared_ptr<ProfileInfoUseCase> profileInfo;
    std::shared_ptr<SetUserInfoUseCase> setUserInfo;
    std::shared_ptr<SetTimezoneUseCase> setTimezone;
    std::shared_ptr<RefreshNotifyModel> refreshNotifyModel;
    std::shared_ptr<UserDataModelNotifier> userDataModelNotifier;
    std::shared_ptr<CalendarTabActivatedNotifier> calendarTabActivatedNotifier;
    // What other parts do once the profile is loaded (the feedback tool's identity, the
    // notification permission and push token); awaited before the success state.
    std::function<Task<void>(const UserModel&)> onProfileLoaded;
    // Resets the new-entry forms' list state holders when the new-entry tab is left.
    std::function<void()> resetListCubits;
  };

  static std::shared_ptr<HomeScreenCubit> create(Collaborators collaborators);
  explicit HomeScreenCubit(Collaborators collaborators) : Cubit(HomeScreenState{}), c_(std::move(collaborators)) {}

  void runTasks();
  void getUserProfileData();
  void listenToRefreshModel();
  void removeRefreshListener();
  // A tab was selected: leaving tab 2 resets the list cubits, entering tab 1 from another tab
  // stamps the calendar-activated notifier; then the index is emitted.
  void onTabChangeListener(int index);
  void onTutorialSectionChange(AppTutorialSectionEnum section);
  void close() override;

 private:
  Task<void> setUserTimeZone();
  Task<void> loadProfile();
  Task<void> reloadProfile();
  void onRefresh();

  Collaborators c_;
  std::optional<ListenerId> refreshListener_;
};

}  // namespace plannora
