/*
 * Loads the years and publishes them both as received and grouped for display. The first load, a
 * pull to refresh and a notifier change all pass through getAcademicYearsList(), which numbers the
 * request so that load() can drop outdated answers. Listening is counted, so users sharing the
 * cubit share one callback.
 */
#include "lib/features/schedule/academic_year_picker/select_academic_year_screen_cubit.h"

namespace plannora {

std::vector<AcademicYearOrTerm> yearsWithTerms(const std::vector<AcademicYearModel>& years) {
  std::vector<AcademicYearOrTerm> out;
  for (const auto& year : years) {
    out.emplace_back(year);
    for (const auto& term : year.terms) out.emplace_back(TermModel::fromAccYearModel(term, year));
  }
  return out;
}

void SelectAcademicYearScreenCubit::getAcademicYearsList() {
  if (isClosed() || !getAll_) return;
  // Two quick calls get numbers 1 and 2; when answer 1 arrives, requests_ is 2 and it is dropped.
  launch("academic-year picker: load", load(++requests_));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> SelectAcademicYearScreenCubit::load(int request) {
  auto call = getAll_->call(NoParams{});
  const Result<AcademicYearListingResponseModel> years = co_await std::move(call);
  if (request != requests_) co_return;  // a newer request supersedes this one
  if (!years) {
    // Copying keeps the earlier list; a success builds a new state, which clears the message.
    SelectAcademicYearScreenState failed = state();
    failed.stateEnum = SelectAcademicYearScreenStateEnum::failure;
    failed.errorMessage = years.error().message();
    emit(std::move(failed));
    co_return;
  }
  emit(SelectAcademicYearScreenState{.stateEnum = SelectAcademicYearScreenStateEnum::success,
                                     .academicYears = years->data,
                                     .groupedAY = getGroupedAcademicYears(yearsWithTerms(years->data))});
}

void SelectAcademicYearScreenCubit::listenToAcademicYearNotifier() {
  ++listeners_;
  if (!notifier_ || listener_) return;
  listener_ = notifier_->addListener([this] { onRefresh(); });
}

void SelectAcademicYearScreenCubit::removeAcademicYearNotifier() {
  if (listeners_ > 0) --listeners_;
  // With two listeners the first removal leaves one, and the callback stays.
  if (listeners_ > 0) return;
  if (notifier_ && listener_) notifier_->removeListener(*listener_);
  listener_.reset();
}

void SelectAcademicYearScreenCubit::close() {
  // Zeroed first, or remaining listeners would make the removal return early.
  listeners_ = 0;
  removeAcademicYearNotifier();
  Cubit::close();
}

}  // namespace plannora
