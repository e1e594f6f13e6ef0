#pragma once
// WelcomeOnboardingCubit: the older first-run wizard for a signed-in student. It keeps the
// wizard's step, the kind of study, the school year's dates and, once created, the year and
// term ids, so the screens pushed above the wizard (schedule set-up, class entry, chat) share
// them. Unlike the guest onboarding it creates real records at once.
//
//   onNextStep / onPreviousStep      step plus or minus one (1..5)
//   onStudentKindSelected, onStartDateChanged, onEndDateChanged   store the value
//   saveUserName                     PATCH the profile: first_name = the name field, picture and
//                                    last_name as stored; its outcome does not change the flow
//   createAcademicYear(settings)     POST "/academic-year" with the dates and the settings'
//                                    rotation; keeps the year id and its first term's id. A year
//                                    that comes back without a term gets one over its dates, so
//                                    its classes have a term to belong to.
//   persistOnboardingClass(item, r)  a subject, then the class series for rotation r
//
// Failures come back as the text the screens show. Debug lines start with "[onboarding] ".
//
// Lifetime: registered by WelcomeOnboardingScreenDependencies while the wizard's route is
// shown; close() stops following the user. An answer that arrives after close changes nothing
// (the coroutines hold the cubit and check isClosed() on resume).
// Threading: UI loop only.
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/features/manage_academic_year/services/academic_year_params.h"
#include "lib/features/onboarding/welcome/welcome_class_params.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/records/academic_year_model.h"
#include "lib/model/records/global_settings_data.h"
#include "lib/model/records/schedule_item.h"
#include "lib/services/global_params.h"
#include "platform/core/cubit.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

struct WelcomeOnboardingState {
  int currentStepCount = 1;
  int totalSteps = 5;
  StudentKind selectedStudentKind = StudentKind::none;
  std::vector<std::string> selectedGoals;
  std::optional<DateTime> startDate, endDate;
  std::optional<std::string> academicYearId, termId;

  struct Changes {
    std::optional<std::optional<std::string>> academicYearId;
    std::optional<int> currentStepCount;
    std::optional<std::optional<DateTime>> endDate;
    std::optional<StudentKind> selectedStudentKind;
    std::optional<std::optional<DateTime>> startDate;
    std::optional<std::optional<std::string>> termId;
  };
  WelcomeOnboardingState copyWith(const Changes& c) const;
  bool operator==(const WelcomeOnboardingState&) const = default;
};

inline constexpr const char* kWelcomeYearMissing = "Academic year not set up yet — finish the schedule setup first";

class WelcomeOnboardingCubit final : public Cubit<WelcomeOnboardingState> {
 public:
  using Outcome = std::expected<void, std::string>;
  struct Deps {
    std::shared_ptr<IUseCase<UserModel, ProfileUpdateParams>> updateProfile;
    std::shared_ptr<IUseCase<ScheduleItem, CustomClassParams>> addCustomClass;
    std::shared_ptr<IUseCase<AcademicYearResponseModel, CreateAcademicYearParams>> createAcademicYear;
    std::shared_ptr<IUseCase<AcademicYearResponseModel, CreateTermParams>> createTerm;
    std::shared_ptr<IUseCase<AddSubjectResponseModel, AddSubjectParams>> addSubject;
    std::shared_ptr<UserDataModelNotifier> user;  // optional
    std::function<DateTime()> now = [] { return DateTime::now(); };
  };
  explicit WelcomeOnboardingCubit(Deps deps);

  ui::TextEditingController& nameController() { return name_; }
  // The classes created on the backend so far (the success screen's count).
  int savedClassCount() const { return savedClasses_; }

  void onNextStep();
  void onPreviousStep();
  void onStudentKindSelected(StudentKind kind);
  void onStartDateChanged(DateTime date);
  void onEndDateChanged(DateTime date);

  Task<void> saveUserName();
  Task<Outcome> createAcademicYear(GlobalSettingsData settings);
  Task<Outcome> persistOnboardingClass(OnboardingReviewClassItem item, std::string rotation);

  // The year body for these settings and the state's dates.
  CreateAcademicYearParams academicYearParams(const GlobalSettingsData& settings) const;

  void close() override;

 private:
  void followUser();

  Deps deps_;
  ui::TextEditingController name_;
  std::optional<ListenerId> userListener_;
  int savedClasses_ = 0;
};

}  // namespace plannora
