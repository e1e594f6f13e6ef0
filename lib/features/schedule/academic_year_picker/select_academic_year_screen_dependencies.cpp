/*
 * Registers the picker's cubit for its scope, together with a callback that closes it, and undoes
 * the registration on dispose.
 */
#include "lib/features/schedule/academic_year_picker/select_academic_year_screen_dependencies.h"

#include "lib/features/schedule/academic_year_picker/select_academic_year_screen_cubit.h"
#include "lib/services/global_use_cases.h"

namespace plannora {

void SelectAcademicYearScreenDependencies::dependencies(const std::optional<std::string>&) {
  // Without the repository nothing is registered, and the screen shows no years.
  if (!sl().isRegistered<IGlobalRepository>()) return;
  registered_.add<SelectAcademicYearScreenCubit>(
      [] {
        // A null notifier is accepted: the cubit still loads on request but hears no changes.
        auto notifier = sl().isRegistered<AcademicYearNotifier>() ? sl().get<AcademicYearNotifier>() : nullptr;
        return std::make_shared<SelectAcademicYearScreenCubit>(
            notifier, std::make_shared<GetAllAcademicYearUseCase>(sl().get<IGlobalRepository>()));
      },
      {}, [](SelectAcademicYearScreenCubit& cubit) { cubit.close(); });
}

void SelectAcademicYearScreenDependencies::dispose(const std::optional<std::string>&) { registered_.undoAll(); }

}  // namespace plannora
