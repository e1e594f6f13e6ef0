#pragma once
// UpdateClassScreenDependencies: the class edit screen's scope. It registers, each only when not
// yet registered, the entry repository, UpdateClassUseCase and DeleteScheduleUsecase over it,
// GetAcademicYearUseCase over the global repository, UpdateClassCubit (with the change signals,
// the settings and subjects notifiers, each when registered) and the academic-year picker's
// scope for the term sheet; dispose() unregisters what it registered, closing the cubits.
//
// Threading: UI loop only.
#include <optional>
#include <string>

#include "lib/features/schedule/academic_year_picker/select_academic_year_screen_dependencies.h"
#include "lib/model/core/dependencies.h"
#include "lib/model/core/scope_registrations.h"

namespace plannora {

class UpdateClassScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  ScopeRegistrations registered_;
  SelectAcademicYearScreenDependencies picker_;
};

}  // namespace plannora
