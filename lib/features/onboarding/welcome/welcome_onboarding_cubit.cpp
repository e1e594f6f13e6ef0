/*
 * Holds the wizard's progress and turns its answers into backend records. The order matters:
 * createAcademicYear stores the year and term ids in the state, and persistOnboardingClass refuses
 * to start until both are there. The request methods are coroutines that hold the cubit alive
 * while they wait; the two that create records check for closing after each answer before they
 * touch the state. The name field follows the signed-in user until close() removes the listener.
 */
#include "lib/features/onboarding/welcome/welcome_onboarding_cubit.h"

#include <algorithm>

#include "lib/model/enums/enum_table.h"
#include "platform/core/log.h"

namespace plannora {

// An empty outer optional means "leave as it is". For the ids and dates a second optional sits
// inside, so a change can also set the field to none: passing an empty termId clears the stored
// one.
WelcomeOnboardingState WelcomeOnboardingState::copyWith(const Changes& c) const {
  WelcomeOnboardingState next = *this;
  if (c.academicYearId) next.academicYearId = *c.academicYearId;
  if (c.currentStepCount) next.currentStepCount = *c.currentStepCount;
  if (c.endDate) next.endDate = *c.endDate;
  if (c.selectedStudentKind) next.selectedStudentKind = *c.selectedStudentKind;
  if (c.startDate) next.startDate = *c.startDate;
  if (c.termId) next.termId = *c.termId;
  return next;
}

namespace {

std::string isoDayText(const std::optional<DateTime>& date) { return date ? date->dateOnly().toIso8601String() : ""; }

}  // namespace

WelcomeOnboardingCubit::WelcomeOnboardingCubit(Deps deps) : Cubit(WelcomeOnboardingState{}), deps_(std::move(deps)) {
  followUser();
}

// A listener reports later changes, so the current first name is copied once by hand. The callback
// captures a bare this, which is why close() must remove it. Each change of the user replaces
// whatever is in the field.
void WelcomeOnboardingCubit::followUser() {
  if (!deps_.user) return;
  name_.setText(deps_.user->value().firstName);
  userListener_ = deps_.user->addListener([this] {
    if (!isClosed()) name_.setText(deps_.user->value().firstName);
  });
}

// Resetting the stored id makes a second call skip the removal. The listener goes before the base
// class closes, so no user change reaches a closed cubit from here.
void WelcomeOnboardingCubit::close() {
  if (userListener_ && deps_.user) deps_.user->removeListener(*userListener_);
  userListener_.reset();
  Cubit::close();
}

// Stays on the last step: at 5 of 5, min(6, 5) gives 5 again.
void WelcomeOnboardingCubit::onNextStep() {
  emit(state().copyWith({.currentStepCount = std::min(state().currentStepCount + 1, state().totalSteps)}));
}

// Steps count from 1, so going back from the first step stays there.
void WelcomeOnboardingCubit::onPreviousStep() {
  emit(state().copyWith({.currentStepCount = std::max(state().currentStepCount - 1, 1)}));
}

void WelcomeOnboardingCubit::onStudentKindSelected(StudentKind kind) {
  emit(state().copyWith({.selectedStudentKind = kind}));
}
void WelcomeOnboardingCubit::onStartDateChanged(DateTime date) { emit(state().copyWith({.startDate = date})); }
void WelcomeOnboardingCubit::onEndDateChanged(DateTime date) { emit(state().copyWith({.endDate = date})); }

Task<void> WelcomeOnboardingCubit::saveUserName() {
  // Keeps the holder alive across the request; the answer is not used.
  auto self = shared_from_this();
  if (!deps_.updateProfile) co_return;
  ProfileUpdateParams params{.firstName = name_.text()};
  // The stored picture and last name travel along with the new first name; without a user they
  // keep their defaults.
  if (deps_.user) {
    params.picture = deps_.user->value().picture;
    params.lastName = deps_.user->value().lastName;
  }
  log::debug("[onboarding] saving the first name");
  auto request = deps_.updateProfile->call(params);
  auto result = co_await std::move(request);
  // A failure is logged and goes no further, so the caller cannot tell it from success.
  log::debug("[onboarding] first name {}", result ? "saved" : "not saved: " + result.error().message());
}

// The enum settings are sent as their wire texts and the counts as they are. A date that was not
// picked becomes an empty text.
CreateAcademicYearParams WelcomeOnboardingCubit::academicYearParams(const GlobalSettingsData& settings) const {
  CreateAcademicYearParams params{.startDate = isoDayText(state().startDate),
                                  .endDate = isoDayText(state().endDate),
                                  .rotationSchedule = std::string(wireString(settings.rotationSchedule.value)),
                                  .noOfWeeks = settings.noOfWeeks.value,
                                  .numberOfDays = settings.numberOfDays.value,
                                  .startWeek = settings.startWeek.value,
                                  .startDay = settings.startDay.value};
  for (const auto& day : settings.days) params.days.emplace_back(wireString(day.value));
  return params;
}

// Asks for the year first, then for a term if the year brought none, and stores both ids together
// at the end. The settings are taken by value, so they outlive the caller while the coroutine
// waits.
Task<WelcomeOnboardingCubit::Outcome> WelcomeOnboardingCubit::createAcademicYear(GlobalSettingsData settings) {
  // Holds the cubit across the requests and stops when it was closed meanwhile.
  auto self = shared_from_this();
  log::debug("[onboarding] creating the school year");
  CreateAcademicYearParams params = academicYearParams(settings);
  log::debug("[onboarding] POST /academic-year {} .. {} {}", params.startDate, params.endDate, params.rotationSchedule);
  auto yearRequest = deps_.createAcademicYear->call(params);
  auto created = co_await std::move(yearRequest);
  // A closed cubit answers with an empty success, so no error text is reported for a wizard that
  // is gone.
  if (isClosed()) co_return Outcome{};
  if (!created) {
    log::debug("[onboarding] school year failed: {}", created.error().message());
    co_return std::unexpected(created.error().message());
  }
  const AcademicYearModel year = created->data;
  std::optional<std::string> termId;
  // Only the first term is looked at; one with an empty id counts as no term.
  if (!year.terms.empty() && !year.terms.front().id.empty()) termId = year.terms.front().id;
  if (!termId && deps_.createTerm && !year.id.empty()) {
    log::debug("[onboarding] the year came without a term: adding one over its dates");
    const CreateTermParams termParams{
        .accId = year.id, .startDate = params.startDate, .endDate = params.endDate, .name = "Term 1"};
    auto termRequest = deps_.createTerm->call(termParams);
    auto term = co_await std::move(termRequest);
    if (isClosed()) co_return Outcome{};
    // A failed term request does not fail the year. The term id then stays none, and
    // persistOnboardingClass answers with kWelcomeYearMissing.
    if (term && !term->data.id.empty()) termId = term->data.id;
  }
  log::debug("[onboarding] school year {} created (term {})", year.id, termId.value_or("none"));
  // One emit for both ids, so listeners do not see a new year beside an older term. When there is
  // no term, this also clears a term id stored before.
  emit(state().copyWith({.academicYearId = year.id, .termId = termId}));
  co_return Outcome{};
}

// Creates the subject first because the class body needs its id. Item and rotation are taken by
// value, so they last across both requests.
Task<WelcomeOnboardingCubit::Outcome> WelcomeOnboardingCubit::persistOnboardingClass(OnboardingReviewClassItem item,
                                                                                   std::string rotation) {
  auto self = shared_from_this();
  log::debug("[onboarding] saving class \"{}\" ({})", item.name, rotation);
  // Checked before the first request, so a missing year or term leaves no subject behind.
  if (!state().academicYearId || !state().termId) co_return std::unexpected(std::string(kWelcomeYearMissing));
  const AddSubjectParams subjectParams = welcomeSubjectParams(item);
  auto subjectRequest = deps_.addSubject->call(subjectParams);
  auto subject = co_await std::move(subjectRequest);
  if (isClosed()) co_return Outcome{};
  if (!subject) {
    log::debug("[onboarding] subject failed: {}", subject.error().message());
    co_return std::unexpected("Subject create failed: " + subject.error().message());
  }
  // Built after the subject's answer, so the ids, dates and clock are read as they stand at that
  // point, not when the call began.
  const WelcomeClassContext where{.subjectId = subject->data.id,
                                  .academicYearId = *state().academicYearId,
                                  .termId = *state().termId,
                                  .startDate = state().startDate,
                                  .endDate = state().endDate,
                                  .today = deps_.now()};
  const CustomClassParams params = welcomeClassParams(item, rotation, where);
  auto classRequest = deps_.addCustomClass->call(params);
  auto created = co_await std::move(classRequest);
  if (isClosed()) co_return Outcome{};
  if (!created) {
    // The subject stays: the student can use it for the class later.
    log::debug("[onboarding] class failed: {}", created.error().message());
    co_return std::unexpected("Class create failed: " + created.error().message());
  }
  // Counted after the backend accepted the class, so a failure in either request leaves the count
  // as it was.
  ++savedClasses_;
  log::debug("[onboarding] class \"{}\" saved", item.name);
  co_return Outcome{};
}

}  // namespace plannora
