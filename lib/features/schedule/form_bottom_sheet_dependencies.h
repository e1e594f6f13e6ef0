#pragma once
// FormBottomSheetDependencies: the new-entry hub's scope. It registers, each only when not yet
// registered and as a lazily created singleton, the entry service layer's remote data source
// (over the unnamed IDioWrapper) and repository, and FormViewCubit (over the settings and
// subjects notifiers), and runs the class, holiday, task and exam forms' scopes; dispose() unregisters what it
// registered, closing the cubits.
//
// Threading: UI loop only.
#include <optional>
#include <string>

#include "lib/features/editors/editor_dependencies.h"
#include "lib/features/schedule/class_form/custom_class_form_dependencies.h"
#include "lib/model/core/dependencies.h"
#include "lib/model/core/scope_registrations.h"

namespace plannora {

class FormBottomSheetDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  ScopeRegistrations registered_;
  CustomClassFormScreenDependencies classForm_;
  HolidayFormScreenDependencies holidayForm_;
  TasksFormScreenDependencies tasksForm_;
  XtraScreenDependencies xtraForm_;
  ExamsFormScreenDependencies examsForm_;
};

// The entry service layer's data source and repository, when absent (the hub's and the
// onboarding wizard's scopes share them).
void registerEntryServiceLayer(ScopeRegistrations& registered);

}  // namespace plannora
