/*
 * Mirrors two notifiers into one state. Each listener overlays only its own field through
 * copyWith, so a settings change leaves the subjects as they were, and the reverse. The listeners
 * capture this, so close() and the destructor both go through removeListeners().
 */
#include "lib/features/schedule/form_view_cubit.h"

namespace plannora {

FormViewState FormViewState::copyWith(const Changes& changes) const {
  FormViewState copy = *this;
  // An unset optional keeps the old value; a set one replaces it, even with an empty list.
  if (changes.generalSettingsData) copy.generalSettingsData = *changes.generalSettingsData;
  if (changes.subjectData) copy.subjectData = *changes.subjectData;
  return copy;
}

FormViewCubit::FormViewCubit(std::shared_ptr<SettingsDataNotifier> settings,
                             std::shared_ptr<UsersSubjectsListNotifier> subjects)
    : Cubit(FormViewState{.generalSettingsData = settings ? settings->value() : GlobalSettingsData::empty,
                          .subjectData = subjects ? subjects->value() : std::vector<SubjectModel>{}}),
      settings_(std::move(settings)),
      subjects_(std::move(subjects)) {
  // The notifiers outlive the hub's scope; the listeners go in close() or the destructor.
  if (settings_)
    settingsListener_ = settings_->addListener([this] { emit(state().copyWith({.generalSettingsData = settings_->value()})); });
  if (subjects_)
    subjectsListener_ = subjects_->addListener([this] { emit(state().copyWith({.subjectData = subjects_->value()})); });
}

FormViewCubit::~FormViewCubit() { removeListeners(); }

void FormViewCubit::close() {
  // Before the base closes, so no later notifier change can emit on a closed cubit.
  removeListeners();
  Cubit::close();
}

void FormViewCubit::removeListeners() {
  if (settings_ && settingsListener_) settings_->removeListener(*settingsListener_);
  if (subjects_ && subjectsListener_) subjects_->removeListener(*subjectsListener_);
  // Resetting the ids makes the destructor's call after close() do nothing.
  settingsListener_.reset();
  subjectsListener_.reset();
}

}  // namespace plannora
