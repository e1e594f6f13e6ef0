/*
 * Loads the academic years into the cubit's state, with refreshes and notifier signals going
 * through the same load, so one path decides what a failure does to the shown list.
 */
#include "lib/features/manage_academic_year/manage_academic_year_cubit.h"

namespace plannora {

void ManageAcademicYearCubit::getAcademicYearsList() {
  if (isClosed() || !getAll_) return;
  launch("academic years: load", load());
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> ManageAcademicYearCubit::load() {
  auto request = getAll_->call(NoParams{});
  const Result<AcademicYearListingResponseModel> years = co_await std::move(request);
  if (!years) {
    emit(ManageAcademicYearState{.items = state().items,
                                 .stateEnum = ManageAcademicYearStateEnum::failure,
                                 .errorMessage = years.error().message()});
    co_return;
  }
  // The fields not named take their defaults, so a success also clears an earlier failure and its
  // message.
  emit(ManageAcademicYearState{.items = years->data});
}

void ManageAcademicYearCubit::listenToAcademicYearNotifier() {
  // A second registration would overwrite the only stored id, leaving the first listener
  // impossible to remove.
  if (!notifier_ || listener_) return;
  listener_ = notifier_->addListener([this] { onRefresh(); });
}

void ManageAcademicYearCubit::removeAcademicYearNotifierListener() {
  if (notifier_ && listener_) notifier_->removeListener(*listener_);
  listener_.reset();
}

}  // namespace plannora
