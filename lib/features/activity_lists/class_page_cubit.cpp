/*
 * Configures the shared activity list for classes and keeps its title in step with the settings.
 * Loading, paging and caching stay in the base class, which calls back through the two functions
 * set in create().
 */
#include "lib/features/activity_lists/class_page_cubit.h"

#include "lib/model/rules/activity_model_extension.h"

namespace plannora {

// The constructor cannot do this work: start() has to run once a shared_ptr owns the cubit.
std::shared_ptr<ClassPageCubit> ClassPageCubit::create(Collaborators c) {
  auto useCase = c.useCase;
  Config config{
      .timeFilters = {TimeFilter::active, TimeFilter::past},
      .initialFilter = TimeFilter::active,
      .kind = ScheduleUpdateNotifierEnum::classes,
      .reloadDelay = std::chrono::milliseconds(500),
      .loadPage = [useCase](TimeFilter filter, std::string subjectId, int page) {
        // The inner lambda captures nothing and takes its data as parameters, which are copied
        // into the coroutine's frame. Captures would live in the lambda object, which is gone once
        // the call returns and the coroutine is suspended.
        return [](auto useCase, TimeFilter filter, std::string subjectId, int page) -> Task<Result<ActivitiesModel>> {
          const GetClassesListParams params{.subjectId = std::move(subjectId), .order = orderOf(filter), .page = page};
          co_return co_await useCase->call(params);
        }(useCase, filter, std::move(subjectId), page);
      },
      .group = [](TimeFilter filter, const std::vector<ScheduleItem>& entries) {
        return filter == TimeFilter::active ? groupSchedules(entries) : groupPastSchedules(entries);
      },
      .scheduleUpdates = std::move(c.scheduleUpdates),
      .subjects = std::move(c.subjects)};
  auto cubit = std::make_shared<ClassPageCubit>(std::move(config), std::move(c.settings));
  cubit->start();
  cubit->onSettingsChanged();
  // The raw pointer keeps the notifier from owning the cubit. It stays valid because close() and
  // the destructor both remove the listener.
  if (cubit->settings_) cubit->settingsListener_ = cubit->settings_->addListener([raw = cubit.get()] { raw->onSettingsChanged(); });
  return cubit;
}

ClassPageCubit::ClassPageCubit(Config config, std::shared_ptr<SettingsDataNotifier> settings)
    : ActivityListCubit(std::move(config)), settings_(std::move(settings)) {}

ClassPageCubit::~ClassPageCubit() {
  if (settingsListener_ && settings_) settings_->removeListener(*settingsListener_);
}

void ClassPageCubit::close() {
  if (settingsListener_ && settings_) settings_->removeListener(*settingsListener_);
  // Clearing the id stops the destructor, or a second close(), from removing the listener again.
  settingsListener_.reset();
  ActivityListCubit::close();
}

void ClassPageCubit::onSettingsChanged() {
  // Without settings the title stays empty.
  if (!settings_ || isClosed()) return;
  emit(state().copyWith({.taughtSessionName = settings_->getTaughtSessionName()}));
}

}  // namespace plannora
