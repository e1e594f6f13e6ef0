#pragma once
// ClassPageCubit: the class list. Filters "Active" (the start) and "Past", a subject filter,
// 20 entries a page; Active is grouped by groupSchedules, Past by groupPastSchedules. The
// list's title `taughtSessionName` follows the settings' class word ("Classes" or "Lessons").
// Reloads half a second after a saved class (or any entry) is announced.
//
//   auto cubit = ClassPageCubit::create({.useCase = ..., .scheduleUpdates = ..., .subjects = ...,
//                                        .settings = ...});
//   cubit->getClassList();
//
// Lifetime: registered by ClassPageDependencies; close() before dropping. Threading: UI loop.
#include <memory>
#include <optional>

#include "lib/features/activity_lists/activity_list_cubit.h"
#include "lib/features/activity_lists/services/activities_use_cases.h"

namespace plannora {

class ClassPageCubit final : public ActivityListCubit {
 public:
  struct Collaborators {
    std::shared_ptr<GetClassActivitiesListUseCase> useCase;
    std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdates;
    std::shared_ptr<UsersSubjectsListNotifier> subjects;
    std::shared_ptr<SettingsDataNotifier> settings;
  };
  static std::shared_ptr<ClassPageCubit> create(Collaborators c);
  ClassPageCubit(Config config, std::shared_ptr<SettingsDataNotifier> settings);
  ~ClassPageCubit() override;

  void getClassList(int page = 1) { loadList(page); }
  void close() override;

 private:
  void onSettingsChanged();

  std::shared_ptr<SettingsDataNotifier> settings_;
  std::optional<ListenerId> settingsListener_;
};

}  // namespace plannora
