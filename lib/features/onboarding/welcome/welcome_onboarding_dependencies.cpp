/*
 * Wires the objects the welcome wizard pulls from the service locator, and unwinds them again.
 * dependencies() fills the locator in layers, settings first, then the entry services, then the
 * cubit, whose factory looks up what it needs only when it runs. dispose() goes the other way, so
 * the cubit goes before the settings scope.
 */
#include "lib/features/onboarding/welcome/welcome_onboarding_dependencies.h"

#include "lib/entries/bottom_sheet_create_use_cases.h"
#include "lib/features/account/account_dependencies.h"
#include "lib/features/account/general_screen_cubit.h"
#include "lib/features/manage_academic_year/services/academic_year_services.h"
#include "lib/features/manage_subject/services/subject_services.h"
#include "lib/features/onboarding/welcome/welcome_onboarding_cubit.h"
#include "lib/features/schedule/form_bottom_sheet_dependencies.h"
#include "lib/network/dio_wrapper.h"
#include "lib/services/global_use_cases.h"

namespace plannora {

void WelcomeOnboardingScreenDependencies::dependencies(const std::optional<std::string>& tag) {
  // settings_ stays null when another scope already registered the cubit, and dispose() then
  // leaves that scope's registration alone.
  if (!sl().isRegistered<GeneralScreenCubit>()) {
    settings_ = std::make_shared<GeneralScreenDependencies>();
    settings_->dependencies(tag);
  }
  registerEntryServiceLayer(registered_);
  registered_.add<WelcomeOnboardingCubit>(
      [] {
        // One repository instance serves both the school-year and the term use case.
        auto years = std::make_shared<AcademicYearScreenRepositoryImpl>(
            std::make_shared<AcademicYearScreenRemoteDataSourceImpl>(sl().getIfRegistered<IDioWrapper>()));
        auto subjects = std::make_shared<ManageSubjectRepositoryImpl>(
            std::make_shared<ManageSubjectRemoteDataSourceImpl>(sl().getIfRegistered<IDioWrapper>()));
        // Without a global repository updateProfile is null, whereas the entry repository is
        // fetched with get() and has to be registered by then.
        auto global = sl().getIfRegistered<IGlobalRepository>();
        return std::make_shared<WelcomeOnboardingCubit>(WelcomeOnboardingCubit::Deps{
            .updateProfile = global ? std::make_shared<ProfileInfoUpdateUseCase>(global) : nullptr,
            .addCustomClass = std::make_shared<AddCustomClassUseCase>(sl().get<IBottomSheetCreateRepository>()),
            .createAcademicYear = std::make_shared<CreateAcademicYearUsecase>(years),
            .createTerm = std::make_shared<CreateTermUsecase>(years),
            .addSubject = std::make_shared<AddNewSubjectUseCase>(subjects),
            .user = sl().getIfRegistered<UserDataModelNotifier>()});
      },
      {}, [](WelcomeOnboardingCubit& cubit) { cubit.close(); });
}

void WelcomeOnboardingScreenDependencies::dispose(const std::optional<std::string>& tag) {
  registered_.undoAll();
  if (settings_) settings_->dispose(tag);
  settings_.reset();
}

}  // namespace plannora
