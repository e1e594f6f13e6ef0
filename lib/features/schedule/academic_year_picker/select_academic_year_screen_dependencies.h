#pragma once
// SelectAcademicYearScreenDependencies: the academic-year picker's scope. It registers, when
// not yet registered, SelectAcademicYearScreenCubit (over the academic-year notifier and
// GetAllAcademicYearUseCase on the global repository; nothing without that repository);
// dispose() unregisters what it registered, closing the cubit. The class editors' scopes run
// it, so the picker screen and the term sheet share one list.
//
// Threading: UI loop only.
#include <optional>
#include <string>

#include "lib/model/core/dependencies.h"
#include "lib/model/core/scope_registrations.h"

namespace plannora {

class SelectAcademicYearScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  ScopeRegistrations registered_;
};

}  // namespace plannora
