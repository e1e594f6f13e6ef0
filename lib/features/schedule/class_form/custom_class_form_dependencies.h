#pragma once
// CustomClassFormScreenDependencies: the class creation form's scope. It registers, each only
// when not yet registered and as a lazily created singleton, AddCustomClassUseCase (over the
// entry repository, registered here too when absent) and CustomClassScreenCubit (with the
// preferred-time use case and the change signals, each when registered), and the academic-year
// picker's scope; dispose() unregisters what it registered, closing the cubits.
//
// Threading: UI loop only.
#include <optional>
#include <string>

#include "lib/features/schedule/academic_year_picker/select_academic_year_screen_dependencies.h"
#include "lib/model/core/dependencies.h"
#include "lib/model/core/scope_registrations.h"

namespace plannora {

class CustomClassFormScreenDependencies final : public IDependencies {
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
